/*
 * Plays the game window through short action lists and checks in which letter case its panels are
 * written. Each row of letterCase_data gives one picture name, the actions and the captions
 * expected afterwards; letterCase() opens a window on a folder with just that picture, replays the
 * actions in order and compares the end state. A separate test changes the box from code instead
 * of by a click or key.
 */
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"

#include <QCheckBox>

using namespace PlayFixture;

class TestLetterCase : public PlayFixture::WindowSuite
{
    Q_OBJECT

private slots:
    // One word dealt ten times, then the player's actions: "box" clicks the
    // box, "space" presses the space bar on it, "play" deals, "place" drops a
    // fitting tile on the first open slot.
    void letterCase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("ticked");
        // Empty means nothing was dealt, and the blank count in letterCase() then expects ten.
        QTest::addColumn<QString>("tile"); // every tile not yet used
        QTest::addColumn<QString>("tail"); // every tail panel
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("slot1");

        QTest::newRow("cleared before a game: nothing to rewrite")
            << "gatto.jpg" << QStringList{"box"} << false << "" << "" << "" << "";
        QTest::newRow("cleared before a game: dealt small")
            << "gatto.jpg" << QStringList{"box", "play"} << false << "ga" << "tto" << "__tto" << "";
        // No action touches the box here, so this row also pins that it starts ticked.
        QTest::newRow("mixed-case name dealt in capitals")
            << "Gatto.jpg" << QStringList{"play"} << true << "GA" << "TTO" << "__TTO" << "";
        QTest::newRow("cleared during a game")
            << "Gatto.jpg" << QStringList{"play", "box"} << false << "ga" << "tto" << "__tto" << "";
        // The drop put "GA" in slot 1 while the box was ticked; clearing it rewrites tiles, tails
        // and hint but leaves that caption alone.
        QTest::newRow("cleared after a completed row: the slot keeps its case")
            << "gatto.jpg" << QStringList{"play", "place", "box"} << false << "ga" << "tto" << "__tto"
            << "GA";
        QTest::newRow("ticked again: slot and tail agree")
            << "gatto.jpg" << QStringList{"play", "place", "box", "box"} << true << "GA" << "TTO"
            << "__TTO" << "GA";
        QTest::newRow("cleared with the space bar")
            << "gatto.jpg" << QStringList{"play", "space"} << false << "ga" << "tto" << "__tto" << "";
        // The reverse case: "ga" is dropped while the box is clear, so slot 1 ends in small
        // letters beside the tail "TTO".
        QTest::newRow("place small, tick: slot stays small")
            << "gatto.jpg" << QStringList{"box", "play", "place", "space"} << true << "GA" << "TTO"
            << "__TTO" << "ga";
        QTest::newRow("accented letter ticked")
            << QString::fromUtf8("città.jpg") << QStringList{"play"} << true << "CI"
            << QString::fromUtf8("TTÀ") << QString::fromUtf8("__TTÀ") << "";
        // The name is in capitals, so the change to small letters has to turn À into à too.
        QTest::newRow("accented letter cleared")
            << QString::fromUtf8("CITTÀ.jpg") << QStringList{"play", "box"} << false << "ci"
            << QString::fromUtf8("ttà") << QString::fromUtf8("__ttà") << "";
        QTest::newRow("an accented tile completes its row in capitals")
            << QString::fromUtf8("búho.jpg") << QStringList{"play", "place"} << true << QString::fromUtf8("BÚ")
            << "HO" << "__HO" << QString::fromUtf8("BÚ");
        QTest::newRow("cleared after an accented row: the slot keeps its capitals")
            << QString::fromUtf8("MAÇÃ.jpg") << QStringList{"play", "place", "box"} << false << "ma"
            << QString::fromUtf8("çã") << QString::fromUtf8("__çã") << "MA";
    }
    void letterCase()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, actions);
        QFETCH(bool, ticked);
        QFETCH(QString, tile);
        QFETCH(QString, tail);
        QFETCH(QString, hint);
        QFETCH(QString, slot1);

        // Declared before the window, so the folder is destroyed after it.
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {file}));
        // Serves both as the number of the last slot filled and as the expected count of found
        // words.
        int placed = 0;
        for (const QString &action : actions) {
            if (action == QLatin1String("box")) {
                click(w->MaiuscoloMinuscolo);
            } else if (action == QLatin1String("space")) {
                QTest::keyClick(w->MaiuscoloMinuscolo, Qt::Key_Space);
            } else if (action == QLatin1String("play")) {
                click(w->playButton);
            } else {
                // Slots count from 1, so the increment comes before the drop.
                ++placed;
                drag(w->tile(tileShowing(*w, fittingSyllable(*w, placed))), w->slot(placed));
            }
        }
        QCOMPARE(w->MaiuscoloMinuscolo->isChecked(), ticked);
        int blank = 0;
        // Blank tiles are counted, not compared, as any of the ten equal tiles may have been used.
        for (int n = 1; n <= 10; ++n) {
            const QString shown = w->tile(n)->caption();
            if (shown.isEmpty())
                ++blank;
            else
                QCOMPARE(shown, tile);
            QCOMPARE(w->tailPanel(n)->caption(), tail);
        }
        // With "play", "place", "box" one tile is blank; without a deal all ten are.
        QCOMPARE(blank, tile.isEmpty() ? 10 : placed);
        QCOMPARE(w->hintBar->caption(), hint);
        QCOMPARE(w->slot(1)->caption(), slot1);
        QCOMPARE(w->game().FoundCount(), placed);
    }

    // Only the player's changes rewrite the board.
    void settingTheBoxInCodeRewritesNothing()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("gatto.jpg")}));
        click(w->playButton);
        // setChecked() emits toggled() but not clicked(), so a rewrite tied to toggled() would
        // turn the caption into "ga" and fail below.
        w->MaiuscoloMinuscolo->setChecked(false);
        QCOMPARE(w->tile(1)->caption(), QStringLiteral("GA"));
    }
};

QTEST_MAIN(TestLetterCase)
#include "tst_lettercase.moc"
