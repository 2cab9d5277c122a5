// SPDX-License-Identifier: GPL-3.0-or-later
// One read of a value from a 100 KB INI file and one write into a 300 KB file
// of about 10,000 entries, through the routines the mark files use; the
// batch write of thousands of month lists into a new file, and the iCalendar
// import that makes one (forty daily events fifty years apart).
#include "bench/ImportLoop.h"
#include "marks/ICalendarImport.h"
#include "marks/StringR.h"
#include "platform/AnsiText.h"
#include "platform/Profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QStringList kMonths = {
    QString::fromUtf8("Январь"),  QString::fromUtf8("Февраль"), QString::fromUtf8("Март"),
    QString::fromUtf8("Апрель"),  QString::fromUtf8("Май"),     QString::fromUtf8("Июнь"),
    QString::fromUtf8("Июль"),    QString::fromUtf8("Август"),  QString::fromUtf8("Сентябрь"),
    QString::fromUtf8("Октябрь"), QString::fromUtf8("Ноябрь"),  QString::fromUtf8("Декабрь")};

// A file of the job-dates layout: one section per year, twelve month keys,
// each with a list of days; grown year by year until it reaches `bytes`.
// Returns the name of the last section written.
QString WriteDatesFile(const QString &path, qsizetype bytes, int *entries)
{
    QString text;
    int year = 1000;
    *entries = 0;
    while (true) {
        text += QStringLiteral("[%1]\r\n").arg(year);
        for (const QString &month : kMonths) {
            text += month + QStringLiteral("=1,3,8,12,15,19,22,29\r\n");
            ++*entries;
        }
        if (platform::EncodeAnsi(text).size() >= bytes)
            break;
        ++year;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::EncodeAnsi(text)) < 0)
        std::abort();
    return QString::number(year);
}

void BM_ReadIniValue_100KB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jobdates.ini"));
    int entries = 0;
    const QString lastYear = WriteDatesFile(path, 100 * 1024, &entries);
    for (auto _ : state) {
        // The last key of the last section: the whole file is looked through.
        const QString value = ReadIniValue(path, lastYear, kMonths.back());
        benchmark::DoNotOptimize(value);
        if (value.isEmpty())
            state.SkipWithError("value not found");
    }
    state.counters["entries"] = entries;
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_ReadIniValue_100KB)->Unit(benchmark::kMicrosecond);

void BM_WriteIniValue_300KB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("perioday.ini"));
    int entries = 0;
    WriteDatesFile(path, 300 * 1024, &entries);
    const QString middleYear = QString::number(1000 + entries / 12 / 2);
    const QString values[] = {QStringLiteral("2,4,6"), QStringLiteral("7,9,11")};
    int turn = 0;
    for (auto _ : state) {
        // A different value each time, so that every write really rewrites the file.
        WriteIniValue(path, middleYear, kMonths[5], values[turn]);
        turn ^= 1;
    }
    if (ReadIniValue(path, middleYear, kMonths[5]) != values[turn ^ 1])
        state.SkipWithError("value not written");
    state.counters["entries"] = entries;
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_WriteIniValue_300KB)->Unit(benchmark::kMicrosecond);

// The month lists of `months` months from January 1000 on, each list every
// day of a month, written together into a new file of the job-dates layout.
void BM_WriteIniValues_Months(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jobdates.ini"));
    std::vector<platform::ProfileValue> values;
    for (qsizetype i = 0; i < state.range(0); ++i) {
        QStringList days;
        for (int day = 1; day <= 28 + int(i % 4); ++day)
            days.append(QString::number(day));
        values.push_back({QString::number(1000 + i / 12), kMonths[i % 12], days.join(u',')});
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        if (!platform::WritePrivateProfileStrings(values, path))
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = double(QFile(path).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteIniValues_Months)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(11816)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Values that read back otherwise than written (a NUL in each, or blanks at
// its ends), each key once, written together: one pass, as for any value.
void BM_WriteIniValues_ReadBackOtherwise(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("production-names.ini"));
    std::vector<platform::ProfileValue> values;
    for (qsizetype i = 0; i < state.range(0); ++i)
        values.push_back({QString::number(1000 + i / 300), QStringLiteral("%1").arg(i % 300),
                          i % 2 == 0 ? QStringLiteral("Выходной") + QChar(0) + QStringLiteral("x")
                                     : QStringLiteral(" Выходной ")});
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
        if (!platform::WritePrivateProfileStrings(values, path))
            state.SkipWithError("not written");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteIniValues_ReadBackOtherwise)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Forty daily events, each starting fifty years after the one before (3.3 KB
// of iCalendar), imported into a new jobdates.ini: thousands of month lists
// in one batch write.
void BM_ImportFortyDailyEventsFiftyYearsApart(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ics = dir.filePath(QStringLiteral("daily.ics"));
    {
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//RU\r\n";
        for (int i = 0; i < 40; ++i) {
            const QString start =
                QStringLiteral("%1").arg(1000 + 50 * i, 4, 10, QLatin1Char('0')) + "0101";
            text += QStringLiteral("BEGIN:VEVENT\r\nUID:daily%1\r\nDTSTAMP:20250101T000000Z\r\n"
                                   "DTSTART;VALUE=DATE:%2\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n")
                        .arg(QString::number(i), start)
                        .toLatin1();
        }
        text += "END:VCALENDAR\r\n";
        QFile file(ics);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
            std::abort();
    }
    const QString target = dir.filePath(QStringLiteral("jobdates.ini"));
    const ImportOutcome outcome = TimeImports(state, ics, target);
    if (!outcome.ok)
        state.SkipWithError(outcome.error.toStdString().c_str());
    state.counters["ics_bytes"] = double(QFile(ics).size());
    qsizetype months = 0;
    for (const QString &year : platform::GetPrivateProfileSectionNames(target))
        months += platform::GetPrivateProfileKeys(year, target).size();
    state.counters["months"] = double(months);
    state.counters["days"] = outcome.days;
    state.counters["bytes"] = double(QFile(target).size());
}
BENCHMARK(BM_ImportFortyDailyEventsFiftyYearsApart)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
