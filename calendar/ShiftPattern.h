// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shift schedules: kinds of shift (day, night, sleep-off day, day off, ...),
// a cycle of kinds from a start day, up to eight crews on that cycle each
// shifted by some days, and single days or ranges of days where a crew's kind
// is set by hand (a vacation, sick leave, a swapped shift). The cycle is a
// rule: the kind of any day from the start day on is computed from its Julian
// Day Number, nothing is expanded into stored days; before the start day no
// crew has any shift. Pure logic: no widget header.
//
// Days are Julian Day Numbers (calendar/DateStyles.h), so a schedule reads the
// same in both styles and in every year of the calendar.
#include "calendar/DateStyles.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Hours in hundredths of an hour: 11.5 hours is 1150, so sums are exact.
using Centihours = std::int32_t;

inline constexpr int kMaxCycleDays = 366;
inline constexpr int kMaxCrews = 8;
inline constexpr int kMaxShiftKinds = 32;
inline constexpr int kMaxShortNameLength = 2;
inline constexpr Centihours kMaxShiftHours = 2400; // one shift lasts at most a day
// Crew offsets are kept within a year either way; any offset modulo the
// cycle's length means the same, so this takes nothing away.
inline constexpr std::int32_t kMaxCrewOffset = 366;

struct ShiftKind {
    QString ShortName;           // 1 or 2 characters shown in the cell; unique in a schedule
    QString Name;                // "День"
    std::uint32_t Colour = 0;    // COLORREF (0x00BBGGRR) of the cell's tint
    Centihours Hours = 0;        // the whole shift; 0 for a day off
    Centihours NextDayHours = 0; // the part of Hours worked after midnight (0 .. Hours)
    // Vacation, sick leave: the working days of the production calendar it
    // covers come off the norm the worked hours are measured against.
    bool Absence = false;
    friend bool operator==(const ShiftKind &, const ShiftKind &) = default;
};

struct ShiftCrew {
    QString Name;
    // The crew's cycle runs this many days behind the schedule's: the crew
    // is on the cycle's first day on the start day plus the offset
    // (-kMaxCrewOffset .. kMaxCrewOffset). Every crew begins on the start day,
    // wherever in its cycle that falls.
    std::int32_t Offset = 0;
    friend bool operator==(const ShiftCrew &, const ShiftCrew &) = default;
};

// A kind set by hand for one crew on the days FirstDay..LastDay (JDNs),
// in place of what the cycle gives.
struct ShiftOverride {
    int Crew = 0;
    std::int32_t FirstDay = 0;
    std::int32_t LastDay = 0;
    int Kind = 0;
    friend bool operator==(const ShiftOverride &, const ShiftOverride &) = default;
};

struct ShiftSchedule {
    std::vector<ShiftKind> Kinds;    // at most kMaxShiftKinds
    std::vector<std::uint8_t> Cycle; // kind indexes; empty: no schedule; at most kMaxCycleDays
    std::int32_t StartDay =
        0; // JDN of the first day of every shift: the cycle's first day for offset 0
    std::vector<ShiftCrew> Crews; // at most kMaxCrews
    int MyCrew = 0;               // the crew the cells show
    // Sorted by crew, then by first day; the ranges of one crew never overlap
    // (SetOverride keeps them so).
    std::vector<ShiftOverride> Overrides;
    friend bool operator==(const ShiftSchedule &, const ShiftSchedule &) = default;
};

// The kinds of a new schedule: "Д" День, "Н" Ночь (4 hours before midnight and
// 8 after), "О" Отсыпной, "В" Выходной, and for days set by hand "ОТ" Отпуск,
// "Б" Больничный (both absences) and "З" Замена (a 12-hour day shift).
std::vector<ShiftKind> DefaultShiftKinds();

// A schedule with the default kinds, no cycle, one crew "Бригада 1" (mine)
// starting on `startDay`.
ShiftSchedule DefaultShiftSchedule(std::int32_t startDay);

// The name of crew `index` when the user gave none: "Бригада 1" for 0.
QString DefaultCrewName(int index);

// Index of the kind with this short name (exact match), or -1.
int FindShiftKind(const std::vector<ShiftKind> &kinds, const QString &shortName);

// What a crew has on one day: a kind index (-1 when there is no cycle, the
// crew does not exist or the day is before the start day) and whether it was
// set by hand.
struct ShiftDay {
    int Kind = -1;
    bool Overridden = false;
    friend bool operator==(const ShiftDay &, const ShiftDay &) = default;
};

// The place of `day` in the crew's cycle (0 .. length - 1), for a schedule
// with a cycle and an existing crew; any JDN of the calendar's years.
int CycleIndex(const ShiftSchedule &schedule, int crew, std::int32_t day);

// The crew's kind on `day` (JDN), hand-set days first; nothing before the
// start day, also where a day was set by hand. O(log overrides).
ShiftDay ShiftOn(const ShiftSchedule &schedule, int crew, std::int32_t day);

// The crew's kinds of `days` (0..31) days from `firstDay` on, for one
// month of a grid: entry n is the day firstDay + n (ShiftOn of that day), the
// entries past `days` and those before the start day stay empty. One
// division and one search for the whole month.
std::array<ShiftDay, 31> MonthShifts(const ShiftSchedule &schedule, int crew, std::int32_t firstDay,
                                     int days);

// The lines of a day's tooltip: "Бригада 1: День" for every crew, "(моя)"
// after my crew's name and ", вручную" after a kind set by hand; empty when
// the schedule has no cycle.
QStringList ShiftToolTipLines(const ShiftSchedule &schedule, std::int32_t day);

// Sets `kind` for `crew` on the days first..last (first <= last), in place
// of anything set there before: older ranges are cut around it or dropped.
// A `kind` of -1 only clears the days, so the cycle shows again.
void SetOverride(ShiftSchedule &schedule, int crew, std::int32_t first, std::int32_t last,
                 int kind);

// Hours as text with at most two decimals and no trailing zeros: "11.5",
// "12", "7.25", using `point` as the decimal point.
QString HoursText(Centihours hours, QChar point = QLatin1Char('.'));

// "11.5", "11,5", "12", "7.25": hours 0..24 with at most two decimals;
// nothing for anything else.
std::optional<Centihours> ParseHours(const QString &text);

// Whether `name` can be a short name: 1 or 2 characters, no blank, none of
// , ; = [ ] (they separate things in the file).
bool IsValidShortName(const QString &name);

// The cycle as the user types it: the short names one after another
// ("ДДННОВВВ") when every one is a single character, else separated by
// spaces ("Д Д ОТ В").
QString CycleText(const std::vector<std::uint8_t> &cycle, const std::vector<ShiftKind> &kinds);

// Reads a cycle typed as CycleText writes it; blanks and commas may separate
// the names, and a run of letters is split taking the longest short name
// first. Nothing, with `error` set (a Russian sentence), when a name is
// unknown or the cycle is longer than kMaxCycleDays; an empty text is the
// empty cycle.
std::optional<std::vector<std::uint8_t>>
ParseCycle(const QString &text, const std::vector<ShiftKind> &kinds, QString *error = nullptr);

// Whether the cycle or a hand-set day uses the kind.
bool KindInUse(const ShiftSchedule &schedule, int kind);

// Removes a kind that nothing uses; the indexes above it move down.
void RemoveUnusedKind(ShiftSchedule &schedule, int kind);

// The common patterns the dialog offers.
struct ShiftPreset {
    QString Name;                      // "5/2"
    std::vector<ShiftKind> Kinds;      // the kinds it needs, with its hours
    QString Cycle;                     // "ДДДДДВВ"
    std::vector<std::int32_t> Offsets; // one per crew
};
const std::vector<ShiftPreset> &ShiftPresets();

// Puts the preset into the schedule: its kinds (a kind of the same short name
// takes the preset's hours, name and absence flag and keeps its colour; a
// missing one is added), its cycle and one crew per offset (existing crews keep
// their names, new ones get DefaultCrewName). The start day stays; my crew
// and the hand-set days of crews that remain stay too.
void ApplyPreset(ShiftSchedule &schedule, const ShiftPreset &preset);

// One shift of a crew, for a calendar export: its day (JDN and new-style
// date), kind and hours.
struct ShiftEntry {
    std::int32_t Day = 0;
    CalendarDate Date;
    int Kind = 0;
    Centihours Hours = 0;
};

// Longest span CrewShifts lists: two years.
inline constexpr std::int32_t kMaxShiftListDays = 2 * 366;

// The crew's shifts from `first` to `last` (JDNs; a longer span is cut to
// kMaxShiftListDays): every day whose kind has hours, and every hand-set day
// (a vacation shows even with no hours). Days off of the cycle are left out.
std::vector<ShiftEntry> CrewShifts(const ShiftSchedule &schedule, int crew, std::int32_t first,
                                   std::int32_t last);
