// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ICalendarFormat.h"

#include <libical/ical.h>

#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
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
// bare CR is no text character.
QByteArray TextValue(const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.toUtf8();
}

// A DATE property of `day`, or nothing when libical cannot hold that day:
// libical 3.0 writes no date after the year 3000 (it writes 00000000).
icalproperty *DateProperty(icalproperty *(*make)(icaltimetype), const QDate &day)
{
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        return nullptr;
    icalproperty *property = make(DateValue(day));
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

// Days from `first` to `last` inclusive, within the years 1..9999.
void AddSpan(std::set<QDate> &days, const QDate &first, const QDate &last)
{
    for (QDate d = first; d.isValid() && d <= last && d <= kLastDate; d = d.addDays(1))
        days.insert(d);
}

// The days one occurrence covers: `spanDays` days from `start` (at least one).
void AddOccurrence(std::set<QDate> &days, const QDate &start, qint64 spanDays)
{
    AddSpan(days, start, start.addDays(std::max<qint64>(spanDays, 1) - 1));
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

// The dates listed by every property of `kind` (EXDATE or RDATE); period
// values of RDATE give their start day.
std::vector<QDate> ListedDates(icalcomponent *vevent, icalproperty_kind kind)
{
    std::vector<QDate> dates;
    for (icalproperty *p = icalcomponent_get_first_property(vevent, kind); p != nullptr;
         p = icalcomponent_get_next_property(vevent, kind)) {
        icaltimetype t;
        if (kind == ICAL_EXDATE_PROPERTY) {
            t = icalproperty_get_exdate(p);
        } else {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        }
        if (const std::optional<QDate> date = DateOf(t))
            dates.push_back(*date);
    }
    return dates;
}

// A rule that steps by hours, minutes or seconds takes millions of steps
// inside the window (libical needs about 10 ms for 1,000); it is followed
// for this many occurrences only, so that an import never hangs the window.
constexpr int kMaxSteps = 100000;

// Adds the days of one VEVENT; false when it gives none in the years 1..9999.
bool AddEventDays(icalcomponent *vevent, std::set<QDate> &days)
{
    const icaltimetype start = icalcomponent_get_dtstart(vevent);
    const std::optional<QDate> startDate = DateOf(start);
    if (!startDate)
        return false;
    const qint64 span = AllDaySpan(vevent, start, *startDate);

    std::set<QDate> own;
    icalproperty *rruleProperty = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY);
    if (rruleProperty == nullptr) {
        AddOccurrence(own, *startDate, span);
    } else {
        const QDate windowEnd =
            std::min(QDate(startDate->year() + kRecurrenceYears - 1, 12, 31), kLastDate);
        const std::vector<QDate> excluded = ListedDates(vevent, ICAL_EXDATE_PROPERTY);
        IteratorPtr it(icalrecur_iterator_new(icalproperty_get_rrule(rruleProperty), start));
        if (it) {
            for (int step = 0; step < kMaxSteps; ++step) {
                const icaltimetype next = icalrecur_iterator_next(it.get());
                if (icaltime_is_null_time(next))
                    break;
                const std::optional<QDate> date = DateOf(next);
                if (!date || *date > windowEnd)
                    break;
                if (std::find(excluded.begin(), excluded.end(), *date) == excluded.end())
                    AddOccurrence(own, *date, span);
            }
        } else {
            AddOccurrence(own, *startDate, span); // a rule libical cannot follow
        }
        for (const QDate &extra : ListedDates(vevent, ICAL_RDATE_PROPERTY)) {
            if (extra <= windowEnd)
                AddOccurrence(own, extra, span);
        }
    }
    days.insert(own.begin(), own.end());
    return !own.empty();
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

std::optional<CalendarDays> ParseICalendarDays(const QByteArray &bytes, QString *error)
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

    ComponentPtr root(icalparser_parse_string(text.constData()));
    if (!root)
        return fail(QStringLiteral("Файл не удалось прочесть как iCalendar."));
    const std::vector<icalcomponent *> calendars = Calendars(root.get());
    if (calendars.empty())
        return fail(QStringLiteral("В файле нет календаря VCALENDAR."));

    CalendarDays result;
    std::set<QDate> days;
    for (icalcomponent *calendar : calendars) {
        for (icalcomponent *vevent =
                 icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             vevent != nullptr;
             vevent = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            if (!AddEventDays(vevent, days))
                ++result.leftOut;
        }
    }
    result.days.assign(days.begin(), days.end());
    return result;
}
