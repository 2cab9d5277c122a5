// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the work/rest schedule is shown on the calendar, and in which
// colour: two keys of calendar.ini's settings section. A key is written only
// once its value differs from the default or when the file already holds it,
// so a settings file that never needed them stays as it was. Pure logic.
#include <QString>
#include <cstdint>

class TIniFile;

inline const QString kShowPeriodKey = QStringLiteral("ShowPeriod");
inline const QString kPeriodColorKey = QStringLiteral("PeriodColor");

struct ScheduleSettings {
    bool Shown = false;
    std::uint32_t Colour = 65280u; // lime (COLORREF), the schedule dialog's preset
    friend bool operator==(const ScheduleSettings &, const ScheduleSettings &) = default;
};

// The settings from `section` of `ini`; a missing key, or a colour that is no
// COLORREF (0 to 0xFFFFFF), gives the default.
ScheduleSettings ReadScheduleSettings(const TIniFile &ini, const QString &section);

// Writes the keys that differ from the default or are already present.
// Throws platform::IniWriteError as TIniFile does.
void WriteScheduleSettings(TIniFile &ini, const QString &section, const ScheduleSettings &settings);
