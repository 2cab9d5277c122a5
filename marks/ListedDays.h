// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A day list of a mark file ("1,7,23") painted into a month's cells.
#include "calendar/MonthObj.h"

#include <QStringList>
#include <cstdint>

// Gives the cells whose number an entry of `days` is, exactly as shown,
// `colour`: "7" marks the 7th, "07" or " 7" nothing.
void PaintListedDays(const QStringList &days, GridContent &content, std::uint32_t colour);
