// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The production calendar as the shift summary asks it. Pure logic.
#include "calendar/ShiftSummary.h"

#include <memory>

class ProductionCalendar;

// By JDN: working days with their norm at 40 hours a week (8 hours, 7 on a
// shortened day), public holidays, days off by decree (the other days off:
// moved ones and those a decree adds), and Saturdays and Sundays. The
// calendar is kept alive by the function.
WorkCalendar ProductionWorkCalendar(std::shared_ptr<const ProductionCalendar> calendar);
