#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the tests for Windows and runs them under Wine on the offscreen
# platform (the sync's against CalDAV servers on the host's loopback); then starts the packaged orvalen.exe under Wine on an X server
# (Xvfb), alone in an empty folder, closes it as a user does and checks that it
# wrote exactly the first-start settings; then starts it in the tray with a
# reminder set (scripts/windows-tray-test.sh); then installs the setup program
# silently into a fresh Wine prefix, starts the installed program twice and
# uninstalls it (scripts/windows-install-test.sh). Runs build-windows.sh
# first, which builds the cache the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh

# Always: the package and the setup program tested are those of this source
# (with the cache there, only what changed is built again).
bash scripts/build-windows.sh
bash scripts/install-deps.sh --tests g++-mingw-w64-x86-64-posix wine wine64 unzip xvfb xauth xdotool openbox

# A Wine prefix of this run's own (about 10 s to make; no Mono or Gecko asked
# for), ended and removed with the run: a prefix shared between runs let a
# program left running by one, or a run beside it, take the windows and the
# credentials another run waits for.
scratch=$(mktemp -d)
export WINEPREFIX=$scratch/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=$(command -v wine64 || command -v wine)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
"$wine64" wineboot --init >/dev/null 2>&1
wineserver -w

echo "== cross-building the tests"
windows_build_orvalen build-windows-tests -DCMAKE_CROSSCOMPILING_EMULATOR="$wine64"
echo "== running them under Wine"
# Under Wine a window test that drives several dialogs in turn has, rarely,
# stalled on a loaded machine (cause not found yet); a test that fails is run
# once more, and a fault fails both runs (ctest shows both).
(cd build-windows-tests && ctest --output-on-failure --parallel "$(nproc)" --repeat until-pass:2)
# The sync's tests reach Radicale and Xandikos started on the host
# (tests/scripts/host_processes.py); which way Wine kept the password, its
# Credential Manager or the question once per start, is said here.
echo "== the sync's password under Wine"
(cd build-windows-tests && ctest -R '^test_sync_password$' -V) | grep -o '\[ [a-z ]*keyring \].*'

echo "== orvalen.exe alone in an empty folder, under Wine and Xvfb"
smoke=$scratch/smoke
mkdir "$smoke"
unzip -q "$windows_package" orvalen.exe -d "$smoke"
xvfb-run -a -s "-screen 0 1024x768x24" \
  tests/x11/with_window_manager.sh scripts/windows-smoke.sh "$wine64" "$smoke" \
  "$PWD/build-windows-tests/orvalen-windows-smoke.xwd"
cmp "$smoke/calendar.ini" tests/data/written/calendar.ini
# What the file's properties show: the name, the version, the licence.
python3 scripts/windows-version-check.py "$smoke/orvalen.exe" "$orvalen_version"

echo "== the reminders' tray icon of orvalen.exe, under Wine and Xvfb"
tray=$scratch/tray
mkdir "$tray"
unzip -q "$windows_package" orvalen.exe -d "$tray"
xvfb-run -a -s "-screen 0 1024x768x24" \
  tests/x11/with_window_manager.sh scripts/windows-tray-test.sh "$wine64" "$tray"

echo "== the setup program in a fresh Wine prefix, under Xvfb"
xvfb-run -a -s "-screen 0 1024x768x24" \
  tests/x11/with_window_manager.sh scripts/windows-install-test.sh "$wine64" "$windows_setup" \
  "$PWD/tests/data/written/calendar.ini" "$PWD/data/reddates.ini" "$PWD/build-windows-tests"
echo "== Windows tests passed"
