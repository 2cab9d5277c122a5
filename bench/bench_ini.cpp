// SPDX-License-Identifier: GPL-3.0-or-later
// One read of a value from a 100 KB INI file and one write into a 300 KB file
// of about 10,000 entries, through the routines the mark files use.
#include "marks/StringR.h"
#include "platform/AnsiText.h"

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

} // namespace

BENCHMARK_MAIN();
