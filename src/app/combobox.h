#pragma once

#include <QComboBox>

// An editable drop-down list. Entries stay in the order they are added; a
// typed character completes the field to the first entry that begins with
// its text, ignoring letter case; changed() fires on every change of the
// field's text by the user and never on the program's own changes. With the
// list closed the arrow keys step through the entries and Escape empties
// the field. The list opens on the entry the field names (in its own letter
// case, else in any); while it is open the arrow keys only move within it,
// Return, Enter, Space or a click picks the entry, and Escape closes it
// and changes nothing; what is typed still goes to the field. The open
// list's entries keep the design's share of the box's height, 31 pixels in
// a box 39 high, as the board scales the box.
class TRzComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TRzComboBox(QWidget *parent = nullptr);

    // Replaces the entries; the field keeps its text, and the entry it
    // names becomes the current one.
    void setEntries(const QStringList &entries);

    // Opens the list on the current entry, which a reader is told has the
    // focus.
    void showPopup() override;

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Field;
    class ItemDelegate;

    // The height of an entry of the open list at the box's present height.
    int itemHeight() const;
    void fieldEdited(const QString &text);
    // Picks the entry highlighted in the open list, as Return does.
    void pickHighlighted();
    void escape();

    Field *m_field;
};
