// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dates as the program writes them: "dd.mm.yyyy".
#include <QDate>
#include <QString>

namespace platform {

// "dd.mm.yyyy" with a four-digit year (05.03.2005, 01.01.0001).
QString DateToText(const QDate &date);

// Reads day, month, year separated by '.' (the date separator). A year of 1
// to 99 is that very year. Throws platform::DateConvertError ("'%s' is not a
// valid date") for a year outside 1..9999, a day the month lacks, a missing
// part or anything after the year.
QDate TextToDate(const QString &text);

} // namespace platform
