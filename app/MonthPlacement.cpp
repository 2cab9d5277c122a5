// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MonthPlacement.h"

#include "app/MainLayout.h"
#include "app/YearSteps.h"
#include "calendar/DayToolTip.h"

#include <QCalendar>
#include <QStringList>

#include <algorithm>

std::uint8_t StartMonth(std::uint8_t chosenMonth, std::uint8_t highestColumn)
{
    if (highestColumn == 0)
        return chosenMonth;
    // Adding 11 steps back one month without going negative: January (0) gives 11, June (5) gives
    // 4.
    return static_cast<std::uint8_t>((chosenMonth + 11) % 12);
}

GridPlacement PlaceGrid(std::uint8_t chosenMonth, std::uint8_t highestColumn, int k)
{
    GridPlacement placement;
    placement.month = static_cast<std::uint8_t>((StartMonth(chosenMonth, highestColumn) + k) % 12);
    // In the six-month layout with November (10) chosen, the walk starts at 9 and k = 3 gives
    // month 0; 0 < 2, so it is next year's January. Without a wrap the month is the chosen one
    // plus k - 1, never below k - 1.
    if (k == 0) {
        // Only a month before the chosen one can be December of the year before.
        if (highestColumn > 0 && placement.month == 11)
            placement.table = YearSource::Prev;
    } else if (k >= 2 && placement.month < k - 1) {
        // The walk passed December: month k - 1 after the chosen one wrapped.
        placement.table = YearSource::Next;
    }
    return placement;
}

int ChosenGridPosition(std::uint8_t layoutItem, std::uint8_t chosenMonth)
{
    if (layoutItem == kLayoutYear)
        return chosenMonth;
    return LayoutOf(layoutItem).highestColumn > 0 ? 1 : 0;
}

GridPlacement PlaceGridIn(std::uint8_t layoutItem, std::uint8_t chosenMonth, int k)
{
    // The placement takes k as the month itself, so k must stay within 0..11 here.
    if (layoutItem == kLayoutYear)
        return {static_cast<std::uint8_t>(k), YearSource::Current};
    return PlaceGrid(chosenMonth, LayoutOf(layoutItem).highestColumn, k);
}

std::int64_t ChosenMonthShowing(std::uint8_t layoutItem, std::int64_t chosen, std::int64_t wanted)
{
    if (layoutItem == kLayoutYear)
        return wanted;
    const LayoutShape layout = LayoutOf(layoutItem);
    const int grids = (layout.highestColumn + 1) * (layout.highestRow + 1);
    const int before = ChosenGridPosition(layoutItem, 0); // grids before the chosen month
    // Six months with 100 chosen show 99..104. Wanting 98 chooses 99, which shows 98..103; wanting
    // 105 chooses 105 - 4 = 101, which shows 100..105. A month already shown would be taken for a
    // move forward, so callers must rule it out first.
    return wanted < chosen - before ? wanted + before : wanted - (grids - 1 - before);
}

QString GroupCaption(YearSource firstGrid, YearSource lastGrid, std::int32_t prevYear,
                     std::int32_t year, std::int32_t nextYear)
{
    QStringList years;
    // The year layout has both its first and last grid in the current year, so it names that year
    // alone.
    if (firstGrid == YearSource::Prev && lastGrid != YearSource::Next &&
        StoredYearInRange(prevYear))
        years << YearHeading(prevYear);
    years << YearHeading(year);
    if (lastGrid == YearSource::Next && StoredYearInRange(nextYear))
        years << YearHeading(nextYear);
    return QLatin1Char(' ') + years.join(QChar(kYearSpanDash)) + QLatin1Char(' ');
}

QString GridCaption(const QString &monthName)
{
    return QLatin1Char(' ') + monthName + QLatin1Char(' ');
}

DayCell CellOfDay(int dayIndex, int firstDay)
{
    // A 31-day month starting on Saturday (5) puts its last day at 30 + 5 = 35: Monday of the
    // sixth week, weekday 0 and week 5.
    const int position = dayIndex + firstDay; // 0..36 for a real month
    return {static_cast<std::uint8_t>(position % 7), static_cast<std::uint8_t>(position / 7)};
}

DayCell CellOfRememberedDay(int day, int firstDay, int daysInMonth)
{
    // std::clamp needs an upper bound not below the lower one, so a month with no days counts as
    // having one. Day 31 in a 30-day month becomes 30.
    const int clamped = std::clamp(day, 1, std::max(daysInMonth, 1));
    return CellOfDay(clamped - 1, firstDay);
}

std::optional<DayCell> CellOfChosenDay(int day, int firstDay, int daysInMonth)
{
    // Unlike the focus, which falls back to the 1st, the frame is left out when no day is
    // remembered.
    if (day <= 0)
        return std::nullopt;
    return CellOfRememberedDay(day, firstDay, daysInMonth);
}

StyleDate DateInStyle(const QDate &date, bool oldStyle)
{
    // A QDate is one day whatever the calendar, so only its parts differ: 14 January 2024 is 1
    // January 2024 in the old style.
    const QCalendar calendar(oldStyle ? QCalendar::System::Julian : QCalendar::System::Gregorian);
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    // Both calendars count ... -2, -1, 1, 2 ...; the tables store -1 as 0.
    const std::int32_t stored = parts.year < 0 ? parts.year + 1 : parts.year;
    return {stored, parts.month - 1, parts.day};
}

std::optional<DayCell> CellOfDateIn(const StyleDate &date, std::int32_t storedYear, int month,
                                    int firstDay)
{
    // The date and firstDay must be of the same style, or the day lands in the wrong cell. The
    // year is compared too, since neighbouring years' months can be on show.
    if (date.storedYear != storedYear || date.month != month)
        return std::nullopt;
    return CellOfDay(date.day - 1, firstDay);
}
