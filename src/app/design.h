#pragma once

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
struct BoardControls;

// The main window's design: every control of the board, in creation order,
// so that a later control lies above an earlier one, and what builds them.
namespace Design {

enum class Kind { Shape, Panel, Picture, Memo, ComboBox, CheckBox };

// Files a control just built in the handle that names it; a control of
// another class than the handle's raises std::logic_error.
using Keep = std::function<void(BoardControls &controls, QWidget *control)>;

struct Control
{
    QString name{};
    Kind kind = Kind::Panel;
    QRect rect{};               // design pixels, relative to the parent
    QColor color{};             // fill colour; invalid for the system's own
    int fontPoints = 0;         // 0: no font of its own
    bool bold = false;
    QColor fontColor{};         // invalid: window text
    QString caption{};          // a check box's own text, a drop-down list's text
    bool checked = false;       // a check box's start state
    bool leftAligned = false;
    bool enabled = true;
    bool visible = true;
    QString parent{};           // empty: the board
    int clientInset = 0;        // border the control eats from its client area
    bool translatable = false;  // its caption comes from the language file
    QAccessible::Role role = QAccessible::StaticText; // what a screen reader calls a panel
    Keep keep{};                // the handle of BoardControls that keeps it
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

// The control of one row in its design state, a child of `parent`, whose
// font it takes as the board font.
QWidget *create(const Control &d, QWidget *parent);

// Pixel height of a font of the given size at 96 pixels per inch.
int pixelsForPoints(int points);

} // namespace Design
