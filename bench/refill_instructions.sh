#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the layers of working time add to a drawn refill of six grids, counted
# in instructions rather than timed: callgrind counts exactly the instructions
# of DrawRefillsOfAYear (bench_month_change.cpp: twelve refills, one of each
# month), the same count on every run whatever else the machine does, where
# two timings of 2-4 ms each differ by more than the 0.1 ms looked for from
# one run to the next. The refill is counted
# without layers, with a crew's shifts in every cell, with the production
# calendar too, and with the church year of the Orthodox Paschalia alone; the share each adds is then applied to the refill's median
# time, timed natively on this machine.
#
#   bash bench/refill_instructions.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
bench=$build/bench/bench_month_change
[ -x "$bench" ] || { echo "missing $bench: build with ORVALEN_BENCH=ON" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

variants=(plain shifts shifts+production church)
filters=('^BM_DrawnRefillsOfAYear/layers:0/' '^BM_DrawnRefillsOfAYear/layers:1/'
         '^BM_DrawnRefillsOfAYear/layers:2/' '^BM_DrawnRefillsOfAYear/layers:3/')

for i in "${!variants[@]}"; do
  valgrind --tool=callgrind --toggle-collect='*DrawRefillsOfAYear*' \
    --callgrind-out-file="$out/${variants[$i]}.cg" \
    "$bench" --benchmark_filter="${filters[$i]}" --benchmark_min_time=0.05 \
    >"$out/${variants[$i]}.log" 2>&1 &
done
"$bench" --benchmark_filter='^BM_DrawnRefillSixGrids/' --benchmark_format=csv \
  2>/dev/null >"$out/timed.csv"
wait

python3 - "$out" "${variants[@]}" <<'EOF'
import csv, re, sys

out, variants = sys.argv[1], sys.argv[2:]

def per_refill(path):
    """Instructions of one refill: the collected total (collection is on only
    inside DrawRefillsOfAYear) over the calls made to it, twelve refills each."""
    names, current, callee, calls, total = {}, None, None, 0, None
    for line in open(path):
        m = re.match(r'^(c?fn)=\((\d+)\)(?: (.*))?$', line.strip())
        if m:
            kind, ident, name = m.groups()
            if name:
                names[ident] = name
            if kind == 'fn':
                current = names.get(ident, '')
            else:
                callee = names.get(ident, '')
            continue
        m = re.match(r'^calls=(\d+)', line)
        if m and 'DrawRefillsOfAYear' in (callee or '') and 'DrawRefillsOfAYear' not in (current or ''):
            calls += int(m.group(1))
        m = re.match(r'^totals: (\d+)', line) or re.match(r'^summary: (\d+)', line)
        if m:
            total = int(m.group(1))
    if not calls or total is None:
        sys.exit(f'no calls of DrawRefillsOfAYear counted in {path}')
    return total / calls / 12

counts = {v: per_refill(f'{out}/{v}.cg') for v in variants}
timed_us = None
for row in csv.reader(open(f'{out}/timed.csv')):
    if row and row[0].endswith('_median'):
        unit = row[4]
        scale = {'ns': 1e-3, 'us': 1.0, 'ms': 1e3}.get(unit, 1.0)
        timed_us = float(row[2]) * scale
base = counts['plain']
print(f"{'refill':<20}{'instructions':>14}{'added':>10}{'share':>9}{'added time':>13}")
for v in variants:
    added = counts[v] - base
    share = added / base
    time = f'{share * timed_us:+.0f} us' if timed_us else '-'
    print(f'{v:<20}{counts[v]:>14,.0f}{added:>+10,.0f}{share:>+9.2%}{time:>13}')
if timed_us:
    print(f'refill without layers, median time: {timed_us:.0f} us')
EOF
