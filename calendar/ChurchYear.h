// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The church year of a day: its feasts, whether it is a fast day and of
// which fast, the fast-free weeks and the memorial Saturdays. The Orthodox
// year is reckoned by the Julian calendar and the Julian computus, the
// Western one by the Gregorian calendar and computus; a day is given by its
// Julian Day Number, so either style of grid asks the same question. Pure
// logic: no widget header, no state.
#include "calendar/Paschalia.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// How a feast ranks, highest first.
enum class FeastRank : std::uint8_t {
    None = 0,
    Pascha,       // Пасха, above all feasts
    Twelve,       // the twelve great feasts (двунадесятые)
    Great,        // the other great feasts
    Commemorated, // a day of the Western year kept without the rank of a great feast
};

// The fast a day belongs to; the four fasts of several days first.
enum class FastKind : std::uint8_t {
    None = 0,
    GreatLent, // Великий пост
    Apostles,  // Петров пост
    Dormition, // Успенский пост
    Nativity,  // Рождественский пост
    Wednesday, // a Wednesday outside the fasts and the fast-free weeks
    Friday,    // a Friday likewise
    OneDay, // Крещенский сочельник, Усекновение, Воздвижение, Пепельная среда, Страстная пятница
};

struct ChurchDay {
    FeastRank rank = FeastRank::None; // of the highest feast of the day
    QStringList feasts;               // the day's feasts, highest first
    FastKind fast = FastKind::None;
    QString fastName;     // what the fast is called, as a tooltip says it
    QString fastFreeWeek; // the fast-free week the day is in, or empty
    QString memorial;     // the memorial day, or empty
    friend bool operator==(const ChurchDay &, const ChurchDay &) = default;
};

// The day of Julian Day Number `jdn` in the year of `tradition` (None gives
// an empty day). Exact for the days of the years -50,000 .. 50,000 of either
// style.
ChurchDay ChurchDayOf(Paschalia tradition, std::int32_t jdn);

// Julian Day Number of the Pascha (Orthodox: by the Julian computus) or
// Easter (Western: by the Gregorian computus) of the calendar year `year`
// (astronomical) of the tradition's own calendar.
std::int32_t PaschaJdn(Paschalia tradition, std::int32_t year);
