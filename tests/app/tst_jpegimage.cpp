/*
 * Tests the TJPEGImage control on its own, without the main window: what setFileName() loads, what
 * it keeps or clears when the load fails or finds nothing, and how the picture is drawn. Files are
 * written into m_folder and loaded from there. Drawing is judged by grabbing the control and
 * comparing the result with the picture it holds, for a table of areas and switch settings.
 */
#include "fixtures/base/files.h"
#include "base/error.h"
#include "app/jpegimage.h"
#include "fixtures/picture/pictures.h"

#include <QTest>


namespace {

// How a row of drawing_data() expects the area to look; it picks the check that drawing() makes.
enum class Drawing { Unscaled, Stretched, White };

} // namespace
// Lets the enum pass through addColumn() and QFETCH. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Drawing)

class TestJpegImage : public QObject
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;

    FilePath file(const QString &name, const QByteArray &bytes)
    {
        m_folder.file(name.toUtf8(), bytes);
        return m_folder.at(name.toUtf8());
    }

private slots:
    void loadsAndTakesThePath()
    {
        TJPEGImage image;
        QCOMPARE(image.pictureWidth(), 0);
        QCOMPARE(image.pictureHeight(), 0);
        const FilePath path = file("gatto.jpg", Fixture::jpeg(40, 30));
        image.setFileName(path);
        QCOMPARE(image.fileName(), path);
        QCOMPARE(image.pictureWidth(), 40);
        QCOMPARE(image.pictureHeight(), 30);
        QCOMPARE(image.picture().format(), QImage::Format_Indexed8);
    }

    // The name is opened by its bytes, which need not be valid UTF-8.
    void opensTheNativeName()
    {
        // The byte E8 followed by a dot is not valid UTF-8, so the name would not survive a trip
        // through QString; file(), which takes one, is therefore not used here.
        m_folder.file("caff\xE8.jpg", Fixture::jpeg(20, 10));
        TJPEGImage image;
        image.setFileName(m_folder.at("caff\xE8.jpg"));
        QCOMPARE(image.pictureWidth(), 20);
    }

    void failureKeepsThePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: the file is not written
        QTest::addColumn<bool>("cannotOpen");
        QTest::addColumn<QString>("message");

        // One failure of the file and one of the decoder: each kind is
        // listed where it arises.
        QTest::newRow("missing") << "missing.jpg" << QByteArray() << true << "Cannot open file %1";
        // 89 and 50 are the first two bytes of the PNG signature, in hexadecimal.
        QTest::newRow("PNG") << "png.jpg" << Fixture::png(8, 8) << false << "Not a JPEG file: starts with $89 $50";
    }

    void failureKeepsThePicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cannotOpen);
        QFETCH(QString, message);
        TJPEGImage image;
        image.setFileName(file("gatto.jpg", Fixture::jpeg(40, 30)));
        image.setStretch(false);
        // Copies of a QImage share its cache key, so an equal key below means the very same
        // picture, not one decoded again.
        const QImage before = image.picture();

        FilePath path = m_folder.at(name.toUtf8());
        // Null and empty differ here: a null array leaves the file unwritten, so the load finds
        // nothing to open.
        if (!bytes.isNull())
            path = file(name, bytes);
        try {
            image.setFileName(path);
            QFAIL("the load did not raise");
        } catch (const EFOpenError &e) {
            QVERIFY(cannotOpen);
            QCOMPARE(e.message(), message.arg(path.display));
        } catch (const EJPEGException &e) {
            QVERIFY(!cannotOpen);
            QCOMPARE(e.message(), message);
        }
        // The new name is taken although the load failed, while the picture and both switches stay
        // as they were.
        QCOMPARE(image.fileName(), path);
        QCOMPARE(image.picture().cacheKey(), before.cacheKey());
        QVERIFY(!image.stretch());
        QVERIFY(image.center());
    }

    void emptyFileOrPathLeavesNoPicture()
    {
        TJPEGImage image;
        image.resize(50, 40);
        const FilePath picture = file("gatto.jpg", Fixture::jpeg(40, 30));
        for (const FilePath &none : {file("vuoto.jpg", {}), FilePath{}}) {
            // Loaded again before each case, so that there is a picture to clear.
            image.setFileName(picture);
            image.setFileName(none);
            QCOMPARE(image.fileName(), none);
            QCOMPARE(image.pictureWidth(), 0);
            QCOMPARE(image.pictureHeight(), 0);
            QVERIFY(Drawn::allWhite(image.grab().toImage()));
        }
    }

    void drawing_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("center");
        QTest::addColumn<Drawing>("drawing");
        // Used by the Unscaled rows alone; the others leave it null.
        QTest::addColumn<QPoint>("at");

        const QSize design(319, 316);
        QTest::newRow("centred") << design << true << false << true << Drawing::Unscaled << QPoint(59, 83);
        // (315 - 150) / 2 is 82.5 and is cut to 82.
        QTest::newRow("centred, odd margins") << QSize(318, 315) << true << false << true << Drawing::Unscaled
                                              << QPoint(59, 82);
        QTest::newRow("stretched") << design << true << true << false << Drawing::Stretched << QPoint();
        QTest::newRow("both on: stretch wins") << design << true << true << true << Drawing::Stretched << QPoint();
        QTest::newRow("neither: top left") << design << true << false << false << Drawing::Unscaled << QPoint(0, 0);
        // White even with both switches on, since there is nothing to draw.
        QTest::newRow("no picture") << design << false << true << true << Drawing::White << QPoint();
        QTest::newRow("stretched, area smaller than the picture")
            << QSize(150, 100) << true << true << false << Drawing::Stretched << QPoint();
        // Both sides are 51 pixels short, and -51 / 2 is cut toward zero to -25, where rounding
        // down would give -26. The picture overhangs by 25 pixels at the left and top and by 26 at
        // the right and bottom.
        QTest::newRow("centred, area smaller than the picture")
            << QSize(149, 99) << true << false << true << Drawing::Unscaled << QPoint(-25, -25);
    }

    void drawing()
    {
        QFETCH(QSize, area);
        QFETCH(bool, picture);
        QFETCH(bool, stretch);
        QFETCH(bool, center);
        QFETCH(Drawing, drawing);
        QFETCH(QPoint, at);
        TJPEGImage image;
        image.resize(design());
        if (picture)
            image.setFileName(file("gatto.jpg", Fixture::jpeg(200, 150)));
        image.setStretch(stretch);
        image.setCenter(center);
        image.grab(); // drawn once at another size: a resize must draw again
        image.resize(area);

        const QImage grab = image.grab().toImage();
        QCOMPARE(grab.size(), area);
        switch (drawing) {
        case Drawing::Unscaled:
            QCOMPARE(Drawn::unscaled(grab, image.picture(), at), QString());
            break;
        case Drawing::Stretched:
            QCOMPARE(Drawn::stretched(grab, image.picture()), QString());
            break;
        case Drawing::White:
            QVERIFY(Drawn::allWhite(grab));
            break;
        }
    }

private:
    static QSize design() { return {319, 316}; }
};

QTEST_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
