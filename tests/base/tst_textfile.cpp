/*
 * Holds TextFile::read to its limit, to reading what is there even when the reported size is 0,
 * and to turning away what is not a regular file. Each test calls read once and checks the members
 * of TextFile::Bytes. The paths under /proc and /dev tie the tests to Linux.
 */
#include "base/textfile.h"
#include "fixtures/base/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <optional>
#include <sys/stat.h>

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    // Reading stops at the limit whatever size the file reports.
    void readsAtMostTheLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("shorter") << qint64(10) << qint64(11);
        QTest::newRow("exactly the limit") << qint64(11) << qint64(11);
        QTest::newRow("longer") << qint64(1'000'000) << qint64(11);
        // The limit is one byte past 1 MiB, so a single read of 1 MiB falls short of it, while
        // 3'000'000 bytes leave plenty beyond the cut.
        QTest::newRow("longer than a read buffer") << qint64(3'000'000) << qint64(1024 * 1024 + 1);
        QTest::newRow("empty") << qint64(0) << qint64(11);
    }
    void readsAtMostTheLimit()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, limit);
        Fixture::ProgramFolder dir;
        QByteArray bytes(size, 'x');
        // 1 MiB is no multiple of 26, so a block of that size repeated or skipped would shift the
        // letters and fail the comparison.
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        const FilePath path = FilePath::fromNative(dir.file("f", bytes));
        const TextFile::Bytes r = TextFile::read(path, limit);
        QCOMPARE(r.error, 0);
        QVERIFY(!r.notAFile);
        QCOMPARE(r.bytes, bytes.left(limit));
    }

    // Files under /proc report a size of 0 and still have something to read.
    void fileThatReportsNoSize()
    {
        const FilePath path = FilePath::fromText(QStringLiteral("/proc/self/cmdline"));
        struct stat status;
        QVERIFY(::stat(path.native.constData(), &status) == 0);
        QCOMPARE(status.st_size, 0);
        const TextFile::Bytes r = TextFile::read(path, 4096);
        QCOMPARE(r.error, 0);
        // The kernel ends each argument with a zero byte, so just the start, argv[0], is compared.
        QVERIFY(r.bytes.startsWith(QFile::encodeName(QCoreApplication::arguments().value(0))));
    }

    // What is not a regular file is refused unread (the list and language
    // file readers' answers to it: tst_listfile, tst_profile).
    void notARegularFile_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("a named pipe") << QByteArray("pipe");
        QTest::newRow("a folder") << QByteArray("folder");
        QTest::newRow("a device") << QByteArray("device");
    }
    void notARegularFile()
    {
        QFETCH(QByteArray, kind);
        Fixture::ProgramFolder dir;
        QByteArray path = dir.native() + "/lingue.txt";
        if (kind == "pipe")
            QVERIFY(::mkfifo(path.constData(), 0644) == 0);
        else if (kind == "folder")
            QVERIFY(::mkdir(path.constData(), 0755) == 0);
        else
            path = "/dev/zero";
        // Opening a pipe to read can wait for a writer, so the release is set up before the read
        // and, held out here, lives until the function ends.
        std::optional<Fixture::PipeRelease> release;
        if (kind == "pipe")
            release.emplace(path);
        const TextFile::Bytes r = TextFile::read(FilePath::fromNative(path), 100);
        QVERIFY(r.notAFile);
        QVERIFY(r.bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
