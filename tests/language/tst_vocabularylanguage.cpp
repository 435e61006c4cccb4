/*
 * Checks that the language is the second line of lingua.txt without the blanks around it. A file
 * that is missing, too short or blank on that line gives an empty string, and so does a folder in
 * its place.
 */
#include "fixtures/base/files.h"
#include "language/vocabularylanguage.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Which interface language a vocabulary's lingua.txt names for it.
class TestVocabularyLanguage : public QObject
{
    Q_OBJECT

private slots:
    void fromFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // null: no file at all
        QTest::addColumn<QString>("language");

        // The first line is skipped, and LF alone is enough to end it.
        QTest::newRow("the second line names it") << QByteArray("es\nEspa\xc3\xb1ol\n") << QString::fromUtf8("Español");
        QTest::newRow("with CR LF and blanks around it")
            << QByteArray("pt-br\r\n  Portugu\xc3\xaas \r\n") << QString::fromUtf8("Português");
        QTest::newRow("without a final line break") << QByteArray("es\nEspa\xc3\xb1ol") << QString::fromUtf8("Español");
        // 0xF1 before "o" is not valid UTF-8, so the file is read as Windows-1252, where it is ñ.
        QTest::newRow("in Windows-1252") << QByteArray("es\r\nEspa\xf1ol\r\n") << QString::fromUtf8("Español");
        QTest::newRow("a voice alone names none") << QByteArray("es\n") << "";
        QTest::newRow("a voice without a line break names none") << QByteArray("es") << "";
        QTest::newRow("a blank second line names none") << QByteArray("es\n \n") << "";
        // The second line is empty, and the search does not go on to the third.
        QTest::newRow("later lines are not read") << QByteArray("es\n\nEspa\xc3\xb1ol\n") << "";
        // QByteArray("") is empty but not null, so a file of zero bytes is written; the next row
        // writes none.
        QTest::newRow("an empty file names none") << QByteArray("") << "";
        QTest::newRow("no file names none") << QByteArray() << "";
    }
    void fromFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, language);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lingua.txt"));
        if (!content.isNull())
            Fixture::write(path, content);
        QCOMPARE(VocabularyLanguage::fromFile(FilePath::fromText(path)), language);
    }

    // The path exists but holds no text to read, which must count as no name and not as an error.
    void aFolderNamedLikeTheFileNamesNone()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lingua.txt")));
        QCOMPARE(VocabularyLanguage::fromFile(FilePath::fromText(dir.filePath(QStringLiteral("lingua.txt")))),
                 QString());
    }
};

QTEST_GUILESS_MAIN(TestVocabularyLanguage)
#include "tst_vocabularylanguage.moc"
