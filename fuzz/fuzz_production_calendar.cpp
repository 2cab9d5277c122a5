// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of production.ini, and checks what it
// makes of them: each year's marks sorted, each date once and of that year,
// and the calendar built on them showing every mark on its day.
#include "FuzzCheck.h"
#include "marks/ProductionCalendar.h"
#include "platform/ProfileDocument.h"

#include <cstdint>

using fuzzcheck::Check;

namespace {

WorkDayKind KindShown(const ProductionMark &mark)
{
    switch (mark.kind) {
    case ProductionMarkKind::DayOff:
        return WorkDayKind::DayOff;
    case ProductionMarkKind::Shortened:
        return WorkDayKind::Shortened;
    case ProductionMarkKind::WorkingWeekend:
        break;
    }
    return WorkDayKind::WorkingWeekend;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProductionMarks marks = ReadProductionMarks(platform::ProfileDocument::Parse(bytes));
    for (const auto &[year, list] : marks) {
        Check(year >= 1 && year <= 9999, "a decree year lies in 1..9999");
        for (std::size_t i = 0; i < list.size(); ++i) {
            Check(list[i].date.isValid() && list[i].date.year() == year, "a mark lies in its year");
            Check(i == 0 || list[i - 1].date < list[i].date, "marks are sorted, each once");
        }
    }
    const ProductionCalendar calendar(marks);
    for (const auto &[year, list] : marks) {
        Check(calendar.YearSource(year) == ProductionYearSource::Decree, "a year read is a decree");
        for (const ProductionMark &mark : list) {
            const ProductionDay day = calendar.Day(mark.date);
            // A working weekend day on a Monday to Friday is an ordinary day.
            if (mark.kind != ProductionMarkKind::WorkingWeekend || mark.date.dayOfWeek() >= 6)
                Check(day.kind == KindShown(mark), "a mark shows on its day");
            calendar.ToolTipLine(mark.date);
        }
        const PeriodNorms norms = calendar.Norms(year, 1 + year % 12);
        Check(norms.year.calendarDays == QDate(year, 1, 1).daysInYear(),
              "the year's norm counts its days");
        Check(norms.year.workingDays + norms.year.daysOff == norms.year.calendarDays,
              "working days and days off make the year");
    }
    return 0;
}
