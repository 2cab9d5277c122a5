#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A month step (PageDown) in the program's live window, on a private Xvfb
# without a window manager (bench/month_step_probe.cpp): the CPU time of the
# whole process per step (its threads' share in Qt's pool beside it) and the
# percentiles of the time from the key to the window's drawing of the step.
# Each program given is measured on a new empty data folder and on a full one
# (a year of notes, four crews' shifts, the production calendar shown:
# bench/full_data_folder.cpp), in turn. With --pin CPU every program runs on
# that one processor (taskset).
#
#   bash bench/month_step.sh [BUILD_DIR...] [--steps N] [--pin CPU]
#
# Several build folders are measured side by side in one run (say, main's
# and a branch's); the probe and the folder maker come from the first.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=()
steps=1500
pin=()
while [ $# -gt 0 ]; do
  case "$1" in
    --steps) steps=$2; shift 2 ;;
    --pin) pin=(taskset -c "$2"); shift 2 ;;
    *) builds+=("$(cd "$1" && pwd)"); shift ;;
  esac
done
[ ${#builds[@]} -gt 0 ] || builds=("$(cd build && pwd)")
probe=${builds[0]}/bench/month_step_probe
folder_maker=${builds[0]}/bench/full_data_folder
for f in "$probe" "$folder_maker"; do
  [ -x "$f" ] || { echo "missing $f: build with ORVALEN_BENCH=ON and libxcb-xtest0-dev" >&2; exit 1; }
done
. bench/probe_folders.sh
probe_setup "$folder_maker"

for build in "${builds[@]}"; do
  for kind in empty full; do
    probe_folder "$kind"
    echo "== $build/orvalen, $kind data folder"
    probe_xvfb "$probe" --steps "$steps" -- "${pin[@]}" "$build/orvalen" --data-dir "$work/run" \
      2>/dev/null
  done
done
