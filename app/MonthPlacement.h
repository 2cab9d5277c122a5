// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which month and which of the three year tables each grid of a layout shows,
// the caption of the group of grids, and the cell a day sits in. Pure logic.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// The three year tables of the main window.
enum class YearSource : std::uint8_t { Prev, Current, Next };

struct GridPlacement {
    std::uint8_t month = 0; // 0 = January .. 11 = December
    YearSource table = YearSource::Current;
    friend bool operator==(const GridPlacement &, const GridPlacement &) = default;
};

// The month the first grid shows: the chosen one with a single column, the
// month before it otherwise (December before January).
std::uint8_t StartMonth(std::uint8_t chosenMonth, std::uint8_t highestColumn);

// The grid at walk position k (row by row, left to right, 0..5). The months
// run on without a gap: with more than one column the first grid is December
// of the previous year when January is chosen, and a grid after December of
// the chosen year belongs to the next year.
GridPlacement PlaceGrid(std::uint8_t chosenMonth, std::uint8_t highestColumn, int k);

// The walk position of the grid of the chosen month in layout `layoutItem`
// (LayoutItems.h): the one grid of a month, the second of three or six, and
// in the year layout the month's own grid (January first).
int ChosenGridPosition(std::uint8_t layoutItem, std::uint8_t chosenMonth);

// The grid at walk position k of layout `layoutItem`: in the year layout
// month k of the chosen year, whatever month is chosen; in the others as
// PlaceGrid says.
GridPlacement PlaceGridIn(std::uint8_t layoutItem, std::uint8_t chosenMonth, int k);

// The month to choose, as a running count of months (year * 12 + month - 1),
// so that layout `layoutItem`, now showing the months around `chosen`, shows
// month `wanted`, which it does not show yet. Moving back the wanted month
// becomes the first grid, moving on the last; the year layout chooses the
// wanted month itself, and so shows its year.
std::int64_t ChosenMonthShowing(std::uint8_t layoutItem, std::int64_t chosen, std::int64_t wanted);

// " Y ", " P - Y " or " Y - N ": the year of the chosen month, joined by the
// year before when the first grid shows it, or the year after when the last
// grid shows it. The years come as the tables store them (one higher before
// 1) and are shown as the user enters them ("-1", never "0"); a neighbour
// outside the calendar's range, whose months are shown empty, is left out.
QString GroupCaption(YearSource firstGrid, YearSource lastGrid, std::int32_t prevYear,
                     std::int32_t year, std::int32_t nextYear);

// A grid's caption: the month name with one space on either side.
QString GridCaption(const QString &monthName);

// The cell of a day: weekday 0 = Monday .. 6, week 0 .. 5.
struct DayCell {
    std::uint8_t weekday = 0;
    std::uint8_t week = 0;
    friend bool operator==(const DayCell &, const DayCell &) = default;
};

// The day with 0-based index dayIndex (0..30) of a month whose 1st falls on
// firstDay (0..6).
DayCell CellOfDay(int dayIndex, int firstDay);

// The cell to focus for a remembered day: a day of 0 (nothing entered) goes
// to the 1st, a day past the month's end to its last day.
DayCell CellOfRememberedDay(int day, int firstDay, int daysInMonth);

// The cell framed as the chosen day of the current grid: nothing while no day
// is remembered (0), else the cell the activation moves the focus to.
std::optional<DayCell> CellOfChosenDay(int day, int firstDay, int daysInMonth);

// A date as the grids of one style show it: the year as the year tables store
// it (one higher for a year before 1), the month 0 = January .. 11 and the
// day 1 .. 31.
struct StyleDate {
    std::int32_t storedYear = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const StyleDate &, const StyleDate &) = default;
};

// The day `date` (a valid QDate) in the new style (Gregorian) or the old
// style (Julian).
StyleDate DateInStyle(const QDate &date, bool oldStyle);

// The cell of `date` in a grid that shows month `month` of the stored year
// `storedYear`, whose 1st falls on `firstDay`; nothing when it shows another
// month.
std::optional<DayCell> CellOfDateIn(const StyleDate &date, std::int32_t storedYear, int month,
                                    int firstDay);
