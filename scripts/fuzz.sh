#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole program and every libFuzzer target (fuzz/fuzz_<area>.cpp)
# with clang, then runs every target at once, each for the seconds given
# (default 60) from its seeds in fuzz/corpus/<area>. The whole build is
# instrumented for coverage (fuzzer-no-link) and built with AddressSanitizer
# and UndefinedBehaviorSanitizer, every layer included, so that the build
# also shows that every layer compiles with clang.
# Fails when a target crashes, breaks a property it checks or takes more
# than 25 seconds over one input (sanitizers slow the code several times);
# the input that did it is kept in build-fuzz/crashes/ and the target's log
# is shown.
# Usage: bash scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh --tests
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DORVALEN_FUZZ=ON -DORVALEN_TESTS=OFF -DORVALEN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" "${launcher[@]}"
cmake --build build-fuzz --parallel "$(nproc)"

# The seeds stay as committed: what a run finds goes to a corpus of its own.
rm -rf build-fuzz/corpus build-fuzz/crashes build-fuzz/logs
mkdir -p build-fuzz/crashes build-fuzz/logs
names=()
pids=()
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  area=${name#fuzz_}
  if [ ! -d "fuzz/corpus/$area" ]; then
    echo "fuzz: no seeds in fuzz/corpus/$area" >&2
    exit 1
  fi
  mkdir -p "build-fuzz/corpus/$area"
  "build-fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$area-" \
    "build-fuzz/corpus/$area" "fuzz/corpus/$area" >"build-fuzz/logs/$area.log" 2>&1 &
  names+=("$area")
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  area=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/logs/$area.log")
    echo "fuzz $area: ${runs:-?} runs, nothing found"
  else
    echo "fuzz $area: FAILED (input kept in build-fuzz/crashes/)"
    tail -n 40 "build-fuzz/logs/$area.log"
    failed=1
  fi
done
exit "$failed"
