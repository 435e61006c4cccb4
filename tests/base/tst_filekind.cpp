/*
 * Checks the words that say why a path cannot be used as a folder or as a file. A helper creates
 * one kind of thing in the fixture folder, and the main test puts each path to both questions,
 * where an empty answer means that the path is what was asked for. A folder without read
 * permission has a test of its own, since it depends on the user running the tests.
 */
#include "base/filekind.h"
#include "fixtures/base/files.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class TestFileKind : public QObject
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;

    // Makes `kind` at `name` in the fixture folder and returns its path.
    FilePath make(const QByteArray &name, const QString &kind)
    {
        // When symlink works, its condition is false and the chain runs on to the end, where the
        // path is returned; an empty path therefore stands for a link that could not be made. The
        // kind none matches no branch, so its path is returned with nothing there. The kind device
        // ignores the name and gives /dev/null.
        const QByteArray path = m_folder.native() + "/" + name;
        if (kind == QLatin1String("folder"))
            ::mkdir(path.constData(), 0755);
        else if (kind == QLatin1String("file"))
            Fixture::write(path, "x");
        else if (kind == QLatin1String("fifo"))
            ::mkfifo(path.constData(), 0600);
        else if (kind == QLatin1String("device"))
            return FilePath::fromNative("/dev/null");
        else if (kind == QLatin1String("loop") && ::symlink(path.constData(), path.constData()) != 0)
            return {};
        else if (kind == QLatin1String("dangling") && ::symlink((path + ".nowhere").constData(), path.constData()) != 0)
            return {};
        else if (kind == QLatin1String("link to a folder") && ::symlink(m_folder.native().constData(), path.constData()) != 0)
            return {};
        return FilePath::fromNative(path);
    }

private slots:
    // Each kind says what it is: a FIFO is not "gone", a loop of links is no
    // "link to nothing".
    void whyNot_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notAFolder");
        QTest::addColumn<QString>("notAFile");
        QTest::newRow("a folder is a folder") << "folder" << "" << "it is a folder, not a file";
        QTest::newRow("a link to a folder is a folder") << "link to a folder" << "" << "it is a folder, not a file";
        QTest::newRow("a file is a file") << "file" << "it is a file, not a folder" << "";
        QTest::newRow("nothing is missing") << "none" << "there is no such folder" << "it is gone";
        QTest::newRow("a FIFO is named") << "fifo" << "it is a FIFO (a named pipe), not a folder"
                                         << "it is a FIFO (a named pipe), not a file";
        QTest::newRow("a device is named") << "device" << "it is a device, not a folder" << "it is a device, not a file";
        QTest::newRow("a loop of links is named") << "loop" << "it is a link that leads round in a loop"
                                                  << "it is a link that leads round in a loop";
        QTest::newRow("a link to nothing is named") << "dangling" << "it is a link to something that does not exist"
                                                    << "it is a link to something that does not exist";
    }
    void whyNot()
    {
        QFETCH(QString, kind);
        QFETCH(QString, notAFolder);
        QFETCH(QString, notAFile);
        // The file names are the kinds themselves with blanks replaced, so "link to a folder"
        // becomes link_to_a_folder and no two rows share a path.
        const FilePath path = make(kind.toUtf8().replace(' ', '_'), kind);
        QVERIFY(!path.isEmpty());
        QCOMPARE(FileKind::whyNotAFolder(path), notAFolder);
        QCOMPARE(FileKind::whyNotAFile(path), notAFile);
    }

    void unreadableFolder()
    {
        // Root passes permission checks, so mode 0 would not stop it and the expected answer would
        // not come.
        if (::geteuid() == 0)
            QSKIP("root reads every folder");
        const FilePath path = make("closed", QStringLiteral("folder"));
        QVERIFY(::chmod(path.native.constData(), 0) == 0);
        QCOMPARE(FileKind::whyNotAFolder(path), QStringLiteral("it cannot be read: Permission denied"));
        ::chmod(path.native.constData(), 0755);
    }
};

QTEST_GUILESS_MAIN(TestFileKind)
#include "tst_filekind.moc"
