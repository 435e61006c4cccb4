#include "catalogue/wordcatalogue.h"
#include "fixtures/base/files.h"
#include "game/layouts.h"
#include "game/random.h"
#include "game/rules.h"
#include "game/wordgame.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

// While it lives, the generator reads this clock; every reading is counted.
class TestClock
{
public:
    explicit TestClock(std::function<qint64()> clock)
    {
        Random::setClock([this, clock] {
            ++reads;
            return clock();
        });
    }
    ~TestClock() { Random::setClock(nullptr); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    int reads = 0;
};

// Enough draws that two different generator states cannot give the same ones.
QList<qint64> stateAfterReseed()
{
    Random::reseed();
    QList<qint64> draws;
    for (int i = 0; i < 3; ++i)
        draws << Random::below(qint64(1) << 62);
    return draws;
}

// A catalogue of these words, each with a syllable of its own.
void fillCatalogue(TWordCatalogue &catalogue, Fixture::ProgramFolder &folder, const QStringList &words)
{
    for (const QString &word : words)
        folder.picture(word.toUtf8() + ".jpg");
    catalogue.fill(folder.path());
    QCOMPARE(catalogue.count(), words.size());
}

// The layouts the deal's tiles follow: more than one when repeated words
// leave several possible.
QList<int> layoutsOf(const WordGame &game)
{
    QList<int> found;
    for (int l = 0; l < int(SyllableLayouts.size()); ++l) {
        bool matches = true;
        for (int k = 1; k <= WordGame::kRows; ++k)
            matches &= game.tileText(SyllableLayouts[l][k - 1])
                       == Rules::withCase(Derive::syllable(game.word(k).text), true);
        if (matches)
            found << l;
    }
    return found;
}

// The one layout the deal's tiles follow, or -1.
int layoutOf(const WordGame &game)
{
    const QList<int> found = layoutsOf(game);
    return found.size() == 1 ? found.first() : -1;
}

const QStringList kWords = {QStringLiteral("gatto"), QStringLiteral("cane"), QStringLiteral("mela"),
                            QStringLiteral("sole"),  QStringLiteral("luna"), QStringLiteral("topo"),
                            QStringLiteral("nave"),  QStringLiteral("pera"), QStringLiteral("dado"),
                            QStringLiteral("foca")};

} // namespace

// The shared generator's reseeds, and how a deal's two draws come from them.
class TestRandom : public QObject
{
    Q_OBJECT

private slots:
    void reseedsInOneMillisecondDiffer_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::newRow("the epoch") << qint64(0);
        QTest::newRow("a day in 2024") << qint64(1'718'000'000'000);
        QTest::newRow("past 32 bits, its low bits zero") << (qint64(1) << 40);
    }
    void reseedsInOneMillisecondDiffer()
    {
        QFETCH(qint64, ms);
        TestClock clock([ms] { return ms; });
        QSet<QList<qint64>> states;
        for (int i = 0; i < 50; ++i)
            states << stateAfterReseed();
        QCOMPARE(clock.reads, 50);
        QCOMPARE(states.size(), 50);
    }

    // With the clock stuck on one millisecond, as when a deal's two reseeds
    // fall in the same tick, the layout does not follow from word 1: every
    // word 1 comes with every layout.
    void everyLayoutComesWithEachWord1_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::newRow("5 pictures") << 5;
        QTest::newRow("10 pictures") << 10;
        QTest::newRow("2 pictures") << 2;
    }
    void everyLayoutComesWithEachWord1()
    {
        QFETCH(int, pictures);
        Fixture::ProgramFolder dir;
        TWordCatalogue catalogue;
        fillCatalogue(catalogue, dir, kWords.first(pictures));
        const QList<PictureName> entries = catalogue.entries();

        TestClock clock([] { return qint64(1'718'000'000'000); });
        WordGame game;
        QSet<QPair<int, int>> seen; // word 1's position, layout
        const qsizetype all = qsizetype(pictures) * qsizetype(SyllableLayouts.size());
        int deals = 0;
        // The bound only stops a fault from looping; a sound generator is
        // done after a few hundred deals.
        for (; deals < 20'000 && seen.size() < all; ++deals) {
            game.deal(catalogue);
            const int layout = layoutOf(game);
            if (layout >= 0)
                seen.insert({int(entries.indexOf(game.word(1))), layout});
        }
        QCOMPARE(seen.size(), all);
        QCOMPARE(clock.reads, 2 * deals); // both draws are reseeded from the clock
    }

    // Draws fall below their bound, cover it, and replay from a fixed seed.
    void randomDraws()
    {
        QList<qint64> first, again;
        Random::fixSeed(42);
        const auto unfix = qScopeGuard([] { Random::fixSeed(std::nullopt); });
        Random::reseed();
        QSet<qint64> seen;
        for (int i = 0; i < 1000; ++i) {
            const qint64 v = Random::below(7);
            QVERIFY(v >= 0 && v < 7);
            seen << v;
            if (i < 20)
                first << v;
        }
        QCOMPARE(seen.size(), 7);
        Random::reseed();
        for (int i = 0; i < 20; ++i)
            again << Random::below(7);
        QCOMPARE(again, first); // a fixed seed replays the same draws
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Random::below(1), 0);
    }

    // Across deals from many fixed seeds every layout comes up, and each
    // deal follows one.
    void everyLayoutIsDealtFromFixedSeeds()
    {
        Fixture::ProgramFolder dir;
        TWordCatalogue catalogue;
        fillCatalogue(catalogue, dir, kWords.first(8));
        WordGame game;
        QSet<int> seen;
        const auto unfix = qScopeGuard([] { Random::fixSeed(std::nullopt); });
        for (quint32 seed = 1; seed <= 40; ++seed) {
            Random::fixSeed(seed);
            game.deal(catalogue);
            const QList<int> layouts = layoutsOf(game);
            QVERIFY2(!layouts.isEmpty(), qPrintable(QString::number(seed)));
            if (layouts.size() == 1)
                seen << layouts.first();
        }
        QCOMPARE(seen.size(), 5);
    }

    // A fixed seed replays the whole deal, tiles included, whatever the clock
    // reads and however many reseeds came before.
    void aFixedSeedReplaysTheDeal_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << quint32(1);
        QTest::newRow("seed 7") << quint32(7);
        QTest::newRow("largest seed") << quint32(0xFFFF'FFFF);
    }
    void aFixedSeedReplaysTheDeal()
    {
        QFETCH(quint32, seed);
        Fixture::ProgramFolder dir;
        TWordCatalogue catalogue;
        fillCatalogue(catalogue, dir, kWords);
        qint64 now = 1'718'000'000'000;
        TestClock clock([&now] { return now++; });

        Random::fixSeed(seed);
        WordGame first;
        first.deal(catalogue);
        Random::fixSeed(std::nullopt);
        WordGame between; // moves the clock and the count of reseeds on
        between.deal(catalogue);
        Random::fixSeed(seed);
        WordGame again;
        again.deal(catalogue);
        Random::fixSeed(std::nullopt);

        QCOMPARE(again.GameWords(), first.GameWords());
        for (int n = 1; n <= WordGame::kRows; ++n)
            QCOMPARE(again.tileText(n), first.tileText(n));
    }
};

QTEST_GUILESS_MAIN(TestRandom)
#include "tst_random.moc"
