// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which date the note of a day of the grids is filed under, and what the
// event panel says of a day that can have none. The notes, their keys
// ("dd.mm.yyyy") and the date picker hold the years 1 to 9999; the grids
// show every year from -32768 to 32767. Pure logic.
#include "calendar/CalendarDay.h"

#include <QDate>
#include <QString>
#include <optional>

// The picker's tooltip while it shows the note's date.
inline const QString kNoteDateHint = QStringLiteral("Дата заметки");

inline constexpr int kFirstNoteYear = 1;
inline constexpr int kLastNoteYear = 9999;

// The note of a day is filed under the day, month and year the grids show for
// it (an old-style day under its old-style numbers). None when those numbers
// make no date the picker holds: a year before 1 or after 9999, or 29
// February of an old-style year that is no leap year in the new style.
std::optional<QDate> NoteDateOf(const CalendarDate &date);

// What the picker and the memo say of a day without a note date (none: no
// day is framed): "Заметки хранятся для лет от 1 до 9999.", or for 29
// February of the old style "Заметки на 29.02.1900 по старому стилю не
// хранятся: в новом стиле такой даты нет."
QString NoNoteReason(const std::optional<CalendarDay> &day);
