#pragma once

#include <QAbstractButton>
#include <QRect>

// The board's speaker: on, completed words are spoken; off, the game is
// silent. A click switches it. It is not one of the design's controls, so
// it sits in a corner the design leaves free and never covers one of them.
class TSpeakerSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    // On the design board: left of the a --> A box, between the hint bar and
    // the play button.
    static constexpr QRect kDesignRect{606, 382, 22, 22};

    explicit TSpeakerSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return kDesignRect.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
