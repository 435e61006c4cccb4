/*
 * Builds the board's table of controls once and turns single rows of it into live widgets. Lookups
 * and the list of translatable captions read that one shared table, so they all see the same rows
 * in the same order. `create` picks the widget class by kind, then applies the settings common to
 * all kinds. It neither resolves a row's parent name nor runs its `keep`: its caller passes the
 * parent widget and files the result through `keep`, which checks the widget's class against the
 * handle.
 */
#include "app/design.h"

#include "app/combobox.h"
#include "app/controls.h"
#include "app/jpegimage.h"
#include "app/boardcontrols.h"
#include "game/rules.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace Design {

namespace {

template<typename Class>
Class *typed(QWidget *control)
{
    auto *c = qobject_cast<Class *>(control);
    // The cast also yields null for a null control, so that raises the same error.
    if (!c)
        throw std::logic_error("a design row whose kind is not its handle's class");
    return c;
}

// The handle `member`.
template<auto member>
Keep keep()
{
    // The handle is a template argument, so the lambda captures nothing. `controls.*member` is an
    // lvalue, so its decltype is a reference to a pointer; both layers are stripped, in that
    // order, to get the widget class.
    return [](BoardControls &controls, QWidget *control) {
        using Class = std::remove_pointer_t<std::remove_reference_t<decltype(controls.*member)>>;
        controls.*member = typed<Class>(control);
    };
}

// Row `row` (1..10) of the handles `member`.
template<auto member>
Keep keepRow(int row)
{
    // `row` is captured by value because the lambda runs after keepRow has returned. Rows count
    // from 1 and the container from 0: row 10 lands at index 9.
    return [row](BoardControls &controls, QWidget *control) {
        (controls.*member).at(size_t(row - 1)) = typed<TPanel>(control);
    };
}

std::vector<Control> makeControls()
{
    const QColor board = kBoardColor;
    const QColor white(255, 255, 255);
    const QColor paleBlue(240, 251, 255);
    const QColor apricot(240, 202, 166);

    // Panel(first) .. Panel(first + 9), one a row, kept in row order by `keepRow`.
    auto rows = [&](int first, auto keepRow, int left, int width, bool leftAligned, QAccessible::Role role) {
        std::vector<Control> out;
        // Rows are 40 pixels apart and 38 high, which leaves a gap of 2: the first spans 11 to 48,
        // the last starts at 11 + 40 * 9 = 371. All start disabled, with no caption.
        for (int i = 0; i < 10; ++i)
            out.push_back({.name = QStringLiteral("Panel%1").arg(first + i),
                           .rect = QRect(left, 11 + 40 * i, width, 38),
                           .color = board,
                           .fontPoints = 16,
                           .bold = true,
                           .leftAligned = leftAligned,
                           .enabled = false,
                           .role = role,
                           .keep = keepRow(i + 1)});
        return out;
    };

    // The order of the entries is the stacking order. The first stripe covers columns 359 to 370
    // and the second starts at 370, so the second hides the first one's right outline there.
    // Panel32 to Panel34 overlap by one column in the same way.
    std::vector<Control> c = {
        {.name = "RichiamaLingua1", .kind = Kind::Shape, .rect = {359, 424, 12, 28}, .color = QColor(0, 128, 0),
         .keep = keep<&BoardControls::RichiamaLingua1>()},
        {.name = "RichiamaLingua2", .kind = Kind::Shape, .rect = {370, 424, 12, 28}, .color = white,
         .keep = keep<&BoardControls::RichiamaLingua2>()},
        {.name = "RichiamaLingua3", .kind = Kind::Shape, .rect = {382, 424, 12, 28}, .color = QColor(255, 0, 0),
         .keep = keep<&BoardControls::RichiamaLingua3>()},
    };
    auto append = [&c](std::vector<Control> more) { c.insert(c.end(), more.begin(), more.end()); };
    append(rows(1, keepRow<&BoardControls::tiles>, 6, 51, false, QAccessible::Button)); // syllable tiles
    // The frame comes before the picture that names it as parent, so building in table order finds
    // the parent already made. The picture's rectangle is relative to that frame.
    append({
        {.name = "ImmagineContenitore", .rect = {QPoint(408, 11), Rules::kPictureFrame}, .color = white, .fontPoints = kBoardFontPoints,
         .role = QAccessible::Pane, .keep = keep<&BoardControls::ImmagineContenitore>()},
        {.name = "Immagine", .kind = Kind::Picture, .rect = {1, 1, 319, 316}, .parent = "ImmagineContenitore",
         .keep = keep<&BoardControls::Immagine>()},
    });
    append(rows(11, keepRow<&BoardControls::dropSlots>, 86, 51, false, QAccessible::Button)); // drop slots
    append(rows(21, keepRow<&BoardControls::tails>, 142, 259, true, QAccessible::StaticText)); // tails
    append({
        {.name = "Panel31", .rect = {408, 331, 321, 38}, .color = QColor(192, 192, 192), .fontPoints = 16, .bold = true,
         .keep = keep<&BoardControls::hintBar>()},
        {.name = "Panel32", .rect = {6, 419, 171, 38}, .color = paleBlue, .fontPoints = 14, .bold = true,
         .caption = "HAI TROVATO", .translatable = true, .keep = keep<&BoardControls::foundLabel>()},
        {.name = "Panel33", .rect = {176, 419, 33, 38}, .color = paleBlue, .fontPoints = 14, .bold = true,
         .keep = keep<&BoardControls::score>()},
        {.name = "Panel34", .rect = {208, 419, 137, 38}, .color = paleBlue, .fontPoints = 14, .bold = true,
         .caption = "PAROLE", .translatable = true, .keep = keep<&BoardControls::wordsLabel>()},
        {.name = "Panel35", .rect = {408, 418, 233, 39}, .color = apricot, .fontPoints = 20, .bold = true,
         .caption = "GIOCA", .translatable = true, .role = QAccessible::Button,
         .keep = keep<&BoardControls::playButton>()},
        {.name = "Memo1", .kind = Kind::Memo, .rect = {208, 264, 505, 41}, .fontPoints = kBoardFontPoints,
         .visible = false, .clientInset = 4, .keep = keep<&BoardControls::Memo1>()},
        {.name = "Esci", .rect = {648, 418, 81, 39}, .color = apricot, .fontPoints = 20, .bold = true,
         .caption = "ESCI", .translatable = true, .role = QAccessible::Button, .keep = keep<&BoardControls::Esci>()},
        {.name = "SceltaLingua", .kind = Kind::ComboBox, .rect = {360, 248, 275, 39}, .color = QColor(0, 0, 128),
         .fontPoints = 20, .bold = true, .fontColor = Qt::white, .caption = "italiano", .visible = false,
         .keep = keep<&BoardControls::SceltaLingua>()},
        {.name = "MaiuscoloMinuscolo", .kind = Kind::CheckBox, .rect = {632, 384, 97, 17}, .color = board,
         .fontPoints = kBoardFontPoints, .caption = "a --> A", .checked = true,
         .keep = keep<&BoardControls::MaiuscoloMinuscolo>()},
    });
    return c;
}

// Shapes and panels paint their own colour; other controls take it from
// their palette.
void paintWith(QWidget *w, const QColor &color)
{
    // Widgets take their background from different palette roles, so all three get the colour.
    // Setting a role without a colour group covers the disabled and inactive states too.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Button, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void writeWith(QWidget *w, const QColor &color)
{
    // Starts from the widget's current palette, so a background set by paintWith just before is
    // kept.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

} // namespace

const std::vector<Control> &controls()
{
    // Built on the first call and never changed afterwards, so references to its rows stay valid
    // until the program ends.
    static const std::vector<Control> table = makeControls();
    return table;
}

const Control &control(const QString &name)
{
    // A linear, case-sensitive search; an unknown name throws instead of returning a default row.
    for (const Control &c : controls())
        if (c.name == name)
            return c;
    throw std::out_of_range("no such control in the design");
}

QStringList translatableProperties()
{
    // Paths follow table order: Panel32, Panel34, Panel35 and Esci, then the window's own caption
    // last.
    QStringList paths;
    for (const Control &c : controls())
        if (c.translatable)
            paths << QStringLiteral("Principale.%1.Caption").arg(c.name);
    paths << QStringLiteral("Principale.Caption");
    return paths;
}

QWidget *create(const Control &d, QWidget *parent)
{
    QWidget *w = nullptr;
    // Each kind needs a case that sets `w`, since the code after the switch uses it
    // unconditionally.
    switch (d.kind) {
    case Kind::Shape: {
        auto *shape = new TShape(parent);
        shape->setColor(d.color);
        w = shape;
        break;
    }
    case Kind::Panel: {
        auto *panel = new TPanel(parent);
        panel->setColor(d.color);
        panel->setCaption(d.caption);
        panel->setAlignment(d.leftAligned ? Qt::AlignLeft : Qt::AlignHCenter);
        panel->setAccessibleRole(d.role);
        w = panel;
        break;
    }
    case Kind::Picture:
        w = new TJPEGImage(parent);
        break;
    case Kind::Memo:
        w = new QPlainTextEdit(parent);
        break;
    case Kind::ComboBox: {
        auto *box = new TRzComboBox(parent);
        box->setEditText(d.caption);
        w = box;
        break;
    }
    case Kind::CheckBox: {
        auto *box = new TCheckBox(d.caption, parent);
        box->setChecked(d.checked);
        w = box;
        break;
    }
    }
    w->setObjectName(d.name);
    w->setGeometry(d.rect);
    // Panels and shapes already got their colour through setColor. A row with no colour, such as
    // the memo's, keeps the palette it inherits.
    if (d.color.isValid() && d.kind != Kind::Panel && d.kind != Kind::Shape)
        paintWith(w, d.color);
    if (d.fontColor.isValid())
        writeWith(w, d.fontColor);
    // The family comes from the parent's font; only size and weight are the row's. With 0 points
    // no font is set, and `bold` has no effect.
    if (d.fontPoints > 0) {
        QFont f = parent->font();
        f.setPixelSize(pixelsForPoints(d.fontPoints));
        f.setBold(d.bold);
        w->setFont(f);
    }
    w->setEnabled(d.enabled);
    // An explicit hide persists when the parent is shown later, so a row with `visible` false
    // stays hidden until something shows it.
    w->setVisible(d.visible);
    return w;
}

int pixelsForPoints(int points)
{
    // A point is 1/72 inch. The result is rounded to the nearest pixel, not cut off: 20 points
    // give 26.67, so 27, and 10 points give 13.33, so 13.
    return int(std::lround(points * 96.0 / 72.0));
}

} // namespace Design
