#include "fixtures/files.h"
#include "base/error.h"
#include "picture/jpegdecoder.h"
#include "app/jpegimage.h"
#include "picture/picturecache.h"
#include "fixtures/pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPictureCache : public QObject
{
    Q_OBJECT

private slots:
    // The same bytes give the very same picture; changed bytes are decoded
    // again, and a failure leaves nothing behind for the path.
    void decodesOnlyChangedBytes()
    {
        PictureCache cache;
        const QByteArray a = Fixture::jpeg(40, 30);
        const QByteArray b = Fixture::jpeg(30, 40);
        const qint64 first = cache.picture("a.jpg", a).cacheKey();
        cache.picture("b.jpg", b);
        QCOMPARE(cache.picture("a.jpg", a).cacheKey(), first);
        QCOMPARE(cache.picture("other.jpg", a).size(), QSize(40, 30)); // keyed by path too
        QCOMPARE(cache.picture("a.jpg", b).size(), QSize(30, 40));
        QVERIFY_THROWS_EXCEPTION(EJPEGException, cache.picture("a.jpg", b.left(b.size() / 2)));
        QVERIFY(cache.picture("a.jpg", a).cacheKey() != first);
    }

    void keepsTheMostRecentWithinTheBudget()
    {
        const QByteArray bytes = Fixture::jpeg(100, 100);
        PictureCache cache(2 * (bytes.size() + 100 * 100)); // two files and pictures, not three
        const qint64 a = cache.picture("a", bytes).cacheKey();
        const qint64 b = cache.picture("b", bytes).cacheKey();
        QCOMPARE(cache.picture("a", bytes).cacheKey(), a); // a is now the most recent
        const qint64 c = cache.picture("c", bytes).cacheKey();
        QCOMPARE(cache.picture("a", bytes).cacheKey(), a);
        QCOMPARE(cache.picture("c", bytes).cacheKey(), c);
        QVERIFY(cache.picture("b", bytes).cacheKey() != b);

        PictureCache tiny(1); // the newest stays however large
        const qint64 key = tiny.picture("a", bytes).cacheKey();
        QCOMPARE(tiny.picture("a", bytes).cacheKey(), key);
    }

    // The control reads the file on every load, so a replaced file shows its
    // new content and a deleted one fails each time.
    void controlFollowsTheFile()
    {
        QTemporaryDir folder;
        const QString name = folder.filePath(QStringLiteral("gatto.jpg"));
        const FilePath path{QFile::encodeName(name), name};
        TJPEGImage image;
        Fixture::write(name, Fixture::jpeg(40, 30));
        image.setFileName(path);
        const qint64 first = image.picture().cacheKey();
        image.setFileName(path);
        QCOMPARE(image.picture().cacheKey(), first);

        // The same size, other colours.
        QImage inverted = Fixture::quadrants(40, 30);
        inverted.invertPixels();
        const QByteArray after = Fixture::jpeg(inverted);
        Fixture::write(name, after);
        image.setFileName(path);
        QVERIFY(image.picture().cacheKey() != first);
        QCOMPARE(image.picture().pixel(5, 5), JpegDecoder::decode(after).pixel(5, 5));

        QVERIFY(QFile::remove(name));
        for (int move = 0; move < 2; ++move)
            QVERIFY_THROWS_EXCEPTION(EFOpenError, image.setFileName(path));
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
