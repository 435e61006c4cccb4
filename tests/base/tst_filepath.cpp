/*
 * Checks paths that keep two forms side by side: the exact bytes and a decoded text for display.
 * The first tests build paths, cut them to their folder and join names to them, with bytes that
 * are not UTF-8 among them. The last test starts a copy of this very program, which is why main is
 * written by hand: with one special argument it prints its own folder and runs no tests.
 */
#include "base/filepath.h"
#include "fixtures/base/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kPrintFolder[] = "--print-executable-folder";
}

class TestFilePath : public QObject
{
    Q_OBJECT

private slots:
    // Each name of a path is decoded on its own, as a folder listing decodes it.
    void fromNative_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("display");
        QTest::newRow("ascii") << QByteArray("/opt/quiravo/") << "/opt/quiravo/";
        QTest::newRow("utf-8") << QByteArray("/home/jos\xc3\xa9/") << QString::fromUtf8("/home/josé/");
        QTest::newRow("windows-1252") << QByteArray("/tmp/gioco-\xe9/") << QString::fromUtf8("/tmp/gioco-é/");
        // The byte e9 before a slash is not valid UTF-8, so that name is read as Windows-1252,
        // while the name with c3 a9 is still read as UTF-8. Decoding the whole path in one go
        // would spoil the first name.
        QTest::newRow("one old name among utf-8 ones")
            << QByteArray("/home/jos\xc3\xa9/gioco-\xe9/") << QString::fromUtf8("/home/josé/gioco-é/");
    }
    void fromNative()
    {
        QFETCH(QByteArray, native);
        QFETCH(QString, display);
        const FilePath path = FilePath::fromNative(native);
        QCOMPARE(path.native, native);
        QCOMPARE(path.display, display);
    }

    void folder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("folder");
        QTest::newRow("program") << QByteArray("/opt/gioco-\xe9/quiravo") << QByteArray("/opt/gioco-\xe9/");
        QTest::newRow("at the root") << QByteArray("/quiravo") << QByteArray("/");
        QTest::newRow("already a folder") << QByteArray("/opt/quiravo/") << QByteArray("/opt/quiravo/");
        // With no separator there is no folder part, and the result is empty rather than the root.
        QTest::newRow("no separator") << QByteArray("quiravo") << QByteArray();
    }
    void folder()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, folder);
        QCOMPARE(FilePath::fromNative(file).folder().native, folder);
    }

    void joining()
    {
        const FilePath folder = FilePath::fromNative("/tmp/gioco-\xe9/");
        const FilePath list = folder + "lingue.txt";
        QCOMPARE(list.native, QByteArray("/tmp/gioco-\xe9/lingue.txt"));
        QCOMPARE(list.display, QString::fromUtf8("/tmp/gioco-é/lingue.txt"));
        const FilePath picture = folder + FilePath::fromNative("gatt\xf2.jpg");
        QCOMPARE(picture.native, QByteArray("/tmp/gioco-\xe9/gatt\xf2.jpg"));
        QCOMPARE(picture.display, QString::fromUtf8("/tmp/gioco-é/gattò.jpg"));
    }

    // A copy of this program in a folder from an old Windows archive, started
    // through a link elsewhere, finds its own folder by bytes.
    void executableFolderOfAProgramInAnOldFolder()
    {
        Fixture::ProgramFolder dir;
        const QByteArray folder = dir.native() + "/gioco-\xe9/";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        std::error_code error;
        std::filesystem::copy_file(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(),
                                   (folder + "copy").toStdString(), error);
        QVERIFY2(!error, error.message().c_str());
        // The link lies one level above the copy, so a program that took its folder from the name
        // it was started by would print the wrong one.
        QVERIFY(::symlink((folder + "copy").constData(), (dir.native() + "/link").constData()) == 0);
        FILE *out = ::popen(("'" + dir.native() + "/link' " + kPrintFolder).constData(), "r");
        QVERIFY(out);
        QByteArray printed(4096, '\0');
        // fread returns how many bytes came before the output ended, and the buffer is cut to
        // that.
        printed.truncate(qsizetype(std::fread(printed.data(), 1, size_t(printed.size()), out)));
        QCOMPARE(::pclose(out), 0);
        QCOMPARE(printed, folder);
    }
};

// Run as `tst_filepath --print-executable-folder`, it prints that folder's bytes.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // This must come before qExec, which knows no such option and would not print the folder.
    if (argc == 2 && QByteArray(argv[1]) == kPrintFolder) {
        // The bytes go out by count with no newline added, as the parent compares them exactly. A
        // short write gives exit code 1, which the parent sees through pclose.
        const QByteArray folder = executableFolder().native;
        return std::fwrite(folder.constData(), 1, size_t(folder.size()), stdout) == size_t(folder.size()) ? 0 : 1;
    }
    TestFilePath test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filepath.moc"
