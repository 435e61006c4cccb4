#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

// The main window's design: every control of the board, in creation order,
// so that a later control lies above an earlier one.
namespace Design {

enum class Kind { Shape, Panel, Picture, Memo, ComboBox, CheckBox };

struct Control
{
    QString name;
    Kind kind;
    QRect rect;         // design pixels, relative to the parent
    QColor color;       // fill colour; invalid for the system's own
    int fontPoints;     // 0: no font of its own
    bool bold;
    QColor fontColor;   // invalid: window text
    QString caption;
    bool leftAligned;
    bool enabled;
    bool visible;
    QString parent;     // empty: the board
    int clientInset;    // border the control eats from its client area
    bool translatable;  // its caption comes from the language file
};

inline constexpr QSize kBoardSize{738, 465};
inline constexpr QRect kWindowBounds{40, 17, 747, 502};
inline constexpr int kBoardFontPoints = 10;
inline const QColor kBoardColor{192, 220, 192};
inline const char kFontFamily[] = "Courier New";

const std::vector<Control> &controls();
// The window's own texts that a language file sets: "Principale.<control>.Caption"
// for every translatable control, then the window's caption.
QStringList translatableProperties();
const Control &control(const QString &name);

// Pixel height of a font of the given size at 96 pixels per inch.
int pixelsForPoints(int points);

} // namespace Design
