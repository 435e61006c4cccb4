/*
 * Checks how a file listing languages becomes a list of entries, first from bytes in memory, then
 * from files on disk. The entries() cases fix the line ends, the end mark, the decoding and the
 * length of an entry; the read() cases add the encoding found, the size limit and the error
 * number. That number is 0, an errno value or one of ListFile's own codes, and errorMessage()
 * words it. A failure part way keeps the whole lines before it and drops the one cut short.
 */
#include "fixtures/base/files.h"
#include "language/listfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // True when the bytes are the whole file, false when reading failed after them. It decides
        // whether a last line without a line break counts as an entry.
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("entries");
        const QStringList two{"italiano", "english"};
        QTest::newRow("two lines") << QByteArray("italiano\r\nenglish\r\n") << true << two;
        // Same result as with the final line break: that break ends the last line and does not
        // open an empty one.
        QTest::newRow("no final line break") << QByteArray("italiano\r\nenglish") << true << two;
        // A file read to its end gives at least one entry, if need be an empty one. An empty list
        // comes from a failed read, as in the last row.
        QTest::newRow("empty file") << QByteArray() << true << QStringList{""};
        QTest::newRow("only a line break") << QByteArray("\r\n") << true << QStringList{""};
        QTest::newRow("blank line between")
            << QByteArray("italiano\r\n\r\nenglish\r\n") << true << QStringList{"italiano", "", "english"};
        QTest::newRow("blanks kept") << QByteArray(" english \r\n\t\r\n") << true
                                     << QStringList{" english ", "\t"};
        QTest::newRow("duplicates kept") << QByteArray("english\r\nenglish\r\n") << true
                                         << QStringList{"english", "english"};
        // Lines end at CR or CR LF. A file with LF alone is therefore one entry, with both LFs
        // kept in it, the last one too.
        QTest::newRow("LF alone is text")
            << QByteArray("italiano\nenglish\n") << true << QStringList{"italiano\nenglish\n"};
        QTest::newRow("CR alone ends a line") << QByteArray("italiano\renglish\r") << true << two;
        // The first CR ends "a"; the CR LF after it is one line end and closes an empty line.
        QTest::newRow("CR then CR LF") << QByteArray("a\r\r\nb") << true << QStringList{"a", "", "b"};
        // The LF stays at the end of the first entry and the CR ends the line.
        QTest::newRow("LF CR") << QByteArray("a\n\rb") << true << QStringList{"a\n", "b"};
        // Byte 26 ends the text wherever it stands. "english" before it counts as a last line
        // without a line break, and "deutsch" is not reached.
        QTest::newRow("Ctrl-Z ends the file")
            << QByteArray("italiano\r\nenglish\x1a\r\ndeutsch\r\n") << true << two;
        // The literal is split because a hex escape takes in every hex digit that follows: the "e"
        // of "english" would become part of it. "fran" and "ais" are split below for the same
        // reason.
        QTest::newRow("Ctrl-Z at the start") << QByteArray("\x1a" "english\r\n") << true << QStringList{""};
        // 0xE7 followed by "a" is not valid UTF-8, so the bytes are read as Windows-1252, where
        // 0xE7 is ç and 0xF1 is ñ.
        QTest::newRow("windows-1252") << QByteArray("fran\xe7" "ais\r\nespa\xf1ol\r\n") << true
                                      << QStringList{QString::fromUtf8("français"), QString::fromUtf8("español")};
        // The mark must not end up as an invisible first character of the first entry.
        QTest::newRow("utf-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbf" "fran\xc3\xa7" "ais\r\n") << true
            << QStringList{QString::fromUtf8("français")};
        // An entry holds at most 255 code points, cut between two characters.
        const QByteArray accent = "\xcc\x81"; // U+0301 in UTF-8
        // 254 letters and one accent make exactly 255 code points. The accent joins the last x,
        // and that character still fits.
        QTest::newRow("255 code points kept")
            << QByteArray(254, 'x') + accent + "\r\n" << true
            << QStringList{QString(254, u'x') + QChar(0x0301)};
        // 254 + e + accent is 256 code points. A cut at 255 would keep the e and lose its accent,
        // so both go and 254 are left.
        QTest::newRow("a character across 255 code points is left out whole")
            << QByteArray(254, 'x') + 'e' + accent + "\r\nenglish" << true
            << QStringList{QString(254, u'x'), "english"};
        // The letter and its accents are one character of 30001 code points. It cannot fit, so
        // nothing of it is kept, while the next line is read as usual.
        QTest::newRow("a letter under 30000 accents gives an empty entry")
            << "a" + accent.repeated(30'000) + "\r\nenglish\r\n" << true << QStringList{"", "english"};
        // "deu" may be the start of a longer name, so it is dropped, whereas "english" without a
        // line break in a complete file is kept.
        QTest::newRow("read failure keeps the whole lines")
            << QByteArray("italiano\r\nenglish\r\ndeu") << false << two;
        QTest::newRow("read failure before the first line break") << QByteArray("ital") << false << QStringList{};
    }
    void entries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(QStringList, entries);
        QCOMPARE(ListFile::entries(bytes, complete), entries);
    }

    void errorMessage_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << ENOENT << "File not found";
        QTest::newRow("folder part not a folder") << ENOTDIR << "Invalid filename";
        QTest::newRow("name too long") << ENAMETOOLONG << "Invalid filename";
        QTest::newRow("process out of handles") << EMFILE << "Too many open files";
        QTest::newRow("system out of handles") << ENFILE << "Too many open files";
        QTest::newRow("permission denied") << EACCES << "File access denied";
        QTest::newRow("operation not permitted") << EPERM << "File access denied";
        // ListFile's own codes travel in the same int as errno values and get their texts from the
        // same function.
        QTest::newRow("not a regular file") << ListFile::kNotAFile << "File access denied";
        QTest::newRow("too long") << ListFile::kTooLong << "Language list too long: more than 64 KiB";
        // An error without a wording of its own shows its number. The expected text is built from
        // EIO, so the test does not depend on its value.
        QTest::newRow("device error") << EIO << QStringLiteral("I/O error %1").arg(EIO);
    }
    void errorMessage()
    {
        QFETCH(int, error);
        QFETCH(QString, message);
        QCOMPARE(ListFile::errorMessage(error), message);
    }

    // The entries and the encoding they were read in, which their language
    // files are named in.
    void read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Text::Encoding>("encoding");
        // The bytes after the end mark must not sway the encoding: the lone 0xE7 there is not
        // valid UTF-8 and would turn the whole file into Windows-1252.
        QTest::newRow("utf-8") << QByteArray("italiano\r\nfran\xc3\xa7" "ais\r\n\x1a\xe7 garbage")
                               << Text::Encoding::Utf8;
        // The other way round: 0xE7 within the list decides for Windows-1252, and the valid UTF-8
        // pair after the end mark changes nothing.
        QTest::newRow("windows-1252") << QByteArray("italiano\r\nfran\xe7" "ais\r\n\x1a\xc3\xa7 garbage")
                                      << Text::Encoding::Windows1252;
    }
    void read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Text::Encoding, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lingue.txt"));
        Fixture::write(path, bytes);
        const ListFile::Result r = ListFile::read(FilePath::fromText(path));
        QCOMPARE(r.error, 0);
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(r.entries, (QStringList{"italiano", QString::fromUtf8("français")}));
        QCOMPARE(r.encoding, encoding);
    }

    // A file larger than any list of languages fails to read past the limit,
    // keeping the whole lines before it; a byte 26 within the limit still ends
    // a longer file.
    void readStopsAtTheLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("entries");
        const qsizetype limit = ListFile::kMaxBytes;
        // The limit falls inside the first line, so no whole line is left to keep.
        QTest::newRow("a single 1 MB line") << QByteArray(1'000'000, 'l') << ListFile::kTooLong << QStringList{};
        // 10-byte lines: 6553 end within 64 KiB, the 6554th is cut by it.
        QTest::newRow("lines past the limit")
            << QByteArray("lingua12\r\n").repeated(limit / 10 + 100) << ListFile::kTooLong
            << QStringList(limit / 10, QStringLiteral("lingua12"));
        // Each line is 254 + 2 = 256 bytes and 65536 / 256 = 256 of them fill the limit to the
        // last byte, which is still no error.
        QTest::newRow("exactly the limit")
            << (QByteArray(254, 'a') + "\r\n").repeated(limit / 256) << 0
            << QStringList(limit / 256, QString(254, u'a'));
        // The end mark is at offset 10. What follows it does not count towards the size, so the
        // file is not too long.
        QTest::newRow("byte 26 within the limit")
            << "italiano\r\n\x1a" + QByteArray(1'000'000, 'x') << 0 << QStringList{"italiano"};
        // Here the end mark comes 10 bytes after the limit, too late to save the file. The line of
        // x is cut and only the first entry stays.
        QTest::newRow("byte 26 past the limit")
            << "italiano\r\n" + QByteArray(limit, 'x') + "\x1a" << ListFile::kTooLong << QStringList{"italiano"};
    }
    void readStopsAtTheLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QStringList, entries);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lingue.txt"));
        Fixture::write(path, bytes);
        const ListFile::Result r = ListFile::read(FilePath::fromText(path));
        QCOMPARE(r.error, error);
        QCOMPARE(r.entries, entries);
    }

    void readFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("error");
        // Names are taken inside the temporary folder, except those starting with a slash, which
        // are used as they are.
        QTest::newRow("missing") << "lingue.txt" << ENOENT;
        // "file" is a regular file, so a path leading through it fails with ENOTDIR and not
        // ENOENT.
        QTest::newRow("through a file") << "file/lingue.txt" << ENOTDIR;
        QTest::newRow("name too long") << QString(300, u'a') << ENAMETOOLONG;
        QTest::newRow("a folder") << "folder" << ListFile::kNotAFile;
        QTest::newRow("a named pipe") << "pipe" << ListFile::kNotAFile;
        // This device delivers zeros without end, so reading until the end of the file would not
        // finish.
        QTest::newRow("a device") << "/dev/zero" << ListFile::kNotAFile;
        QTest::newRow("no permission") << "locked" << EACCES;
    }
    void readFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, error);
        // The superuser may open a file without any permissions, so EACCES would not come. The
        // other rows still run.
        if (error == EACCES && ::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        QTemporaryDir dir;
        Fixture::write(dir.filePath(QStringLiteral("file")), "x\r\n");
        Fixture::write(dir.filePath(QStringLiteral("locked")), "x\r\n");
        // An empty set of flags takes away the owner's rights too; the test runs as the owner.
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("locked")), {}));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
        QVERIFY(::mkfifo(pipe.constData(), 0644) == 0);
        const Fixture::PipeRelease release(pipe);
        // The pipe's release object stays in scope until the function ends, so it covers this read
        // and the checks after it.
        const QString at = path.startsWith(u'/') ? path : dir.filePath(path);
        const ListFile::Result r = ListFile::read(FilePath::fromText(at));
        QCOMPARE(r.error, error);
        QVERIFY(r.entries.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestListFile)
#include "tst_listfile.moc"
