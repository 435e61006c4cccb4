/*
 * Drives WordGame without a board and compares its texts, return values and signals with what is
 * expected. A game starts either from a catalogue filled from a temporary folder or from the
 * fixture's deal, which takes the words and tile texts straight from the test. Rows and tiles are
 * numbered from 1, while the lists of expected values start at 0. The signal spies are mostly
 * attached after the deal, so that they count only what the tested action emits.
 */
#include "catalogue/wordcatalogue.h"
#include "fixtures/base/files.h"
#include "fixtures/game/game.h"
#include "game/layouts.h"
#include "game/rules.h"
#include "game/wordgame.h"
#include "base/error.h"
#include "base/text.h"
#include "catalogue/picturename.h"

#include <QSignalSpy>
#include <QTest>

using Fixture::deal;

// The game model on its own: dealing, the placement rule on the texts the
// board shows, letter case and the signals the board follows.
class TestWordGame : public QObject
{
    Q_OBJECT

private slots:
    // Three pictures must fill ten rows, so words repeat. The checks therefore ask only that each
    // word comes from the catalogue, not that the words differ.
    void dealsFromTheCatalogue()
    {
        Fixture::ProgramFolder folder;
        for (const char *name : {"gatto.jpg", "cane.jpg", "Mela.JPG"})
            folder.picture(name);
        TWordCatalogue catalogue;
        catalogue.fill(folder.path());
        // Stays in force to the end of the test, so the second game below is dealt from the same
        // seed.
        Fixture::FixedSeed seed;
        WordGame game;
        // Attached before the deal, because the deal's own signal is what is counted here.
        QSignalSpy counts(&game, &WordGame::foundCountChanged);
        game.deal(catalogue);

        QCOMPARE(counts.count(), 1);
        QCOMPARE(game.FoundCount(), 0);
        QStringList tiles;
        for (int k = 1; k <= WordGame::kRows; ++k) {
            QVERIFY(catalogue.entries().contains(game.word(k)));
            // A word's text is its file name; the row shows what follows the syllable, without the
            // extension and in capitals: "gatto.jpg" gives "TTO". These names are plain ASCII, so
            // asciiUpper is enough.
            QCOMPARE(game.rowText(k), Text::asciiUpper(Derive::tail(game.word(k).text)));
            QVERIFY(game.slotText(k).isEmpty());
            QVERIFY(!game.isCompleted(k));
            tiles << game.tileText(k);
        }
        // After a deal the hint stands for row 1, with two underscores in place of the syllable,
        // such as "__TTO".
        QCOMPARE(game.hint(), QStringLiteral("__") + game.rowText(1));
        // The tiles hold the ten syllables in one of the fixed layouts.
        int layouts = 0;
        // layout[k - 1] is the number of the tile that carries word k's syllable. If it is 3 for
        // word 4, then tiles.at(2) must hold that word's syllable. A layout counts only if all ten
        // words agree.
        for (const auto &layout : SyllableLayouts) {
            bool matches = true;
            for (int k = 1; k <= WordGame::kRows; ++k)
                matches &= tiles.at(layout[k - 1] - 1) == Text::asciiUpper(Derive::syllable(game.word(k).text));
            layouts += matches;
        }
        // Not exactly one: with repeated words the same tiles can match several layouts at once.
        QVERIFY(layouts >= 1);

        // The same seed deals the same game.
        WordGame again;
        again.deal(catalogue);
        QCOMPARE(again.GameWords(), game.GameWords());
    }

    // A deal that throws must leave the game in progress as it was.
    void anEmptyCatalogueDealsNothing()
    {
        Fixture::ProgramFolder folder;
        TWordCatalogue catalogue;
        catalogue.fill(folder.path());
        WordGame game;
        // Gives the game a word and a tile first, so that the checks after the throw have
        // something to find unchanged.
        deal(game, {"gatto.jpg"}, {"GA"});
        QVERIFY_THROWS_EXCEPTION(Error, game.deal(catalogue));
        QCOMPARE(game.word(1).text, QStringLiteral("gatto.jpg"));
        QCOMPARE(game.tileText(1), QStringLiteral("GA"));
        // The macro above consumes its exception, so the deal is tried again to read the message.
        // That macro has already established that the deal throws, so the catch block is not
        // skipped unnoticed.
        try {
            game.deal(catalogue);
        } catch (const Error &e) {
            QVERIFY(e.message().startsWith(QStringLiteral("No pictures found in ") + folder.path() + "immagini:"));
        }
    }

    // Drops in order, "tile>row"; then the slots, tiles and count.
    void drop_data()
    {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("drops");
        QTest::addColumn<QStringList>("slotsAfter");
        QTest::addColumn<QStringList>("tilesAfter");
        QTest::addColumn<int>("found");

        const QList<QByteArray> gattoMatto{"gatto.jpg", "matto.jpg"};
        // Tile 1 on row 1 spells MATTO, not gatto, so the tile keeps its text and nothing is
        // counted.
        QTest::newRow("a wrong syllable leaves the slot empty")
            << gattoMatto << QStringList{"MA", "GA"} << QStringList{"1>1"} << QStringList{"", ""}
            << QStringList{"MA", "GA"} << 0;
        // Both rows read TTO. The first two drops spell the other row's word and are refused; the
        // same tiles, swapped, then complete both rows.
        QTest::newRow("a twin tail takes only its own word's syllable")
            << gattoMatto << QStringList{"MA", "GA"} << QStringList{"1>1", "2>2", "2>1", "1>2"}
            << QStringList{"GA", "MA"} << QStringList{"", ""} << 2;
        // The right drop empties tile 1, so dropping it again on row 2 leaves only TTO, which is
        // not matto.
        QTest::newRow("a used tile is blank and completes nothing")
            << gattoMatto << QStringList{"GA", "MA"} << QStringList{"1>1", "1>2"} << QStringList{"GA", ""}
            << QStringList{"", "MA"} << 1;
        QTest::newRow("the same word on two rows takes either tile")
            << QList<QByteArray>{"gatto.jpg", "gatto.jpg"} << QStringList{"GA", "GA"} << QStringList{"2>1", "1>2"}
            << QStringList{"GA", "GA"} << QStringList{"", ""} << 2;
        QTest::newRow("a shared syllable fits either word")
            << QList<QByteArray>{"gatto.jpg", "gallo.jpg"} << QStringList{"GA", "GA"} << QStringList{"1>2", "2>1"}
            << QStringList{"GA", "GA"} << QStringList{"", ""} << 2;
        // The slot takes over the tile's text as it stands: "me" completes MELA and is shown as
        // "me", not "ME".
        QTest::newRow("a tile's own case stays on the slot")
            << QList<QByteArray>{"Gatto.JPG", "MELA.jpg"} << QStringList{"GA", "me"} << QStringList{"1>1", "2>2"}
            << QStringList{"GA", "me"} << QStringList{"", ""} << 2;
        QTest::newRow("accented letters complete in either case")
            << QList<QByteArray>{"èlica.jpg", "MAÇÃ.jpg"} << QStringList{"ÈL", "ma"} << QStringList{"1>1", "2>2"}
            << QStringList{"ÈL", "ma"} << QStringList{"", ""} << 2;
        // One word with two tiles: BU is refused and stays on its tile, then BÚ fits and leaves
        // its tile blank.
        QTest::newRow("another accent does not complete")
            << QList<QByteArray>{"búho.jpg"} << QStringList{"BU", "BÚ"} << QStringList{"1>1", "2>1"}
            << QStringList{"BÚ"} << QStringList{"BU", ""} << 1;
        QTest::newRow("a one-letter word never completes")
            << QList<QByteArray>{"a.jpg"} << QStringList{"A.", ""} << QStringList{"1>1", "2>1"} << QStringList{""}
            << QStringList{"A.", ""} << 0;
        // The row is empty, so the tile alone must spell the word. The blank tile comes first, to
        // show that blank and empty together do not complete it.
        QTest::newRow("a two-letter word completes with an empty row")
            << QList<QByteArray>{"re.jpg"} << QStringList{"", "RE"} << QStringList{"1>1", "2>1"} << QStringList{"RE"}
            << QStringList{"", ""} << 1;
        // Tile 2 would spell gatto as well, but row 1 is already complete, so the tile keeps its
        // text and the count stays at 1.
        QTest::newRow("a completed row takes no other drop")
            << QList<QByteArray>{"gatto.jpg", "gatto.jpg"} << QStringList{"GA", "GA"} << QStringList{"1>1", "2>1"}
            << QStringList{"GA", ""} << QStringList{"", "GA"} << 1;
    }
    void drop()
    {
        QFETCH(QList<QByteArray>, words);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, drops);
        QFETCH(QStringList, slotsAfter);
        QFETCH(QStringList, tilesAfter);
        QFETCH(int, found);

        WordGame game;
        deal(game, words, tiles);
        // Attached after the deal, whose own foundCountChanged would otherwise be counted too.
        QSignalSpy counts(&game, &WordGame::foundCountChanged);
        for (const QString &d : drops) {
            // The table writes the tile first, but drop() takes the row first: "2>1" becomes
            // drop(1, 2).
            const QStringList parts = d.split(u'>');
            game.drop(parts[1].toInt(), parts[0].toInt());
        }
        // Only the rows and tiles listed in the table are compared. A row must count as completed
        // exactly when its slot holds text.
        for (int row = 1; row <= slotsAfter.size(); ++row) {
            QCOMPARE(game.slotText(row), slotsAfter[row - 1]);
            QCOMPARE(game.isCompleted(row), !slotsAfter[row - 1].isEmpty());
        }
        for (int n = 1; n <= tilesAfter.size(); ++n)
            QCOMPARE(game.tileText(n), tilesAfter[n - 1]);
        QCOMPARE(game.FoundCount(), found);
        // One signal for each right drop and none for a refused one.
        QCOMPARE(counts.count(), found);
    }

    void theTenthRowFinishesTheGame()
    {
        QList<QByteArray> words;
        QStringList tiles;
        for (const char *w : {"gatto", "cane", "mela", "sole", "luna", "topo", "nave", "pera", "dado", "foca"}) {
            words << QByteArray(w) + ".jpg";
            // Tile n carries the first two letters of word n, so dropping each tile on the row of
            // its own number is right.
            tiles << Text::asciiUpper(QString::fromLatin1(w).left(2));
        }
        WordGame game;
        deal(game, words, tiles);
        QSignalSpy finished(&game, &WordGame::finished);
        for (int row = 1; row <= WordGame::kRows; ++row) {
            // Checked before each drop, so even nine completed rows must not have finished the
            // game.
            QCOMPARE(finished.count(), 0);
            QVERIFY(game.drop(row, row));
        }
        QCOMPARE(finished.count(), 1);
        QCOMPARE(game.FoundCount(), 10);
    }

    // At most one tile is in the hand; a drop, right or wrong, or a new
    // game puts it back, and only a change is signalled.
    void pickedTile()
    {
        WordGame game;
        deal(game, {"gatto.jpg", "matto.jpg"}, {"MA", "GA"});
        QSignalSpy picked(&game, &WordGame::pickedChanged);
        game.pick(1);
        game.pick(1);
        // Going straight from tile 1 to tile 2 is one change, not a release and a new pick; the
        // repeated pick of tile 1 before it emits nothing. That makes two signals so far.
        game.pick(2);
        QCOMPARE(game.picked(), 2);
        QCOMPARE(picked.count(), 2);
        QVERIFY(!game.drop(2, 2)); // wrong
        QCOMPARE(game.picked(), 0);
        game.pick(2);
        QVERIFY(game.drop(1, 2));
        QCOMPARE(game.picked(), 0);
        game.pick(1);
        QVERIFY(!game.drop(1, 1)); // the row is closed
        QCOMPARE(game.picked(), 0);
        game.pick(1);
        game.pick(2); // blank since its drop: nothing to pick up, tile 1 goes back
        QCOMPARE(game.picked(), 0);
        game.pick(1);
        deal(game, {"gatto.jpg"}, {"GA"});
        QCOMPARE(game.picked(), 0);
        // After the first two signals come the wrong drop, then a pick and the right drop, a pick
        // and the drop on the closed row, a pick and its release through the blank tile, and a
        // pick and the new deal: 2 + 1 + 2 + 2 + 2 + 2 = 11.
        QCOMPARE(picked.count(), 11);
        // Tiles are numbered 1 to 10; a number beyond them throws and picks up nothing.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.pick(11));
        QCOMPARE(game.picked(), 0);
    }

    void letterCase_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("row");

        QTest::newRow("capitals") << QByteArray("gatto.jpg") << true << "GA" << "TTO";
        QTest::newRow("small letters") << QByteArray("Gatto.JPG") << false << "ga" << "tto";
        QTest::newRow("an accented small letter takes its capital") << QByteArray("èlica.jpg") << true << "ÈL" << "ICA";
        QTest::newRow("an accented capital takes its small letter") << QByteArray("ÈLICA.jpg") << false << "èl" << "ica";
        QTest::newRow("ç, ã, ñ and ü take their capitals") << QByteArray("maçãñü.jpg") << true << "MA" << "ÇÃÑÜ";
        // The bytes cc 81 are U+0301 in UTF-8. The literal is split because the c of "cole" is a
        // hex digit and would otherwise be read as part of the \x81 escape. The tile holds three
        // characters, as the accent does not count as a letter of the syllable.
        QTest::newRow("a combining accent stays apart in the tile")
            << QByteArray("e\xcc\x81" "cole.jpg") << true << QStringLiteral("E\u0301C") << "OLE";
        QTest::newRow("ß stays in capitals") << QByteArray("straße.jpg") << true << "ST" << "RAßE";
    }
    void letterCase()
    {
        QFETCH(QByteArray, word);
        QFETCH(bool, capitals);
        QFETCH(QString, tile);
        QFETCH(QString, row);

        WordGame game;
        // Tile 1 starts in the case of the file name, so the switch has to set the case of the
        // tile as well as of the row.
        deal(game, {word, "pera.jpg"}, {Derive::syllable(QString::fromUtf8(word)), "PE"});
        // Completes row 2 before the switch, so that its slot can be checked afterwards.
        QVERIFY(game.drop(2, 2));
        QSignalSpy tiles(&game, &WordGame::tileChanged);
        QSignalSpy rows(&game, &WordGame::rowChanged);
        QSignalSpy hints(&game, &WordGame::hintChanged);
        game.setCapitals(capitals);
        // The switch signals ten tiles and ten rows, although only two words were given and tile 2
        // is already blank.
        QCOMPARE(tiles.count(), WordGame::kRows);
        QCOMPARE(rows.count(), WordGame::kRows);
        QCOMPARE(hints.count(), 1);
        QCOMPARE(game.tileText(1), tile);
        QCOMPARE(game.rowText(1), row);
        QCOMPARE(game.hint(), QStringLiteral("__") + row);
        QCOMPARE(game.slotText(2), QStringLiteral("PE")); // a completed slot keeps its text
        // A hover cases the hint as the box shows at that moment.
        game.showHint(1, !capitals);
        // The second argument sets the case of this one hint, whatever setCapitals() chose: with
        // the game in capitals, gatto's hint becomes "__tto".
        QCOMPARE(game.hint(), QStringLiteral("__") + Rules::withCase(row, !capitals));
    }

    // Each change tells what it changed, and nothing else, so that the board
    // redraws and renames only that.
    void signalsTellWhatChanged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("tiles");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("hints");
        QTest::addColumn<int>("counts");
        QTest::newRow("a hover over another row changes the hint alone") << "hover 2" << QList<int>{} << QList<int>{} << 1 << 0;
        // The hint is signalled even though row 1 is the one it already stands for; a listener
        // cannot take the signal as proof of a new text.
        QTest::newRow("a hover over the row shown tells the hint alone") << "hover 1" << QList<int>{} << QList<int>{} << 1 << 0;
        // Here the row comes first, as in drop() itself: tile 2, PE, goes on row 1, gatto.
        QTest::newRow("a wrong drop changes nothing") << "drop 1 2" << QList<int>{} << QList<int>{} << 0 << 0;
        QTest::newRow("a right drop changes its tile, its row and the count")
            << "drop 2 2" << QList<int>{2} << QList<int>{2} << 0 << 1;
        QTest::newRow("picking a tile up changes no text") << "pick 1" << QList<int>{} << QList<int>{} << 0 << 0;
    }
    void signalsTellWhatChanged()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, tiles);
        QFETCH(QList<int>, rows);
        QFETCH(int, hints);
        QFETCH(int, counts);
        WordGame game;
        deal(game, {"gatto.jpg", "pera.jpg"}, {"GA", "PE"});
        QSignalSpy tileSpy(&game, &WordGame::tileChanged);
        QSignalSpy rowSpy(&game, &WordGame::rowChanged);
        QSignalSpy hintSpy(&game, &WordGame::hintChanged);
        QSignalSpy countSpy(&game, &WordGame::foundCountChanged);
        const QStringList words = action.split(u' ');
        if (words[0] == QLatin1String("hover"))
            game.showHint(words[1].toInt(), true);
        else if (words[0] == QLatin1String("drop"))
            game.drop(words[1].toInt(), words[2].toInt());
        else
            game.pick(words[1].toInt());
        // Takes the first argument of each emission, the number of the tile or row, in the order
        // sent. Comparing these lists also catches a wrong number, a repeated signal or a
        // different order, which a bare count would miss.
        const auto numbers = [](const QSignalSpy &spy) {
            QList<int> out;
            for (const QList<QVariant> &args : spy)
                out << args.at(0).toInt();
            return out;
        };
        QCOMPARE(numbers(tileSpy), tiles);
        QCOMPARE(numbers(rowSpy), rows);
        QCOMPARE(hintSpy.count(), hints);
        QCOMPARE(countSpy.count(), counts);
    }
};

QTEST_GUILESS_MAIN(TestWordGame)
#include "tst_wordgame.moc"
