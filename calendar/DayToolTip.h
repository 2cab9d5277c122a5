// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text that a day cell shows when hovered: the day in full in the shown
// style and in the other one, its weekday, its day of the year and its Julian
// Day Number, and the feast of that day if any. Pure logic.
#include "calendar/DateStyles.h"

#include <QString>

// The year as the user enters it: the astronomical year 0 is -1, -43 is -44.
std::int32_t EnteredYear(std::int32_t astronomicalYear);
// A year as a heading or a printed title writes it: the entered year with a
// minus sign (U+2212) before the years before 1 ("−44"); a span of years
// joins them with an en dash ("2026–2027", "−2–−1"). The year box and the
// files keep the keyboard's hyphen ("Год -44").
QString YearHeading(std::int32_t astronomicalYear);
inline constexpr char16_t kYearSpanDash = u'\u2013';

// "(новый стиль)" or "(старый стиль)" (oldStyle), as a date is followed by it.
QString StyleName(bool oldStyle);

// "15 декабря" for a date of years kFirstDayYear..kLastDayYear.
QString DayMonthText(const CalendarDate &date);

// "15 декабря 2026 г." for a date of years kFirstDayYear..kLastDayYear.
QString FullDateText(const CalendarDate &date);

// The lines of the tooltip of a valid date of the shown style (oldStyle =
// Julian calendar), years kFirstDayYear..kLastDayYear, joined by new lines;
// a non-empty `feast` adds its name as the last line.
QString DayToolTip(const CalendarDate &date, bool oldStyle, const QString &feast);

// "16 декабря 2026 г., среда": the date of the shown style (oldStyle =
// Julian calendar) with its weekday, as a screen reader names a day.
QString DateWithWeekday(const CalendarDate &date, bool oldStyle);
