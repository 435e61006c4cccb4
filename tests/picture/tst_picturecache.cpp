#include "base/error.h"
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"
#include "picture/jpegdecoder.h"
#include "picture/picturecache.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <memory>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Fixture::Jpeg;

namespace {

// A decoder that counts its calls.
struct Counting
{
    std::shared_ptr<std::atomic_int> calls = std::make_shared<std::atomic_int>(0);
    PictureCache::Decoder decoder() const
    {
        return [calls = calls](const QByteArray &bytes, std::stop_token stop, JpegDecoder::Progress *) {
            ++*calls;
            return JpegDecoder::decode(bytes, std::move(stop));
        };
    }
};

QByteArray inverted(int width, int height)
{
    QImage picture = Fixture::quadrants(width, height);
    picture.invertPixels();
    return Fixture::jpeg(picture);
}

// Zeros after the end-of-image marker, which the decoder never reads.
QByteArray paddedTo(QByteArray jpeg, qsizetype size)
{
    return jpeg + QByteArray(size - jpeg.size(), '\0');
}

// The type and message of what `work` raises; empty when it raises nothing.
template<typename F> QString raised(F &&work)
{
    try {
        work();
    } catch (const EFOpenError &e) {
        return QStringLiteral("EFOpenError: ") + e.message();
    } catch (const EJPEGException &e) {
        return QStringLiteral("EJPEGException: ") + e.message();
    }
    return {};
}

// The kind of refusal `work` raises; -1 when it raises none.
template<typename F> int refusalKind(F &&work)
{
    try {
        work();
    } catch (const JpegDecoder::Refused &e) {
        return int(e.why().kind);
    } catch (const Error &) {
    }
    return -1;
}

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;

    FilePath path(const QString &name) const { return m_folder.at(name.toUtf8()); }

private slots:
    // A kept picture is used only for the file it was decoded from; every
    // other change shows what decoding the file now shows. The background
    // keeps the content's digest beside the picture; a first show does not
    // spend the time, so its file is decoded once more when it changes, but
    // keeps the bytes of a file just written until a digest proves them.
    void followsTheFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("settled"); // whether an identity just written proves the content
        QTest::addColumn<bool>("prepared"); // first decoded in the background, not shown
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<bool>("decodedAgain");
        QTest::newRow("an unchanged file is neither read nor decoded again")
            << "none" << true << true << false << false;
        QTest::newRow("  and so after a first show") << "none" << true << false << false << false;
        QTest::newRow("a file written just now is read again, not decoded") << "none" << false << true << true << false;
        QTest::newRow("  and so after a first show, whose bytes prove it") << "none" << false << false << true << false;
        QTest::newRow("a touched file is read again, not decoded") << "touch" << true << true << true << false;
        QTest::newRow("  but decoded again after a first show") << "touch" << true << false << true << true;
        QTest::newRow("the same bytes written over it are read, not decoded")
            << "same" << true << true << true << false;
        QTest::newRow("other bytes of the same size written at once are decoded")
            << "other" << false << true << true << true;
        QTest::newRow("a file replaced by another is decoded") << "replace" << true << true << true << true;
    }
    void followsTheFile()
    {
        QFETCH(QString, change);
        QFETCH(bool, settled);
        QFETCH(bool, prepared);
        QFETCH(bool, readAgain);
        QFETCH(bool, decodedAgain);

        const QByteArray first = Fixture::jpeg(40, 30);
        QByteArray second = inverted(40, 30);
        const qsizetype size = qMax(first.size(), second.size());
        const FilePath file = path(QStringLiteral("gatto.jpg"));
        Fixture::write(file.native, paddedTo(first, size));
        Counting counting;
        PictureCache cache(PictureCache::kDefaultBudget, counting.decoder(), settled ? 0 : PictureCache::kSettleNs);
        if (prepared)
            cache.prepare(file, std::stop_source());
        const qint64 shown = (prepared ? *cache.kept(file.native) : cache.picture(file)).cacheKey();

        QByteArray now = paddedTo(first, size);
        if (change == QLatin1String("touch")) {
            QVERIFY(::utimensat(AT_FDCWD, file.native.constData(), nullptr, 0) == 0);
        } else if (change == QLatin1String("same")) {
            Fixture::write(file.native, now);
        } else if (change == QLatin1String("other")) {
            now = paddedTo(second, size);
            Fixture::write(file.native, now);
        } else if (change == QLatin1String("replace")) {
            now = second;
            Fixture::write(file.native + ".new", now);
            QVERIFY(::rename((file.native + ".new").constData(), file.native.constData()) == 0);
        }
        const QImage again = cache.picture(file);
        QCOMPARE(cache.contentReads(), readAgain ? 2 : 1);
        QCOMPARE(counting.calls->load(), decodedAgain ? 2 : 1);
        QCOMPARE(again.cacheKey() == shown, !decodedAgain);
        QCOMPARE(again, JpegDecoder::decode(now));
    }

    // Each call raises exactly what a direct read and decode raise; a decoder
    // failure is kept for the same content, whoever decoded it first.
    void failsAsADirectDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<bool>("preparedFirst");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("decodes");
        const QByteArray whole = Fixture::jpeg(40, 30);
        const QString cut = QStringLiteral("EJPEGException: Premature end of JPEG file");
        const QString png = QStringLiteral("EJPEGException: Not a JPEG file: starts with $89 $50");
        QTest::newRow("a missing file fails to open every time") << QByteArray() << false << "open" << 0;
        QTest::newRow("  and so when prepared") << QByteArray() << true << "open" << 0;
        QTest::newRow("a cut file fails alike, decoded once") << whole.left(whole.size() / 2) << false << cut << 1;
        QTest::newRow("  and so when prepared") << whole.left(whole.size() / 2) << true << cut << 1;
        QTest::newRow("a PNG fails alike, decoded once") << Fixture::png(40, 30) << false << png << 1;
        QTest::newRow("  and so when prepared") << Fixture::png(40, 30) << true << png << 1;
    }
    void failsAsADirectDecode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, preparedFirst);
        QFETCH(QString, expected);
        QFETCH(int, decodes);

        const FilePath file = path(QStringLiteral("rotto.jpg"));
        QFile::remove(file.display);
        if (!bytes.isEmpty())
            Fixture::write(file.native, bytes);
        int kind = -1;
        if (expected == QLatin1String("open"))
            expected = QStringLiteral("EFOpenError: Cannot open file ") + file.display;
        else
            QCOMPARE(raised([&] { JpegDecoder::decode(bytes); }), expected);
        if (!bytes.isEmpty())
            kind = refusalKind([&] { JpegDecoder::decode(bytes); });

        Counting counting;
        PictureCache cache(PictureCache::kDefaultBudget, counting.decoder(), 0);
        if (preparedFirst)
            cache.prepare(file, std::stop_source());
        for (int move = 0; move < 3; ++move) {
            QCOMPARE(raised([&] { cache.picture(file); }), expected);
            QCOMPARE(refusalKind([&] { cache.picture(file); }), kind); // kept with its reason too
        }
        QCOMPARE(counting.calls->load(), decodes);
    }

    // A file the decoder would never take costs the window one short look,
    // not a read of up to 512 MB at every hover.
    void largeFilesCostOneLook_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("reads"); // after three hovers, the file just written
        QTest::newRow("a file over the limit is refused by its size, and remembered")
            << QByteArray("\xFF\xD8") << PictureFile::kMaxBytes + 1
            << "EJPEGException: Picture file too large: 513 MB (at most 512 MB)" << 1;
        // Just written, it is read at each hover, one piece of it.
        QTest::newRow("a file that is no JPEG is refused by its start")
            << QByteArray("RIFF") << PictureFile::kMaxBytes - 1 << "EJPEGException: Not a JPEG file: starts with $52 $49"
            << 3;
    }
    void largeFilesCostOneLook()
    {
        QFETCH(QByteArray, start);
        QFETCH(qint64, size);
        QFETCH(QString, expected);
        QFETCH(int, reads);
        const FilePath file = path(QStringLiteral("film.jpg"));
        Fixture::write(file.native, start);
        QVERIFY(::truncate(file.native.constData(), size) == 0); // sparse: no disk, zeros when read
        const auto removed = qScopeGuard([&] { QFile::remove(file.display); });

        Counting counting;
        PictureCache cache(PictureCache::kDefaultBudget, counting.decoder());
        for (int hover = 0; hover < 3; ++hover)
            QCOMPARE(raised([&] { cache.picture(file); }), expected);
        QCOMPARE(cache.contentReads(), reads);
        QVERIFY(counting.calls->load() <= 1);
        if (size <= PictureFile::kMaxBytes)
            QVERIFY(PictureFile::read(file).size() <= 1024 * 1024);
    }

    void keepsTheMostRecentWithinTheBudget()
    {
        const QByteArray bytes = Fixture::jpeg(100, 100);
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            Fixture::write(path(QLatin1String(name)).native, bytes);
        const auto hover = [&](PictureCache &cache, const char *name) {
            return cache.picture(path(QLatin1String(name))).cacheKey();
        };
        PictureCache cache(2 * (100 * 100 + 1024), {}, 0); // two pictures, not three
        const qint64 a = hover(cache, "a.jpg");
        const qint64 b = hover(cache, "b.jpg");
        QCOMPARE(hover(cache, "a.jpg"), a); // a is now the most recent
        const qint64 c = hover(cache, "c.jpg");
        QCOMPARE(hover(cache, "a.jpg"), a);
        QCOMPARE(hover(cache, "c.jpg"), c);
        QVERIFY(hover(cache, "b.jpg") != b);
        QVERIFY(cache.cost() <= 2 * (100 * 100 + 1024));

        PictureCache tiny(1, {}, 0); // the newest stays however large
        const qint64 key = hover(tiny, "a.jpg");
        QCOMPARE(hover(tiny, "a.jpg"), key);
    }

    // What the window may decode itself: a picture kept for the file's
    // content, one whose frame header promises a frame's work, and one
    // refused at once. Anything else is left for the worker, having read
    // only the file's start, and none of it decoded.
    void quickPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("keptBefore"); // shown once through picture()
        QTest::addColumn<bool>("quick");
        QTest::addColumn<QString>("raised");

        const QByteArray small = Fixture::jpeg(320, 240);
        // Just within a frame's work, and just past it.
        const QByteArray frameOfWork = Fixture::jpeg(1000, 1000);
        const QByteArray large = Fixture::jpeg(1000, 1001);
        const QByteArray progressive = Fixture::jpeg(600, 600, Jpeg::Progressive);
        QTest::newRow("small") << small << false << true << QString();
        QTest::newRow("a frame's work") << frameOfWork << false << true << QString();
        QTest::newRow("one row more") << large << false << false << QString();
        QTest::newRow("progressive, a third as many pixels") << progressive << false << false << QString();
        QTest::newRow("large, kept for its content") << large << true << true << QString();
        QTest::newRow("large, with EXIF data before its frame")
            << Fixture::withApp1(large, Fixture::exifOrientation(6)) << false << false << QString();
        QTest::newRow("damaged, small") << Fixture::damaged(Fixture::jpeg(Fixture::noise(128, 128)), Fixture::Damage::Start)
                                        << false << true << "EJPEGException: Corrupt JPEG data: bad Huffman code";
        QTest::newRow("damaged, large, kept failure")
            << Fixture::damaged(Fixture::jpeg(Fixture::noise(1200, 1000)), Fixture::Damage::Middle) << true << true
            << "EJPEGException: Corrupt JPEG data: bad Huffman code";
        QTest::newRow("not a JPEG file") << Fixture::png(2000, 2000) << false << true
                                         << "EJPEGException: Not a JPEG file: starts with $89 $50";
        QTest::newRow("empty") << QByteArray() << false << true << QString();
    }
    void quickPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, keptBefore);
        QFETCH(bool, quick);
        QFETCH(QString, raised);
        const FilePath file = path(QStringLiteral("foto.jpg"));
        Fixture::write(file.native, bytes);
        Counting counting;
        PictureCache cache(PictureCache::kDefaultBudget, counting.decoder(), 0);
        if (keptBefore)
            ::raised([&] { cache.picture(file); });
        const int reads = cache.contentReads(), decodes = counting.calls->load();

        std::optional<QImage> picture;
        QCOMPARE(::raised([&] { picture = cache.quickPicture(file); }), raised);
        if (!raised.isEmpty())
            return;
        QCOMPARE(picture.has_value(), quick);
        if (!quick) {
            QCOMPARE(cache.contentReads(), reads);
            QCOMPARE(counting.calls->load(), decodes);
            return;
        }
        QCOMPARE(*picture, cache.picture(file));
        QCOMPARE(counting.calls->load(), keptBefore || bytes.isEmpty() ? decodes : decodes + 1);
    }

    // A quarter of what the machine has free, within a floor that holds ten
    // 12-megapixel photos and a cap; ten 50-megapixel photos fit whole where
    // 4 GB of memory leave 2.5 GB available.
    void budgetFollowsTheMachine_data()
    {
        QTest::addColumn<qint64>("available");
        QTest::addColumn<qint64>("budget");
        constexpr qint64 mb = 1024 * 1024;
        QTest::newRow("little free: the floor") << 256 * mb << qint64(PictureCache::kDefaultBudget);
        QTest::newRow("a 4 GB machine") << 2560 * mb << 640 * mb;
        QTest::newRow("a large machine: the cap") << 64 * 1024 * mb << qint64(PictureCache::kMaxBudget);
        QTest::newRow("nothing known") << qint64(0) << qint64(PictureCache::kDefaultBudget);
    }
    void budgetFollowsTheMachine()
    {
        QFETCH(qint64, available);
        QFETCH(qint64, budget);
        QCOMPARE(qint64(PictureCache::budgetFor(available)), budget);
        const qint64 tenPhotos = 10 * qint64(8160) * 6120;
        if (available >= 2560 * 1024 * 1024LL)
            QVERIFY(PictureCache::budgetFor(available) > tenPhotos);
        const qsizetype here = PictureCache::machineBudget();
        QVERIFY(here >= PictureCache::kDefaultBudget && here <= PictureCache::kMaxBudget);
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
