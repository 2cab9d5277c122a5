#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer target for the INI profile reader with clang and runs it.
# Usage: bash scripts/fuzz.sh [runs]   (default 2000000 executions)
# The whole build is instrumented for coverage (fuzzer-no-link) and built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the platform library included.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-2000000}
bash scripts/install-deps.sh --tests clang libclang-rt-14-dev
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DORVALEN_FUZZ=ON -DORVALEN_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers"
cmake --build build-fuzz --target fuzz_profile
corpus=fuzz-corpus/profile
mkdir -p "$corpus"
cp tests/data/profile_*.ini "$corpus"/
./build-fuzz/fuzz/fuzz_profile -runs="$runs" -timeout=10 -print_final_stats=1 "$corpus"
