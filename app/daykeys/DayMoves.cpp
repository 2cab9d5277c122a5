// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/daykeys/DayMoves.h"

#include <Qt>
#include <algorithm>

// Turns keys into moves and moves into dates. Moves by days go through the Julian day number,
// moves by months and years through a running month count, so both cross month and year ends
// without special cases. Nothing here checks the calendar's range; the caller does that with the
// result.
std::optional<DayMove> DayMoveOfKey(int key, bool control, std::uint8_t daysMode)
{
    // Weekdays across (mode 1): left and right step a day, up and down a
    // week. Weekdays down: the other way round.
    const bool across = daysMode == 1;
    switch (key) {
    case Qt::Key_Left:
        return across ? DayMove::PrevDay : DayMove::PrevWeek;
    case Qt::Key_Right:
        return across ? DayMove::NextDay : DayMove::NextWeek;
    case Qt::Key_Up:
        return across ? DayMove::PrevWeek : DayMove::PrevDay;
    case Qt::Key_Down:
        return across ? DayMove::NextWeek : DayMove::NextDay;
    case Qt::Key_PageUp:
        return control ? DayMove::PrevYear : DayMove::PrevMonth;
    case Qt::Key_PageDown:
        return control ? DayMove::NextYear : DayMove::NextMonth;
    case Qt::Key_Home:
        return DayMove::FirstOfMonth;
    case Qt::Key_End:
        return DayMove::LastOfMonth;
    default:
        return std::nullopt;
    }
}

std::int64_t MonthCount(std::int32_t year, std::int32_t month)
{
    // Widened before multiplying, so a large year cannot overflow 32 bits.
    return std::int64_t{year} * 12 + (month - 1);
}

CalendarDate FirstOfMonthCount(std::int64_t count)
{
    // Division rounded down, since C++ rounds towards zero: count -1 gives year -((1 + 11) / 12) =
    // -1 and month -1 + 12 + 1 = 12, the December before year 0.
    const std::int64_t year = count >= 0 ? count / 12 : -((-count + 11) / 12);
    return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(count - year * 12 + 1), 1};
}

int DaysInMonth(std::int32_t year, std::int32_t month, bool oldStyle)
{
    // The length is the distance between two firsts of the month, so leap years follow from the
    // style; for December the count rolls over to January of the next year.
    const CalendarDate next = FirstOfMonthCount(MonthCount(year, month) + 1);
    return JdnFromDate(next, oldStyle) - JdnFromDate({year, month, 1}, oldStyle);
}

CalendarDate MovedDate(const CalendarDate &from, DayMove move, bool oldStyle)
{
    const auto byDays = [&](int days) {
        return DateFromJdn(JdnFromDate(from, oldStyle) + days, oldStyle);
    };
    const auto byMonths = [&](int months) {
        CalendarDate to = FirstOfMonthCount(MonthCount(from.year, from.month) + months);
        // 31 January 2023 moved on by a month becomes 28 February; the old day is not remembered,
        // so the next move starts from 28.
        to.day = std::min(from.day, DaysInMonth(to.year, to.month, oldStyle));
        return to;
    };
    switch (move) {
    case DayMove::PrevDay:
        return byDays(-1);
    case DayMove::NextDay:
        return byDays(1);
    case DayMove::PrevWeek:
        return byDays(-7);
    case DayMove::NextWeek:
        return byDays(7);
    case DayMove::PrevMonth:
        return byMonths(-1);
    case DayMove::NextMonth:
        return byMonths(1);
    case DayMove::PrevYear:
        // A year is twelve months, so 29 February 2024 goes back to 28 February 2023 by the same
        // shortening.
        return byMonths(-12);
    case DayMove::NextYear:
        return byMonths(12);
    case DayMove::FirstOfMonth:
        return {from.year, from.month, 1};
    case DayMove::LastOfMonth:
        return {from.year, from.month, DaysInMonth(from.year, from.month, oldStyle)};
    }
    return from;
}
