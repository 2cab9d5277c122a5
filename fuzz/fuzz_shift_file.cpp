// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of shifts.ini, and checks that a
// schedule it accepts is written as a file that reads back without an error
// and the same, every name exactly, and that a UTF-8 file stays UTF-8. (A
// name read from a file holds no line break and no NUL, the only texts the
// file cannot keep.)
#include "FuzzCheck.h"
#include "marks/ShiftFile.h"

#include <cstdint>

using fuzzcheck::Check;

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
                                                      ShiftFileBytes(read.Schedule, read.Utf8));
    const ShiftFileContent reread = ReadShiftFile(again, defaultStart);
    Check(reread.Error.isEmpty(), "a written schedule reads without an error");
    Check(reread.Schedule == read.Schedule, "a written schedule reads back the same");
    Check(!read.Utf8 || reread.Utf8, "a UTF-8 file stays UTF-8");
    return 0;
}
