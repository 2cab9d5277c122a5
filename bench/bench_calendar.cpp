// SPDX-License-Identifier: GPL-3.0-or-later
// One year step of the main window: the tables of the year before, the year
// after and the chosen year, in that order. The closed-form day count makes the
// cost the same at every year of the range.
#include "calendar/YearTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using Builder = void (*)(std::int16_t, TYear &);

// Neighbour years skip 0; at the ends of the range they wrap in 16 bits as
// the main window computes them.
std::int16_t YearBefore(std::int16_t year)
{
    return year == 1 ? std::int16_t{-1} : static_cast<std::int16_t>(year - 1);
}

std::int16_t YearAfter(std::int16_t year)
{
    return year == -1 ? std::int16_t{1} : static_cast<std::int16_t>(year + 1);
}

void BuildYearStep(benchmark::State &state, Builder build)
{
    const auto year = static_cast<std::int16_t>(state.range(0));
    TYear before;
    TYear after;
    TYear chosen;
    for (auto _ : state) {
        build(YearBefore(year), before);
        build(YearAfter(year), after);
        build(year, chosen);
        benchmark::DoNotOptimize(before);
        benchmark::DoNotOptimize(after);
        benchmark::DoNotOptimize(chosen);
        benchmark::ClobberMemory();
    }
}

void BM_YearStepGregorian(benchmark::State &state)
{
    BuildYearStep(state, MakeYearGregorian);
}

void BM_YearStepJulian(benchmark::State &state)
{
    BuildYearStep(state, MakeYearJulian);
}

} // namespace

BENCHMARK(BM_YearStepGregorian)->Arg(1)->Arg(2007)->Arg(32767)->Arg(-32768);
BENCHMARK(BM_YearStepJulian)->Arg(1)->Arg(2007)->Arg(32767)->Arg(-32768);

BENCHMARK_MAIN();
