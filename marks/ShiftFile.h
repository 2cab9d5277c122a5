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
#include <memory>

// Section and key names of the file.
namespace shiftfile {
inline const QString kMainSection = QStringLiteral("Shifts");
inline const QString kKindSection = QStringLiteral("Kind%1"); // Kind1 .. Kind32
inline const QString kCrewSection = QStringLiteral("Crew%1"); // Crew1 .. Crew8
} // namespace shiftfile

struct ShiftFileContent {
    ShiftSchedule Schedule;
    bool Found = false; // the file exists and holds something
    bool Utf8 = false;  // the file is UTF-8 (with the byte-order mark or without)
    QString Error;      // empty when read; else what is wrong, for the user
};

// Reads the file. A missing or empty file is no error: the schedule is then
// DefaultShiftSchedule(defaultStart). On an error the schedule is that same
// default and Error says what is wrong (the file, section, key and value).
ShiftFileContent ReadShiftFile(const QString &fileName, std::int32_t defaultStart);

// The schedule the calendar shows of the file: null when the file is
// missing, damaged (the dialog says what is wrong) or holds no cycle.
std::shared_ptr<const ShiftSchedule> ShownShiftSchedule(const QString &fileName,
                                                        std::int32_t defaultStart);

// The whole file for `schedule`, CR LF lines, as the profile functions lay it
// out: Windows-1251 while every letter is in that code page, else (or with
// `utf8`) UTF-8 with the byte-order mark. A value with blanks at its ends or
// in quotes of its own is written inside a pair of quotes, so that every
// name reads back exactly as it was given.
QByteArray ShiftFileBytes(const ShiftSchedule &schedule, bool utf8 = false);

// Replaces the file by one holding `schedule` (written whole to a copy first,
// so a failure leaves the old file); a UTF-8 file stays UTF-8 and gets the
// byte-order mark. Returns whether it was written.
bool WriteShiftFile(const QString &fileName, const ShiftSchedule &schedule);

// Whether the bytes of a shifts.ini are UTF-8: the byte-order mark, or bytes
// above ASCII that are valid UTF-8 throughout (a file made in a UTF-8 editor;
// Windows-1251 Cyrillic text is almost never valid UTF-8, and a Windows-1251
// file this program writes never is).
bool IsUtf8ShiftFile(const QByteArray &bytes);

// Why `name` (of a crew or a kind) cannot be kept in the file, for the user,
// or empty: a line break, a NUL, or half a surrogate pair. Any other text is
// kept exactly.
QString ShiftNameProblem(const QString &name);

// The first and last day a date of the file can name: 01.01.0001 and
// 31.12.9999 of the new style, as the date pickers do.
std::int32_t FirstShiftFileDay();
std::int32_t LastShiftFileDay();
