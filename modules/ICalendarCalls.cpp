// SPDX-License-Identifier: GPL-3.0-or-later
// The iCalendar functions of the Linux program: each loads orvalen-icalendar
// at its first call and calls its own there.
#include "modules/ICalendarTable.h"
#include "modules/ModuleLoader.h"

namespace {

const ICalendarModule &Module()
{
    static const auto *module = static_cast<const ICalendarModule *>(
        ModuleTable(QStringLiteral("icalendar"), sizeof(ICalendarModule)));
    return *module;
}

} // namespace

QByteArray FormatICalendar(const std::vector<CalendarEvent> &events, const QDateTime &stamp,
                           int *leftOut)
{
    return Module().format(events, stamp, leftOut);
}

std::optional<std::vector<CalendarEvent>> ParseCalendarEvents(const QByteArray &bytes)
{
    return Module().parseEvents(bytes);
}

std::optional<CalendarDays> ParseICalendarDays(const QByteArray &bytes, QString *error,
                                               const ImportProgress &progress, bool byEvent)
{
    return Module().parseDays(bytes, error, progress, byEvent);
}
