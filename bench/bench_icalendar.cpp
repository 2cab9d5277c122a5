// SPDX-License-Identifier: GPL-3.0-or-later
// The iCalendar commands at the sizes a user reaches: the export of 1,000
// notes of a few lines each, and the import of a daily event over the 50
// years a recurrence is followed (18,262 days in 600 month lists of a new
// jobdates.ini, each list one write of the file). Then the files made to
// hurt: the hostile fixtures of the tests, one rule each that never or
// hardly ever matches, and files of 1 MB made of them, which the import's
// limits must keep within 2 seconds.
#include "bench/ImportLoop.h"
#include "marks/ICalendarExport.h"
#include "marks/ICalendarImport.h"
#include "marks/ProductionImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
            ExportICalendar(ics, notes, none, none, QDateTime::currentDateTimeUtc(),
                            QStringLiteral("0123456789abcdef0123456789abcdef"));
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
    TimeImports(state, ics, target);
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_ImportDailyFiftyYears)->Unit(benchmark::kMillisecond);

QString Fixture(const char *name)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data/")) +
           QLatin1String(name);
}

// The import of one file into a new jobdates.ini, the file written included.
void ImportInto(benchmark::State &state, const QString &ics)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("jobdates.ini"));
    const ImportOutcome outcome = TimeImports(state, ics, target);
    state.counters["days"] = outcome.days;
    state.counters["cut_short"] = double(outcome.cutShort.size());
    state.counters["ics_bytes"] = double(QFileInfo(ics).size());
}

void BM_ImportFixture(benchmark::State &state, const char *name)
{
    ImportInto(state, Fixture(name));
}
BENCHMARK_CAPTURE(BM_ImportFixture, daily_fifty_year_span, "ical_daily_fifty_year_span.ics")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFixture, minutely_february_30, "ical_minutely_february_30.ics")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFixture, hostile_rules, "ical_hostile_rules.ics")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportFixture, over_budget, "ical_over_budget.ics")
    ->Unit(benchmark::kMillisecond);

// One event with `rule` from 1 January 2000, read without the file write.
void BM_ParseRule(benchmark::State &state, const char *rule)
{
    const QByteArray bytes = QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:r\r\n"
                                        "DTSTART:20000101T000000\r\nRRULE:") +
                             rule + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    for (auto _ : state) {
        QString error;
        const std::optional<CalendarDays> days = ParseICalendarDays(bytes, &error);
        benchmark::DoNotOptimize(days);
        state.counters["days"] = double(days ? days->days.size() : 0);
        state.counters["cut_short"] = double(days ? days->cutShort.size() : 0);
    }
}
BENCHMARK_CAPTURE(BM_ParseRule, daily, "FREQ=DAILY")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, daily_never, "FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, weekly, "FREQ=WEEKLY")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, weekly_never, "FREQ=WEEKLY;BYMONTH=2;BYMONTHDAY=30")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, monthly, "FREQ=MONTHLY")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, monthly_never, "FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, monthly_never_interval_2,
                  "FREQ=MONTHLY;INTERVAL=2;BYMONTH=4;BYMONTHDAY=31")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, yearly, "FREQ=YEARLY")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, yearly_never, "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, hourly, "FREQ=HOURLY")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, minutely_never, "FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseRule, secondly_by_hour, "FREQ=SECONDLY;BYHOUR=9")
    ->Unit(benchmark::kMillisecond);

// A file of about 1 MB: `event` (one VEVENT with the placeholders %1 for a
// number and %2 for 1 January of a year) repeated with numbers 0, 1, 2, ... and years
// fifty apart.
QString MegabyteFile(const QTemporaryDir &dir, const QString &event)
{
    QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//RU\r\n";
    for (int i = 0; bytes.size() < 1'000'000; ++i)
        bytes += event
                     .arg(QString::number(i),
                          QString::number(1000 + i * 50 % 8950) + QStringLiteral("0101"))
                     .toUtf8();
    bytes += "END:VCALENDAR\r\n";
    const QString path = dir.filePath(QStringLiteral("big.ics"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

void BM_ImportMegabyte(benchmark::State &state, const char *event)
{
    QTemporaryDir dir;
    ImportInto(state, MegabyteFile(dir, QString::fromLatin1(event)));
}
// Rules that never match, each its own event.
BENCHMARK_CAPTURE(BM_ImportMegabyte, yearly_never,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART;VALUE=DATE:20000101\r\n"
                  "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportMegabyte, monthly_never_interval_2,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART;VALUE=DATE:20000101\r\n"
                  "RRULE:FREQ=MONTHLY;INTERVAL=2;BYMONTH=4;BYMONTHDAY=31\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportMegabyte, minutely_never,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART:20000101T000000\r\n"
                  "RRULE:FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Daily events of fifty years, each starting a year after the last: many
// days and months.
BENCHMARK_CAPTURE(BM_ImportMegabyte, daily_fifty_years,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART;VALUE=DATE:%2\r\n"
                  "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Plain one-day events.
BENCHMARK_CAPTURE(BM_ImportMegabyte, one_day_events,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART;VALUE=DATE:20250101\r\n"
                  "SUMMARY:%1\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The import of a production calendar, the same files read into a new
// production.ini: one reading of the file within one budget, and its write.
void ImportProductionInto(benchmark::State &state, const QString &ics)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("production.ini"));
    const ProductionImportOutcome outcome =
        TimeRounds(state, target, [&] { return ImportProductionICalendar(ics, target); });
    state.counters["days"] = outcome.days;
    state.counters["ics_bytes"] = double(QFileInfo(ics).size());
}

void BM_ImportProductionFixture(benchmark::State &state, const char *name)
{
    ImportProductionInto(state, Fixture(name));
}
BENCHMARK_CAPTURE(BM_ImportProductionFixture, hostile_rules, "ical_hostile_rules.ics")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportProductionFixture, over_budget, "ical_over_budget.ics")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ImportProductionMegabyte(benchmark::State &state, const char *event)
{
    QTemporaryDir dir;
    ImportProductionInto(state, MegabyteFile(dir, QString::fromUtf8(event)));
}
// A yearly rule that never matches, over and over (200 of them froze the
// window when each event was read again with a budget of its own).
BENCHMARK_CAPTURE(BM_ImportProductionMegabyte, yearly_never,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART;VALUE=DATE:20000101\r\n"
                  "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30\r\nSUMMARY:Выходной\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Days off each named with control characters in the name (kept out of the
// file) and a day of its own: a value per day, each with its name.
BENCHMARK_CAPTURE(BM_ImportProductionMegabyte, named_days_with_controls,
                  "BEGIN:VEVENT\r\nUID:%1-%2\r\nDTSTART;VALUE=DATE:%2\r\n"
                  "SUMMARY:Выходной: праздник\x01 %1\x7f\r\nEND:VEVENT\r\n")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
