#include "base/error.h"
#include "picture/jpegdecoder.h"
#include "fixtures/picture/pictures.h"

#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

using Fixture::Jpeg;

namespace {

QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    return bytes.replace(at, with.size(), with);
}

// The light quadrant colours survive compression, quantisation and dithering
// to within a small distance.
bool near(QRgb got, QRgb expected, int tolerance = 28)
{
    return qAbs(qRed(got) - qRed(expected)) <= tolerance && qAbs(qGreen(got) - qGreen(expected)) <= tolerance
           && qAbs(qBlue(got) - qBlue(expected)) <= tolerance;
}

// Where the pixel shown at (x, y) comes from in a stored picture of
// width x height, for each EXIF orientation, as the TIFF standard defines
// them by where the stored rows and columns go.
QPoint storedPixel(int orientation, int x, int y, int width, int height)
{
    switch (orientation) {
    case 2: return {width - 1 - x, y};
    case 3: return {width - 1 - x, height - 1 - y};
    case 4: return {x, height - 1 - y};
    case 5: return {y, x};
    case 6: return {y, height - 1 - x};
    case 7: return {width - 1 - y, height - 1 - x};
    case 8: return {width - 1 - y, x};
    default: return {x, y};
    }
}

// Empty, or where `got` first differs from `stored` turned by `orientation`:
// the same colour table, and each pixel the same index as its stored pixel.
QString turnedDifference(const QImage &got, const QImage &stored, int orientation)
{
    const QSize size = orientation >= 5 ? stored.size().transposed() : stored.size();
    if (got.size() != size || got.format() != QImage::Format_Indexed8)
        return QStringLiteral("a %1 x %2 picture of format %3").arg(got.width()).arg(got.height()).arg(got.format());
    if (got.colorTable() != stored.colorTable())
        return QStringLiteral("another colour table");
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QPoint from = storedPixel(orientation, x, y, stored.width(), stored.height());
            if (got.pixelIndex(x, y) != stored.pixelIndex(from))
                return QStringLiteral("pixel %1, %2").arg(x).arg(y);
        }
    return {};
}

// Decodes `file` with the address space held to what the process holds now
// and `headroom` bytes more: the message of what it raised, empty when it
// raised nothing.
QString decodeWithin(const QByteArray &file, rlim_t headroom, QImage *decoded = nullptr)
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit saved{};
    if (pages <= 0 || getrlimit(RLIMIT_AS, &saved) != 0)
        return QStringLiteral("the address space could not be looked at");
    rlimit low = saved;
    low.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + headroom;
    if (setrlimit(RLIMIT_AS, &low) != 0)
        return QStringLiteral("the address space could not be held down");
    QString message;
    try {
        const QImage image = JpegDecoder::decode(file);
        if (decoded)
            *decoded = image;
    } catch (const EJPEGException &e) {
        message = e.message();
    }
    if (setrlimit(RLIMIT_AS, &saved) != 0)
        return QStringLiteral("the address space could not be given back");
    return message;
}

} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private slots:
    void decodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message"); // empty: the picture is shown
        QTest::addColumn<QSize>("size");

        const QByteArray baseline = Fixture::jpeg(40, 30);
        const QSize size(40, 30);
        QTest::newRow("baseline") << baseline << QString() << size;
        QTest::newRow("progressive") << Fixture::jpeg(40, 30, Jpeg::Progressive) << QString() << size;
        QTest::newRow("greyscale") << Fixture::jpeg(40, 30, Jpeg::Greyscale) << QString() << size;
        QTest::newRow("arithmetic") << Fixture::jpeg(40, 30, Jpeg::Arithmetic) << QString() << size;
        QTest::newRow("odd size, partial MCUs") << Fixture::jpeg(17, 13) << QString() << QSize(17, 13);
        QTest::newRow("comment skipped")
            << QByteArray(baseline).insert(2, QByteArray("\xFF\xFE\x00\x07hello", 9)) << QString() << size;

        QTest::newRow("PNG") << Fixture::png(40, 30) << "Not a JPEG file: starts with $89 $50" << QSize();
        QTest::newRow("width pads with blanks")
            << QByteArray("\nA text file") << "Not a JPEG file: starts with $ A $41" << QSize();
        QTest::newRow("empty") << QByteArray() << "Empty input file" << QSize();
        QTest::newRow("truncated") << baseline.left(baseline.size() / 2) << "Premature end of JPEG file" << QSize();
        QTest::newRow("lossless")
            << patched(baseline, Fixture::markerAt(baseline, 0xC0) + 1, "\xC3")
            << "Unsupported JPEG process: SOF type $C3" << QSize();
        QTest::newRow("12-bit") << Fixture::withFrame(baseline, 12, 40, 30) << "Unsupported JPEG data precision 12"
                                << QSize();
        QTest::newRow("CMYK") << Fixture::jpeg(40, 30, Jpeg::Cmyk) << "BMP output must be grayscale or RGB"
                              << QSize();
        QTest::newRow("JFIF 2.01") << patched(baseline, 11, "\x02")
                                   << "Warning: unknown JFIF revision number 2. 1" << QSize();
        QTest::newRow("extraneous bytes")
            << QByteArray(baseline).insert(Fixture::markerAt(baseline, 0xDB), "\x01\x02\x03")
            << "Corrupt JPEG data: 3 extraneous bytes before marker $DB" << QSize();

        const QByteArray restarts = Fixture::jpeg(40, 30, Jpeg::Restarts);
        QTest::newRow("wrong restart marker")
            << patched(restarts, Fixture::markerAt(restarts, 0xD0, Fixture::scanData(restarts)) + 1, "\xD3")
            << "Corrupt JPEG data: found marker $D3 instead of RST0" << QSize();
        // The decoder has a faster path for Huffman data that does not check
        // codes; every byte of a scan must be checked wherever it lies.
        const QImage noise = Fixture::noise(128, 128);
        const struct
        {
            const char *name;
            Jpeg kind;
        } sampled[] = {{"4:2:0", Jpeg::Baseline},
                       {"4:4:4", Jpeg::FullColour},
                       {"greyscale", Jpeg::Greyscale},
                       {"progressive", Jpeg::Progressive}};
        const struct
        {
            const char *name;
            Fixture::Damage where;
        } places[] = {{"start", Fixture::Damage::Start},
                      {"middle", Fixture::Damage::Middle},
                      {"end", Fixture::Damage::End}};
        for (const auto &kind : sampled)
            for (const auto &place : places)
                QTest::addRow("%s, damaged at the %s of the scan", kind.name, place.name)
                    << Fixture::damaged(Fixture::jpeg(noise, kind.kind), place.where)
                    << "Corrupt JPEG data: bad Huffman code" << QSize();
        const qsizetype data = Fixture::scanData(baseline);
        QTest::newRow("marker inside the coded data")
            << patched(baseline, data + 4, "\xFF\xD9") << "Corrupt JPEG data: premature end of data segment"
            << QSize();

        QTest::newRow("60000 x 60000") << Fixture::withFrame(baseline, 8, 60000, 60000)
                                       << "Picture too large: 60000 x 60000 pixels (at most 100 million pixels)"
                                       << QSize();
        QTest::newRow("one row over the budget")
            << Fixture::withFrame(baseline, 8, 10000, 10001)
            << "Picture too large: 10000 x 10001 pixels (at most 100 million pixels)" << QSize();
        // At the budget the decoder goes on and meets the end of the coded data.
        QTest::newRow("at the budget") << Fixture::withFrame(baseline, 8, 10000, 10000)
                                       << "Corrupt JPEG data: premature end of data segment" << QSize();
    }

    void decodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QSize, size);
        try {
            const QImage picture = JpegDecoder::decode(bytes);
            QVERIFY2(message.isEmpty(), "decoded a picture that must be refused");
            QCOMPARE(picture.size(), size);
            QCOMPARE(picture.format(), QImage::Format_Indexed8);
            QCOMPARE(picture.colorCount(), 256);
            // Each quadrant keeps its colour (its grey level for a greyscale file).
            const QImage source = Fixture::quadrants(size.width(), size.height());
            const bool grey = picture.allGray();
            for (const QPoint p : {QPoint(size.width() / 4, size.height() / 4),
                                   QPoint(size.width() * 3 / 4, size.height() / 4),
                                   QPoint(size.width() / 4, size.height() * 3 / 4),
                                   QPoint(size.width() * 3 / 4, size.height() * 3 / 4)}) {
                const QRgb expected = source.pixel(p);
                const int level = qGray(expected);
                QVERIFY2(near(picture.pixel(p), grey ? qRgb(level, level, level) : expected),
                         qPrintable(QStringLiteral("at %1, %2").arg(p.x()).arg(p.y())));
            }
        } catch (const EJPEGException &e) {
            QCOMPARE(e.message(), message);
        }
    }

    // Scans are limited in number, and in number times pixels, so that a file
    // of many cheap scans cannot keep the game busy; common progressive files
    // have 6 to 10.
    void scanLimits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("scans");
        QTest::addColumn<QString>("message"); // empty: the picture is shown

        QTest::newRow("100 scans") << QSize(64, 48) << 100 << QString();
        QTest::newRow("101 scans") << QSize(64, 48) << 101
                                   << "Too many scans for a picture of 64 x 48 pixels (at most 100)";
        QTest::newRow("50 scans of 20 million pixels") << QSize(5000, 4000) << 50 << QString();
        QTest::newRow("51 scans of 20 million pixels")
            << QSize(5000, 4000) << 51 << "Too many scans for a picture of 5000 x 4000 pixels (at most 50)";
        QTest::newRow("thousands of scans of 100 million pixels")
            << QSize(10000, 10000) << 3000 << "Too many scans for a picture of 10000 x 10000 pixels (at most 10)";
    }

    void scanLimits()
    {
        QFETCH(QSize, size);
        QFETCH(int, scans);
        QFETCH(QString, message);
        const QByteArray file = Fixture::scanBomb(size.width(), size.height(), scans - 1);
        try {
            const QImage picture = JpegDecoder::decode(file);
            QVERIFY2(message.isEmpty(), "decoded a picture that must be refused");
            QCOMPARE(picture.size(), size);
            // Every coefficient is 0 but for the level shift: mid grey.
            QCOMPARE(picture.pixel(size.width() / 2, size.height() / 2), qRgb(128, 128, 128));
        } catch (const EJPEGException &e) {
            QCOMPARE(e.message(), message);
        }
    }

    // With the address space held down, a greyscale picture's strips of
    // library memory fit and its 100 MB of pixels do not.
    void pixelsThatCannotBeAllocated()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizer reserves the address space for itself");
#endif
        const QByteArray file = Fixture::withFrame(Fixture::jpeg(40, 30, Jpeg::Greyscale), 8, 10000, 10000);
        QCOMPARE(decodeWithin(file, 64 * 1024 * 1024), QStringLiteral("Insufficient memory (case 100)"));
    }

    // Only the first EXIF marker is read: thousands of full APP1 markers cost
    // no memory beyond the file, whose size the address space is held to.
    void manyApp1MarkersAreNotKept()
    {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("the sanitizer reserves the address space for itself");
#endif
        const QByteArray colour = Fixture::jpeg(Fixture::noise(37, 23));
        const QByteArray full = "http://ns.adobe.com/xap/1.0/" + QByteArray(65533 - 28, 'x');
        QByteArray file = colour.left(2);
        file += "\xFF\xE1" + QByteArray::fromHex("FFFF") + full; // not EXIF: looked at, then the next
        file += Fixture::withApp1(colour, Fixture::exifOrientation(6)).mid(2, 4 + Fixture::exifOrientation(6).size());
        const QByteArray later = "Exif" + QByteArray(65533 - 4, '\0'); // past the first: never read
        for (int i = 0; i < 1100; ++i)
            file += "\xFF\xE1" + QByteArray::fromHex("FFFF") + later;
        file += colour.mid(2);
        QVERIFY(file.size() > 64 * 1024 * 1024);
        QImage upright;
        QCOMPARE(decodeWithin(file, 32 * 1024 * 1024, &upright), QString());
        QCOMPARE(turnedDifference(upright, JpegDecoder::decode(colour), 6), QString());
    }

    // A phone photo shows upright: the picture decoded as stored, then
    // mirrored or turned as its EXIF orientation says, in both byte orders.
    void exifOrientation_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<int>("orientation");

        // Odd sizes and noise: every mirror and turn moves every pixel.
        const QByteArray colour = Fixture::jpeg(Fixture::noise(37, 23));
        for (int o = 1; o <= 8; ++o)
            for (const bool little : {false, true})
                QTest::addRow("%d, %s", o, little ? "Intel" : "Motorola")
                    << Fixture::withApp1(colour, Fixture::exifOrientation(o, little)) << o;
        // Taller than the strips the turns are written in, and not a whole
        // number of them.
        const QByteArray tall = Fixture::jpeg(Fixture::noise(29, 150));
        for (int o = 5; o <= 8; ++o)
            QTest::addRow("%d, taller than a strip", o) << Fixture::withApp1(tall, Fixture::exifOrientation(o)) << o;
        QTest::newRow("6, progressive")
            << Fixture::withApp1(Fixture::jpeg(Fixture::noise(37, 23), Jpeg::Progressive), Fixture::exifOrientation(6))
            << 6;
        QTest::newRow("5, greyscale")
            << Fixture::withApp1(Fixture::jpeg(Fixture::noise(37, 23), Jpeg::Greyscale), Fixture::exifOrientation(5))
            << 5;
        QTest::newRow("after an APP1 marker of XMP")
            << Fixture::withApp1(Fixture::withApp1(colour, Fixture::exifOrientation(8)),
                                 "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>")
            << 8;
        QTest::newRow("among other entries")
            << Fixture::withApp1(colour, Fixture::exif({{0x010F, 2, 4, 0x41424300},
                                                        {Fixture::kOrientationTag, Fixture::kShortType, 1, 3},
                                                        {0x0131, 2, 4, 0x41424300}},
                                                       true))
            << 3;
    }
    void exifOrientation()
    {
        QFETCH(QByteArray, picture);
        QFETCH(int, orientation);
        // The same stream without the APP1 markers put after its start
        // decodes as stored.
        QByteArray stored = picture;
        while (stored.mid(2, 2) == "\xFF\xE1")
            stored.remove(2, 2 + (uchar(stored[4]) << 8 | uchar(stored[5])));
        QVERIFY(stored.size() < picture.size());
        const QImage upright = JpegDecoder::decode(picture);
        QCOMPARE(turnedDifference(upright, JpegDecoder::decode(stored), orientation), QString());
    }

    // EXIF data that cannot be trusted is no error and leaves the picture as
    // stored; none of it is read past its marker.
    void untrustedExif_data()
    {
        QTest::addColumn<QByteArray>("data");

        const QByteArray good = Fixture::exifOrientation(6);
        QTest::newRow("cut in the entry") << good.left(good.size() - 8);
        QTest::newRow("cut in the header") << good.left(10);
        QTest::newRow("only the Exif name") << good.left(6);
        QTest::newRow("Exif without its zeros") << QByteArray("Exif") + good.mid(6);
        QTest::newRow("unknown byte order") << QByteArray("Exif\0\0IM", 8) + good.mid(8);
        QTest::newRow("not TIFF") << patched(good, 8, QByteArray::fromHex("002B"));
        QTest::newRow("directory past the end") << patched(good, 10, QByteArray::fromHex("00000100"));
        QTest::newRow("directory's count across the end") << patched(good, 10, QByteArray::fromHex("00000019"));
        QTest::newRow("directory far past the end") << patched(good, 10, QByteArray::fromHex("FFFFFFF0"));
        QTest::newRow("directory back at the header") << patched(good, 10, QByteArray::fromHex("00000000"));
        QTest::newRow("directory inside the header") << patched(good, 10, QByteArray::fromHex("00000004"));
        QTest::newRow("more entries than bytes")
            << patched(Fixture::exif({{0x010F, 2, 4, 0x41424300}}, false), 14, QByteArray::fromHex("FFFF"));
        QTest::newRow("orientation 0") << Fixture::exifOrientation(0);
        QTest::newRow("orientation 9") << Fixture::exifOrientation(9);
        QTest::newRow("orientation as a LONG")
            << Fixture::exif({{Fixture::kOrientationTag, 4, 1, 6}}, false);
        QTest::newRow("two orientations") << Fixture::exif({{Fixture::kOrientationTag, Fixture::kShortType, 2, 6}}, false);
        QTest::newRow("no orientation, next directory is itself")
            << patched(Fixture::exif({{0x010F, 2, 4, 0x41424300}}, false), 6 + 8 + 2 + 12, QByteArray::fromHex("00000008"));
        QTest::newRow("no entries") << Fixture::exif({}, true);
    }
    void untrustedExif()
    {
        QFETCH(QByteArray, data);
        const QByteArray stored = Fixture::jpeg(Fixture::noise(37, 23));
        const QImage picture = JpegDecoder::decode(Fixture::withApp1(stored, data));
        QCOMPARE(turnedDifference(picture, JpegDecoder::decode(stored), 1), QString());
    }

    void greyscaleTableIsTheGreyLevels()
    {
        const QImage picture = JpegDecoder::decode(Fixture::jpeg(40, 30, Jpeg::Greyscale));
        QList<QRgb> levels;
        for (int i = 0; i < 256; ++i)
            levels << qRgb(i, i, i);
        QCOMPARE(picture.colorTable(), levels);
    }

    // Two-pass quantisation chooses the picture's own colours; a fixed colour
    // cube would start with black and spread over all 256 entries.
    void colourTableIsThePicturesColoursThenBlack()
    {
        const QImage picture = JpegDecoder::decode(Fixture::jpeg(64, 48));
        const QList<QRgb> table = picture.colorTable();
        const qsizetype used = std::find(table.begin(), table.end(), qRgb(0, 0, 0)) - table.begin();
        QVERIFY2(used > 0 && used < 256, qPrintable(QString::number(used)));
        QVERIFY(std::all_of(table.begin() + used, table.end(), [](QRgb c) { return c == qRgb(0, 0, 0); }));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QVERIFY(picture.pixelIndex(x, y) < used);
    }
};

QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
    // What the frame header says decides whether the window decodes a
    // picture itself, so it must be read right past what comes before it.
    void frameHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<bool>("arithmetic");
        QTest::addColumn<bool>("fullColour");
        QTest::addColumn<qint64>("work");

        const QByteArray baseline = Fixture::jpeg(640, 480);
        QTest::newRow("baseline 4:2:0") << baseline << true << QSize(640, 480) << false << false << false
                                        << qint64(640 * 480);
        QTest::newRow("progressive") << Fixture::jpeg(640, 480, Jpeg::Progressive) << true << QSize(640, 480) << true
                                     << false << false << qint64(640 * 480 * 3);
        QTest::newRow("arithmetic") << Fixture::jpeg(640, 480, Jpeg::Arithmetic) << true << QSize(640, 480) << false
                                    << true << false << qint64(640 * 480 * 2);
        QTest::newRow("full colour") << Fixture::jpeg(640, 480, Jpeg::FullColour) << true << QSize(640, 480) << false
                                     << false << true << qint64(640 * 480 * 3 / 2);
        QTest::newRow("greyscale") << Fixture::jpeg(640, 480, Jpeg::Greyscale) << true << QSize(640, 480) << false
                                   << false << false << qint64(640 * 480);
        QTest::newRow("after EXIF data") << Fixture::withApp1(baseline, Fixture::exifOrientation(6)) << true
                                         << QSize(640, 480) << false << false << false << qint64(640 * 480);
        QTest::newRow("cut before the frame") << baseline.left(Fixture::markerAt(baseline, 0xC0) + 6) << false
                                              << QSize() << false << false << false << qint64(0);
        QTest::newRow("not a JPEG file") << Fixture::png(8, 8) << false << QSize() << false << false << false
                                         << qint64(0);
    }
    void frameHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, found);
        QFETCH(QSize, size);
        QFETCH(bool, progressive);
        QFETCH(bool, arithmetic);
        QFETCH(bool, fullColour);
        QFETCH(qint64, work);
        const std::optional<JpegDecoder::Frame> frame = JpegDecoder::frameOf(bytes);
        QCOMPARE(frame.has_value(), found);
        if (!found)
            return;
        QCOMPARE(QSize(frame->width, frame->height), size);
        QCOMPARE(frame->progressive, progressive);
        QCOMPARE(frame->arithmetic, arithmetic);
        QCOMPARE(frame->fullColour, fullColour);
        QCOMPARE(JpegDecoder::workOf(*frame), work);
    }

    // The progress rises through every pass and ends whole; it never goes
    // back, even while the library raises its guess of a progressive file's
    // passes.
    void progressRisesToTheEnd_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("baseline, two passes") << int(Jpeg::Baseline);
        QTest::newRow("progressive") << int(Jpeg::Progressive);
    }
    void progressRisesToTheEnd()
    {
        QFETCH(int, kind);
        const QByteArray bytes = Fixture::jpeg(Fixture::noise(1600, 1200), Jpeg(kind));
        JpegDecoder::Progress progress{0};
        std::atomic_bool done = false;
        QList<int> seen;
        std::thread watcher([&] {
            while (!done.load()) {
                const int now = progress.load();
                if (seen.isEmpty() || seen.last() != now)
                    seen << now;
                std::this_thread::yield();
            }
        });
        const QImage picture = JpegDecoder::decode(bytes, {}, &progress);
        done = true;
        watcher.join();
        QCOMPARE(picture.size(), QSize(1600, 1200));
        QCOMPARE(progress.load(), 1000);
        QVERIFY2(std::is_sorted(seen.begin(), seen.end()), qPrintable(QString::number(seen.size())));
        QVERIFY2(std::count_if(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 1000; }) >= 3,
                 "the progress was not fed while decoding");
    }

