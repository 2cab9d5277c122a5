// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/YearSteps.h"

#include "platform/SignedDigits.h"

namespace {

// Whole cycles after which each calendar repeats its weekdays and leap years:
// 400 Gregorian years are 146097 days, 28 Julian years 10227 days, both whole
// weeks. A year just outside the range is built from its twin inside it.
constexpr std::int32_t kGregorianCycle = 400;
constexpr std::int32_t kJulianCycle = 28;

void BuildInRange(std::int16_t year, bool oldStyle, TYear &table)
{
    if (oldStyle)
        MakeYearJulian(year, table);
    else
        MakeYearGregorian(year, table);
}

} // namespace

std::int32_t YearBefore(std::int32_t year)
{
    return year == 1 ? -1 : year - 1;
}

std::int32_t YearAfter(std::int32_t year)
{
    return year == -1 ? 1 : year + 1;
}

void BuildYearTable(std::int32_t year, bool oldStyle, TYear &table)
{
    const std::int32_t cycle = oldStyle ? kJulianCycle : kGregorianCycle;
    std::int32_t shift = 0; // twin = year + shift lies in the range, on the same side of 0
    if (year < kFirstYear)
        shift = cycle;
    else if (year > kLastYear)
        shift = -cycle;
    BuildInRange(static_cast<std::int16_t>(year + shift), oldStyle, table);
    table.Year -= shift;
}

bool StoredYearInRange(std::int32_t storedYear)
{
    // Stored years run kFirstYear + 1 (the year kFirstYear) .. kLastYear.
    return storedYear > kFirstYear && storedYear <= kLastYear;
}

std::optional<std::int16_t> TypedYear(const QString &text)
{
    if (!platform::IsSignedDigits(text, 1, 6))
        return std::nullopt;
    const int year = text.toInt(); // at most six digits: no overflow
    if (year == 0 || year < kFirstYear || year > kLastYear)
        return std::nullopt;
    return static_cast<std::int16_t>(year);
}

QString YearRangeMessage()
{
    return QStringLiteral("Год — целое число от %1 до %2, кроме 0.").arg(kFirstYear).arg(kLastYear);
}
