// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/IsoWeek.h"

#include "calendar/DateStyles.h"

IsoWeek IsoWeekOfJdn(std::int32_t jdn)
{
    // The week's Thursday decides its year; the week is then counted from
    // the Thursday of week 1, the first Thursday of that year.
    const std::int32_t thursday = jdn - WeekdayOfJdn(jdn) + 3;
    const std::int32_t year = GregorianFromJdn(thursday).year;
    const std::int32_t firstDay = JdnFromGregorian({year, 1, 1}); // 1 January
    // Days from 1 January to the year's first Thursday: 0..6.
    const std::int32_t toFirstThursday = (3 - WeekdayOfJdn(firstDay) + 7) % 7;
    return {year, (thursday - firstDay - toFirstThursday) / 7 + 1}; // 1..53
}

std::array<std::uint8_t, 6> WeekNumbersOfMonth(std::int32_t firstJdn, int days)
{
    std::array<std::uint8_t, 6> numbers{};
    const std::int32_t firstDay = WeekdayOfJdn(firstJdn); // 0..6: the cell of the 1st in row 0
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        // Day index of the row's Monday: -6..35.
        const std::int32_t monday = static_cast<std::int32_t>(7 * row) - firstDay;
        if (monday + 6 < 0 || monday >= days)
            continue; // no day of the month in this row
        numbers[row] = static_cast<std::uint8_t>(IsoWeekOfJdn(firstJdn + monday).week);
    }
    return numbers;
}
