#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The running program waiting with 1,000 reminders set: what it costs while
# nothing is due. The program (offscreen, no display needed) starts on a data
# folder whose reminders.ini holds 1,000 reminders due over the coming years,
# settles, and `perf stat` (Debian linux-perf) counts its CPU time and its
# wake-ups over a minute. One timer waits for the next due: expect a few
# milliseconds of CPU and a handful of context switches in the minute, none
# growing with the number of reminders.
#
#   bash bench/reminders_idle.sh [BUILD_DIR] [--seconds N] [--count N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
seconds=60
count=1000
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    *) build=$1; shift ;;
  esac
done
program=$(cd "$build" && pwd)/orvalen
[ -x "$program" ] || { echo "missing $program: build the program first" >&2; exit 1; }
command -v perf >/dev/null || { echo "perf is missing (Debian linux-perf)" >&2; exit 1; }
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/data"
# Reminders on every third day from tomorrow on, at 09:00, some yearly, some
# days early; shown up to now, so that none is missed at the start.
python3 - "$work/data/reminders.ini" "$count" <<'PY'
import datetime, sys
path, count = sys.argv[1], int(sys.argv[2])
now = datetime.datetime.now()
shown = now.strftime("%d.%m.%Y %H:%M")
with open(path, "wb") as f:
    for k in range(count):
        day = (now + datetime.timedelta(days=1 + 3 * k)).date()
        lines = ["[%s]" % day.strftime("%d.%m.%Y"), "Time=09:00", "Before=%d" % (k % 8),
                 "Yearly=%d" % (k % 5 == 0), "Snoozed=", "Shown=" + shown]
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
PY
QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: "$program" --data-dir "$work/data" \
  >"$work/out" 2>&1 &
pid=$!
sleep 5 # the start: the window, the file read, the first timer armed
kill -0 "$pid" || { cat "$work/out" >&2; exit 1; }
echo "orvalen with $count reminders, idle for $seconds s:"
perf stat -e task-clock,context-switches,cpu-migrations,page-faults -p "$pid" -- sleep "$seconds" 2>&1 |
  grep -E 'task-clock|context-switches|cpu-migrations|page-faults|seconds time elapsed'
