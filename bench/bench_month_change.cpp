// SPDX-License-Identifier: GPL-3.0-or-later
// One MonthChange of the six-month layout: six grids cleared, numbered and
// painted from a reddates.ini that marks days of all twelve months under all
// five keys and a jobdates.ini of 100 years, both read anew for every grid;
// then the same with the work/rest schedule shown over them.
#include "app/MainForm.h"
#include "marks/MarkFiles.h"
#include "platform/AnsiText.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void WriteAnsi(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::EncodeAnsi(text)) < 0)
        std::abort();
}

void WriteMarkFiles(const QString &dir, const QStringList &months)
{
    QString red;
    for (const QString &month : months) {
        red += QLatin1Char('[') + month + QStringLiteral("]\r\n");
        int day = 1;
        for (const RedDateList &list : kRedDateLists) {
            red += QLatin1String(list.key) +
                   QStringLiteral("=%1,%2,%3\r\n").arg(day).arg(day + 7).arg(day + 14);
            day += 1;
        }
    }
    WriteAnsi(dir + kRedDatesFileName, red);
    QString jobs;
    for (int year = 1950; year < 2050; ++year) {
        jobs += QStringLiteral("[%1]\r\n").arg(year);
        for (const QString &month : months)
            jobs += month + QStringLiteral("=2,9,16,23,30\r\n");
    }
    WriteAnsi(dir + kJobDatesFileName, jobs);
}

void BM_MonthChangeSixGrids(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    TMainForm form(appDir, QDate(2007, 10, 14)); // six grids: the first start's layout
    QStringList months;
    for (int m = 0; m < 12; ++m)
        months << form.ComboMonth->itemText(m);
    WriteMarkFiles(appDir, months);
    std::uint8_t month = 0;
    for (auto _ : state) {
        form.MonthChange(month);
        month = static_cast<std::uint8_t>((month + 1) % 12);
    }
}
BENCHMARK(BM_MonthChangeSixGrids)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with the work/rest schedule shown: a perioday.ini of two years is
// read anew for every grid as well.
void BM_MonthChangeSixGridsWithSchedule(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    TMainForm form(appDir, QDate(2007, 10, 14));
    QStringList months;
    for (int m = 0; m < 12; ++m)
        months << form.ComboMonth->itemText(m);
    WriteMarkFiles(appDir, months);
    QString schedule;
    for (int year = 2007; year <= 2008; ++year) {
        schedule += QStringLiteral("[%1]\r\n").arg(year);
        for (const QString &month : months)
            schedule += month + QStringLiteral("=1,2,3,4,9,10,11,12,17,18,19,20,25,26,27,28\r\n");
    }
    WriteAnsi(appDir + kPeriodDaysFileName, schedule);
    form.FSchedule.Shown = true;
    std::uint8_t month = 0;
    for (auto _ : state) {
        form.MonthChange(month);
        month = static_cast<std::uint8_t>((month + 1) % 12);
    }
}
BENCHMARK(BM_MonthChangeSixGridsWithSchedule)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
