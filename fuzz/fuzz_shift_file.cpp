// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of shifts.ini, and checks that a
// schedule it accepts is written as a file that reads back without an error
// and the same. Where a text is one the Windows-1251 file cannot hold as
// typed (a letter outside it, blanks at an end, outer quotes), only the rest
// of the schedule is compared: that is the writer's to keep or to refuse.
#include "FuzzCheck.h"
#include "marks/ShiftFile.h"
#include "platform/AnsiText.h"
#include "platform/ProfileDocument.h"

#include <algorithm>
#include <cstdint>

using fuzzcheck::Check;

namespace {

// The schedule without its texts: what no encoding can change.
ShiftSchedule WithoutNames(ShiftSchedule schedule)
{
    for (ShiftKind &kind : schedule.Kinds)
        kind.Name.clear();
    for (ShiftCrew &crew : schedule.Crews)
        crew.Name.clear();
    return schedule;
}

bool Plain(const QString &text)
{
    return std::all_of(text.begin(), text.end(), platform::IsAnsiCharacter) &&
           platform::TrimProfileBlanks(text) == text && platform::StripOuterQuotes(text) == text;
}

bool PlainShortNames(const ShiftSchedule &schedule)
{
    return std::all_of(schedule.Kinds.begin(), schedule.Kinds.end(),
                       [](const ShiftKind &kind) { return Plain(kind.ShortName); });
}

bool PlainNames(const ShiftSchedule &schedule)
{
    return PlainShortNames(schedule) &&
           std::all_of(schedule.Kinds.begin(), schedule.Kinds.end(),
                       [](const ShiftKind &kind) { return Plain(kind.Name); }) &&
           std::all_of(schedule.Crews.begin(), schedule.Crews.end(),
                       [](const ShiftCrew &crew) { return Plain(crew.Name); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::int32_t defaultStart = FirstShiftFileDay() + 740000;
    const QString file = fuzzcheck::WriteScratchFile(QStringLiteral("shifts.ini"), bytes);
    const ShiftFileContent read = ReadShiftFile(file, defaultStart);
    if (!read.Error.isEmpty()) {
        Check(read.Schedule == DefaultShiftSchedule(defaultStart),
              "a refused file gives the default schedule");
        return 0;
    }
    const QString again = fuzzcheck::WriteScratchFile(QStringLiteral("shifts-again.ini"),
                                                      ShiftFileBytes(read.Schedule));
    const ShiftFileContent reread = ReadShiftFile(again, defaultStart);
    if (!PlainShortNames(read.Schedule))
        return 0;
    Check(reread.Error.isEmpty(), "a written schedule reads without an error");
    if (PlainNames(read.Schedule))
        Check(reread.Schedule == read.Schedule, "a written schedule reads back the same");
    else
        Check(WithoutNames(reread.Schedule) == WithoutNames(read.Schedule),
              "a written schedule reads back the same but for its names");
    return 0;
}
