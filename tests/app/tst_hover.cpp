/*
 * Tests what a pointer move over the main window shows: a row's slot or tail panel puts the word's
 * hint into the hint bar and its picture into the frame. A test writes its files with put(), opens
 * a TPrincipale on m_folder, deals words and then reads hintBar and Immagine after a hover. A
 * small picture is there as soon as the hover returns, while a large one arrives later from a
 * worker, so checks for it poll. Where the decode itself is watched, holding() swaps in a Held,
 * which must outlive the window.
 */
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/jpegimage.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/app/board.h"
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"
#include "picture/jpegdecoder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// A decoder that notes where it decoded a picture and can hold one content
// until its decode is stopped (or, so that a window that never stops it
// cannot hang the suite, for ten seconds), with the progress at a half.
struct Held
{
    // Compared by content with what is to be decoded. Set it before the window is opened, since
    // decodes read it without a lock.
    QByteArray bytes; // held; none: nothing is
    std::atomic_bool started = false;
    std::atomic_bool stopped = false;
    std::mutex mutex;
    // Guarded by mutex, since the window's thread and the worker's both append.
    QList<std::thread::id> threads; // of every decode begun

    // The function captures this, so the Held has to outlive the window and its worker; the tests
    // declare it before the TPrincipale, which is then destroyed first.
    PictureCache::Decoder decoder()
    {
        return [this](const QByteArray &content, std::stop_token stop, JpegDecoder::Progress *progress) {
            {
                std::lock_guard lock(mutex);
                threads << std::this_thread::get_id();
            }
            if (content == bytes) {
                started = true;
                if (progress)
                    progress->store(500);
                // Until stopped, or at most 10 s, then decoded after all.
                std::mutex mutex;
                // The _any variant takes the stop token, so a stop request wakes it. The predicate
                // is never true, which leaves the stop and the ten seconds as the ways out.
                std::condition_variable_any never;
                std::unique_lock lock(mutex);
                never.wait_for(lock, stop, std::chrono::seconds(10), [] { return false; });
                if (stop.stop_requested()) {
                    stopped = true;
                    throw JpegDecoder::Cancelled();
                }
            }
            return JpegDecoder::decode(content, stop, progress);
        };
    }
};

// More work than a frame's (PictureCache::kQuickWork).
constexpr QSize kLarge(1600, 1200);

} // namespace

class TestHover : public PlayFixture::WindowSuite
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;
        int m_moves = 0;

    QString pictures() const { return m_folder.filePath(QStringLiteral("immagini")); }

    void put(const QByteArray &name, const QByteArray &bytes)
    {
        Fixture::write(pictures() + u'/' + QString::fromUtf8(name), bytes);
    }

    // The words of rows 1.. and their panels enabled, as game setup leaves them.
    static void deal(TPrincipale &w, const QList<QByteArray> &names)
    {
        PlayFixture::dealOnBoard(w, names);
    }

    // A real pointer move over the control, never twice to the same spot.
    void hover(TPrincipale &w, QWidget *control)
    {
        ++m_moves;
        // Offsets run from 2 to 6 across and 2 to 4 down: move 1 goes to (3, 3), move 2 to (4, 4),
        // move 5 to (2, 4). Two moves in a row therefore differ even over the same control; the
        // pattern starts again after 15.
        const QPoint inside(2 + m_moves % 5, 2 + m_moves % 3);
        // Sent to the window in its own coordinates, so Qt finds the control under the pointer
        // itself. The window must have been shown, as windowHandle() is null before that.
        QTest::mouseMove(w.windowHandle(), control->mapTo(&w, inside));
    }

    // The standard services with `held`'s decoder, whose cache takes a file
    // just written as settled.
    static Services holding(Held &held)
    {
        Services services = standardServices();
        services.pictures = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, held.decoder(), 0);
        // Built after the cache is replaced, so that the worker and the window share one cache.
        services.worker = std::make_unique<PictureWorker>(services.pictures);
        return services;
    }

    static void show(TPrincipale &w)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    void beforeEach() override
    {
        QVERIFY(QDir().mkpath(pictures()));
    }
    // The pictures go with the folder, so no test finds a file that an earlier one wrote.
    void afterEach() override
    {
        QVERIFY(QDir(pictures()).removeRecursively());
    }

private slots:
    // The hint is two underscores for the first two letters, then the rest of the name without its
    // extension, in the case the check box asks for: gatto.jpg gives __TTO with it on, Gatto.jpg
    // gives __tto with it off.
    void slotAndTailPanelPreviewTheRow_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("hint");

        QTest::newRow("capitals") << QByteArray("gatto.jpg") << true << "__TTO";
        QTest::newRow("small letters") << QByteArray("Gatto.jpg") << false << "__tto";
        QTest::newRow("six characters") << QByteArray("re.jpg") << true << "__";
        // The accented letter must change case with the others, è to È here and back below; a
        // conversion limited to ASCII would fail.
        QTest::newRow("an accent takes the case too") << QByteArray("perchè.jpg") << true << "__RCHÈ";
        QTest::newRow("a capital accent too") << QByteArray("PERCHÈ.JPG") << false << "__rchè";
    }

    void slotAndTailPanelPreviewTheRow()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, capitals);
        QFETCH(QString, hint);
        put(name, Fixture::jpeg(40, 30));
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"uno.jpg", "due.jpg", name});
        w.MaiuscoloMinuscolo->setChecked(capitals);
        show(w);
        const FilePath path = Derive::picturePath(w.ProgramFolder(), w.game().GameWords().at(2));
        for (TPanel *panel : {w.slot(3), w.tailPanel(3)}) {
            // Both are reset before each hover, or the second panel would pass on what the first
            // one left.
            w.hintBar->setCaption(QStringLiteral("-"));
            w.Immagine->setFileName({});
            hover(w, panel);
            QCOMPARE(w.hintBar->caption(), hint);
            QCOMPARE(w.Immagine->fileName(), path);
            QCOMPARE(w.Immagine->pictureWidth(), 40);
        }
        QCOMPARE(m_reported, QStringList());
    }

    void tilesHintBarAndFrameGiveNoPreview()
    {
        put("gatto.jpg", Fixture::jpeg(40, 30));
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg"});
        w.hintBar->setCaption(QString());
        show(w);
        for (QWidget *control : {static_cast<QWidget *>(w.tile(1)), static_cast<QWidget *>(w.hintBar),
                                 static_cast<QWidget *>(w.ImmagineContenitore)}) {
            hover(w, control);
            QCOMPARE(w.hintBar->caption(), QString());
            QVERIFY(w.Immagine->fileName().isEmpty());
        }
    }

    // A picture fits when neither side exceeds the frame, 321 x 318, though the area it is drawn
    // in is two pixels smaller each way. The column "at" is where its top left corner lands, (area
    // - picture) / 2 cut toward zero: 321 x 318 gives (-1, -1). Stretched pictures leave it null.
    void fitRule_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("orientation"); // EXIF
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QPoint>("at");

        // The design frame is 321 x 318 around a picture area of 319 x 316.
        QTest::newRow("as large as the frame") << QSize(321, 318) << 1 << true << QPoint(-1, -1);
        // (319 - 320) / 2 is cut to 0, so the picture starts at the left edge and its last column
        // falls outside.
        QTest::newRow("loses its rightmost column") << QSize(320, 316) << 1 << true << QPoint(0, 0);
        QTest::newRow("one pixel wider") << QSize(322, 318) << 1 << false << QPoint();
        QTest::newRow("one pixel higher") << QSize(321, 319) << 1 << false << QPoint();
        QTest::newRow("wider, far lower") << QSize(322, 40) << 1 << false << QPoint();
        QTest::newRow("600 x 200") << QSize(600, 200) << 1 << false << QPoint();
        QTest::newRow("200 x 150") << QSize(200, 150) << 1 << true << QPoint(59, 83);
        // A photo taken on its side is measured upright.
        QTest::newRow("fits until turned upright") << QSize(320, 200) << 6 << false << QPoint();
        // Turned, it is 321 x 316: the width just fits, and the corner is at (319 - 321) / 2 = -1.
        // The row above becomes 200 x 320, two pixels too high.
        QTest::newRow("fits once turned upright") << QSize(316, 321) << 8 << true << QPoint(-1, 0);
    }

    void fitRule()
    {
        QFETCH(QSize, size);
        QFETCH(int, orientation);
        QFETCH(bool, fits);
        QFETCH(QPoint, at);
        QByteArray picture = Fixture::jpeg(size.width(), size.height());
        if (orientation != 1)
            picture = Fixture::withApp1(picture, Fixture::exifOrientation(orientation));
        put("gatto.jpg", picture);
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg"});
        w.ShowWordPicture(1);
        QCOMPARE(w.Immagine->stretch(), !fits);
        QCOMPARE(w.Immagine->center(), fits);
        const QImage grab = w.Immagine->grab().toImage();
        QCOMPARE(grab.size(), QSize(319, 316));
        if (fits)
            QCOMPARE(Drawn::unscaled(grab, w.Immagine->picture(), at), QString());
        else
            QCOMPARE(Drawn::stretched(grab, w.Immagine->picture()), QString());
    }

    // The frame follows the window; the choice is made again only by a hover.
    void resizeRedrawsButKeepsTheChoiceUntilTheNextHover()
    {
        // Larger than the design frame of 321 x 318, so the first hover stretches it; the resize
        // below makes room for it unscaled.
        put("gatto.jpg", Fixture::jpeg(330, 320));
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg"});
        show(w);
        hover(w, w.tailPanel(1));
        QVERIFY(w.Immagine->stretch());

        w.resize(790, 780);
        // The layout may follow the resize late, hence the polling. The frame has to reach the
        // picture's size for the next hover to choose differently.
        QTRY_VERIFY(w.ImmagineContenitore->width() >= 330 && w.ImmagineContenitore->height() >= 320);
        QVERIFY(w.Immagine->stretch());
        const QSize area = w.Immagine->size();
        QImage grab = w.Immagine->grab().toImage();
        QCOMPARE(grab.size(), area);
        QCOMPARE(Drawn::stretched(grab, w.Immagine->picture()), QString());

        hover(w, w.tailPanel(1));
        QVERIFY(!w.Immagine->stretch());
        QVERIFY(w.Immagine->center());
        grab = w.Immagine->grab().toImage();
        const QPoint at((area.width() - 330) / 2, (area.height() - 320) / 2);
        QCOMPARE(Drawn::unscaled(grab, w.Immagine->picture(), at), QString());
    }

    void emptyFileShowsWhiteWithoutAMessage()
    {
        put("gatto.jpg", Fixture::jpeg(600, 200));
        put("vuoto.jpg", {});
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg", "vuoto.jpg"});
        show(w);
        // Leaves a stretched picture in the frame, so the checks below prove that the empty file
        // clears both the picture and the stretch.
        hover(w, w.slot(1));
        hover(w, w.slot(2));
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__OTO"));
        QCOMPARE(w.Immagine->pictureWidth(), 0);
        QVERIFY(!w.Immagine->stretch());
        QVERIFY(w.Immagine->center());
        QVERIFY(Drawn::allWhite(w.Immagine->grab().toImage()));
        QCOMPARE(m_reported, QStringList());
    }

    void deletedFileFailsOnEveryMoveWhileOtherRowsWork()
    {
        put("gatto.jpg", Fixture::jpeg(40, 30));
        put("topo.jpg", Fixture::jpeg(60, 50));
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg", "topo.jpg"});
        show(w);
        // Shown once before the file is removed, so the test also proves that a picture already
        // decoded does not hide the deletion.
        hover(w, w.slot(2));
        QCOMPARE(w.Immagine->pictureWidth(), 60);
        QVERIFY(QFile::remove(pictures() + QStringLiteral("/topo.jpg")));

        const QString message = QStringLiteral("Cannot open file %1.").arg(pictures() + QStringLiteral("/topo.jpg"));
        hover(w, w.slot(2));
        hover(w, w.tailPanel(2));
        hover(w, w.slot(2));
        // One report per move: the slot, the tail panel, the slot again.
        QCOMPARE(m_reported, QStringList(3, message));
        hover(w, w.slot(1));
        QCOMPARE(w.Immagine->pictureWidth(), 40);
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__TTO"));
        QCOMPARE(takeReported().size(), 3);
    }

    // A picture that takes longer than a frame to decode is decoded off the
    // window's thread: the hover shows the new row's hint at once and no
    // stale picture, and the picture appears with its fit once decoded.
    void aLargePictureIsDecodedOffTheWindowsThread()
    {
        put("gatto.jpg", Fixture::jpeg(40, 30));
        const QByteArray large = Fixture::jpeg(kLarge.width(), kLarge.height());
        put("grande.jpg", large);
        Held held;
        TPrincipale w(holding(held), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg", "grande.jpg"});
        show(w);
        hover(w, w.slot(1));
        QCOMPARE(w.Immagine->pictureWidth(), 40);
        QVERIFY(w.Immagine->center());

        hover(w, w.slot(2));
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__ANDE"));
        // Read without waiting: the small picture's 40 must already be gone, and the large one is
        // still to come.
        QCOMPARE(w.Immagine->pictureWidth(), 0);
        QTRY_COMPARE(w.Immagine->pictureWidth(), kLarge.width());
        QVERIFY(w.Immagine->stretch());
        QCOMPARE(JpegDecoder::decode(large), w.Immagine->picture());
        {
            std::lock_guard lock(held.mutex);
            QCOMPARE(held.threads.size(), 2);
            QCOMPARE(held.threads[0], std::this_thread::get_id()); // the small one
            QVERIFY(held.threads[1] != std::this_thread::get_id());
        }
        // Kept: the next hover shows it at once.
        hover(w, w.slot(1));
        hover(w, w.slot(2));
        // Compared without polling: a new decode by the worker would still read 0 here.
        QCOMPARE(w.Immagine->pictureWidth(), kLarge.width());
    }

    // A hover elsewhere, or the exit button, stops the decode at once.
    void aLargePictureIsGivenUpAtOnce_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("a hover over another row") << "hover";
        QTest::newRow("the exit button") << "exit";
    }
    void aLargePictureIsGivenUpAtOnce()
    {
        QFETCH(QString, then);
        put("gatto.jpg", Fixture::jpeg(40, 30));
        Held held;
        held.bytes = Fixture::jpeg(kLarge.width(), kLarge.height());
        put("grande.jpg", held.bytes);
        TPrincipale w(holding(held), FilePath::fromText(m_folder.path()));
        deal(w, {"gatto.jpg", "grande.jpg"});
        show(w);
        hover(w, w.slot(2));
        // The decode has to be under way first, or the stop below would have nothing to interrupt.
        QTRY_VERIFY(held.started);
        // More moves over the same row leave the decode going.
        hover(w, w.tailPanel(2));
        QVERIFY(!held.stopped);
        if (then == QLatin1String("hover")) {
            hover(w, w.slot(1));
            // No polling here either: the small picture is decoded on the window's own thread and
            // need not wait for the worker to let go of the large one.
            QCOMPARE(w.Immagine->pictureWidth(), 40);
            QCOMPARE(w.hintBar->caption(), QStringLiteral("__TTO"));
        } else {
            PlayFixture::click(w.Esci);
            QVERIFY(!w.isVisible());
        }
        // Well under the ten seconds of the hold, and the flag is set on a stop request alone, so
        // a decode that merely ran out of time cannot pass.
        QTRY_VERIFY_WITH_TIMEOUT(held.stopped, 2000);
    }

    // While the wait is long enough to notice, a thin bar at the foot of the
    // white frame shows the decoder's progress.
    void theWaitShowsTheDecodersProgress()
    {
        Held held;
        held.bytes = Fixture::jpeg(kLarge.width(), kLarge.height());
        put("grande.jpg", held.bytes);
        TPrincipale w(holding(held), FilePath::fromText(m_folder.path()));
        deal(w, {"grande.jpg"});
        show(w);
        hover(w, w.slot(1));
        const auto barAtHalf = [&] {
            const QImage grab = w.Immagine->grab().toImage();
            const int foot = grab.height() - 1;
            return grab.pixelColor(grab.width() / 4, foot) == QColor(0x2F, 0x6F, 0xB5)
                   && grab.pixelColor(grab.width() * 3 / 4, foot) == QColor(0xDD, 0xE6, 0xF0)
                   && grab.pixelColor(grab.width() / 2, grab.height() / 2) == QColor(Qt::white);
        };
        QTRY_VERIFY(barAtHalf());
        QCOMPARE(w.Immagine->pictureWidth(), 0);
        // Ending the wait must take the bar away and leave plain white, as no picture has been
        // delivered.
        w.Immagine->stopWaiting();
        QVERIFY(Drawn::allWhite(w.Immagine->grab().toImage()));
    }

    // A large picture that cannot be shown brings the same error box as a
    // small one, once the worker has read it.
    void aLargeDamagedPictureBringsTheErrorBox()
    {
        put("grande.jpg", Fixture::damaged(Fixture::jpeg(Fixture::noise(kLarge.width(), kLarge.height())),
                                           Fixture::Damage::Start));
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        deal(w, {"grande.jpg"});
        show(w);
        hover(w, w.slot(1));
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__ANDE"));
        // The error comes from the worker after the hint is already up, hence the polling; the
        // list must hold this one message and no other.
        QTRY_COMPARE(m_reported, QStringList{QStringLiteral("Corrupt JPEG data: bad Huffman code.")});
        takeReported();
        QCOMPARE(w.Immagine->pictureWidth(), 0);
    }
};

QTEST_MAIN(TestHover)
#include "tst_hover.moc"
