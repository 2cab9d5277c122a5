#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by test-windows.sh on an X server with a window manager: starts
# orvalen.exe (folder $2) under Wine ($1), waits for its window, saves a
# screenshot ($3, X window dump), closes it with Alt+F4 and waits for the
# program to end.
set -euo pipefail
. "$(dirname "$0")/x-window.sh"
wine64=$1
folder=$2
screenshot=$3
(cd "$folder" && exec "$wine64" ./orvalen.exe) &
program=$!
window=$(wait_for_window "Orvalen" 120)
if [ -z "$window" ]; then
  echo "orvalen.exe showed no window" >&2
  kill "$program"
  exit 1
fi
sleep 2 # let the first paint finish
xwd -root -silent >"$screenshot"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 120); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$program" 2>/dev/null; then
  echo "orvalen.exe did not end after Alt+F4" >&2
  kill "$program"
  exit 1
fi
wait "$program"
echo "files written: $(cd "$folder" && ls | tr '\n' ' ')"
