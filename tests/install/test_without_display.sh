#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program answers --help, --version and a wrong option where there is no
# display at all (over ssh, in a package check): no DISPLAY, WAYLAND_DISPLAY
# or QT_QPA_PLATFORM. Help and version go to standard output with exit code
# 0; a mistake gives a short message on standard error and exit code 2.
# Arguments: the program and its version.
set -euo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the program without a display; its exit code goes to $work/code.
bare() {
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
    >"$work/out" 2>"$work/err" || code=$?
  echo "$code" >"$work/code"
}
fail() {
  echo "orvalen $*"
  echo "-- exit code $(cat "$work/code"); output:"
  cat "$work/out"
  echo "-- errors:"
  cat "$work/err"
  exit 1
}

for option in --help -h; do
  bare "$option"
  [ "$(cat "$work/code")" = 0 ] && [ ! -s "$work/err" ] || fail "$option"
  grep -q -- "--data-dir <папка>" "$work/out" || fail "$option: no --data-dir in the help"
done

for option in --version -v; do
  bare "$option"
  [ "$(cat "$work/code")" = 0 ] && [ ! -s "$work/err" ] || fail "$option"
  [ "$(cat "$work/out")" = "Orvalen $version" ] || fail "$option: wrong version"
done

for mistake in --bogus "--data-dir=" "one.ini two.ini"; do
  # shellcheck disable=SC2086 # two files are two arguments
  bare $mistake
  [ "$(cat "$work/code")" = 2 ] && [ ! -s "$work/out" ] || fail "$mistake"
  [ "$(tail -n 1 "$work/err")" = "Справка: orvalen --help" ] || fail "$mistake: no hint"
  [ "$(wc -l <"$work/err")" -le 3 ] || fail "$mistake: more than a short message"
done
echo "help, version and mistakes answered without a display"
