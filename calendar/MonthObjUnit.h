// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar unit: year tables and calendar rules, the month grid control,
// and the work/rest day-list routine.
#include "calendar/MonthObj.h"
#include "calendar/PeriodDays.h"
#include "calendar/YearTable.h"
