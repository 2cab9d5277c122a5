// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One day cell of a month grid: a read-only edit box that can also carry the
// main window's two marks, a frame around the chosen day and today's number
// in bold. The cell knows nothing of dates; its owner says which marks it has.
#include "calendar/Colours.h"
#include "platform/ReadOnlyEdit.h"

#include <cstdint>

class TMonthCell : public platform::ReadOnlyEdit {
    Q_OBJECT
public:
    explicit TMonthCell(QWidget *parent = nullptr);

    // A frame in the selection colour, drawn whether or not the cell has the
    // focus, so the chosen day stays in view while the user works elsewhere.
    void SetChosen(bool chosen);
    bool IsChosen() const { return m_chosen; }

    // The number in bold.
    void SetToday(bool today);
    bool IsToday() const { return m_today; }

    // The COLORREF the owner painted the day's text in (clWindowText: the
    // system's text colour). The cell only keeps it; the owner paints.
    void SetDateColor(std::uint32_t colour) { m_dateColor = colour; }
    std::uint32_t DateColor() const { return m_dateColor; }

    // Width of the chosen day's frame, in pixels inside the cell's edge.
    static constexpr int kChosenFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chosen = false;
    bool m_today = false;
    std::uint32_t m_dateColor = clWindowText;
};
