#include "app/combobox.h"

#include "app/boardscaling.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// The design's entry height over its box height, in single precision as the
// board's own ratios.
constexpr float kItemShare = float(31.0 / 39.0);
} // namespace

// The text field. It tells a typed character, which completes, from other
// edits (deleting, pasting), which do not, and takes Escape.
class TRzComboBox::Field : public QLineEdit
{
public:
    explicit Field(TRzComboBox *box) : m_box(box) {}

    bool typing = false;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            m_box->escape();
            return;
        }
        // Qt's own rule for a key that inserts its text: Ctrl+V is a paste.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        typing = !event->text().isEmpty() && event->text().front().isPrint()
                 && mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier);
        QLineEdit::keyPressEvent(event);
        typing = false;
    }

    void inputMethodEvent(QInputMethodEvent *event) override
    {
        typing = !event->commitString().isEmpty();
        QLineEdit::inputMethodEvent(event);
        typing = false;
    }

private:
    TRzComboBox *m_box;
};

// Draws the entries as a list does, at the box's item height rather than at
// the height of the font, which follows the board's smaller factor alone.
class TRzComboBox::ItemDelegate : public QStyledItemDelegate
{
public:
    explicit ItemDelegate(TRzComboBox *box) : QStyledItemDelegate(box), m_box(box) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_box->itemHeight()};
    }

private:
    TRzComboBox *m_box;
};

TRzComboBox::TRzComboBox(QWidget *parent) : QComboBox(parent), m_field(new Field(this))
{
    setLineEdit(m_field);
    setCompleter(nullptr); // completion is ours: the field takes the entry's own text
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    setItemDelegate(new ItemDelegate(this));
    // A pick from the list (also of the entry shown), the arrow keys and the wheel.
    connect(this, &QComboBox::textActivated, this, &TRzComboBox::changed);
    // Typing, deleting, pasting.
    connect(m_field, &QLineEdit::textEdited, this, &TRzComboBox::fieldEdited);
    view()->installEventFilter(this);
}

// While the list is open the field still takes what is typed; the arrow
// keys move the highlight alone, so that a reader hears each entry, and the
// list keeps the keys that pick and close it.
bool TRzComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Escape:
        case Qt::Key_F4:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pickHighlighted();
            return true;
        case Qt::Key_Space:
            // A child presses Space here as on every other control of the board.
            if (key->modifiers() == Qt::NoModifier) {
                pickHighlighted();
                return true;
            }
            Q_FALLTHROUGH();
        default:
            if (!(key->modifiers() & Qt::AltModifier)) {
                QCoreApplication::sendEvent(m_field, key);
                return true;
            }
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TRzComboBox::setEntries(const QStringList &entries)
{
    const QString text = currentText();
    clear();
    addItems(entries);
    // The first entry added would take over the field.
    int current = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (current < 0)
        current = findText(text, Qt::MatchFixedString);
    setCurrentIndex(current);
    setEditText(text);
}

void TRzComboBox::fieldEdited(const QString &text)
{
    if (m_field->typing && !text.isEmpty()) {
        const int i = findText(text, Qt::MatchStartsWith);
        if (i >= 0) {
            const QString entry = itemText(i);
            m_field->setText(entry);
            m_field->setSelection(text.size(), entry.size() - text.size());
        }
    }
    emit changed();
}

void TRzComboBox::showPopup()
{
    QComboBox::showPopup();
    // The list's entry became current before the list had the focus, so Qt
    // told a reader of none, and Orca found no entry to speak.
    const QModelIndex entry = view()->currentIndex();
    if (QAccessible::isActive() && entry.isValid() && view()->hasFocus()) {
        QAccessibleEvent focus(view(), QAccessible::Focus);
        focus.setChild(entry.row());
        QAccessible::updateAccessibility(&focus);
    }
}

void TRzComboBox::pickHighlighted()
{
    const QModelIndex entry = view()->currentIndex();
    if (!view()->isVisible() || !entry.isValid())
        return;
    hidePopup();
    setCurrentIndex(entry.row());
    m_field->setText(itemText(entry.row()));
    emit changed();
}

void TRzComboBox::escape()
{
    if (view()->isVisible())
        hidePopup();
    setCurrentIndex(-1);
    m_field->clear();
    emit changed();
}

// Hidden by a choice while its list is open, the list goes with it.
void TRzComboBox::hideEvent(QHideEvent *event)
{
    if (view()->isVisible())
        hidePopup();
    QComboBox::hideEvent(event);
}

int TRzComboBox::itemHeight() const
{
    // An empty view row would leave the list nothing to show or to click.
    return std::max(1, BoardScaler::scaled(height(), kItemShare));
}

// The meta-object code of combobox.h, built with this file so that its headers
// are not parsed again in a file of its own.
#include "moc_combobox.cpp"
