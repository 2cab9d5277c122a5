// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// shifts.ini, the file of the shift schedule: read it whole into a
// ShiftSchedule, and write a schedule as a new file. A file that cannot be
// read, or holds a value that makes no sense, is reported with a Russian
// message and never rewritten. Pure logic: no widget header. The layout is
// described in README.md ("shifts.ini").
#include "calendar/ShiftPattern.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// Section and key names of the file.
namespace shiftfile {
inline const QString kMainSection = QStringLiteral("Shifts");
inline const QString kKindSection = QStringLiteral("Kind%1"); // Kind1 .. Kind32
inline const QString kCrewSection = QStringLiteral("Crew%1"); // Crew1 .. Crew8
} // namespace shiftfile

struct ShiftFileContent {
    ShiftSchedule Schedule;
    bool Found = false; // the file exists and holds something
    QString Error;      // empty when read; else what is wrong, for the user
};

// Reads the file. A missing or empty file is no error: the schedule is then
// DefaultShiftSchedule(defaultStart). On an error the schedule is that same
// default and Error says what is wrong (the file, section, key and value).
ShiftFileContent ReadShiftFile(const QString &fileName, std::int32_t defaultStart);

// The whole file for `schedule`, Windows-1251 with CR LF lines, as the
// profile functions lay it out.
QByteArray ShiftFileBytes(const ShiftSchedule &schedule);

// Replaces the file by one holding `schedule` (written whole to a copy first,
// so a failure leaves the old file). Returns whether it was written.
bool WriteShiftFile(const QString &fileName, const ShiftSchedule &schedule);

// The first and last day a date of the file can name: 01.01.0001 and
// 31.12.9999 of the new style, as the date pickers do.
std::int32_t FirstShiftFileDay();
std::int32_t LastShiftFileDay();
