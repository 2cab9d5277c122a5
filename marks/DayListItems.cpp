// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/DayListItems.h"

#include "marks/StringR.h"

// Splits a comma-separated value into its non-empty items and reads single items as days.
QStringList DayListItems(const QString &value)
{
    QStringList items;
    SplitToList(value, QLatin1Char(','), &items);
    items.removeAll(QString());
    return items;
}

int CellDay(const QString &item)
{
    bool ok = false;
    const int day = item.toInt(&ok);
    // Comparing the number's own text with the item rejects spellings such as "05" or "+5".
    if (!ok || day < 1 || day > 31 || QString::number(day) != item)
        return 0;
    return day;
}
