// SPDX-License-Identifier: GPL-3.0-or-later
// What the shift schedule costs: the year's summary of a crew (hours,
// holidays, the norm), the lookups a refill of the six-month layout makes
// (the kinds of 6 months of my crew, and the tooltip lines of every crew for
// 31 days), the drawing of 6 x 42 cells' tints and short names, the reading
// of shifts.ini, and the list of two years of shifts an export takes.
#include "calendar/ShiftSummary.h"
#include "marks/ShiftFile.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <set>

namespace {

std::int32_t Day(std::int32_t year, int month, int day)
{
    return JdnFromGregorian({year, month, day});
}

// Four crews on 12-hour shifts with a vacation and a few sick days and
// swaps in each year: more hand-set days than a real file holds.
ShiftSchedule BusySchedule()
{
    ShiftSchedule s = DefaultShiftSchedule(Day(2020, 1, 1));
    ApplyPreset(s, ShiftPresets().back());
    for (int year = 2020; year <= 2030; ++year) {
        for (int crew = 0; crew < 4; ++crew) {
            SetOverride(s, crew, Day(year, 7, 1 + crew), Day(year, 7, 28 + crew), 4);
            SetOverride(s, crew, Day(year, 3, 10 + crew), Day(year, 3, 12 + crew), 5);
            SetOverride(s, crew, Day(year, 11, 5 + crew), Day(year, 11, 5 + crew), 6);
        }
    }
    return s;
}

// A production calendar as the real one will be asked: a set lookup per day.
WorkCalendar HolidayCalendar()
{
    std::set<std::int32_t> holidays;
    for (int year = 2020; year <= 2030; ++year) {
        for (int d = 1; d <= 8; ++d)
            holidays.insert(Day(year, 1, d));
        for (const auto &[m, d] : {std::pair{2, 23}, std::pair{3, 8}, std::pair{5, 1},
                                   std::pair{5, 9}, std::pair{6, 12}, std::pair{11, 4}})
            holidays.insert(Day(year, m, d));
    }
    return [holidays](std::int32_t day) {
        if (holidays.count(day) != 0)
            return WorkDay{DayStatus::Holiday, 0};
        return PlainWeekDay(day);
    };
}

void BM_YearSummary(benchmark::State &state)
{
    const ShiftSchedule s = BusySchedule();
    const WorkCalendar calendar = HolidayCalendar();
    for (auto _ : state) {
        ShiftSummary summary = YearShiftSummary(s, 1, 2026, false, calendar);
        benchmark::DoNotOptimize(summary.Worked);
    }
}
BENCHMARK(BM_YearSummary)->Unit(benchmark::kMicrosecond);

void BM_MonthSummary(benchmark::State &state)
{
    const ShiftSchedule s = BusySchedule();
    const WorkCalendar calendar = HolidayCalendar();
    for (auto _ : state) {
        ShiftSummary summary = MonthShiftSummary(s, 1, 2026, 7, false, calendar);
        benchmark::DoNotOptimize(summary.Worked);
    }
}
BENCHMARK(BM_MonthSummary)->Unit(benchmark::kMicrosecond);

// The kinds of my crew for the six months a refill of the six-month layout shows.
void BM_SixMonthLookup(benchmark::State &state)
{
    const ShiftSchedule s = BusySchedule();
    for (auto _ : state) {
        for (int month = 5; month <= 10; ++month) {
            const DaySpan span = MonthSpan(2026, month, false);
            auto cells = MonthShifts(s, s.MyCrew, span.First, span.Last - span.First + 1);
            benchmark::DoNotOptimize(cells.data());
        }
    }
}
BENCHMARK(BM_SixMonthLookup)->Unit(benchmark::kMicrosecond);

// The same day by day, as a layer asking ShiftOn for each cell would.
void BM_SixMonthDayByDay(benchmark::State &state)
{
    const ShiftSchedule s = BusySchedule();
    const DaySpan first = MonthSpan(2026, 5, false);
    const DaySpan last = MonthSpan(2026, 10, false);
    for (auto _ : state) {
        for (std::int32_t day = first.First; day <= last.Last; ++day) {
            ShiftDay shift = ShiftOn(s, s.MyCrew, day);
            benchmark::DoNotOptimize(shift);
        }
    }
}
BENCHMARK(BM_SixMonthDayByDay)->Unit(benchmark::kMicrosecond);

// The tooltip lines of every crew for the 31 days of a month.
void BM_MonthToolTips(benchmark::State &state)
{
    const ShiftSchedule s = BusySchedule();
    const DaySpan span = MonthSpan(2026, 7, false);
    for (auto _ : state) {
        for (std::int32_t day = span.First; day <= span.Last; ++day) {
            QStringList lines = ShiftToolTipLines(s, day);
            benchmark::DoNotOptimize(lines.data());
        }
    }
}
BENCHMARK(BM_MonthToolTips)->Unit(benchmark::kMicrosecond);

QColor Tint(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

// 6 months of 24-pixel cells drawn into an image, as a grid drawing its own
// cells adds the layer: `draw` paints one cell's kind.
template <class Draw> void PaintSixMonths(benchmark::State &state, const Draw &draw)
{
    const ShiftSchedule s = BusySchedule();
    QImage image(6 * 7 * 24, 6 * 24, QImage::Format_ARGB32_Premultiplied);
    QFont small;
    small.setPixelSize(8);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(small);
        for (int month = 5; month <= 10; ++month) {
            const DaySpan span = MonthSpan(2026, month, false);
            const auto cells = MonthShifts(s, s.MyCrew, span.First, span.Last - span.First + 1);
            for (int n = 0; n <= span.Last - span.First; ++n) {
                const QRect cell((month - 5) * 7 * 24 + (n % 7) * 24, (n / 7) * 24, 24, 24);
                draw(painter, cell, s.Kinds[std::size_t(cells[std::size_t(n)].Kind)]);
            }
        }
    }
}

// The tint and the short name of each cell, the text laid out at each paint.
void BM_SixMonthLayerPaint(benchmark::State &state)
{
    PaintSixMonths(state, [](QPainter &painter, const QRect &cell, const ShiftKind &kind) {
        painter.fillRect(cell, Tint(kind.Colour));
        painter.drawText(cell.adjusted(1, 1, -1, -1), Qt::AlignRight | Qt::AlignBottom,
                         kind.ShortName);
    });
}
BENCHMARK(BM_SixMonthLayerPaint)->Unit(benchmark::kMicrosecond);

// The same with each short name laid out once (QStaticText), as a grid can
// keep them between paints: the text layout is most of the cost.
void BM_SixMonthLayerPaintStaticText(benchmark::State &state)
{
    QFont small;
    small.setPixelSize(8);
    std::map<QString, QStaticText> names;
    for (const ShiftKind &kind : BusySchedule().Kinds) {
        names[kind.ShortName].setText(kind.ShortName);
        names[kind.ShortName].prepare(QTransform(), small);
    }
    PaintSixMonths(state, [&](QPainter &painter, const QRect &cell, const ShiftKind &kind) {
        painter.fillRect(cell, Tint(kind.Colour));
        painter.drawStaticText(cell.topLeft() + QPoint(12, 14), names[kind.ShortName]);
    });
}
BENCHMARK(BM_SixMonthLayerPaintStaticText)->Unit(benchmark::kMicrosecond);

void BM_ReadShiftFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("shifts.ini"));
    WriteShiftFile(fileName, BusySchedule());
    for (auto _ : state) {
        ShiftFileContent content = ReadShiftFile(fileName, 0);
        benchmark::DoNotOptimize(content.Schedule.Cycle.data());
    }
}
BENCHMARK(BM_ReadShiftFile)->Unit(benchmark::kMicrosecond);

void BM_TwoYearsOfShifts(benchmark::State &state)
{
    const ShiftSchedule s = BusySchedule();
    for (auto _ : state) {
        auto entries = CrewShifts(s, 0, Day(2026, 1, 1), Day(2027, 12, 31));
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_TwoYearsOfShifts)->Unit(benchmark::kMicrosecond);

} // namespace
