// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TMonthObj: one month as a group box with seven weekday labels and 7 x 6
// read-only day cells, weekdays down the grid (mode 0) or across (mode 1).
// The grid knows nothing of dates: it shows what its owner writes into it and
// remembers whether one of its cells was entered and which day it showed.
#include "calendar/Colours.h"
#include "calendar/MonthCell.h"

#include <QGroupBox>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;

// Entry k holds the day number k + 1.
extern const std::array<std::uint8_t, 31> DayNumbers;

// The shade a cell's text is painted in for a colour the program keeps. Lime
// and aqua are too light to read on the white cell (1.4:1 and 1.3:1), so they
// are painted as a darker green and a darker teal of the same hue; every
// other colour is painted as it is.
inline constexpr std::uint32_t clLimePainted = 0x00A000u; // 3.5:1 on white
inline constexpr std::uint32_t clAquaPainted = 0x909000u; // 3.9:1 on white
std::uint32_t PaintedShade(std::uint32_t colour);

// Everything a fill shows in a grid's cells, [weekday][week]: the day number
// (0: an empty cell) and the COLORREF its text is painted in.
struct GridContent {
    std::array<std::array<std::uint8_t, 6>, 7> days{};
    std::array<std::array<std::uint32_t, 6>, 7> colours{};
};

// A grid's own colours with no day shown: Sunday red, the other days in the
// system's text colour.
GridContent EmptyGridContent();

class TMonthObj : public QGroupBox {
    Q_OBJECT
public:
    // Objects are named: the labels DayLabels_<d>, the cells Cells_<d>_<w>.
    TMonthObj(int left, int top, int width, int height, std::uint8_t mode, const QString &caption,
              QWidget *parent);
    ~TMonthObj() override;

    void SetDaysPosition(std::uint8_t mode);
    // Shows `content`, touching only the cells whose number or colour
    // differs from what they show: setting a cell's text or palette is most
    // of what a change of month costs.
    void ShowContent(const GridContent &content);
    void ClearMonth(bool coloursOnly);
    QString GetDate(std::uint8_t weekday, std::uint8_t week) const;
    void SetDate(std::uint8_t weekday, std::uint8_t week, std::uint8_t dayIndex);
    void SetDateColor(std::uint8_t weekday, std::uint8_t week, std::uint32_t colour);
    // The cell's current text colour as a COLORREF, or clWindowText.
    std::uint32_t DateColor(std::uint8_t weekday, std::uint8_t week) const;
    // Moves the focus to the cell, which selects its text, and enters it.
    void DaySetFocus(std::uint8_t weekday, std::uint8_t week);
    // The handler runs on a click (mouse release) on any cell, after DayClick
    // when the click also gave the cell the focus.
    void SetDaysOnClick(std::function<void()> handler);
    // The handler runs each time a cell is entered, right after DayClick has
    // marked the grid and taken the day; the owner brings its marks up to date.
    void SetDaysOnEnter(std::function<void()> handler);

    // The owner's marks, at most one cell of the grid each: a frame around the
    // chosen day and today's number in bold. Kept through ClearMonth and
    // SetDaysPosition; nothing is marked after construction.
    void MarkChosenDay(std::uint8_t weekday, std::uint8_t week);
    void UnmarkChosenDay();
    void MarkToday(std::uint8_t weekday, std::uint8_t week);
    void UnmarkToday();

    // The text a cell shows when hovered is asked for only then: `source`
    // gives it for a day number (1..31). Cells without a number have none.
    void SetDayToolTips(std::function<QString(std::uint8_t day)> source);
    QString DayToolTipText(std::uint8_t weekday, std::uint8_t week) const;

    QLabel *DayLabel(std::uint8_t weekday) const { return DayLabels[weekday]; }
    TMonthCell *Cell(std::uint8_t weekday, std::uint8_t week) const { return Cells[weekday][week]; }

    QString MonthName;
    bool Selected = false;
    std::uint8_t Day = 0;
    std::int32_t GridYear = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DayClick(TMonthCell *cell);
    QString ToolTipOf(const TMonthCell *cell) const;

    std::array<QLabel *, 7> DayLabels{};
    std::array<std::array<TMonthCell *, 6>, 7> Cells{};
    std::function<void()> m_onClick;
    std::function<void()> m_onEnter;
    std::function<QString(std::uint8_t)> m_toolTips;
};

// Frees a grid and empties the reference; does nothing for a null reference.
void FreeMonthObj(TMonthObj *&grid);
