#include "app/design.h"

#include <cmath>
#include <stdexcept>

namespace Design {

namespace {

std::vector<Control> makeControls()
{
    const QColor board = kBoardColor;
    const QColor paleBlue(240, 251, 255);
    const QColor apricot(240, 202, 166);
    const QString none;

    auto row = [&](const char *prefix, int n, int left, int width, bool leftAligned) {
        std::vector<Control> out;
        for (int i = 1; i <= 10; ++i)
            out.push_back({QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n + i), Kind::Panel,
                           QRect(left, 11 + 40 * (i - 1), width, 38), board, 16, true, {}, none,
                           leftAligned, false, true, none, 0, false});
        return out;
    };

    std::vector<Control> c = {
        {"RichiamaLingua1", Kind::Shape, {359, 424, 12, 28}, QColor(0, 128, 0), 0, false, {}, none, false, true, true, none, 0, false},
        {"RichiamaLingua2", Kind::Shape, {370, 424, 12, 28}, QColor(255, 255, 255), 0, false, {}, none, false, true, true, none, 0, false},
        {"RichiamaLingua3", Kind::Shape, {382, 424, 12, 28}, QColor(255, 0, 0), 0, false, {}, none, false, true, true, none, 0, false},
    };
    auto append = [&c](std::vector<Control> more) { c.insert(c.end(), more.begin(), more.end()); };
    append(row("Panel", 0, 6, 51, false)); // syllable tiles
    append({
        {"ImmagineContenitore", Kind::Panel, {408, 11, 321, 318}, QColor(255, 255, 255), kBoardFontPoints, false, {}, none, false, true, true, none, 0, false},
        {"Immagine", Kind::Picture, {1, 1, 319, 316}, {}, 0, false, {}, none, false, true, true, "ImmagineContenitore", 0, false},
    });
    append(row("Panel", 10, 86, 51, false)); // drop slots
    append(row("Panel", 20, 142, 259, true)); // tails
    append({
        {"Panel31", Kind::Panel, {408, 331, 321, 38}, QColor(192, 192, 192), 16, true, {}, none, false, true, true, none, 0, false},
        {"Panel32", Kind::Panel, {6, 419, 171, 38}, paleBlue, 14, true, {}, "HAI TROVATO", false, true, true, none, 0, true},
        {"Panel33", Kind::Panel, {176, 419, 33, 38}, paleBlue, 14, true, {}, none, false, true, true, none, 0, false},
        {"Panel34", Kind::Panel, {208, 419, 137, 38}, paleBlue, 14, true, {}, "PAROLE", false, true, true, none, 0, true},
        {"Panel35", Kind::Panel, {408, 418, 233, 39}, apricot, 20, true, {}, "GIOCA", false, true, true, none, 0, true},
        {"Memo1", Kind::Memo, {208, 264, 505, 41}, {}, kBoardFontPoints, false, {}, none, false, true, false, none, 4, false},
        {"Esci", Kind::Panel, {648, 418, 81, 39}, apricot, 20, true, {}, "ESCI", false, true, true, none, 0, true},
        {"SceltaLingua", Kind::ComboBox, {360, 248, 275, 39}, QColor(0, 0, 128), 20, true, Qt::white, "italiano", false, true, false, none, 0, false},
        {"MaiuscoloMinuscolo", Kind::CheckBox, {632, 384, 97, 17}, board, kBoardFontPoints, false, {}, "a --> A", false, true, true, none, 0, false},
    });
    return c;
}

} // namespace

const std::vector<Control> &controls()
{
    static const std::vector<Control> table = makeControls();
    return table;
}

const Control &control(const QString &name)
{
    for (const Control &c : controls())
        if (c.name == name)
            return c;
    throw std::out_of_range("no such control in the design");
}

QStringList translatableProperties()
{
    QStringList paths;
    for (const Control &c : controls())
        if (c.translatable)
            paths << QStringLiteral("Principale.%1.Caption").arg(c.name);
    paths << QStringLiteral("Principale.Caption");
    return paths;
}

int pixelsForPoints(int points)
{
    return int(std::lround(points * 96.0 / 72.0));
}

} // namespace Design
