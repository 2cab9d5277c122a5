// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A day anywhere in the calendar's range, the years -32768 to 32767 in either
// style, as the grids show it: its date in the style it is shown in. QDate
// cannot stand for it (it knows the new style only, and the notes and the date
// picker take years 1 to 9999 of it). Pure logic: no widget header.
#include "calendar/DateStyles.h"

#include <QString>
#include <cstdint>
#include <optional>

struct CalendarDay {
    CalendarDate date;     // astronomical year (0 is the year shown as -1), in the style below
    bool oldStyle = false; // the Julian calendar
    // Julian Day Number: the same day has the same number in both styles.
    std::int32_t Jdn() const { return JdnFromDate(date, oldStyle); }
    friend bool operator==(const CalendarDay &, const CalendarDay &) = default;
};

// Whether month and day of `date` exist in its style (years kFirstDayYear ..
// kLastDayYear): 29 February 1900 does in the old style only.
bool IsDateOfStyle(const CalendarDate &date, bool oldStyle);

// "dd.mm.yyyy" with the year as the user enters it, four digits at least:
// 05.03.2005, 01.01.0001, 31.12.32767; a year before 1 with its minus sign:
// 31.12.-1, 15.03.-44. Never the astronomical year.
QString DayText(const CalendarDate &date);

// The day `text` names in the style given, typed as DayText writes it
// ("15.03.-44", "1.1.10000"; one digit of day or month will do, a minus sign
// as well as the hyphen), years -32768..32767 with no year 0. None when it is
// no such day; `refusal` then says why, in words for the user.
std::optional<CalendarDay> ReadDayText(const QString &text, bool oldStyle, QString &refusal);

// Whole days between two days of either style, the order not mattering.
std::int32_t DaysBetween(const CalendarDay &a, const CalendarDay &b);
