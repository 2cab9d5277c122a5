// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the module orvalen-icalendar (see ModuleTables.h).
#include "marks/ICalendarFormat.h"
#include "modules/ModuleTables.h"

#include <cstddef>

// Reading and writing iCalendar files, with libical.
struct ICalendarModule {
    std::size_t size; // sizeof(ICalendarModule) where it was built
    decltype(&FormatICalendar) format;
    decltype(&ParseCalendarEvents) parseEvents;
    decltype(&ParseICalendarDays) parseDays;
};
