// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the items of a day list ("1,7,23") as the grids do: only an item
// that equals the text of a day cell marks a day.
#include <QString>
#include <QStringList>

// The items of a day list; an empty value or a trailing comma lists nothing.
QStringList DayListItems(const QString &value);

// The day an item names when it is exactly the text of a day cell ("1" to
// "31", no blank, no leading zero), else 0.
int CellDay(const QString &item);
