// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ICalendarRecurrence.h"

#include <QDate>
#include <algorithm>
#include <utility>

ImportBudget::ImportBudget(qint64 steps, qint64 eventSteps, qint64 days,
                           std::function<bool()> keepGoing)
    : m_steps(steps), m_eventShare(eventSteps), m_days(days), m_keepGoing(std::move(keepGoing))
{
    StartEvent();
}

void ImportBudget::StartEvent()
{
    m_eventSteps = std::min(m_eventShare, std::max<qint64>(m_steps, 0));
}

bool ImportBudget::Spend(qint64 steps)
{
    // The question goes out about every 20,000 steps: a few milliseconds.
    constexpr qint64 kAskEvery = 20000;
    if (m_cancelled)
        return false;
    m_sinceAsked += steps;
    if (m_sinceAsked >= kAskEvery) {
        m_sinceAsked = 0;
        if (m_keepGoing && !m_keepGoing()) {
            m_cancelled = true;
            return false;
        }
    }
    // Work done is paid in full even when it overdraws: a call into libical
    // cannot be stopped halfway, and what it cost must leave less for the
    // events after it.
    const bool enough = steps <= m_eventSteps && steps <= m_steps;
    m_eventSteps -= steps;
    m_steps -= steps;
    return enough;
}

bool ImportBudget::TakeDay()
{
    if (m_days <= 0)
        return false;
    --m_days;
    return true;
}

bool Exclusions::Contains(qint64 instant) const
{
    return instants.count(instant) != 0 || days.count(instant / kSecondsPerDay) != 0;
}

namespace {

bool Holds(const std::vector<int> &values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// True when `value` of 1..`size` is named by `positions` (1..size counted
// from the start, -1..-size from the end).
bool NamedPosition(const std::vector<int> &positions, int value, int size)
{
    return std::any_of(positions.begin(), positions.end(),
                       [&](int p) { return p > 0 ? p == value : size + 1 + p == value; });
}

// The date filters of a rule of days or shorter steps: each list present
// must name the day.
bool DayPasses(const DayRule &rule, const QDate &day)
{
    return (rule.months.empty() || Holds(rule.months, day.month())) &&
           (rule.weekdays.empty() || Holds(rule.weekdays, day.dayOfWeek())) &&
           (rule.monthDays.empty() ||
            NamedPosition(rule.monthDays, day.day(), day.daysInMonth())) &&
           (rule.yearDays.empty() ||
            NamedPosition(rule.yearDays, day.dayOfYear(), day.daysInYear()));
}

// The values one time field takes: the list written, every value when the
// field steps at least as often as the rule, else the value of the start.
std::vector<int> FieldValues(const std::vector<int> &written, bool free, int range, int fixed)
{
    if (!written.empty())
        return written;
    if (!free)
        return {fixed};
    std::vector<int> all(range);
    for (int v = 0; v < range; ++v)
        all[v] = v;
    return all;
}

// The times of day (seconds) a day may hold, sorted, each once.
std::vector<qint64> TimesOfDay(const DayRule &rule, qint64 start)
{
    const qint64 startTime = start % kSecondsPerDay;
    const std::vector<int> hours =
        FieldValues(rule.hours, rule.unit <= 3600, 24, int(startTime / 3600));
    const std::vector<int> minutes =
        FieldValues(rule.minutes, rule.unit <= 60, 60, int(startTime / 60 % 60));
    const std::vector<int> seconds =
        FieldValues(rule.seconds, rule.unit <= 1, 60, int(startTime % 60));
    std::vector<qint64> times;
    for (int h : hours) {
        for (int m : minutes) {
            for (int s : seconds) {
                if (h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 61)
                    times.push_back(qint64(h) * 3600 + m * 60 + std::min(s, 59));
            }
        }
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// Of the sorted `times`, those BYSETPOS names.
std::vector<qint64> ChosenPositions(const std::vector<qint64> &times,
                                    const std::vector<int> &positions)
{
    if (positions.empty())
        return times;
    std::vector<qint64> chosen;
    const int size = int(times.size());
    for (int i = 0; i < size; ++i) {
        if (NamedPosition(positions, i + 1, size))
            chosen.push_back(times[i]);
    }
    return chosen;
}

} // namespace

FollowEnd FollowDayRule(const DayRule &rule, qint64 start, qint64 lastDay,
                        const Exclusions &excluded, ImportBudget &budget,
                        const std::function<void(qint64)> &take)
{
    const qint64 startDay = start / kSecondsPerDay;
    const qint64 interval = std::max<qint64>(rule.interval, 1);
    const qint64 step = rule.unit * interval;
    // The period DTSTART lies in: a rule with time lists tries the times of
    // every interval-th period from it.
    const qint64 base = start - start % rule.unit;
    const bool timeLists = !rule.hours.empty() || !rule.minutes.empty() || !rule.seconds.empty();
    // A rule of days takes its times from the start or its lists; a rule of
    // shorter steps with time lists tries every time of day those allow.
    const bool daily = rule.unit == kSecondsPerDay;
    const std::vector<qint64> times =
        daily || timeLists ? ChosenPositions(TimesOfDay(rule, start),
                                             daily ? rule.setPositions : std::vector<int>())
                           : std::vector<qint64>();
    qint64 produced = 1; // DTSTART
    const auto countReached = [&] { return rule.count > 0 && produced >= rule.count; };

    for (qint64 day = startDay; day <= lastDay; ++day) {
        if (countReached())
            return FollowEnd::Done;
        const qint64 dayStart = day * kSecondsPerDay;
        if (rule.until && *rule.until < dayStart)
            return FollowEnd::Done;
        if (!budget.Spend(1 + qint64(times.size())))
            return FollowEnd::OutOfBudget;
        if (daily && (day - startDay) % interval != 0)
            continue;
        if (!DayPasses(rule, QDate::fromJulianDay(day)))
            continue;

        if (daily || timeLists) {
            for (const qint64 time : times) {
                const qint64 t = dayStart + time;
                if (t <= start)
                    continue;
                if (rule.until && t > *rule.until)
                    return FollowEnd::Done;
                if (!daily && (t - t % rule.unit - base) % step != 0)
                    continue;
                if (countReached())
                    return FollowEnd::Done;
                ++produced;
                if (!excluded.Contains(t))
                    take(t);
            }
            continue;
        }

        // Steps of hours, minutes or seconds without time lists: the
        // instants of the day are the steps from the start itself that fall
        // in it, so each keeps the start's minutes and seconds.
        const qint64 low = std::max(dayStart, start + 1);
        qint64 high = dayStart + kSecondsPerDay - 1;
        if (rule.until)
            high = std::min(high, *rule.until);
        const qint64 first = start + (low - start + step - 1) / step * step;
        if (first > high)
            continue;
        qint64 n = (high - first) / step + 1;
        if (rule.count > 0)
            n = std::min(n, rule.count - produced);
        produced += n;
        if (excluded.days.count(day) != 0)
            continue;
        const qint64 last = first + (n - 1) * step;
        qint64 from = first;
        while (from <= last && excluded.instants.count(from) != 0)
            from += step;
        if (from > last)
            continue;
        take(from);
        qint64 to = last;
        while (to > from && excluded.instants.count(to) != 0)
            to -= step;
        if (to > from)
            take(to);
    }
    return FollowEnd::Done;
}
