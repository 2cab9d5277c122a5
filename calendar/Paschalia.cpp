// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Paschalia.h"

#include "calendar/DateStyles.h"

#include <algorithm>
#include <array>

namespace {

struct FeastRule {
    std::int32_t daysFromEaster;
    const char *name;
};

using FeastRules = std::array<FeastRule, 4>;

const FeastRules kOrthodoxFeasts = {
    {{-7, "Вход Господень в Иерусалим"}, {0, "Пасха"}, {39, "Вознесение"}, {49, "Троица"}}};

const FeastRules kWesternFeasts = {
    {{-7, "Вербное воскресенье"}, {0, "Пасха"}, {39, "Вознесение"}, {49, "Пятидесятница"}}};

// Julian Day Number of Easter of the computus year.
std::int32_t EasterJdn(Paschalia paschalia, std::int32_t year)
{
    return paschalia == Paschalia::Orthodox ? JdnFromJulian(JulianEaster(year))
                                            : JdnFromGregorian(GregorianEaster(year));
}

} // namespace

Paschalia PaschaliaFromSetting(int value)
{
    switch (value) {
    case 1:
        return Paschalia::Orthodox;
    case 2:
        return Paschalia::Western;
    default:
        return Paschalia::None;
    }
}

std::vector<FeastDay> FeastsInMonth(Paschalia paschalia, bool oldStyle, std::int32_t year,
                                    std::int32_t month)
{
    std::vector<FeastDay> feasts;
    if (paschalia == Paschalia::None)
        return feasts;
    const FeastRules &rules = paschalia == Paschalia::Orthodox ? kOrthodoxFeasts : kWesternFeasts;
    // Shown in the other style a feast moves by the styles' difference (about
    // 250 days at the ends of the calendar's range); Easter falls from 22 March
    // to 25 April and the feasts from 7 days before to 49 after it, so only
    // the computus years next to the shown one can reach its months.
    for (std::int32_t computusYear = year - 1; computusYear <= year + 1; ++computusYear) {
        const std::int32_t easter = EasterJdn(paschalia, computusYear);
        for (const FeastRule &rule : rules) {
            const CalendarDate date = DateFromJdn(easter + rule.daysFromEaster, oldStyle);
            if (date.year == year && date.month == month)
                feasts.push_back({date.day, QString::fromUtf8(rule.name)});
        }
    }
    std::sort(feasts.begin(), feasts.end(),
              [](const FeastDay &a, const FeastDay &b) { return a.day < b.day; });
    return feasts;
}
