// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit box of the day that holds a month grid's focus: a read-only edit
// box laid over that day's cell, in the cell's colours with the cell's marks
// on top, so that it looks as the grid draws the cell while it behaves as an
// edit box (caret, selection, copy). Without the focus it draws the number as
// the grid does; with it, as an edit box does. The mouse pointer over it is
// the ordinary arrow, as over the other days.
#include "calendar/DayLayers.h"
#include "platform/ReadOnlyEdit.h"

class TMonthCell : public platform::ReadOnlyEdit {
    Q_OBJECT
public:
    explicit TMonthCell(QWidget *parent = nullptr);

    // Takes the look of the cell it lies over: number, colours, weight, marks.
    void ShowLook(const CellLook &look, const QPalette &gridPalette);
    const CellLook &Look() const { return m_look; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The number in its colour while focused, else left to the grid's layer.
    void ApplyColours();

    CellLook m_look;
    QColor m_background;
    QColor m_number;
};
