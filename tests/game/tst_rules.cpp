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
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
