#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by test-windows.sh on an X server with a window manager: the reminders'
# tray icon of orvalen.exe under Wine ($1), in folder $2 (which holds only the
# program). With a reminder set, "--tray" starts it with no window and its
# icon in Wine's tray (the "Wine System Tray" window, as no XEmbed tray
# runs); a click on the icon brings the window; its close keeps the program
# in the tray (and remembers that this was said); a second click brings the
# window back, and Ctrl+Q ends the program.
set -euo pipefail
. "$(dirname "$0")/x-window.sh"
wine64=$1
folder=$2
printf '[01.06.2030]\r\nTime=09:00\r\nBefore=0\r\nYearly=1\r\nSnoozed=\r\nShown=04.01.2027 09:00\r\n' \
  >"$folder/reminders.ini"
windows_folder="Z:${folder//\//\\}"
(cd "$folder" && exec "$wine64" ./orvalen.exe --tray --data-dir "$windows_folder") &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

visible_window() { visible_windows Orvalen | head -n 1; }
fail() {
  echo "tray under Wine: $*" >&2
  exit 1
}
click_tray() {
  local tray
  tray=$(wait_for_window "Wine System Tray" 120)
  [ -n "$tray" ] || fail "no icon in Wine's tray"
  xdotool mousemove --window "$tray" 10 10 click 1
}
wait_until() { # a condition, checked every half second for a minute
  for _ in $(seq 1 120); do
    if eval "$1"; then return 0; fi
    sleep 0.5
  done
  return 1
}

tray=$(wait_for_window "Wine System Tray" 120)
[ -n "$tray" ] || fail "no icon in Wine's tray"
[ -z "$(visible_window)" ] || fail "--tray showed the window"
click_tray
window=$(wait_for_window "Orvalen" 60)
[ -n "$window" ] || fail "a click on the icon brought no window"

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
wait_until '[ -z "$(visible_window)" ]' || fail "the close left the window shown"
kill -0 "$program" 2>/dev/null || fail "the close ended the program: it should stay in the tray"

click_tray
window=$(wait_for_window "Orvalen" 60)
[ -n "$window" ] || fail "the second click brought no window"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers ctrl+q
wait_until '! kill -0 "$program" 2>/dev/null' || fail "Ctrl+Q did not end the program"
wait "$program" || true
trap - EXIT
grep -q $'^TrayTold=1\r$' "$folder/calendar.ini" || fail "calendar.ini does not remember the tray was said"
echo "tray under Wine: the icon, its click, the close to the tray and Ctrl+Q"
