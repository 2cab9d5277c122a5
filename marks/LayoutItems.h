// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of the main window's layout list ("CalendarStyle" in
// calendar.ini, but for the year): how many month grids it shows. The
// schedule reads them to know how far the window looks ahead. Pure logic.
#include <cstdint>

inline constexpr std::uint8_t kLayoutOneMonth = 0;    // "1 месяц"
inline constexpr std::uint8_t kLayoutThreeMonths = 1; // "3 месяца": one row of three
inline constexpr std::uint8_t kLayoutSixMonths = 2;   // "6 месяцев": two rows of three
// "Год": January to December of the chosen year, three rows of four. Kept in
// a key of its own ("YearLayout"), never in "CalendarStyle".
inline constexpr std::uint8_t kLayoutYear = 3;
