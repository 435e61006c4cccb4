// Picture folders as parents and teachers fill them: entries that start-up
// lists but that cannot be shown, and names that are awkward to open. None of
// them may crash or freeze the game; each failure names the file.
#include "base/error.h"
#include "app/controls.h"
#include "app/errorbox.h"
#include "app/principale.h"
#include "app/jpegimage.h"
#include "picture/jpegdecoder.h"
#include "picture/picturefile.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"
#include "fixtures/picture/pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Entry { Folder, NoReadPermission, Pipe, OverTheFileLimit, DamagedPicture };

} // namespace
Q_DECLARE_METATYPE(Entry)

class TestBadPictures : public PlayFixture::WindowSuite
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;
    
    QByteArray pictures() const { return m_folder.native() + "/immagini/"; }

    void put(const QByteArray &name, const QByteArray &bytes)
    {
        const int fd = ::open((pictures() + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }

    // Rows 1.. get the catalogue's entries of these names, as game setup
    // would deal them.
    static bool deal(TPrincipale &w, const QList<QByteArray> &names)
    {
        const auto entries = w.WordCatalogue().entries();
        for (const QByteArray &name : names)
            if (std::none_of(entries.begin(), entries.end(), [&](const PictureName &n) { return n.bytes == name; }))
                return false;
        Fixture::deal(w.game(), names);
        return true;
    }

    // What a pointer move over the row runs.
    static void hover(TPrincipale &w, int row)
    {
        ErrorBox::guard([&] { w.Panel21MouseMove(row); });
    }

    void beforeEach() override
    {
        QVERIFY(QDir().mkpath(QFile::decodeName(pictures())));
    }
    void afterEach() override
    {
        QVERIFY(QDir(QFile::decodeName(pictures())).removeRecursively());
    }

private slots:
    // A failed hover shows the new row's hint and keeps the previous
    // picture and its fit; every move over the row fails again, and the
    // other rows still show.
    void unshowableEntryIsReportedOnEveryHover_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("message"); // %1: the path

        QTest::newRow("sub-folder named like a picture") << Entry::Folder << "Cannot open file %1.";
        QTest::newRow("no read permission") << Entry::NoReadPermission << "Cannot open file %1.";
        // Opening a pipe for reading waits for a writer: the game would freeze.
        QTest::newRow("named pipe") << Entry::Pipe << "Cannot open file %1.";
        QTest::newRow("over the file limit") << Entry::OverTheFileLimit
                                             << "Picture file too large: 513 MB (at most 512 MB)";
        QTest::newRow("damaged picture") << Entry::DamagedPicture << "Corrupt JPEG data: bad Huffman code.";
    }

    void unshowableEntryIsReportedOnEveryHover()
    {
        QFETCH(Entry, entry);
        QFETCH(QString, message);
        put("gatto.jpg", Fixture::jpeg(600, 200));
        const QByteArray bad = pictures() + "topo.jpg";
        switch (entry) {
        case Entry::Folder:
            QVERIFY(::mkdir(bad.constData(), 0755) == 0);
            break;
        case Entry::NoReadPermission: {
            put("topo.jpg", Fixture::jpeg(40, 30));
            QVERIFY(::chmod(bad.constData(), 0) == 0);
            const int fd = ::open(bad.constData(), O_RDONLY);
            if (fd >= 0) {
                ::close(fd);
                QSKIP("the tests run with a user that permissions do not stop (root)");
            }
            break;
        }
        case Entry::Pipe:
            QVERIFY(::mkfifo(bad.constData(), 0644) == 0);
            break;
        case Entry::OverTheFileLimit:
            // Sparse: it takes no room on the disk.
            put("topo.jpg", Fixture::jpeg(40, 30));
            QVERIFY(::truncate(bad.constData(), PictureFile::kMaxBytes + 1) == 0);
            break;
        case Entry::DamagedPicture:
            put("topo.jpg", Fixture::damaged(Fixture::jpeg(Fixture::noise(128, 128)), Fixture::Damage::Start));
            break;
        }

        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        QVERIFY(deal(w, {"gatto.jpg", "topo.jpg"}));
        hover(w, 1);
        const QImage before = w.Immagine->picture();
        QVERIFY(w.Immagine->stretch());

        hover(w, 2);
        hover(w, 2);
        const FilePath path = Derive::picturePath(w.ProgramFolder(), w.game().GameWords().at(1));
        if (message.contains(QLatin1String("%1")))
            message = message.arg(path.display);
        QCOMPARE(m_reported, QStringList(2, message));
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__PO"));
        QCOMPARE(w.Immagine->fileName(), path);
        QCOMPARE(w.Immagine->picture().cacheKey(), before.cacheKey());
        QVERIFY(w.Immagine->stretch());
        QVERIFY(!w.Immagine->center());

        hover(w, 1);
        QCOMPARE(takeReported().size(), 2);
        QCOMPARE(w.hintBar->caption(), QStringLiteral("__TTO"));
    }

    // A storm of moves, presses and keys over rows whose pictures are all
    // refused, large ones decoded by the worker among them: once it ends,
    // the way to the exit button and its click raise no late error box,
    // which would swallow the click.
    void exitAfterStormOverRefusedPictures_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void exitAfterStormOverRefusedPictures()
    {
        QFETCH(quint32, seed);
        const QByteArray large = Fixture::jpeg(Fixture::noise(1600, 1200));
        put("gatto.jpg", Fixture::damaged(large, Fixture::Damage::Middle));
        put("cane.jpg", Fixture::damaged(large, Fixture::Damage::End));
        put("topo.jpg", Fixture::damaged(Fixture::jpeg(Fixture::noise(128, 128)), Fixture::Damage::Start));
        QVERIFY(::mkdir((pictures() + "mela.jpg").constData(), 0755) == 0);
        // The other rows' filler has no file at all.
        auto w = PlayFixture::openWindow(m_folder.path());
        PlayFixture::dealOnBoard(*w, {"gatto.jpg", "topo.jpg", "cane.jpg", "mela.jpg"});

        QList<QWidget *> targets;
        for (int row = 1; row <= WordGame::kRows; ++row)
            targets << w->slot(row) << w->tailPanel(row) << w->tile(row);
        targets << w->hintBar << w->Immagine;
        const QList<int> keys{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Up, Qt::Key_Down,
                              Qt::Key_Left, Qt::Key_Right, Qt::Key_Space, Qt::Key_Return};
        QRandomGenerator random(seed);
        QWindow *window = w->windowHandle();
        bool held = false;
        QPoint last;
        for (int event = 0; event < 1000; ++event) {
            QWidget *target = targets.at(random.bounded(int(targets.size())));
            const QPoint at = target->mapTo(w.get(), QPoint(random.bounded(qMax(1, target->width())),
                                                             random.bounded(qMax(1, target->height()))));
            const int kind = random.bounded(10);
            last = at;
            if (kind < 6) {
                QTest::mouseMove(window, at);
            } else if (kind == 6 && !held) {
                QTest::mousePress(window, Qt::LeftButton, {}, at);
                held = true;
            } else if (kind == 7 && held) {
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
                held = false;
            } else {
                // Keys that would press the exit or a language stripe are left out.
                QWidget *focused = QApplication::focusWidget();
                int key = keys.at(random.bounded(int(keys.size())));
                if (!focused || focused == w->Esci || !qobject_cast<TPanel *>(focused))
                    key = Qt::Key_Tab;
                QTest::keyClick(focused ? focused : w.get(), Qt::Key(key));
            }
            // Now and then the worker's results are let in mid-storm.
            if (event % 50 == 0)
                QCoreApplication::processEvents();
        }
        if (held)
            QTest::mouseRelease(window, Qt::LeftButton, {}, last);
        QVERIFY(!w->isHidden());
        QVERIFY(!takeReported().isEmpty());

        // A picture still waited for is given up on the way to the exit, so
        // that its refusal, however late the worker ends, raises nothing.
        QTest::mouseMove(window, PlayFixture::centreOf(w->Esci));
        QVERIFY2(!w->Immagine->waiting(), "the way to the exit left a picture waited for");
        QCoreApplication::processEvents();
        QCOMPARE(m_reported, QStringList());
        PlayFixture::click(w->Esci);
        QVERIFY(w->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(m_reported, QStringList());
    }

    // A procfs file reports 0 bytes and may go on for gigabytes: the read
    // stops just past the limit instead of filling the memory, or sooner,
    // at its first piece, when that is no JPEG start (the page map's zeros).
    void fileLargerThanItSaysIsReadOnlyToTheLimit()
    {
        const char *pagemap = "/proc/self/pagemap"; // 8 bytes for every page of the address space
        const int fd = ::open(pagemap, O_RDONLY);
        if (fd < 0)
            QSKIP("only root may read the page map");
        ::close(fd);
        const QByteArray link = pictures() + "topo.jpg";
        QVERIFY(::symlink(pagemap, link.constData()) == 0);
        struct stat status;
        QVERIFY(::stat(link.constData(), &status) == 0);
        QCOMPARE(status.st_size, 0);
        const QByteArray start = PictureFile::readAtMost({link, QFile::decodeName(link)}, 1024 * 1024);
        QVERIFY(start.size() <= 1024 * 1024);
        QVERIFY(!start.startsWith("\xFF\xD8"));
        try {
            JpegDecoder::decode(start);
            QFAIL("the page map was taken for a picture");
        } catch (const EJPEGException &e) {
            QVERIFY2(e.message().startsWith(QLatin1String("Not a JPEG file")), qPrintable(e.message()));
        }
    }

    void awkwardNameShowsAndIsReportedOnceDeleted_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("hint"); // in capitals, as the board starts
        QTest::addColumn<QString>("shown"); // the name in messages

        QTest::newRow("blank inside") << QByteArray("ape regina.jpg") << "__E REGINA" << "ape regina.jpg";
        QTest::newRow("blanks around") << QByteArray(" spazi .jpg") << "__PAZI " << " spazi .jpg";
        QTest::newRow("line break") << QByteArray("riga\nnuova.jpg") << "__GA\nNUOVA" << "riga\nnuova.jpg";
        QTest::newRow("invalid UTF-8, read as Windows-1252")
            << QByteArray("caff\xE8.jpg") << QString::fromUtf8("__FFÈ") << QString::fromUtf8("caffè.jpg");
        QTest::newRow("longest name") << QByteArray(251, 'a') + ".jpg" << "__" + QString(249, u'A')
                                      << QString(251, u'a') + ".jpg";
    }

    void awkwardNameShowsAndIsReportedOnceDeleted()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, hint);
        QFETCH(QString, shown);
        put(name, Fixture::jpeg(40, 30));
        // QDir cannot remove a name that is not valid in the locale's encoding.
        const auto removed = qScopeGuard([&] { ::unlink((pictures() + name).constData()); });
        TPrincipale w(standardServices(), FilePath::fromText(m_folder.path()));
        QVERIFY(deal(w, {name}));

        hover(w, 1);
        QCOMPARE(m_reported, QStringList());
        QCOMPARE(w.hintBar->caption(), hint);
        QCOMPARE(w.Immagine->pictureWidth(), 40);

        QVERIFY(::unlink((pictures() + name).constData()) == 0);
        hover(w, 1);
        QCOMPARE(takeReported(), QStringList{QStringLiteral("Cannot open file %1immagini/%2.").arg(m_folder.path(), shown)});
    }
};

QTEST_MAIN(TestBadPictures)
#include "tst_badpictures.moc"
