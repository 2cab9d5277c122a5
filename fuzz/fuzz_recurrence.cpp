// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a rule of days, hours, minutes or seconds from the input and follows
// it with the import's recurrence engine over a window of one to three days,
// against a reference that tries every second of the window as the standard
// says (the period stepped to, the date filters, the time fields listed or
// those of the start, BYSETPOS of a day, COUNT with the start counted, UNTIL,
// the exclusions taken out last). The engine must give the reference's
// instants in order: all of them, or for a rule of shorter steps without time
// lists the first and last of each day.
#include "FuzzCheck.h"
#include "marks/ICalendarRecurrence.h"

#include <QDate>
#include <algorithm>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <vector>

using fuzzcheck::Check;

namespace {

std::vector<int> SomeValues(FuzzedDataProvider &input, int low, int high, bool signedToo)
{
    std::vector<int> values;
    if (!input.ConsumeBool())
        return values;
    const int count = input.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < count; ++i) {
        const int value = input.ConsumeIntegralInRange(low, high);
        values.push_back(signedToo && input.ConsumeBool() ? -value : value);
    }
    return values;
}

bool Holds(const std::vector<int> &values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// `value` of 1..size named by `positions`, counted from either end.
bool Named(const std::vector<int> &positions, int value, int size)
{
    for (int p : positions) {
        if ((p > 0 && p == value) || (p < 0 && size + 1 + p == value))
            return true;
    }
    return false;
}

bool DayMatches(const DayRule &rule, const QDate &date)
{
    return (rule.months.empty() || Holds(rule.months, date.month())) &&
           (rule.weekdays.empty() || Holds(rule.weekdays, date.dayOfWeek())) &&
           (rule.monthDays.empty() || Named(rule.monthDays, date.day(), date.daysInMonth())) &&
           (rule.yearDays.empty() || Named(rule.yearDays, date.dayOfYear(), date.daysInYear()));
}

// A time field of `t`: one listed, else, when the rule steps by longer
// units than the field, the start's.
bool FieldMatches(const std::vector<int> &listed, qint64 unit, qint64 fieldUnit, int value,
                  int startValue)
{
    if (!listed.empty())
        return Holds(listed, value);
    return unit <= fieldUnit || value == startValue;
}

// The instants of the rule after `start` up to the end of `lastDay`, by day,
// excluded ones left out.
std::map<qint64, std::vector<qint64>> Reference(const DayRule &rule, qint64 start, qint64 lastDay,
                                                const Exclusions &excluded)
{
    std::map<qint64, std::vector<qint64>> byDay;
    const qint64 startDay = start / kSecondsPerDay;
    const qint64 startTime = start % kSecondsPerDay;
    const qint64 step = rule.unit * rule.interval;
    const qint64 base = start - start % rule.unit;
    qint64 produced = 1; // the start
    for (qint64 day = startDay; day <= lastDay; ++day) {
        if (!DayMatches(rule, QDate::fromJulianDay(day)))
            continue;
        if (rule.unit == kSecondsPerDay && (day - startDay) % rule.interval != 0)
            continue;
        std::vector<qint64> candidates;
        for (qint64 time = 0; time < kSecondsPerDay; ++time) {
            const qint64 t = day * kSecondsPerDay + time;
            if (rule.unit < kSecondsPerDay && (t - t % rule.unit - base) % step != 0)
                continue;
            if (FieldMatches(rule.hours, rule.unit, 3600, int(time / 3600),
                             int(startTime / 3600)) &&
                FieldMatches(rule.minutes, rule.unit, 60, int(time / 60 % 60),
                             int(startTime / 60 % 60)) &&
                FieldMatches(rule.seconds, rule.unit, 1, int(time % 60), int(startTime % 60)))
                candidates.push_back(t);
        }
        if (!rule.setPositions.empty()) {
            std::vector<qint64> chosen;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (Named(rule.setPositions, int(i + 1), int(candidates.size())))
                    chosen.push_back(candidates[i]);
            }
            candidates = chosen;
        }
        for (const qint64 t : candidates) {
            if (t <= start)
                continue;
            if ((rule.until && t > *rule.until) || (rule.count > 0 && produced >= rule.count))
                return byDay;
            ++produced;
            if (!excluded.Contains(t))
                byDay[day].push_back(t);
        }
    }
    return byDay;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    DayRule rule;
    const qint64 units[] = {kSecondsPerDay, 3600, 60, 1};
    rule.unit = units[input.ConsumeIntegralInRange(0, 3)];
    rule.interval = input.ConsumeIntegralInRange(1, rule.unit == 1 ? 100000 : 3000);
    if (input.ConsumeBool())
        rule.count = input.ConsumeIntegralInRange(1, 300);
    const qint64 firstDay = QDate(1, 1, 1).toJulianDay();
    const qint64 lastOfAll = QDate(9999, 12, 31).toJulianDay();
    const qint64 startDay = input.ConsumeIntegralInRange(firstDay, lastOfAll);
    const qint64 start =
        startDay * kSecondsPerDay + input.ConsumeIntegralInRange<qint64>(0, kSecondsPerDay - 1);
    const qint64 lastDay = std::min(lastOfAll, startDay + input.ConsumeIntegralInRange(0, 2));
    if (input.ConsumeBool())
        rule.until = start + input.ConsumeIntegralInRange<qint64>(-100, 3 * kSecondsPerDay);
    rule.hours = SomeValues(input, 0, 23, false);
    rule.minutes = SomeValues(input, 0, 59, false);
    rule.seconds = SomeValues(input, 0, 59, false);
    rule.months = SomeValues(input, 1, 12, false);
    rule.monthDays = SomeValues(input, 1, 31, true);
    rule.yearDays = SomeValues(input, 1, 366, true);
    rule.weekdays = SomeValues(input, 1, 7, false);
    // The engine follows BYSETPOS in rules of days only (the import reads
    // a rule of shorter steps with it no further than its start).
    if (rule.unit == kSecondsPerDay)
        rule.setPositions = SomeValues(input, 1, 5, true);
    Exclusions excluded;
    const int exclusions = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < exclusions; ++i) {
        const qint64 offset =
            input.ConsumeIntegralInRange<qint64>(0, 3 * kSecondsPerDay / rule.unit) * rule.unit;
        if (input.ConsumeBool())
            excluded.days.insert((start + offset) / kSecondsPerDay);
        else
            excluded.instants.insert(start + offset);
    }

    ImportBudget budget(1'000'000'000, 1'000'000'000, 1'000'000'000);
    std::vector<qint64> given;
    const FollowEnd end = FollowDayRule(rule, start, lastDay, excluded, budget,
                                        [&](qint64 instant) { given.push_back(instant); });
    Check(end == FollowEnd::Done, "a rule over three days fits any budget");

    const std::map<qint64, std::vector<qint64>> reference =
        Reference(rule, start, lastDay, excluded);
    const bool everyInstant = rule.unit == kSecondsPerDay || !rule.hours.empty() ||
                              !rule.minutes.empty() || !rule.seconds.empty();
    std::vector<qint64> expected;
    for (const auto &[day, instants] : reference) {
        if (everyInstant) {
            expected.insert(expected.end(), instants.begin(), instants.end());
        } else {
            expected.push_back(instants.front());
            if (instants.size() > 1)
                expected.push_back(instants.back());
        }
    }
    Check(given == expected, "the engine gives the reference's instants");
    return 0;
}
