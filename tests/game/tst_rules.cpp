#include "game/layouts.h"
#include "game/rules.h"

#include <QTest>

// The rules that need no board, each as one table.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void completes_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("completes");

        QTest::newRow("its own syllable") << "GA" << "TTO" << "gatto" << true;
        QTest::newRow("another syllable") << "MA" << "TTO" << "gatto" << false;
        QTest::newRow("capitals and small letters mix") << "gA" << "tTo" << "Gatto" << true;
        QTest::newRow("an accented letter must match its case") << "ÈL" << "ICA" << "èlica" << false;
        QTest::newRow("the same accented letter") << "èL" << "ICA" << "èlica" << true;
        QTest::newRow("a blank tile") << "" << "TTO" << "gatto" << false;
        QTest::newRow("a two-letter word has an empty row") << "RE" << "" << "re" << true;
        QTest::newRow("a one-letter word never completes") << "A." << "" << "a" << false;
        QTest::newRow("any split that spells the word") << "GAT" << "TO" << "gatto" << true;
        QTest::newRow("a combining accent's base letter ignores its case")
            << QStringLiteral("E\u0301L") << "ICA" << QStringLiteral("e\u0301lica") << true;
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
        QTest::newRow("wider though far lower is stretched") << QSize(322, 40) << false;
        QTest::newRow("no picture fits") << QSize(0, 0) << true;
    }
    void fitFor()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, centred);
        QCOMPARE(Rules::fitFor(picture, QSize(321, 318)) == Rules::Fit::Centred, centred);
    }

    void withCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("shown");

        QTest::newRow("capitals") << "gatto" << true << "GATTO";
        QTest::newRow("small letters") << "GaTTo" << false << "gatto";
        QTest::newRow("accented small letter stays small") << "perchè" << true << "PERCHè";
        QTest::newRow("accented capital stays a capital") << "PERCHÈ" << false << "perchÈ";
        QTest::newRow("other characters stay") << "__1-a" << true << "__1-A";
        QTest::newRow("a capital with a combining accent stays a capital")
            << QStringLiteral("E\u0301L") << false << QStringLiteral("E\u0301l");
        QTest::newRow("a small letter with a combining accent stays small")
            << QStringLiteral("e\u0301l") << true << QStringLiteral("e\u0301L");
        QTest::newRow("a mark further on leaves the letter before free")
            << QStringLiteral("ae\u0301") << true << QStringLiteral("Ae\u0301");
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
        QList<int> reverse(10, 0);
        QList<int> own;
        for (int k = 1; k <= 10; ++k) {
            const int tile = SyllableLayouts[layout][k - 1];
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
