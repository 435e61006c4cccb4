#include "app/jpegimage.h"
#include "catalogue/picturename.h"
#include "fixtures/board.h"
#include "fixtures/pictures.h"
#include "picture/jpegdecoder.h"
#include "picture/stretch.h"

#include <QTest>

using namespace PlayFixture;

class TestPreparedPictures : public QObject
{
    Q_OBJECT

    QStringList m_reported;

private slots:
    void init() { beginTest(m_reported); }
    void cleanup() { endTest(); }

    // Nothing is decoded at start-up; a deal gets every dealt word's picture
    // ready for its first hover, and no other word's.
    void aDealPreparesItsWordsOnly()
    {
        QStringList names;
        QHash<QString, QByteArray> contents;
        for (int n = 0; n < 14; ++n) {
            const QString name = QStringLiteral("parola%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
            names << name;
            contents.insert(name, Fixture::jpeg(40 + n, 30));
        }
        QTemporaryDir dir;
        auto w = openWindow(makeFolder(dir, names, contents));
        const auto kept = [&](const QString &name) {
            const FilePath path = Derive::picturePath(w->ProgramFolder(), PictureName::fromBytes(name.toUtf8()));
            return w->Immagine->pictures().kept(path.native, w->Immagine->size(), PictureCache::digest(contents[name])).has_value();
        };
        w->Immagine->waitUntilPrepared();
        QCOMPARE(w->Immagine->pictures().contentReads(), 0);

        w->Panel35Click();
        w->Immagine->waitUntilPrepared();
        QSet<QString> dealt;
        for (const PictureName &word : w->game().GameWords())
            dealt << word.text;
        QVERIFY(dealt.size() > 1 && dealt.size() < names.size());
        for (const QString &name : names)
            QVERIFY2(kept(name) == dealt.contains(name), qPrintable(name));
        QVERIFY(m_reported.isEmpty());
    }

    // A picture kept stretched to the frame is made again for the frame's new
    // size, and the control then holds what drawing the picture itself shows.
    void aResizeRedoesAStretchedPicture()
    {
        const QByteArray large = Fixture::jpeg(1000, 900);
        QTemporaryDir dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("grande.jpg")}, {{QStringLiteral("grande.jpg"), large}}));
        w->Panel35Click();
        const QImage whole = JpegDecoder::decode(large);
        QCOMPARE(w->Immagine->picture(), Stretch::toArea(whole, w->Immagine->size()));
        QCOMPARE(QSize(w->Immagine->pictureWidth(), w->Immagine->pictureHeight()), QSize(1000, 900));

        const QSize area = w->Immagine->size() + QSize(31, 17);
        w->Immagine->resize(area);
        w->Immagine->waitUntilPrepared();
        QTRY_COMPARE(w->Immagine->picture().size(), area);
        QCOMPARE(w->Immagine->picture(), Stretch::toArea(whole, area));
        QCOMPARE(w->Immagine->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 Stretch::toArea(whole, area).convertToFormat(QImage::Format_RGB32));
        QVERIFY(m_reported.isEmpty());
    }
};

QTEST_MAIN(TestPreparedPictures)
#include "tst_preparedpictures.moc"
