/*
 * Checks the phrases a screen reader is given for tiles, rows and events, with texts from language
 * files laid over built-in Italian ones. The data-driven cases write their bytes into a temporary
 * folder, apply the resulting files to a fresh AccessibleTexts and compare phrases whose numbers
 * and words are already filled in. A null byte array stands for a file that does not exist, so the
 * built-in texts are tested along the same path as a real file.
 */
#include "fixtures/base/files.h"
#include "language/accessibletexts.h"

#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// In the row texts %1 is the row's number and %2 what the row shows. PutBack, Found and NotThisRow
// are left out, as the cases using this file do not look at them.
const QByteArray kEnglish = "[Screen reader]\r\n"
                            "Tile=tile %1\r\n"
                            "PickedTile=tile %1, picked up\r\n"
                            "OpenRow=row %1: %2, open\r\n"
                            "FoundRow=row %1: %2, found\r\n"
                            "Capitals=capital letters\r\n";

} // namespace

class TestAccessibleTexts : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir; // new for each case

    // A language file holding `bytes`; none at all for a null array.
    FilePath file(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(QString::fromLatin1(name));
        // Null and empty differ here: QByteArray() leaves the path without a file, while an empty
        // but non-null array would still be written.
        if (!bytes.isNull())
            Fixture::write(path, bytes);
        return FilePath::fromText(path);
    }

private slots:
    // Qt Test calls init() before each data row as well. emplace() destroys the previous
    // QTemporaryDir, which removes its files, so a file that should be missing cannot be left over
    // from an earlier row.
    void init() { m_dir.emplace(); }

    // Two files applied one after the other, as a player choosing two
    // languages does.
    void apply_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("names"); // tile GA, picked, open row 3, found row 3, the box
        const QStringList italian = {"tessera GA", "tessera GA, presa", "riga 3: TTO, da completare",
                                     "riga 3: GATTO, trovata", "lettere maiuscole"};
        const QStringList english = {"tile GA", "tile GA, picked up", "row 3: TTO, open", "row 3: GATTO, found",
                                     "capital letters"};
        QTest::newRow("until a language is chosen, the design's Italian")
            << QByteArray() << QByteArray() << italian;
        QTest::newRow("a file gives every text of its section") << kEnglish << QByteArray() << english;
        // The file gives the tile text alone, so the other four stay Italian. The blanks around =
        // are dropped too, or the name would begin with one.
        QTest::newRow("keys match in any case")
            << QByteArray("[SCREEN READER]\r\ntile = tile %1\r\n") << QByteArray()
            << QStringList{"tile GA", italian[1], italian[2], italian[3], italian[4]};
        // The fallback for a missing key is the text in force, here English from the first file,
        // and not the built-in Italian.
        QTest::newRow("a text the next file leaves out stays")
            << kEnglish << QByteArray("[Screen reader]\r\nTile=Silbe %1\r\n")
            << QStringList{"Silbe GA", english[1], english[2], english[3], english[4]};
        // A value of blanks counts as empty, like no value at all, so neither key wipes out the
        // English text.
        QTest::newRow("an empty text changes nothing")
            << kEnglish << QByteArray("[Screen reader]\r\nTile=\r\nCapitals=  \r\n") << english;
        QTest::newRow("a missing file changes nothing") << kEnglish << QByteArray() << english;
        // Both keys are real ones, but under the wrong section names.
        QTest::newRow("texts of other sections are not taken")
            << QByteArray("[Translations]\r\nTile=x %1\r\n[Speech]\r\nCapitals=x\r\n") << QByteArray() << italian;
        // With row 3 showing TTO, "%2 (%1)" becomes "TTO (3)". The found row has its own text and
        // stays Italian.
        QTest::newRow("the row's number may come after its word")
            << QByteArray("[Screen reader]\r\nOpenRow=%2 (%1)\r\n") << QByteArray()
            << QStringList{italian[0], italian[1], "TTO (3)", italian[3], italian[4]};
    }
    void apply()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, names);
        AccessibleTexts texts;
        texts.apply(file("first.lng", first));
        // Applied to the same object after the first file, so where both give a text this one
        // wins.
        texts.apply(file("second.lng", second));
        // The order must match the "names" column. The last argument of rowName() picks between
        // the open and the found text.
        QCOMPARE(QStringList({texts.tileName(QStringLiteral("GA")), texts.tileName(QStringLiteral("GA"), true),
                              texts.rowName(3, QStringLiteral("TTO"), false),
                              texts.rowName(3, QStringLiteral("GATTO"), true), texts.capitals}),
                 names);
    }

    // What a reader is told as the game goes on: a put-back, a word found
    // with the count, a wrong drop.
    void toldAsThePlayGoes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("told"); // GA back, gatto found as 3 of 10, a wrong drop
        QTest::newRow("until a language is chosen, the design's Italian")
            << QByteArray() << QStringList{"tessera GA, rimessa a posto", "hai trovato gatto, 3 su 10", "non è questa riga"};
        QTest::newRow("a file gives them")
            << QByteArray("[Screen reader]\r\nPutBack=tile %1, back\r\nFound=%1, found, %2 of %3\r\n"
                          "NotThisRow=not this row\r\n")
            << QStringList{"tile GA, back", "gatto, found, 3 of 10", "not this row"};
        QTest::newRow("the count may come before the word")
            << QByteArray("[Screen reader]\r\nFound=%2/%3: %1\r\n")
            << QStringList{"tessera GA, rimessa a posto", "3/10: gatto", "non è questa riga"};
    }
    void toldAsThePlayGoes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, told);
        AccessibleTexts texts;
        // The fetched column "file" hides the member function of that name, hence this->.
        texts.apply(this->file("told.lng", file));
        // putBack is a pattern the caller fills, while foundWord() fills its own: word, count and
        // total are %1, %2 and %3, so "%2/%3: %1" gives "3/10: gatto".
        QCOMPARE(QStringList({texts.putBack.arg(QStringLiteral("GA")), texts.foundWord(QStringLiteral("gatto"), 3, 10),
                              texts.notThisRow}),
                 told);
    }

    // What the board shows goes into the names as it is; before a deal
    // there is nothing to show, and a row is its number alone.
    void nothingShown_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("row");
        QTest::newRow("Italian") << QByteArray() << "tessera" << "riga 3";
        QTest::newRow("English") << kEnglish << "tile" << "row 3";
        // The row's bare name is what stands before the colon, without the blank French puts
        // there: "ligne 3", not "ligne 3 ". The file has no tile text, so that one is Italian.
        QTest::newRow("blank before the colon")
            << QByteArray("[Screen reader]\r\nOpenRow=ligne %1 : %2, \xc3\xa0 compl\xc3\xa9ter\r\n") << "tessera"
            << "ligne 3";
    }
    void nothingShown()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, tile);
        QFETCH(QString, row);
        AccessibleTexts texts;
        texts.apply(this->file("lang.lng", file));
        QCOMPARE(texts.tileName({}), tile);
        // With no letters to name, being picked up adds nothing: "tile", not "tile, picked up".
        QCOMPARE(texts.tileName({}, true), tile);
        QCOMPARE(texts.rowName(3, {}, false), row);
    }

    // A vocabulary's name may hold anything, "%2" too.
    void shownTextIsTakenAsItIs()
    {
        const AccessibleTexts texts;
        // Markers inside the shown text must come out unchanged. Another round of arg() over the
        // finished phrase would replace the %1 and %2 that came with the name.
        QCOMPARE(texts.rowName(3, QStringLiteral("%2%1"), false), QStringLiteral("riga 3: %2%1, da completare"));
        QCOMPARE(texts.tileName(QStringLiteral("%1")), QStringLiteral("tessera %1"));
    }
};

QTEST_GUILESS_MAIN(TestAccessibleTexts)
#include "tst_accessibletexts.moc"
