// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a month export (".cal" file): a heading with the year and the
// month name, then the days as a small table, weekdays down the side
// (vertical) or across the top (horizontal). Pure logic, no widgets.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// Cell texts of a month grid, [weekday 0 = Monday .. 6][week 0 .. 5]: the day
// number in decimal, or empty.
using MonthCellTexts = std::array<std::array<QString, 6>, 7>;

enum class ExportOrientation { Vertical, Horizontal };

// Index of the orientation radio group: 1 is horizontal, anything else vertical.
ExportOrientation OrientationFromIndex(int itemIndex);

// The weekday abbreviations, Monday first.
const std::array<QString, 7> &ExportDayNames();

// The lines of the file, without line ends: 11 for vertical, 12 for horizontal.
QStringList ExportLines(const QString &yearText, const QString &monthName,
                        const MonthCellTexts &cells, ExportOrientation orientation,
                        const std::array<QString, 7> &dayNames = ExportDayNames());

// The bytes of the file: every line in Windows-1251 followed by CR LF.
QByteArray ExportBytes(const QStringList &lines);
