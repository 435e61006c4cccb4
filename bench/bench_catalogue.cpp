#include "fixtures.h"
#include "measure.h"

#include "catalogue/wordcatalogue.h"

#include <QFile>

#include <dirent.h>

namespace {

// The directory read alone, nothing kept.
size_t bareListing(const QByteArray &folder)
{
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return 0;
    size_t entries = 0;
    while (readdir(dir))
        ++entries;
    closedir(dir);
    return entries;
}

// Printed without a goal: for 10,000 names both sides take a few
// milliseconds, and page faults on fresh memory move the ratio more than the
// catalogue's own work does.
void catalogueFill(benchmark::State &state)
{
    const QString program = Fixtures::programFolder(QStringLiteral("vocabulary"), 10000);
    const QByteArray pictures = QFile::encodeName(program) + "immagini";
    Measure::Pair pair(state);
    bool complete = true;
    for (auto _ : state) {
        // A new catalogue on fresh memory each time, as at start-up.
        TWordCatalogue catalogue;
        pair.base([&] { benchmark::DoNotOptimize(bareListing(pictures)); });
        pair.ours([&] { catalogue.fill(program); });
        complete = catalogue.count() == 10000 && complete;
        catalogue = {};
        Measure::freshHeap();
    }
    if (!complete)
        state.SkipWithError("the catalogue missed pictures");
    pair.report();
}

} // namespace

BENCHMARK(catalogueFill)->Name("catalogue_fill")->UseManualTime()->Unit(benchmark::kMillisecond);
