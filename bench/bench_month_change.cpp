// SPDX-License-Identifier: GPL-3.0-or-later
// One MonthChange of the six-month layout: six grids cleared, numbered and
// painted from a reddates.ini that marks days of all twelve months under all
// five keys and a jobdates.ini of 100 years, both read for every grid; then
// the same with the work/rest schedule shown over them. And a refill drawn:
// the change of month and the six grids painted into an image, without and
// with the layers of the production calendar and of a crew's shifts. The same
// refill of the year layout (twelve grids, with their week numbers), and the
// start of a window in that layout against one of six months.
#include "app/MainForm.h"
#include "marks/MarkFiles.h"
#include "marks/ShiftFile.h"
#include "platform/AnsiText.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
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

// The mark files as a user has them: written once, then read at every fill.
// The folder is made once for the whole run and left to settle: a file
// written in the last few seconds is read anew at every read (its time stamps
// cannot yet tell a second write from the first), which is not what a change
// of month meets in use.
struct MarkFolder {
    QTemporaryDir dir;
    QString appDir = dir.path() + QLatin1Char('/');
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(appDir, QDate(2007, 10, 14));

    MarkFolder()
    {
        QStringList months;
        for (int m = 0; m < 12; ++m)
            months << form->ComboMonth->itemText(m);
        WriteMarkFiles(appDir, months);
        QString schedule;
        for (int year = 2007; year <= 2008; ++year) {
            schedule += QStringLiteral("[%1]\r\n").arg(year);
            for (const QString &month : months)
                schedule +=
                    month + QStringLiteral("=1,2,3,4,9,10,11,12,17,18,19,20,25,26,27,28\r\n");
        }
        WriteAnsi(appDir + kPeriodDaysFileName, schedule);
        // Four crews on 12-hour shifts, a vacation of my crew each summer.
        ShiftSchedule shifts = DefaultShiftSchedule(JdnFromGregorian({2007, 1, 1}));
        ApplyPreset(shifts, ShiftPresets().back());
        for (int year = 2007; year <= 2008; ++year)
            SetOverride(shifts, 0, JdnFromGregorian({year, 7, 1}), JdnFromGregorian({year, 7, 28}),
                        4);
        if (!WriteShiftFile(appDir + kShiftsFileName + QStringLiteral(".off"), shifts))
            std::abort();
        QFile::copy(QStringLiteral(ORVALEN_DATA_DIR "/production.ini"),
                    appDir + kProductionFileName);
        QThread::sleep(4);
    }
};

MarkFolder &Folder()
{
    static MarkFolder folder;
    return folder;
}

// The schedule's layer shown or not, as its menu item says.
void ShowSchedule(TMainForm &form, bool shown)
{
    form.findChild<QAction *>(QStringLiteral("mnShowPeriod"))->setChecked(shown);
}

// One change of month; a function of its own so that a profiler can count
// exactly this (valgrind --toggle-collect='*ChangeMonth*').
[[gnu::noinline]] void ChangeMonth(TMainForm &form, std::uint8_t month)
{
    form.MonthChange(month);
}

void RunMonthChanges(benchmark::State &state, bool scheduleShown)
{
    TMainForm &form = *Folder().form;
    ShowSchedule(form, scheduleShown);
    std::uint8_t month = 0;
    for (auto _ : state) {
        ChangeMonth(form, month);
        month = static_cast<std::uint8_t>((month + 1) % 12);
    }
}

void BM_MonthChangeSixGrids(benchmark::State &state)
{
    RunMonthChanges(state, false);
}
BENCHMARK(BM_MonthChangeSixGrids)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with the work/rest schedule shown: a perioday.ini of two years is
// read for every grid as well.
void BM_MonthChangeSixGridsWithSchedule(benchmark::State &state)
{
    RunMonthChanges(state, true);
}
BENCHMARK(BM_MonthChangeSixGridsWithSchedule)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The layers of working time shown or not: the production calendar's menu
// item, and shifts.ini in its place or put aside.
void ShowWorkLayers(TMainForm &form, bool shown)
{
    form.findChild<QAction *>(QStringLiteral("mnProduction"))->setChecked(shown);
    const QString on = Folder().appDir + kShiftsFileName;
    const QString off = on + QStringLiteral(".off");
    if (shown != QFile::exists(on))
        QFile::rename(shown ? off : on, shown ? on : off);
}

// The fill alone, as BM_MonthChangeSixGrids, with a crew's shifts in every
// cell, and the production calendar shown (1) or not (0): what the layers
// add to a refill before anything is drawn.
void BM_MonthChangeSixGridsWithWorkLayers(benchmark::State &state)
{
    TMainForm &form = *Folder().form;
    ShowWorkLayers(form, true);
    form.findChild<QAction *>(QStringLiteral("mnProduction"))->setChecked(state.range(0) != 0);
    RunMonthChanges(state, false);
    ShowWorkLayers(form, false);
}
BENCHMARK(BM_MonthChangeSixGridsWithWorkLayers)
    ->ArgName("production")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A change of month as the user sees it: the grids filled, then drawn.
void DrawRefill(TMainForm &form, std::uint8_t month, QImage &image)
{
    form.MonthChange(month);
    form.gbGroupYear->render(&image);
}

// The church year of the Orthodox Paschalia shown (its feasts, fasts and
// memorial days, as by default) or the Paschalia "Нет".
void ShowChurchYear(TMainForm &form, bool shown)
{
    form.findChild<QAction *>(shown ? QStringLiteral("mnPaschaliaOrthodox")
                                    : QStringLiteral("mnPaschaliaNone"))
        ->trigger();
}

// Shows the layers asked for and draws every month once before anything is
// timed: the cells' kept pictures are made then, as in a window the user has
// been paging through. Returns the picture the grids are drawn into.
QImage PrepareDrawnRefills(TMainForm &form, bool shifts, bool production, bool church = false)
{
    ShowSchedule(form, false);
    ShowChurchYear(form, church);
    ShowWorkLayers(form, shifts);
    form.findChild<QAction *>(QStringLiteral("mnProduction"))->setChecked(production);
    QImage image(form.gbGroupYear->size(), QImage::Format_ARGB32_Premultiplied);
    for (std::uint8_t month = 0; month < 12; ++month)
        DrawRefill(form, month, image);
    return image;
}

void RunDrawnRefills(benchmark::State &state, bool shifts, bool production)
{
    TMainForm &form = *Folder().form;
    QImage image = PrepareDrawnRefills(form, shifts, production);
    std::uint8_t month = 0;
    for (auto _ : state) {
        DrawRefill(form, month, image);
        month = static_cast<std::uint8_t>((month + 1) % 12);
    }
    ShowWorkLayers(form, false);
}

void BM_DrawnRefillSixGrids(benchmark::State &state)
{
    RunDrawnRefills(state, false, false);
}
BENCHMARK(BM_DrawnRefillSixGrids)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same with a crew's shifts in every cell, and the production calendar
// shown (1) or not (0): the colours, shortened days and shifts worked out per
// refill, and the tints and short names drawn.
void BM_DrawnRefillSixGridsWithWorkLayers(benchmark::State &state)
{
    RunDrawnRefills(state, true, state.range(0) != 0);
}
BENCHMARK(BM_DrawnRefillSixGridsWithWorkLayers)
    ->ArgName("production")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Twelve refills, one of each month: every count of this covers the same
// months, whatever number of times it runs, so that refill_instructions.sh
// counts the same instructions at every run (callgrind, toggled on this
// function alone). Layers: 0 none, 1 a crew's shifts, 2 the production
// calendar too, 3 the church year alone.
[[gnu::noinline]] void DrawRefillsOfAYear(TMainForm &form, QImage &image)
{
    for (std::uint8_t month = 0; month < 12; ++month)
        DrawRefill(form, month, image);
}

void BM_DrawnRefillsOfAYear(benchmark::State &state)
{
    TMainForm &form = *Folder().form;
    const auto layers = state.range(0);
    QImage image = PrepareDrawnRefills(form, layers == 1 || layers == 2, layers == 2, layers == 3);
    for (auto _ : state)
        DrawRefillsOfAYear(form, image);
    state.SetItemsProcessed(state.iterations() * 12);
    ShowWorkLayers(form, false);
    ShowChurchYear(form, false);
}
BENCHMARK(BM_DrawnRefillsOfAYear)
    ->ArgName("layers")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The year layout over the same files: a window started on a calendar.ini
// that asks for it, with the week numbers shown.
TMainForm &YearForm()
{
    static const std::unique_ptr<TMainForm> form = [] {
        const QString appDir = Folder().appDir;
        WriteAnsi(appDir + QStringLiteral("calendar.ini"),
                  QStringLiteral("[Settings]\r\nYearLayout=1\r\nShowWeekNumbers=1\r\n"));
        return std::make_unique<TMainForm>(appDir, QDate(2007, 10, 14));
    }();
    return *form;
}

// Twelve grids refilled: the year's months stay, so a change of month in the
// list refills them as a change of year does.
void BM_MonthChangeYear(benchmark::State &state)
{
    TMainForm &form = YearForm();
    ShowSchedule(form, state.range(0) != 0);
    std::uint8_t month = 0;
    for (auto _ : state) {
        ChangeMonth(form, month);
        month = static_cast<std::uint8_t>((month + 1) % 12);
    }
}
BENCHMARK(BM_MonthChangeYear)
    ->ArgName("schedule")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A window built, filled and freed, in the six-month layout (0) or the year
// (1), over the same mark files. The settings file is written back by each
// window as it goes, so each start reads the layout it was given.
void BM_StartWindow(benchmark::State &state)
{
    const QString appDir = Folder().appDir;
    const QString settings = state.range(0) != 0
                                 ? QStringLiteral("[Settings]\r\nYearLayout=1\r\n")
                                 : QStringLiteral("[Settings]\r\nCalendarStyle=2\r\n");
    WriteAnsi(appDir + QStringLiteral("calendar.ini"), settings);
    for (auto _ : state) {
        auto form = std::make_unique<TMainForm>(appDir, QDate(2007, 10, 14));
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_StartWindow)
    ->ArgName("year")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
