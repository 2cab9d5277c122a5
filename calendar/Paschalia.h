// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The movable feasts of a Paschalia: Easter by the Orthodox (Julian computus)
// or the Western (Gregorian computus) rule and the feasts tied to it, found in
// the month a grid shows, in whichever style the grid shows. Pure logic.
#include <QString>
#include <cstdint>
#include <vector>

// The colour of the feasts (COLORREF 0x00BBGGRR, dark orange): none of the
// five mark colours, and apart from the red of Sundays, on which Easter falls.
inline constexpr std::uint32_t clPaschalia = 0x008CFFu;

// The choice of the "Пасхалия" menu; its number is the calendar.ini value.
enum class Paschalia : std::uint8_t { None = 0, Orthodox = 1, Western = 2 };

// The choice of a settings value; anything unknown is None.
Paschalia PaschaliaFromSetting(int value);

struct FeastDay {
    std::int32_t day = 0; // 1..31 of the month asked for
    QString name;
};

// The feasts of the Paschalia that fall in `month` (1..12) of the astronomical
// `year` of the style shown (oldStyle = Julian calendar), earliest first;
// empty for Paschalia::None. Years -50,000 .. 50,000 (there the styles part by
// less than 440 days, so the computus years next to `year` hold every feast).
std::vector<FeastDay> FeastsInMonth(Paschalia paschalia, bool oldStyle, std::int32_t year,
                                    std::int32_t month);
