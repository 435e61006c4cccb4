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

#include <QDir>
#include <QFile>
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
