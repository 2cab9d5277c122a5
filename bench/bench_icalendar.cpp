// SPDX-License-Identifier: GPL-3.0-or-later
// The iCalendar commands at the sizes a user reaches: the export of 1,000
// notes of a few lines each, and the import of a daily event over the 50
// years a recurrence is followed (18,262 days in 600 month lists of a new
// jobdates.ini, each list one write of the file).
#include "marks/ICalendarExport.h"
#include "marks/ICalendarImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ExportThousandNotes(benchmark::State &state)
{
    QTemporaryDir dir;
    std::vector<NoteItem> notes;
    const QDate first(2000, 1, 1);
    for (int i = 0; i < 1000; ++i) {
        const QDate day = first.addDays(i);
        notes.push_back({QString::number(day.year()), day.toString(QStringLiteral("dd.MM.yyyy")),
                         QStringLiteral("Заметка %1\nвторая строка, с запятой; и точкой с "
                                        "запятой\nтретья строка")
                             .arg(i)});
    }
    const QString ics = dir.filePath(QStringLiteral("out.ics"));
    const QString none = dir.filePath(QStringLiteral("none.ini"));
    for (auto _ : state) {
        const ExportCount count =
            ExportICalendar(ics, notes, none, none, QDateTime::currentDateTimeUtc());
        benchmark::DoNotOptimize(count);
    }
    state.counters["bytes"] = double(QFile(ics).size());
}
BENCHMARK(BM_ExportThousandNotes)->Unit(benchmark::kMillisecond);

void BM_ImportDailyFiftyYears(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ics = dir.filePath(QStringLiteral("daily.ics"));
    {
        QFile file(ics);
        file.open(QIODevice::WriteOnly);
        file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//RU\r\nBEGIN:VEVENT\r\n"
                   "UID:daily\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20000101\r\n"
                   "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    const QString target = dir.filePath(QStringLiteral("jobdates.ini"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
        const ImportOutcome outcome = ImportICalendar(ics, target);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_ImportDailyFiftyYears)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
