// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ICalendarFormat.h"

#include "marks/ICalendarRecurrence.h"

#include <libical/ical.h>

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

namespace {

const char kProductId[] = "-//Orvalen//Orvalen calendar//RU";

// Every libical object we create is freed on every path.
struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

struct IteratorDeleter {
    void operator()(icalrecur_iterator *it) const { icalrecur_iterator_free(it); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorDeleter>;

// Set up for one call into libical: its own errors may be built to abort,
// and a bad file must only be reported; the temporary buffers it keeps for
// the thread are released when the call ends.
class LibicalCall {
public:
    LibicalCall() { icalerror_set_errors_are_fatal(0); }
    ~LibicalCall() { icalmemory_free_ring(); }
    LibicalCall(const LibicalCall &) = delete;
    LibicalCall &operator=(const LibicalCall &) = delete;
};

icaltimetype DateValue(const QDate &day)
{
    icaltimetype t = icaltime_null_date();
    t.year = day.year();
    t.month = day.month();
    t.day = day.day();
    t.is_date = 1;
    return t;
}

// A line break of any platform is one LF: the format has no other, and a
// bare CR is no text character. The other control characters (C0 but the
// tab, which TEXT allows, DEL, C1) are dropped: the format forbids them raw,
// and a note shows none of them.
QByteArray TextValue(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control && c != QLatin1Char('\n') &&
               c != QLatin1Char('\t');
    });
    return lines.toUtf8();
}

// A DATE property of `day`, or nothing when libical cannot hold that day:
// libical 3.0 writes no date after the year 3000 (it writes 00000000).
icalproperty *DateProperty(icalproperty *(*make)(icaltimetype), const QDate &day)
{
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return nullptr;
    icalproperty *property = make(DateValue(day));
    // Said outright: libical 3.0 leaves VALUE=DATE out for 1 January of the
    // year 1, and without it the date reads as a date-time.
    icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
    // What libical writes must be the day asked for.
    const QByteArray expected = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    icalvalue *value = icalproperty_get_value(property);
    char *written = value != nullptr ? icalvalue_as_ical_string_r(value) : nullptr;
    const bool kept = written != nullptr && expected == written;
    icalmemory_free_buffer(written);
    if (!kept) {
        icalproperty_free(property);
        return nullptr;
    }
    return property;
}

// The VEVENT of one event, or nothing when its day cannot be written.
icalcomponent *NewEvent(const CalendarEvent &event, const icaltimetype &stamp)
{
    icalproperty *start = DateProperty(icalproperty_new_dtstart, event.day);
    if (start == nullptr)
        return nullptr;
    icalcomponent *vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.uid.toUtf8().constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(vevent, start);
    // DTEND is the next day. Where that cannot be written (after 31 December
    // 9999, or past libical's last year) it is left out: an all-day event
    // without DTEND lasts its one day anyway.
    if (icalproperty *end = DateProperty(icalproperty_new_dtend, event.day.addDays(1)))
        icalcomponent_add_property(vevent, end);
    if (event.yearly) {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = ICAL_YEARLY_RECURRENCE;
        icalcomponent_add_property(vevent, icalproperty_new_rrule(rule));
    }
    icalcomponent_add_property(vevent,
                               icalproperty_new_summary(TextValue(event.summary).constData()));
    if (!event.description.isEmpty())
        icalcomponent_add_property(
            vevent, icalproperty_new_description(TextValue(event.description).constData()));
    if (event.alarmMinutes) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // Relative to the start, which an all-day event's day begins.
        icaltriggertype trigger;
        std::memset(&trigger, 0, sizeof trigger);
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(*event.alarmMinutes * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(
            alarm, icalproperty_new_description(TextValue(event.summary).constData()));
        icalcomponent_add_component(vevent, alarm);
    }
    // A day mark or a note does not make the user busy.
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return vevent;
}

std::optional<QDate> DateOf(const icaltimetype &t)
{
    if (icaltime_is_null_time(t) || t.year < 1 || t.year > 9999)
        return std::nullopt;
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

const QDate kLastDate(9999, 12, 31);

// The time zone an event's times are read in. A start with TZID is followed
// in that zone's wall time, the date it is placed on being the one written;
// a UTC start is followed in UTC and each occurrence placed on its date in
// the machine's local time (where the user sees it); a floating time or a
// date is taken as written.
struct Frame {
    icaltimezone *zone = nullptr; // null: floating, times compared as written
    bool utc = false;
    bool allDay = false;
};

icaltimezone *Utc()
{
    return icaltimezone_get_utc_timezone();
}

// `t` of the property `p` with the zone its TZID names: a VTIMEZONE of the
// file, else libical's own zone of that name. Unknown names stay floating.
icaltimetype Zoned(icaltimetype t, icalproperty *p, icalcomponent *vevent)
{
    if (t.is_date || t.zone != nullptr)
        return t;
    icalparameter *tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    const char *name = tzid != nullptr ? icalparameter_get_tzid(tzid) : nullptr;
    if (name == nullptr)
        return t;
    icaltimezone *zone = nullptr;
    if (icalcomponent *calendar = icalcomponent_get_parent(vevent))
        zone = icalcomponent_get_timezone(calendar, name);
    if (zone == nullptr)
        zone = icaltimezone_get_builtin_timezone(name);
    if (zone == nullptr)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    t.zone = zone;
    return t;
}

// `t` as a wall time of the frame: another zone's time (a UTC EXDATE of a
// TZID start, say) is converted, so that one instant compares equal however
// it was written.
icaltimetype InFrame(icaltimetype t, const Frame &frame)
{
    if (!t.is_date && frame.zone != nullptr && t.zone != nullptr && t.zone != frame.zone)
        t = icaltime_convert_to_zone(t, frame.zone);
    t.zone = nullptr;
    return t;
}

// The instant of a wall time of the years 1..9999 (see ICalendarRecurrence.h).
std::optional<qint64> InstantOf(const icaltimetype &t)
{
    const std::optional<QDate> date = DateOf(t);
    if (!date)
        return std::nullopt;
    const qint64 time = t.is_date ? 0 : qint64(t.hour) * 3600 + t.minute * 60 + t.second;
    return date->toJulianDay() * kSecondsPerDay + std::clamp<qint64>(time, 0, kSecondsPerDay - 1);
}

// The day an instant of the frame is placed on.
QDate DayOfInstant(qint64 instant, const Frame &frame)
{
    const QDate date = QDate::fromJulianDay(instant / kSecondsPerDay);
    if (!frame.utc || frame.allDay)
        return date;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(instant % kSecondsPerDay) * 1000);
    return QDateTime(date, time, Qt::UTC).toLocalTime().date();
}

// The length in days of an all-day event, from DTEND or DURATION; one for a
// timed event (only its start day counts), for one with neither, or when they
// make no sense. Never more than the recurrence window.
qint64 AllDaySpan(icalcomponent *vevent, const icaltimetype &start, const QDate &startDate)
{
    if (!start.is_date)
        return 1;
    const std::optional<QDate> endDate = DateOf(icalcomponent_get_dtend(vevent));
    if (!endDate)
        return 1;
    return std::clamp<qint64>(startDate.daysTo(*endDate), 1, qint64(kRecurrenceYears) * 366);
}

// The instants listed by every property of `kind` (EXDATE or RDATE) in the
// frame; period values of RDATE give their start.
std::vector<icaltimetype> ListedTimes(icalcomponent *vevent, icalproperty_kind kind,
                                      const Frame &frame)
{
    std::vector<icaltimetype> times;
    for (icalproperty *p = icalcomponent_get_first_property(vevent, kind); p != nullptr;
         p = icalcomponent_get_next_property(vevent, kind)) {
        icaltimetype t;
        if (kind == ICAL_EXDATE_PROPERTY) {
            t = icalproperty_get_exdate(p);
        } else {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        }
        if (!icaltime_is_null_time(t))
            times.push_back(InFrame(Zoned(t, p, vevent), frame));
    }
    return times;
}

// Leaves `t` out of the event: as an instant when both it and the start
// have a time, else its whole day.
void Exclude(Exclusions &excluded, const icaltimetype &t, const Frame &frame)
{
    const std::optional<qint64> instant = InstantOf(t);
    if (!instant)
        return;
    if (t.is_date || frame.allDay)
        excluded.days.insert(*instant / kSecondsPerDay);
    else
        excluded.instants.insert(*instant);
}

// The steps one day walked by libical's iterator costs against the budget
// (a step of FollowDayRule being about 0.1 microsecond): measured on rules
// whose filters never match, where each year or month walked is expanded in
// full, at about 4 microseconds a day for years, 6 for months, 1.5 for weeks.
qint64 LibicalDaySteps(icalrecurrencetype_frequency freq)
{
    switch (freq) {
    case ICAL_YEARLY_RECURRENCE:
        return 40;
    case ICAL_MONTHLY_RECURRENCE:
        return 60;
    default:
        return 15;
    }
}

// libical 3.0 walks no year from 2582 on, and before 1753 it takes the
// Julian leap years. A rule is therefore followed moved by whole 400-year
// cycles (which repeat the Gregorian calendar day for day, weekdays
// included) so that it starts in the years 2133..2532: the dates are those
// of the program's calendar, and a rule whose filters never match ends its
// search within 450 years instead of running to 2582 from any start.
constexpr int kLatestMovedYear = 2532;
const QDate kLibicalEnd(2582, 1, 1);

int CycleShift(int year)
{
    const int distance = kLatestMovedYear - year;
    const int cycles = distance >= 0 ? distance / 400 : -((-distance + 399) / 400);
    return cycles * 400;
}

bool Unset(const short *list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

std::vector<int> Values(const short *list, int size)
{
    std::vector<int> values;
    for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        values.push_back(list[i]);
    return values;
}

// libical 3.0 keeps INTERVAL in 16 bits: from 32768 on it comes back
// wrapped (86400 as 20864) or the rule is dropped. Before libical reads the
// text, such an interval is moved into a parameter of the rule's line, which
// libical keeps, and the rule's own INTERVAL becomes 1.
constexpr qint64 kLibicalLongestInterval = 32767;
const char kWideIntervalParameter[] = "X-ORVALEN-INTERVAL";

QByteArray WithWideIntervalsNoted(const QByteArray &text)
{
    // The lines unfolded (a line break and one blank join two pieces), as
    // libical reads them.
    QByteArray unfolded = text;
    for (const char *fold : {"\r\n ", "\r\n\t", "\n ", "\n\t"})
        unfolded.replace(fold, "");
    static const QRegularExpression wide(QStringLiteral("INTERVAL=0*[1-9][0-9]{4,}"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!wide.match(QString::fromLatin1(unfolded)).hasMatch())
        return text; // every file but the rare one: as it is
    static const QRegularExpression interval(QStringLiteral("(?<=[:;])INTERVAL=0*([0-9]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<QByteArray> lines = unfolded.split('\n');
    for (QByteArray &line : lines) {
        if (!line.toUpper().startsWith("RRULE"))
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QString value = QString::fromLatin1(line.mid(colon + 1));
        const QRegularExpressionMatch found = interval.match(value);
        bool fits = false;
        const qint64 written = found.captured(1).toLongLong(&fits);
        if (!found.hasMatch() || found.captured(1).size() > 12 || !fits ||
            written <= kLibicalLongestInterval)
            continue;
        QString rule = value;
        rule.replace(found.capturedStart(), found.capturedLength(), QStringLiteral("INTERVAL=1"));
        line = line.left(colon) + ';' + kWideIntervalParameter + '=' + QByteArray::number(written) +
               ':' + rule.toLatin1();
    }
    return lines.join('\n');
}

// The INTERVAL the file wrote for the rule of `property`: libical's, or one
// too wide for it that WithWideIntervalsNoted kept.
qint64 WrittenInterval(icalproperty *property, const icalrecurrencetype &rule)
{
    for (icalparameter *p = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER);
         p != nullptr; p = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
        const char *name = icalparameter_get_xname(p);
        const char *value = icalparameter_get_xvalue(p);
        if (name != nullptr && value != nullptr && qstricmp(name, kWideIntervalParameter) == 0) {
            bool ok = false;
            const qint64 interval = QByteArray(value).toLongLong(&ok);
            if (ok && interval > kLibicalLongestInterval)
                return interval;
        }
    }
    return rule.interval;
}

// The last day of the week, month or year `start` lies in, for `rule`'s
// frequency and week start.
QDate EndOfFirstPeriod(const icalrecurrencetype &rule, const QDate &start)
{
    switch (rule.freq) {
    case ICAL_WEEKLY_RECURRENCE: {
        // libical counts Sunday 1 .. Saturday 7; Qt Monday 1 .. Sunday 7.
        const int weekStart = rule.week_start == ICAL_SUNDAY_WEEKDAY ? 7
                              : rule.week_start == ICAL_NO_WEEKDAY   ? 1
                                                                     : int(rule.week_start) - 1;
        return start.addDays((weekStart - start.dayOfWeek() - 1 + 14) % 7);
    }
    case ICAL_MONTHLY_RECURRENCE:
        return QDate(start.year(), start.month(), start.daysInMonth());
    default:
        return QDate(start.year(), 12, 31);
    }
}

// A rule of days or shorter steps in the terms of FollowDayRule, with the
// interval the file wrote (see WrittenInterval); `until` already in the
// frame.
DayRule ToDayRule(const icalrecurrencetype &rule, qint64 interval, const Frame &frame)
{
    DayRule day;
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        day.unit = 1;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        day.unit = 60;
        break;
    case ICAL_HOURLY_RECURRENCE:
        day.unit = 3600;
        break;
    default:
        day.unit = kSecondsPerDay;
        break;
    }
    day.interval = std::max<qint64>(interval, 1);
    day.count = std::max(rule.count, 0);
    if (!icaltime_is_null_time(rule.until)) {
        icaltimetype until = InFrame(rule.until, frame);
        if (until.is_date) { // the whole last day
            until.is_date = 0;
            until.hour = 23;
            until.minute = 59;
            until.second = 59;
        }
        if (const std::optional<qint64> instant = InstantOf(until))
            day.until = instant;
        else if (until.year < 1)
            day.until = 0; // before every day the program holds
    }
    day.hours = Values(rule.by_hour, ICAL_BY_HOUR_SIZE);
    day.minutes = Values(rule.by_minute, ICAL_BY_MINUTE_SIZE);
    day.seconds = Values(rule.by_second, ICAL_BY_SECOND_SIZE);
    for (int month : Values(rule.by_month, ICAL_BY_MONTH_SIZE))
        day.months.push_back(icalrecurrencetype_month_month(short(month)));
    day.monthDays = Values(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    day.yearDays = Values(rule.by_year_day, ICAL_BY_YEARDAY_SIZE);
    for (int code : Values(rule.by_day, ICAL_BY_DAY_SIZE)) {
        // libical counts Sunday 1 .. Saturday 7; Qt Monday 1 .. Sunday 7.
        const int weekday = icalrecurrencetype_day_day_of_week(short(code));
        day.weekdays.push_back(weekday == ICAL_SUNDAY_WEEKDAY ? 7 : weekday - 1);
    }
    day.setPositions = Values(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
    return day;
}

// Follows a WEEKLY, MONTHLY or YEARLY rule with libical, moved as CycleShift
// says, giving `take` its occurrences after `startInstant` up to `lastDay`.
FollowEnd FollowLibicalRule(icalrecurrencetype rule, icaltimetype start, qint64 startInstant,
                            qint64 lastDay, const Frame &frame, const Exclusions &excluded,
                            ImportBudget &budget, const std::function<void(qint64)> &take)
{
    const int shift = CycleShift(start.year);
    start.zone = nullptr;
    start.year += shift;
    if (!icaltime_is_null_time(rule.until)) {
        rule.until = InFrame(rule.until, frame);
        rule.until.year += shift;
    }
    // Every month is every year with those months, which libical finds a
    // year at a time instead of a month at a time (the same days).
    if (rule.freq == ICAL_MONTHLY_RECURRENCE && rule.interval <= 1 && Unset(rule.by_set_pos) &&
        Unset(rule.by_year_day) && Unset(rule.by_week_no)) {
        rule.freq = ICAL_YEARLY_RECURRENCE;
        if (Unset(rule.by_month)) {
            for (short month = 1; month <= 12; ++month)
                rule.by_month[month - 1] = month;
            rule.by_month[12] = ICAL_RECURRENCE_ARRAY_MAX;
        }
    }
    const qint64 daySteps = LibicalDaySteps(rule.freq);
    QDate walked(start.year, start.month, start.day);
    // libical looks for the first occurrence when the iterator is made, and
    // makes none when it finds nothing before 2582: that search is paid too.
    IteratorPtr it(icalrecur_iterator_new(rule, start));
    if (!it) {
        budget.Spend(std::max<qint64>(walked.daysTo(kLibicalEnd), 0) * daySteps);
        return FollowEnd::Done; // no occurrence, or a rule libical cannot follow
    }
    while (budget.Spend(1)) {
        const icaltimetype next = icalrecur_iterator_next(it.get());
        const QDate reached =
            icaltime_is_null_time(next) ? kLibicalEnd : QDate(next.year, next.month, next.day);
        const bool paid = !reached.isValid() ||
                          budget.Spend(std::max<qint64>(walked.daysTo(reached), 0) * daySteps);
        if (icaltime_is_null_time(next))
            return FollowEnd::Done;
        if (!paid)
            return FollowEnd::OutOfBudget;
        if (reached.isValid())
            walked = reached;
        icaltimetype moved = next;
        moved.year -= shift;
        const std::optional<qint64> instant = InstantOf(moved);
        if (!instant)
            continue; // a date the program's calendar does not hold: skipped
        if (*instant / kSecondsPerDay > lastDay)
            return FollowEnd::Done;
        if (*instant > startInstant && !excluded.Contains(*instant))
            take(*instant);
    }
    return budget.Cancelled() ? FollowEnd::Done : FollowEnd::OutOfBudget;
}

// What reading one VEVENT gave.
struct EventDays {
    bool anyDay = false;   // it gave at least one day of the years 1..9999
    bool cutShort = false; // the budget ended it before its last day
    int horizonYear = 0;   // a rule followed only to the end of this year, when it goes on past it
};

// Adds the days of one VEVENT. `overridden` lists the instances other
// VEVENTs of its UID replace (their RECURRENCE-ID); `single` reads only the
// event's own start (such a replacing VEVENT). With `byEvent`, the event's
// own days and summary are added there too.
EventDays AddEventDays(icalcomponent *vevent, const std::vector<icaltimetype> &overridden,
                       bool single, std::set<QDate> &days, ImportBudget &budget,
                       std::vector<EventOwnDays> *byEvent)
{
    EventDays result;
    icalproperty *startProperty = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (startProperty == nullptr)
        return result;
    const icaltimetype start =
        Zoned(icalproperty_get_dtstart(startProperty), startProperty, vevent);
    Frame frame;
    frame.allDay = start.is_date != 0;
    frame.utc = !frame.allDay && icaltime_is_utc(start);
    frame.zone = frame.utc ? Utc() : const_cast<icaltimezone *>(start.zone);
    const icaltimetype startInFrame = InFrame(start, frame);
    const std::optional<qint64> startInstant = InstantOf(startInFrame);
    if (!startInstant)
        return result;
    const QDate startDate = QDate::fromJulianDay(*startInstant / kSecondsPerDay);
    const qint64 span = AllDaySpan(vevent, start, startDate);

    Exclusions excluded;
    if (!single) {
        for (const icaltimetype &t : ListedTimes(vevent, ICAL_EXDATE_PROPERTY, frame))
            Exclude(excluded, t, frame);
        for (const icaltimetype &t : overridden)
            Exclude(excluded, InFrame(t, frame), frame);
    }

    std::set<QDate> own;
    QDate coveredTo; // occurrences come in order: each day is added once
    const auto addOccurrence = [&](const QDate &first, QDate *covered) {
        if (!first.isValid() || result.cutShort)
            return;
        const QDate last = std::min(first.addDays(span - 1), kLastDate);
        QDate from = first;
        if (covered->isValid() && *covered >= from)
            from = covered->addDays(1);
        if (from > last)
            return;
        if (!budget.Spend(from.daysTo(last) + 1)) {
            result.cutShort = true;
            return;
        }
        for (QDate d = from; d <= last; d = d.addDays(1)) {
            if (own.insert(d).second && !budget.TakeDay()) {
                own.erase(d);
                result.cutShort = true;
                return;
            }
        }
        *covered = last;
    };
    const auto take = [&](qint64 instant) {
        addOccurrence(DayOfInstant(instant, frame), &coveredTo);
    };

    if (!excluded.Contains(*startInstant))
        take(*startInstant);
    icalproperty *rruleProperty =
        single ? nullptr : icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY);
    if (rruleProperty != nullptr && !result.cutShort) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rruleProperty);
        const qint64 interval = WrittenInterval(rruleProperty, rule);
        const QDate horizon = QDate(startDate.year() + kRecurrenceYears - 1, 12, 31);
        qint64 lastDay = std::min(horizon, kLastDate).toJulianDay();
        // A rule without an end, or with one past the years followed, is cut
        // at them: the user is told so.
        const bool endless = rule.count == 0 && icaltime_is_null_time(rule.until);
        const bool endsLater = !icaltime_is_null_time(rule.until) &&
                               QDate(rule.until.year, rule.until.month, rule.until.day) > horizon;
        if (rule.freq != ICAL_NO_RECURRENCE && horizon < kLastDate && (endless || endsLater))
            result.horizonYear = horizon.year();
        FollowEnd end = FollowEnd::Done;
        switch (rule.freq) {
        case ICAL_SECONDLY_RECURRENCE:
        case ICAL_MINUTELY_RECURRENCE:
        case ICAL_HOURLY_RECURRENCE:
            // BYSETPOS picks among the instants of each hour, minute or
            // second: no day list needs that, and it is not followed.
            if (!Unset(rule.by_set_pos)) {
                end = FollowEnd::OutOfBudget;
                break;
            }
            [[fallthrough]];
        case ICAL_DAILY_RECURRENCE:
            end = FollowDayRule(ToDayRule(rule, interval, frame), *startInstant, lastDay, excluded,
                                budget, take);
            break;
        case ICAL_WEEKLY_RECURRENCE:
            // libical 3.0 takes no BYSETPOS in a weekly rule: it would give
            // every day of the week listed.
            if (!Unset(rule.by_set_pos)) {
                end = FollowEnd::OutOfBudget;
                break;
            }
            [[fallthrough]];
        case ICAL_MONTHLY_RECURRENCE:
        case ICAL_YEARLY_RECURRENCE:
            // More than 32767 weeks, months or years on, the second period
            // lies past the years followed: the first is followed alone
            // (libical was given INTERVAL=1).
            if (interval > kLibicalLongestInterval)
                lastDay = std::min(lastDay, EndOfFirstPeriod(rule, startDate).toJulianDay());
            end = FollowLibicalRule(rule, startInFrame, *startInstant, lastDay, frame, excluded,
                                    budget, take);
            break;
        default:
            break; // no frequency: the start only
        }
        if (end == FollowEnd::OutOfBudget)
            result.cutShort = true;
    }
    // Extra dates count with or without a rule; each is added whole.
    if (!single) {
        for (const icaltimetype &t : ListedTimes(vevent, ICAL_RDATE_PROPERTY, frame)) {
            const std::optional<qint64> instant = InstantOf(t);
            if (!instant || excluded.Contains(*instant))
                continue;
            QDate none;
            addOccurrence(DayOfInstant(*instant, frame), &none);
        }
    }
    if (budget.Cancelled())
        result.cutShort = false;
    days.insert(own.begin(), own.end());
    result.anyDay = !own.empty();
    if (byEvent != nullptr)
        byEvent->push_back({QString::fromUtf8(icalcomponent_get_summary(vevent)),
                            std::vector<QDate>(own.begin(), own.end())});
    return result;
}

// How a cut-short event is named in the message: its summary, else its UID.
QString EventName(icalcomponent *vevent)
{
    QString name = QString::fromUtf8(icalcomponent_get_summary(vevent)).simplified();
    if (name.isEmpty())
        name = QString::fromUtf8(icalcomponent_get_uid(vevent)).simplified();
    if (name.isEmpty())
        name = QStringLiteral("без названия");
    constexpr int kLongestName = 60;
    if (name.size() > kLongestName)
        name = name.left(kLongestName - 1) + QChar(0x2026);
    return name;
}

bool IsCancelled(icalcomponent *vevent)
{
    return icalcomponent_get_status(vevent) == ICAL_STATUS_CANCELLED;
}

QByteArray UidOf(icalcomponent *vevent)
{
    return QByteArray(icalcomponent_get_uid(vevent));
}

// The VCALENDARs of a parse result: the root itself, or those inside the
// root that libical makes when a file holds several.
std::vector<icalcomponent *> Calendars(icalcomponent *root)
{
    std::vector<icalcomponent *> calendars;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root);
        return calendars;
    }
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.push_back(c);
    return calendars;
}

} // namespace

QByteArray FormatICalendar(const std::vector<CalendarEvent> &events, const QDateTime &stamp,
                           int *leftOut)
{
    const LibicalCall call;
    ComponentPtr calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    const QDateTime utc = stamp.toUTC();
    icaltimetype stampValue = icaltime_null_time();
    stampValue.year = utc.date().year();
    stampValue.month = utc.date().month();
    stampValue.day = utc.date().day();
    stampValue.hour = utc.time().hour();
    stampValue.minute = utc.time().minute();
    stampValue.second = utc.time().second();
    stampValue.is_date = 0;
    stampValue.zone = icaltimezone_get_utc_timezone();

    int unwritable = 0;
    for (const CalendarEvent &event : events) {
        if (icalcomponent *vevent = NewEvent(event, stampValue))
            icalcomponent_add_component(calendar.get(), vevent);
        else
            ++unwritable;
    }
    if (leftOut != nullptr)
        *leftOut = unwritable;

    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

std::optional<std::vector<CalendarEvent>> ParseCalendarEvents(const QByteArray &bytes)
{
    const LibicalCall call;
    ComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root)
        return std::nullopt;
    std::vector<CalendarEvent> events;
    for (icalcomponent *calendar : Calendars(root.get())) {
        for (icalcomponent *vevent =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             vevent != nullptr;
             vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            if (IsCancelled(vevent) ||
                icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY) != nullptr)
                continue;
            const std::optional<QDate> day = DateOf(icalcomponent_get_dtstart(vevent));
            if (!day)
                continue;
            CalendarEvent event;
            event.uid = QString::fromUtf8(UidOf(vevent));
            event.day = *day;
            event.summary = QString::fromUtf8(icalcomponent_get_summary(vevent));
            event.description = QString::fromUtf8(icalcomponent_get_description(vevent));
            events.push_back(std::move(event));
        }
    }
    return events;
}

std::optional<CalendarDays> ParseICalendarDays(const QByteArray &bytes, QString *error,
                                               const ImportProgress &progress, bool byEvent)
{
    const LibicalCall call;
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const auto fail = [error](const QString &why) -> std::optional<CalendarDays> {
        if (error != nullptr)
            *error = why;
        return std::nullopt;
    };
    // libical reads a stream of lines and skips what it does not know, so
    // the file must at least open as an iCalendar object.
    if (!text.trimmed().toUpper().startsWith("BEGIN:VCALENDAR"))
        return fail(QStringLiteral("Файл не начинается с BEGIN:VCALENDAR."));

    text = WithWideIntervalsNoted(text);
    ComponentPtr root(icalparser_parse_string(text.constData()));
    if (!root)
        return fail(QStringLiteral("Файл не удалось прочесть как iCalendar."));
    const std::vector<icalcomponent *> calendars = Calendars(root.get());
    if (calendars.empty())
        return fail(QStringLiteral("В файле нет календаря VCALENDAR."));

    std::vector<icalcomponent *> events;
    for (icalcomponent *calendar : calendars) {
        for (icalcomponent *vevent =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             vevent != nullptr;
             vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
            events.push_back(vevent);
    }
    // A VEVENT with RECURRENCE-ID replaces that instance of the event of its
    // UID; a cancelled event takes its replaced instances with it.
    std::map<QByteArray, std::vector<icaltimetype>> overridden;
    std::set<QByteArray> cancelled;
    for (icalcomponent *vevent : events) {
        const QByteArray uid = UidOf(vevent);
        if (uid.isEmpty())
            continue;
        if (icalproperty *id =
                icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY)) {
            overridden[uid].push_back(Zoned(icalproperty_get_recurrenceid(id), id, vevent));
        } else if (IsCancelled(vevent)) {
            cancelled.insert(uid);
        }
    }

    CalendarDays result;
    std::set<QDate> days;
    int done = 0;
    const int total = int(events.size());
    ImportBudget budget(kImportSteps, kEventSteps, kImportDays,
                        [&] { return !progress || progress(done, total); });
    const std::vector<icaltimetype> none;
    for (icalcomponent *vevent : events) {
        if (budget.Cancelled() || (progress && !progress(done, total))) {
            result.cancelled = true;
            return result;
        }
        ++done;
        budget.StartEvent();
        const QByteArray uid = UidOf(vevent);
        const bool replacing =
            icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY) != nullptr;
        if (IsCancelled(vevent) || (replacing && cancelled.count(uid) != 0))
            continue; // no days, and none left out either
        const auto found = uid.isEmpty() || replacing ? overridden.end() : overridden.find(uid);
        const EventDays read =
            AddEventDays(vevent, found != overridden.end() ? found->second : none, replacing, days,
                         budget, byEvent ? &result.byEvent : nullptr);
        if (budget.Cancelled()) {
            result.cancelled = true;
            return result;
        }
        if (read.cutShort)
            result.cutShort.append(EventName(vevent));
        if (!read.cutShort && read.horizonYear > 0 &&
            (result.horizonYear == 0 || read.horizonYear < result.horizonYear))
            result.horizonYear = read.horizonYear;
        if (!read.anyDay && !read.cutShort)
            ++result.leftOut;
    }
    result.days.assign(days.begin(), days.end());
    return result;
}
