// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/PeriodDays.h"

#include <algorithm>

namespace {

void AppendDay(int day, QString &dayList)
{
    if (!dayList.isEmpty())
        dayList += QLatin1Char(',');
    dayList += QString::number(day);
}

} // namespace

std::int8_t MakePeriodDays(std::int8_t carry, std::int8_t startDay, std::int8_t lastDay,
                           std::int8_t workCount, std::int8_t restCount, QString &dayList)
{
    // Counts outside 1..31 cannot come from the dialog; clamping them keeps
    // the loop below finite whatever a caller passes.
    const int work = std::clamp<int>(workCount, 1, 31);
    const int rest = std::clamp<int>(restCount, 1, 31);
    const int last = lastDay;

    // Carried work days that do not fit this month (a long block running into
    // February) are listed up to its last day; the rest is handed on, so the
    // next month lists them on its first days and its rhythm is unchanged.
    if (carry > last) {
        for (int day = 1; day <= last; ++day)
            AppendDay(day, dayList);
        return static_cast<std::int8_t>(carry - last);
    }
    for (int day = 1; day <= carry; ++day)
        AppendDay(day, dayList);

    // Every day position stays below 64 (31 + 31 + 1), so the results fit 8 bits.
    int day = startDay;
    if (day > last)
        return static_cast<std::int8_t>(last - day);
    for (;;) {
        for (int k = 1; k <= work; ++k) {
            AppendDay(day, dayList);
            ++day;
            if (day > last)
                return static_cast<std::int8_t>(work - k);
        }
        day += rest;
        if (day > last)
            return static_cast<std::int8_t>(last - day);
    }
}
