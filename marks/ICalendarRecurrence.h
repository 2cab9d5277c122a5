// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recurrences the import follows without libical: rules that step by
// days, hours, minutes or seconds. libical walks such a rule one candidate at
// a time (about 10 microseconds a day), and a rule whose filters never match
// (every minute of 30 February) keeps one call running for ever; here every
// day of the window is looked at once, and the times inside it are counted,
// so the work grows with the days followed only. The work of the whole file
// is bounded by one ImportBudget. No libical and no widgets here.
//
// Times are wall times of the event's own frame (its DTSTART's time zone),
// counted in seconds: the Julian day number times 86,400 plus the time of day.
#include <QtGlobal>
#include <functional>
#include <optional>
#include <set>
#include <vector>

inline constexpr qint64 kSecondsPerDay = 86400;

// What the import of one file may still spend: steps of work (a day looked
// at, a time of day tried, a day libical walks costs more), of which one
// event may take `eventSteps` only, so that one hostile event leaves the
// others theirs; and days added to the result. `keepGoing` is asked now and
// then whether to go on (the progress dialog's Cancel); once it says no,
// every later Spend fails.
class ImportBudget {
public:
    ImportBudget(qint64 steps, qint64 eventSteps, qint64 days,
                 std::function<bool()> keepGoing = {});
    // Gives the next event its share of the steps left.
    void StartEvent();
    // Takes `steps`, even more than are left; false when the event's or the
    // file's steps did not cover them or the import was cancelled.
    bool Spend(qint64 steps);
    // Takes one day of the result; false when the days are used up.
    bool TakeDay();
    bool Cancelled() const { return m_cancelled; }

private:
    qint64 m_steps;
    qint64 m_eventShare;
    qint64 m_eventSteps = 0;
    qint64 m_days;
    qint64 m_sinceAsked = 0;
    std::function<bool()> m_keepGoing;
    bool m_cancelled = false;
};

// The instants left out of a recurrence: EXDATE date-times and overridden
// instances (RECURRENCE-ID) as instants of the frame, EXDATE dates as whole
// days (Julian day numbers).
struct Exclusions {
    std::set<qint64> instants;
    std::set<qint64> days;
    bool Contains(qint64 instant) const;
};

// One RRULE of the frequencies DAILY, HOURLY, MINUTELY or SECONDLY. The BY
// lists hold the values as written (negative month days and year days count
// from the end); BYDAY keeps only the weekday (1 = Monday .. 7 = Sunday).
struct DayRule {
    qint64 unit = kSecondsPerDay; // 86400, 3600, 60 or 1
    qint64 interval = 1;
    qint64 count = 0;            // 0: no COUNT
    std::optional<qint64> until; // the last instant the rule may give
    std::vector<int> hours, minutes, seconds, months, monthDays, yearDays, weekdays, setPositions;
};

enum class FollowEnd { Done, OutOfBudget };

// Gives `take` every occurrence of `rule` after `start` (DTSTART itself is
// the caller's: the first occurrence, counted by COUNT) up to the end of the
// day `lastDay`, in order, less the excluded ones. Of the many instants of
// one day of an HOURLY, MINUTELY or SECONDLY rule without time lists, only
// the first and the last are given (the day, and where it ends, is all a
// day list needs). BYSETPOS is followed for DAILY only: the caller reads a
// rule of shorter steps with BYSETPOS no further than its start.
FollowEnd FollowDayRule(const DayRule &rule, qint64 start, qint64 lastDay,
                        const Exclusions &excluded, ImportBudget &budget,
                        const std::function<void(qint64)> &take);
