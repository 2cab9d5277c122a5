#pragma once
// Which month and which of the three year tables each grid of a layout shows,
// the caption of the group of grids, and the cell a day sits in. Pure logic.
#include <QString>
#include <cstdint>

// The three year tables of the main window.
enum class YearSource : std::uint8_t { Prev, Current, Next };

struct GridPlacement {
    std::uint8_t month = 0; // 0 = January .. 11 = December
    YearSource table = YearSource::Current;
};

// The month the first grid shows: the chosen one with a single column, the
// month before it otherwise (December before January).
std::uint8_t StartMonth(std::uint8_t chosenMonth, std::uint8_t highestColumn);

// The grid at walk position k (row by row, left to right, 0..5). The months
// run on without a gap: with more than one column the first grid is December
// of the previous year when January is chosen, and a grid after December of
// the chosen year belongs to the next year.
GridPlacement PlaceGrid(std::uint8_t chosenMonth, std::uint8_t highestColumn, int k);

// " Y ", " P - Y " or " Y - N ": the year of the chosen month, joined by the
// year before when the first grid shows it, or the year after when the last
// grid shows it.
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
