/*
 * Presses the play button on program folders with many pictures, one, a broken one or none, and
 * checks the board that results. makeFolder prepares the folder, openWindow builds the window on
 * it, and the click deals. The tests then compare the tiles, tails, hint bar and score with the
 * words the game holds, since which words are dealt is not fixed when there are several.
 */
#include "game/layouts.h"
#include "app/jpegimage.h"
#include "fixtures/app/board.h"
#include "fixtures/app/windowsuite.h"

#include <QCheckBox>
#include <QSet>

using namespace PlayFixture;

namespace {

// The layouts whose order the tiles show for the words dealt.
QList<int> matchingLayouts(const TPrincipale &w)
{
    // Tries each layout in turn: its entry k - 1 is the number of the tile that should carry the
    // syllable fitting row k. Words that share a syllable can make several layouts match, so the
    // result is a list; an empty one means that the tiles follow no layout.
    QList<int> out;
    for (int L = 0; L < int(SyllableLayouts.size()); ++L) {
        bool all = true;
        for (int k = 1; k <= 10; ++k)
            all = all && w.tile(SyllableLayouts[L][k - 1])->caption() == fittingSyllable(w, k);
        if (all)
            out << L;
    }
    return out;
}

// Eight words for ten rows, so a deal must repeat some. The extension appears in both cases, and
// "re" is all syllable, which leaves its tail empty.
const QStringList kWords = {QStringLiteral("gatto.jpg"), QStringLiteral("Cane.JPG"),
                            QStringLiteral("re.jpg"),    QStringLiteral("topo.jpg"),
                            QStringLiteral("mela.jpg"),  QStringLiteral("sole.jpg"),
                            QStringLiteral("luna.jpg"),  QStringLiteral("pera.jpg")};

} // namespace

class TestGameSetup : public PlayFixture::WindowSuite
{
    Q_OBJECT

private slots:
    void dealsTheBoard()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, kWords));
        // A game with a row already found, which the deal must forget.
        dealOnBoard(*w, {"gatto.jpg"}, {QStringLiteral("GA")});
        // Puts the found count and the score at 1, so that the zeros checked after the deal prove
        // a reset and not just a fresh window.
        QVERIFY(w->game().drop(1, 1));
        QCOMPARE(w->score->caption(), QStringLiteral("1"));
        w->playButton->show();
        click(w->playButton);

        QVERIFY(m_reported.isEmpty());
        QCOMPARE(w->game().FoundCount(), 0);
        QCOMPARE(w->score->caption(), QStringLiteral("0"));
        QVERIFY(w->playButton->isHidden());
        for (int n = 1; n <= 30; ++n)
            QVERIFY2(w->Panel(n)->isEnabled(), qPrintable(w->Panel(n)->objectName()));
        QSet<QString> dealt;
        for (int k = 1; k <= 10; ++k) {
            const PictureName &word = w->game().GameWords().at(k - 1);
            QVERIFY(w->WordCatalogue().entries().contains(word));
            dealt << word.text;
            QCOMPARE(w->tailPanel(k)->caption(), Text::asciiUpper(Derive::tail(word.text)));
            QVERIFY(w->slot(k)->caption().isEmpty());
        }
        // Repeats are allowed, but ten rows of one and the same word would mean that the catalogue
        // is not really drawn from.
        QVERIFY(dealt.size() > 1);
        // The hint shows word 1 with its first two letters blanked: "gatto" gives "__TTO".
        QCOMPARE(w->hintBar->caption(),
                 QStringLiteral("__") + Text::asciiUpper(Derive::tail(w->game().GameWords()[0].text)));
        QCOMPARE(w->Immagine->fileName(), Derive::picturePath(w->ProgramFolder(), w->game().GameWords()[0]));
        QVERIFY(!matchingLayouts(*w).isEmpty());
    }

    // The smallest catalogue that can be dealt, with a word of just two letters: nothing remains
    // for the tails, and the hint is the two blanks alone.
    void oneWordDealsItTenTimes()
    {
        Fixture::ProgramFolder dir;
        auto w = openWindow(makeFolder(dir, {QStringLiteral("re.jpg")}));
        click(w->playButton);
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(w->game().GameWords().at(k - 1).text, QStringLiteral("re.jpg"));
            QCOMPARE(w->tile(k)->caption(), QStringLiteral("RE"));
            QVERIFY(w->tailPanel(k)->caption().isEmpty());
        }
        QCOMPARE(w->hintBar->caption(), QStringLiteral("__"));
    }

    // Word 1's picture cannot be shown: the game is dealt all the same, the
    // box reports the picture afterwards, and the game can be finished.
    void firstPictureFails_data()
    {
        // The message is what the box must show; %1 stands for the picture's path, known only once
        // the folder exists.
        QTest::addColumn<bool>("subFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("sub-folder named like a picture") << true << "Cannot open file %1.";
        // The file holds "hello", whose first two bytes are $68 and $65.
        QTest::newRow("not a JPEG file") << false << "Not a JPEG file: starts with $68 $65.";
    }
    void firstPictureFails()
    {
        QFETCH(bool, subFolder);
        QFETCH(QString, message);
        Fixture::ProgramFolder dir;
        // For the sub-folder case no picture file is made, because a folder of that name takes its
        // place below.
        const QString folder = makeFolder(dir, subFolder ? QStringList{} : QStringList{"gatto.jpg"},
                                          {{"gatto.jpg", "hello"}});
        if (subFolder)
            QVERIFY(QDir(folder).mkpath(QStringLiteral("immagini/gatto.jpg")));
        auto w = openWindow(folder);
        click(w->playButton);

        message.replace(QStringLiteral("%1"), Derive::picturePath(folder, w->WordCatalogue().at(0)).display);
        // One report in all, although the same picture belongs to all ten rows.
        QCOMPARE(m_reported, QStringList{message});
        QVERIFY(w->playButton->isHidden());
        QCOMPARE(w->hintBar->caption(), QStringLiteral("__TTO"));
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(w->tile(k)->caption(), QStringLiteral("GA"));
            QCOMPARE(w->tailPanel(k)->caption(), QStringLiteral("TTO"));
        }
        // All ten tiles show "GA", so any tile fits any row and each can go straight across.
        for (int row = 1; row <= 10; ++row)
            drag(w->tile(row), w->slot(row));
        QCOMPARE(w->game().FoundCount(), 10);
        QVERIFY(!w->playButton->isHidden());
        // Filling the rows reported nothing more.
        QCOMPARE(takeReported().size(), 1);
    }

    // Nothing to deal: the box says where the pictures go and the board stays idle.
    void emptyCatalogue_data()
    {
        // In the second row the folder exists but holds notes.txt alone, which must not count as a
        // picture.
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("no picture folder") << false;
        QTest::newRow("no picture in it") << true;
    }
    void emptyCatalogue()
    {
        QFETCH(bool, folderExists);
        Fixture::ProgramFolder dir;
        const QString folder = makeFolder(dir, folderExists ? QStringList{QStringLiteral("notes.txt")}
                                                            : QStringList{});
        auto w = openWindow(folder);
        click(w->playButton);
        const QStringList reported = takeReported();
        QCOMPARE(reported.size(), 1);
        // Only the start is compared, so the advice after the path may be reworded.
        QVERIFY2(reported[0].startsWith(QStringLiteral("No pictures found in ") + folder
                                        + QStringLiteral("immagini")),
                 qPrintable(reported[0]));
        // The button stays, so the user can try again. The score is empty and not "0", and all 30
        // panels are disabled, because no game has begun.
        QVERIFY(!w->playButton->isHidden());
        QVERIFY(w->score->caption().isEmpty());
        for (int n = 1; n <= 30; ++n)
            QVERIFY(!w->Panel(n)->isEnabled());
    }
};

QTEST_MAIN(TestGameSetup)
#include "tst_gamesetup.moc"
