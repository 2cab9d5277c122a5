// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work/rest cycle laid over one month at a time.
#include <QString>
#include <cstdint>

// Appends the work days of one month to `dayList` ("1,2,5,6") and returns the
// carry-over for the next month: >= 0 work days still due on days 1, 2, ...;
// < 0 the next work block starts on day -value of the next month.
std::int8_t MakePeriodDays(std::int8_t carry, std::int8_t startDay, std::int8_t lastDay,
                           std::int8_t workCount, std::int8_t restCount, QString &dayList);
