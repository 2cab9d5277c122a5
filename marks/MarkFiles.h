// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of the program's files in the application directory, and the
// colour lists of reddates.ini: each written here once, for every reader and
// writer.
#include "calendar/Colours.h"

#include <QString>
#include <array>
#include <cstdint>

inline const QString kRedDatesFileName = QStringLiteral("reddates.ini");
inline const QString kJobDatesFileName = QStringLiteral("jobdates.ini");
inline const QString kPeriodDaysFileName = QStringLiteral("perioday.ini");
inline const QString kShiftsFileName = QStringLiteral("shifts.ini");
inline const QString kEventsFileName = QStringLiteral("events.ini");
// Notes the memo held unrecorded when the system ended the program, in the
// layout of events.ini, kept for the next start to ask about.
inline const QString kUnrecordedNotesFileName = QStringLiteral("unrecorded-notes.ini");
inline const QString kSettingsFileName = QStringLiteral("calendar.ini");
// The reminders of the notes: kept clear of other writers from the start.
inline const QString kRemindersFileName = QStringLiteral("reminders.ini");
// The production calendar: days off by decree, shortened and working weekend days.
inline const QString kProductionFileName = QStringLiteral("production.ini");

// One colour list of reddates.ini: its key and the colour its days are
// painted in (COLORREF).
struct RedDateList {
    const char *key;
    std::uint32_t colour;
};

// The five lists in the order they are painted (a day listed under several
// keys shows the colour of the last) and of the dialog's colour items.
inline constexpr std::array<RedDateList, 5> kRedDateLists = {{{"RedDates", clRed},
                                                              {"BlueDates", clBlue},
                                                              {"LimeDates", clLime},
                                                              {"AquaDates", clAqua},
                                                              {"FuchsiaDates", clFuchsia}}};
