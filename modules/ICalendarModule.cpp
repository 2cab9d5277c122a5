// SPDX-License-Identifier: GPL-3.0-or-later
// The module orvalen-icalendar: the iCalendar functions over libical.
#include "modules/ICalendarTable.h"

extern "C" Q_DECL_EXPORT const void *ORVALEN_MODULE_TABLE()
{
    static const ICalendarModule table{sizeof(ICalendarModule), &FormatICalendar,
                                       &ParseCalendarEvents, &ParseICalendarDays};
    return &table;
}
