// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/schedule/ScheduleSettings.h"

#include "platform/IniFile.h"

namespace {

// Reads and writes the two schedule settings, taking the defaults from a fresh ScheduleSettings
// both ways, so that reading and writing agree on what a default is.
constexpr std::uint32_t kLargestColour = 0xFFFFFFu;

} // namespace

ScheduleSettings ReadScheduleSettings(const TIniFile &ini, const QString &section)
{
    const ScheduleSettings defaults;
    ScheduleSettings settings;
    settings.Shown = ini.ReadBool(section, kShowPeriodKey, defaults.Shown);
    const int colour = ini.ReadInteger(section, kPeriodColorKey, int(defaults.Colour));
    // The sign is checked before the cast, which would turn -1 into 4294967295. Thus -1 and
    // 16777216 both give the default, while 16777215 is kept.
    settings.Colour = colour >= 0 && std::uint32_t(colour) <= kLargestColour ? std::uint32_t(colour)
                                                                             : defaults.Colour;
    return settings;
}

void WriteScheduleSettings(TIniFile &ini, const QString &section, const ScheduleSettings &settings)
{
    const ScheduleSettings defaults;
    WriteBoolOnceChanged(ini, section, kShowPeriodKey, settings.Shown, defaults.Shown);
    WriteIntegerOnceChanged(ini, section, kPeriodColorKey, int(settings.Colour),
                            int(defaults.Colour));
}
