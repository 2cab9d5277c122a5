// SPDX-License-Identifier: GPL-3.0-or-later
// The production calendar's work for the norm panel: the norm of a year (and
// the four spans around a month) from the shipped file, for a decree year and
// an estimated one, the same through the parsed-file cache as the panel asks
// for it, the days of one grid, and the reading of the whole file.
#include "marks/ProductionCalendar.h"
#include "marks/ProductionFormats.h"
#include "marks/PublishedImport.h"
#include "platform/ProfileDocument.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

const QString kShipped = QStringLiteral(ORVALEN_DATA_DIR "/production.ini");

QByteArray ShippedBytes()
{
    QFile file(kShipped);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

const ProductionCalendar &Shipped()
{
    static const ProductionCalendar calendar(
        ReadProductionMarks(platform::ProfileDocument::Parse(ShippedBytes())));
    return calendar;
}

void BM_YearNorm(benchmark::State &state)
{
    const int year = int(state.range(0));
    const ProductionCalendar &calendar = Shipped();
    for (auto _ : state)
        benchmark::DoNotOptimize(calendar.Norm(QDate(year, 1, 1), QDate(year, 12, 31)));
}
// 2026 from its decree, 2030 by the Labour Code (worked out at the first ask).
BENCHMARK(BM_YearNorm)->Arg(2026)->Arg(2030);

void BM_PeriodNorms(benchmark::State &state)
{
    const ProductionCalendar &calendar = Shipped();
    for (auto _ : state)
        benchmark::DoNotOptimize(calendar.Norms(2026, 6));
}
BENCHMARK(BM_PeriodNorms);

// What the panel does on every change of month: the file's calendar through
// the cache (the file is asked for its stamp), then the four spans.
void BM_PeriodNormsFromFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CurrentProductionCalendar(kShipped)->Norms(2026, 6));
}
BENCHMARK(BM_PeriodNormsFromFile);

// A grid's 42 cells asked for their day and tooltip line.
void BM_GridDays(benchmark::State &state)
{
    const ProductionCalendar &calendar = Shipped();
    const QDate first(2026, 4, 27);
    for (auto _ : state) {
        for (int cell = 0; cell < 42; ++cell)
            benchmark::DoNotOptimize(calendar.ToolTipLine(first.addDays(cell)));
    }
}
BENCHMARK(BM_GridDays);

// The shipped file parsed and turned into a calendar: what a change of the
// file costs once.
void BM_ReadShippedFile(benchmark::State &state)
{
    const QByteArray bytes = ShippedBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ProductionCalendar(ReadProductionMarks(platform::ProfileDocument::Parse(bytes))));
}
BENCHMARK(BM_ReadShippedFile);

// The calendar as every start has it: the built-in decrees (parsed at the
// first ask) and the user's file over them; here a folder without one.
void BM_BuiltInCalendarNorms(benchmark::State &state)
{
    const QString none = QStringLiteral(ORVALEN_DATA_DIR "/no-such-production.ini");
    for (auto _ : state)
        benchmark::DoNotOptimize(CurrentProductionCalendar(none)->Norms(2027, 6));
}
BENCHMARK(BM_BuiltInCalendarNorms);

// About 1 MB of published XML: the same day given over and over, and days
// of other kinds, read and summed as the import says it.
void BM_ReadPublishedXmlMegabyte(benchmark::State &state)
{
    QByteArray bytes = "<?xml version=\"1.0\"?>\n<calendar year=\"2027\" country=\"ru\">"
                       "<holidays><holiday id=\"1\" title=\"Праздник\"/></holidays><days>\n";
    for (int i = 0; bytes.size() < 1'000'000; ++i)
        bytes += "<day d=\"" + QDate(2027, 1, 1).addDays(i % 365).toString("MM.dd").toLatin1() +
                 "\" t=\"" + QByteArray::number(1 + i % 3) + "\" h=\"1\" f=\"01.03\"/>\n";
    bytes += "</days></calendar>\n";
    for (auto _ : state) {
        const PublishedYears read =
            ReadPublishedFiles({{QStringLiteral("big.xml"), bytes}}, ProductionCountry::Russia);
        benchmark::DoNotOptimize(PublishedYearSummary(read.years.front()));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadPublishedXmlMegabyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
