#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the program needs (nothing for the tests), builds the program
# alone (no tests, no benchmarks) and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DORVALEN_TESTS=OFF -DORVALEN_BENCH=OFF
exec build/orvalen "$@"
