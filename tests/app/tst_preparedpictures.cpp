#include "app/jpegimage.h"
#include "catalogue/picturename.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/picture/pictures.h"
#include "picture/jpegdecoder.h"
#include "app/services.h"

#include <QTest>

using namespace PlayFixture;

class TestPreparedPictures : public PlayFixture::WindowSuite
{
    Q_OBJECT

private slots:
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
        Fixture::ProgramFolder dir;
        WatchedServices services;
        const std::shared_ptr<PictureCache> pictures = services.pictures();
        auto w = openWindow(makeFolder(dir, names, contents), services.take());
        const auto kept = [&](const QString &name) {
            const FilePath path = Derive::picturePath(w->ProgramFolder(), PictureName::fromBytes(name.toUtf8()));
            const auto kept = pictures->kept(path.native);
            return kept && *kept == JpegDecoder::decode(contents[name]);
        };
        services.waitUntilPrepared();
        QCOMPARE(pictures->contentReads(), 0);

        w->Panel35Click();
        services.waitUntilPrepared();
        QSet<QString> dealt;
        for (const PictureName &word : w->game().GameWords())
            dealt << word.text;
        QVERIFY(dealt.size() > 1 && dealt.size() < names.size());
        for (const QString &name : names)
            QVERIFY2(kept(name) == dealt.contains(name), qPrintable(name));
        QVERIFY(m_reported.isEmpty());
    }

    // The window shows pictures from the cache it is handed. Without a worker
    // a deal decodes word 1's picture alone, and each other word's at its
    // first hover.
    void handedInCacheWithoutWorker()
    {
        QStringList names;
        QHash<QString, QByteArray> contents;
        for (int n = 0; n < 3; ++n) {
            const QString name = QStringLiteral("parola%1.jpg").arg(n);
            names << name;
            contents.insert(name, Fixture::jpeg(40 + n, 30));
        }
        Fixture::ProgramFolder dir;
        QList<QByteArray> decoded;
        Services services = standardServices();
        services.pictures = std::make_shared<PictureCache>(
            PictureCache::kDefaultBudget, [&decoded](const QByteArray &bytes, std::stop_token stop, JpegDecoder::Progress *) {
                decoded << bytes;
                return JpegDecoder::decode(bytes, std::move(stop));
            });
        services.worker = nullptr;
        auto w = openWindow(makeFolder(dir, names, contents), std::move(services));

        w->Panel35Click();
        const auto contentOf = [&](int row) { return contents.value(w->game().word(row).text); };
        QCOMPARE(decoded, QList<QByteArray>{contentOf(1)});
        QCOMPARE(w->Immagine->pictureWidth(), JpegDecoder::decode(contentOf(1)).width());
        QSet<QByteArray> dealt;
        for (const PictureName &word : w->game().GameWords())
            dealt << contents.value(word.text);
        for (int row = 2; row <= 10; ++row)
            w->Panel21MouseMove(row);
        QCOMPARE(QSet<QByteArray>(decoded.begin(), decoded.end()), dealt);
        QVERIFY(m_reported.isEmpty());
    }

    // After a resize the first repaint already shows the whole picture
    // stretched to the new size, exactly as a control made at that size
    // shows it, and no hover decodes it again.
    void aResizeShowsTheExactStretchAtOnce()
    {
        const QByteArray large = Fixture::jpeg(Fixture::noise(1000, 900));
        Fixture::ProgramFolder dir;
        const QString folder = makeFolder(dir, {QStringLiteral("grande.jpg")}, {{QStringLiteral("grande.jpg"), large}});
        WatchedServices services;
        auto w = openWindow(folder, services.take());
        w->Panel35Click();
        QCOMPARE(w->Immagine->picture(), JpegDecoder::decode(large));
        QVERIFY(w->Immagine->stretch());
        services.waitUntilPrepared();
        // A file written this moment is told by its content, which a first
        // show leaves for the next hover to work out.
        w->Panel21MouseMove(1);
        const qint64 kept = w->Immagine->picture().cacheKey();

        const QSize area = w->Immagine->size() + QSize(31, 17);
        w->Immagine->resize(area);
        const QImage shown = w->Immagine->grab().toImage();
        w->Panel21MouseMove(1);
        QCOMPARE(w->Immagine->picture().cacheKey(), kept);

        auto fresh = openWindow(folder);
        fresh->Immagine->resize(area);
        fresh->Panel35Click();
        QCOMPARE(shown, fresh->Immagine->grab().toImage());
        QVERIFY(m_reported.isEmpty());
    }
};

QTEST_MAIN(TestPreparedPictures)
#include "tst_preparedpictures.moc"
