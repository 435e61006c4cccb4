/*
 * Checks three functions of Rules and the fixed table that spreads ten syllables over ten tiles.
 * Each test slot is paired with a slot of the same name ending in _data, which Qt Test runs first;
 * the test then runs once per row added there, and QFETCH takes its values by column name. Names
 * and types of the columns must therefore agree in both halves of a pair. The tests share no
 * state, so each can run alone.
 */
#include "game/layouts.h"
#include "game/rules.h"

#include <QTest>

// The rules that need no board, each as one table.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // Tile and row are judged by the word they spell together. Plain literals fit the QString
    // columns because QTestData turns a const char * into a QString, reading it as UTF-8.
    void completes_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("completes");

        QTest::newRow("its own syllable") << "GA" << "TTO" << "gatto" << true;
        QTest::newRow("another syllable") << "MA" << "TTO" << "gatto" << false;
        QTest::newRow("capitals and small letters mix") << "gA" << "tTo" << "Gatto" << true;
        QTest::newRow("an accented letter of either case") << "ÈL" << "ICA" << "èlica" << true;
        QTest::newRow("accented capitals complete a word named in small letters")
            << "BÚ" << "HO" << "búho" << true;
        QTest::newRow("small letters complete a word named in capitals") << "ma" << "çã" << "MAÇÃ" << true;
        QTest::newRow("another accent does not complete") << "BU" << "HO" << "búho" << false;
        QTest::newRow("a blank tile") << "" << "TTO" << "gatto" << false;
        QTest::newRow("a two-letter word has an empty row") << "RE" << "" << "re" << true;
        // "A." and an empty row spell "A.", which differs from "a" by more than its case.
        QTest::newRow("a one-letter word never completes") << "A." << "" << "a" << false;
        // GAT and TO join to GATTO, so what counts is the joined text, not where the word would
        // normally be cut.
        QTest::newRow("any split that spells the word") << "GAT" << "TO" << "gatto" << true;
        QTest::newRow("a combining accent's base letter ignores its case")
            << QStringLiteral("E\u0301L") << "ICA" << QStringLiteral("e\u0301lica") << true;
        QTest::newRow("ß, which has no capital of its own, completes as it is")
            << "GRO" << "ßE" << "große" << true;
        // The full capital form of ß is SS, so a comparison of both sides after QString::toUpper()
        // would accept this row.
        QTest::newRow("ß is not SS") << "GRO" << "SSE" << "große" << false;
    }
    void completes()
    {
        QFETCH(QString, tile);
        QFETCH(QString, row);
        QFETCH(QString, word);
        QFETCH(bool, completes);
        QCOMPARE(Rules::completes(tile, row, word), completes);
    }

    void fitFor_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("centred");

        // The frame: 321 x 318.
        QTest::newRow("as large as the frame fits") << QSize(321, 318) << true;
        QTest::newRow("smaller fits") << QSize(200, 150) << true;
        QTest::newRow("one pixel wider is stretched") << QSize(322, 318) << false;
        QTest::newRow("one pixel higher is stretched") << QSize(321, 319) << false;
        // Width and height must each fit: 322 x 40 covers far less area than 321 x 318, yet is one
        // pixel too wide.
        QTest::newRow("wider though far lower is stretched") << QSize(322, 40) << false;
        QTest::newRow("no picture fits") << QSize(0, 0) << true;
    }
    void fitFor()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, centred);
        // The fit is reduced to a bool, so a false row only demands something other than Centred.
        QCOMPARE(Rules::fitFor(picture, QSize(321, 318)) == Rules::Fit::Centred, centred);
    }

    void withCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("shown");

        QTest::newRow("capitals") << "gatto" << true << "GATTO";
        QTest::newRow("small letters") << "GaTTo" << false << "gatto";
        QTest::newRow("an accented small letter takes its capital") << "perchè" << true << "PERCHÈ";
        QTest::newRow("an accented capital takes its small letter") << "PERCHÈ" << false << "perchè";
        QTest::newRow("letters of every language map")
            << "maçã camión pingüino año Ærø" << true << "MAÇÃ CAMIÓN PINGÜINO AÑO ÆRØ";
        QTest::newRow("and back") << "MAÇÃ CAMIÓN PINGÜINO AÑO ÆRØ" << false << "maçã camión pingüino año ærø";
        QTest::newRow("other characters stay") << "__1-a'·" << true << "__1-A'·";
        QTest::newRow("ß, whose capital is longer, stays") << "straße" << true << "STRAßE";
        // The full capital of U+01F0 is two characters, J and U+030C, so it is left alone and only
        // the a changes.
        QTest::newRow("a letter whose capital takes a mark more stays")
            << QStringLiteral("\u01F0a") << true << QStringLiteral("\u01F0A");
        // The full small form of U+0130 is i followed by U+0307; here too only the L changes.
        QTest::newRow("a capital whose small letter is longer stays")
            << QStringLiteral("\u0130L") << false << QStringLiteral("\u0130l");
        QTest::newRow("a combining accent stays apart from its capital")
            << QStringLiteral("e\u0301l") << true << QStringLiteral("E\u0301L");
        QTest::newRow("a combining accent stays apart from its small letter")
            << QStringLiteral("E\u0301L") << false << QStringLiteral("e\u0301l");
        // Each of these letters takes two QChars, so mapping one QChar at a time would miss them.
        QTest::newRow("a letter beyond 16 bits maps too")
            << QStringLiteral("\U00010428a") << true << QStringLiteral("\U00010400A");
        QTest::newRow("a lone surrogate stays") << QStringLiteral("a") + QChar(0xD800) << true
                                                << QStringLiteral("A") + QChar(0xD800);
    }
    void withCase()
    {
        QFETCH(QString, text);
        QFETCH(bool, capitals);
        QFETCH(QString, shown);
        QCOMPARE(Rules::withCase(text, capitals), shown);
    }

    // The table as printed, read the other way: which word each tile carries.
    void layoutsReadTheOtherWay_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QList<int>>("wordOnTile");
        QTest::addColumn<QList<int>>("ownRows");
        // In layout 0 the third entry is 4: tile 3 carries word 4's syllable, so
        // SyllableLayouts[0][3] must be 3. Words 1, 2 and 6 lie on the tile of their own number,
        // which is what ownRows lists.
        QTest::newRow("0") << 0 << QList<int>{1, 2, 4, 3, 7, 6, 5, 10, 8, 9} << QList<int>{1, 2, 6};
        QTest::newRow("1") << 1 << QList<int>{10, 9, 4, 8, 6, 5, 7, 2, 3, 1} << QList<int>{7};
        QTest::newRow("2") << 2 << QList<int>{4, 3, 2, 1, 7, 6, 10, 8, 5, 9} << QList<int>{6, 8};
        QTest::newRow("3") << 3 << QList<int>{7, 8, 10, 9, 2, 4, 6, 1, 3, 5} << QList<int>{};
        QTest::newRow("4") << 4 << QList<int>{10, 4, 6, 5, 3, 1, 2, 9, 7, 8} << QList<int>{};
    }
    void layoutsReadTheOtherWay()
    {
        QFETCH(int, layout);
        QFETCH(QList<int>, wordOnTile);
        QFETCH(QList<int>, ownRows);
        // Zero marks a tile that has no syllable yet; word numbers start at 1, so the two cannot
        // be confused.
        QList<int> reverse(10, 0);
        QList<int> own;
        for (int k = 1; k <= 10; ++k) {
            const int tile = SyllableLayouts[layout][k - 1];
            // The range is checked before the number is used as an index; a failed QVERIFY leaves
            // the function.
            QVERIFY(tile >= 1 && tile <= 10);
            QCOMPARE(reverse[tile - 1], 0); // every tile gets exactly one syllable
            reverse[tile - 1] = k;
            if (tile == k)
                own << k;
        }
        QCOMPARE(reverse, wordOnTile);
        QCOMPARE(own, ownRows);
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
