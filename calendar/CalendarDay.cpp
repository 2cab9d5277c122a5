// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/CalendarDay.h"

#include "calendar/DayToolTip.h"

#include <cstdlib>

bool IsDateOfStyle(const CalendarDate &date, bool oldStyle)
{
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return false;
    // A day past the month's end comes back as a day of the next month.
    return DateFromJdn(JdnFromDate(date, oldStyle), oldStyle) == date;
}

QString DayText(const CalendarDate &date)
{
    const std::int32_t year = EnteredYear(date.year);
    const QString yearText =
        year < 0 ? QString::number(year) : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.")
               .arg(date.day, 2, 10, QLatin1Char('0'))
               .arg(date.month, 2, 10, QLatin1Char('0')) +
           yearText;
}

std::int32_t DaysBetween(const CalendarDay &a, const CalendarDay &b)
{
    // JDNs of the calendar's years lie within -10,300,000 .. 13,700,000: no overflow.
    return std::abs(a.Jdn() - b.Jdn());
}
