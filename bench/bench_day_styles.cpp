// SPDX-License-Identifier: GPL-3.0-or-later
// What the day tooltips and the Paschalia add to a fill of the grids: the
// tooltip texts and the feasts of one month (pure), and a whole MonthChange of
// the six-month layout without and with the Orthodox Paschalia.
#include "app/MainForm.h"
#include "app/feasts/FeastLayer.h"
#include "calendar/DayToolTip.h"
#include "calendar/Paschalia.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The 31 tooltips and the feasts of a 31-day month, at the year given.
void BM_OneMonthTexts(benchmark::State &state)
{
    const auto year = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        const std::vector<FeastDay> feasts = FeastsInMonth(Paschalia::Orthodox, false, year, 5);
        benchmark::DoNotOptimize(feasts.data());
        for (std::int32_t day = 1; day <= 31; ++day) {
            QString text = DayToolTip({year, 5, day}, false, QString());
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_OneMonthTexts)->Arg(-32767)->Arg(2026)->Arg(32767)->Unit(benchmark::kMicrosecond);

void BM_MonthChangeSixGrids(benchmark::State &state)
{
    QTemporaryDir dir;
    TMainForm form(dir.path() + QLatin1Char('/'), QDate(2026, 4, 15));
    form.Feature<FeastLayer>()->FPaschalia = state.range(0) ? Paschalia::Orthodox : Paschalia::None;
    std::uint8_t month = 0;
    for (auto _ : state) {
        form.MonthChange(month);
        month = static_cast<std::uint8_t>((month + 1) % 12);
    }
}
BENCHMARK(BM_MonthChangeSixGrids)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
