#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by test-windows.sh on an X server with a window manager: the setup
# program ($2) under Wine ($1) in a fresh Wine prefix of its own. A silent
# install; the installed program's first start writes its first-start
# settings ($3) and the holidays ($4) into %APPDATA%\Orvalen and nothing
# beside itself; a second start hands over to the first and ends; a silent
# uninstall removes the program, its Start menu entry and its uninstall key,
# and keeps %APPDATA%\Orvalen. Screenshots go to folder $5.
set -euo pipefail
. "$(dirname "$0")/x-window.sh"
wine64=$1
setup=$2
settings=$3
holidays=$4
shots=$5
here=$(cd "$(dirname "$0")" && pwd)

prefix=$(mktemp -d)
export WINEPREFIX=$prefix/wine
trap 'wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
"$wine64" wineboot --init >/dev/null 2>&1
wineserver -w

user=$(id -un)
home="$WINEPREFIX/drive_c/users/$user"
program="$home/AppData/Local/Programs/Orvalen"
data="$home/AppData/Roaming/Orvalen"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orvalen.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalen'
fail() {
  echo "install test: $*" >&2
  exit 1
}
# The value of the uninstall key's entry $1, as reg prints it; empty when none.
key_value() {
  "$wine64" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

echo "== silent install"
"$wine64" "$setup" /S
wineserver -w
for file in orvalen.exe uninstall.exe reddates.ini orvalen-installed.ini; do
  [ -f "$program/$file" ] || fail "no $file in $program"
done
[ -f "$shortcut" ] || fail "no Start menu entry"
[ "$(key_value DisplayName)" = Orvalen ] || fail "uninstall key without its name"
version=$(key_value DisplayVersion)
[ -n "$version" ] || fail "uninstall key without the version"
[ "$(key_value DisplayIcon)" = 'C:\users\'"$user"'\AppData\Local\Programs\Orvalen\orvalen.exe,0' ] ||
  fail "uninstall key without the program's icon: $(key_value DisplayIcon)"
size=$(key_value EstimatedSize)
# The size in KiB, within a tenth of the program's own.
exe_kib=$(($(stat -c %s "$program/orvalen.exe") / 1024))
[ -n "$size" ] && [ $((size)) -ge "$exe_kib" ] && [ $((size)) -le $((exe_kib + exe_kib / 10)) ] ||
  fail "uninstall key's size $size KiB for a program of $exe_kib KiB"
[ ! -e "$data" ] || fail "the install made the data folder"
echo "installed: version $version, $((size)) KiB, $(cd "$program" && ls | tr '\n' ' ')"

echo "== first start of the installed program"
installed=$(cd "$program" && ls -A)
"$here/windows-smoke.sh" "$wine64" "$program" "$shots/orvalen-installed-first.xwd"
cmp "$data/calendar.ini" "$settings" || fail "first-start settings differ"
cmp "$data/reddates.ini" "$holidays" || fail "holidays not copied"
[ "$(cd "$program" && ls -A)" = "$installed" ] || fail "the installed program wrote beside itself"

echo "== a second start hands over to the first"
(cd "$program" && exec "$wine64" ./orvalen.exe) &
first=$!
window=$(wait_for_window "Orvalen" 120)
[ -n "$window" ] || fail "the first start showed no window"
# Minimised, the first window is no longer shown: the hand-over must bring it back.
xdotool windowminimize --sync "$window"
set +e
(cd "$home" && timeout 60 "$wine64" "$program/orvalen.exe")
second=$?
set -e
[ "$second" = 0 ] || fail "the second start ended with $second"
kill -0 "$first" 2>/dev/null || fail "the first start ended with the second"
shown=$(wait_for_window "Orvalen" 30)
[ "$shown" = "$window" ] || fail "the first window did not come back after the second start"
[ "$(visible_windows Orvalen | wc -l)" = 1 ] ||
  fail "two windows after the second start"
xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 120); do
  kill -0 "$first" 2>/dev/null || break
  sleep 0.5
done
kill -0 "$first" 2>/dev/null && fail "the first start did not end after Alt+F4"
wait "$first"

echo "== silent uninstall"
# The uninstaller runs from a copy of itself in the temporary folder, so that
# it can remove its own file: Wine's server tells when every program ended.
"$wine64" "$program/uninstall.exe" /S
wineserver -w
[ ! -e "$program" ] || fail "left in the program's folder: $(ls -A "$program" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start menu entry stayed"
"$wine64" reg query "$key" >/dev/null 2>&1 && fail "the uninstall key stayed"
cmp "$data/calendar.ini" "$settings" || fail "the uninstall changed the user's settings"
[ -f "$data/reddates.ini" ] || fail "the uninstall removed the user's holidays"
echo "== the setup program installs, starts and uninstalls"
