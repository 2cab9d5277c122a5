#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start to the first paint counted in instructions rather than timed:
# callgrind counts every instruction from the process's first (the dynamic
# loader included) until the window's backing store is first flushed to the
# X server, the same count on every run whatever else the machine does. The
# program's first window of the toolkit's stock widgets alone
# (bare_window --program-widgets) is counted against the program on a new
# empty data folder and on a full one (a year of notes, four crews' shifts,
# the production calendar shown: bench/full_data_folder.cpp), each on a
# private Xvfb without a window manager.
#
#   bash bench/first_paint_instructions.sh [BUILD_DIR...]
#
# Several build folders are counted side by side in one run; the stock window
# and the folder maker come from the first.
set -euo pipefail
cd "$(dirname "$0")/.."
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
[ ${#builds[@]} -gt 0 ] || builds=("$(cd build && pwd)")
bare=${builds[0]}/bench/bare_window
folder_maker=${builds[0]}/bench/full_data_folder
for f in "$bare" "$folder_maker"; do
  [ -x "$f" ] || { echo "missing $f: build with ORVALEN_BENCH=ON" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
. bench/probe_folders.sh
probe_setup "$folder_maker"

# Instructions from the start to the first flush of LABEL's window.
count() {
  local label=$1; shift
  probe_xvfb bash -c '
    out=$1; shift
    valgrind --tool=callgrind --dump-after="QBackingStore::flush*" \
      --callgrind-out-file="$out.%p" "$@" >/dev/null 2>&1 &
    pid=$!
    # valgrind keeps the program'"'"'s process id: the first dump is its first flush.
    for _ in $(seq 1200); do [ -s "$out.$pid.1" ] && break; sleep 0.1; done
    sleep 0.5
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    mv "$out.$pid.1" "$out.first"' _ "$work/$label.cg" "$@"
  [ -s "$work/$label.cg.first" ] || { echo "no paint from $label" >&2; exit 1; }
  grep -m1 '^summary:' "$work/$label.cg.first" | awk '{print $2}'
}

base=$(count stock "$bare" --program-widgets)
printf '%-44s %14s %8s\n' program instructions ratio
printf '%-44s %14d %8s\n' "bare_window --program-widgets" "$base" 1.000
for build in "${builds[@]}"; do
  for kind in empty full; do
    probe_folder "$kind"
    n=$(count "orvalen-$kind-$(basename "$(dirname "$build")")" "$build/orvalen" --data-dir "$work/run")
    printf '%-44s %14d %8.3f\n' "$(basename "$(dirname "$build")")/orvalen, $kind folder" "$n" \
      "$(echo "$n / $base" | bc -l)"
  done
done
