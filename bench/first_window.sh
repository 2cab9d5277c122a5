#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start to first window and memory at the first window: the program against a
# bare Qt window with a menu bar (bench/bare_window.cpp), started in turn on a
# private Xvfb without a window manager. Prints the medians of the time from
# process start to the window being mapped and to its first drawing, the CPU
# time used until then, the resident memory at the first drawing (and 300 ms
# later), and the ratios to the bare window. The bare window with the six
# grids' 252 day cells (--day-cells) shows how much of the program's figures
# those plain line edits take by themselves, --painted-cells what six
# widgets that draw those cells take instead, and --program-widgets the
# program's whole first window built of the toolkit's stock widgets alone. With --heaptrack it also prints
# the peak heap of the bare window and of the program up to the close that
# follows the first drawing.
#
#   bash bench/first_window.sh [BUILD_DIR] [--runs N] [--heaptrack]
#
# The program runs on a new empty data folder each time (its first start).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
runs=15
heaptrack=false
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --heaptrack) heaptrack=true; shift ;;
    *) build=$1; shift ;;
  esac
done
build=$(cd "$build" && pwd)
probe=$build/bench/first_window_probe
bare=$build/bench/bare_window
program=$build/orvalen
for f in "$probe" "$bare" "$program"; do
  [ -x "$f" ] || { echo "missing $f: build with ORVALEN_BENCH=ON and libxcb-damage0-dev" >&2; exit 1; }
done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
screen=(-s "-screen 0 1280x1024x24 -nolisten tcp")

xvfb-run -a "${screen[@]}" "$probe" --runs "$runs" --settle 300 \
  -- @bare_window "$bare" -- @bare+day_cells "$bare" --day-cells \
  -- @bare+painted "$bare" --painted-cells \
  -- @bare+widgets "$bare" --program-widgets \
  -- @orvalen "$program" --data-dir '{tmpdir}'

if $heaptrack; then
  out=$(mktemp -d)
  xvfb-run -a "${screen[@]}" "$probe" --runs 1 --timeout 120000 \
    -- heaptrack -o "$out/bare" "$bare" \
    -- heaptrack -o "$out/orvalen" "$program" --data-dir '{tmpdir}' >/dev/null 2>&1
  for name in bare orvalen; do
    # The warm-up start and the measured one each leave a file: take the last.
    file=$(ls -t "$out/$name".* | head -n 1)
    printf '%-12s ' "$name"
    heaptrack_print -f "$file" 2>/dev/null | grep -m1 'peak heap memory consumption'
  done
  rm -rf "$out"
fi
