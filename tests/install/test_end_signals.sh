#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program asked to end by the system (SIGTERM from a logout or `kill`,
# SIGHUP when its terminal goes) ends as a close does: exit code 0, the
# settings written, and neither its channel's socket nor its lock left behind.
# Runs on the offscreen platform. Arguments: the program.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen

fail() {
  echo "$*"
  ls -la "$work/runtime" "$work/data" || true
  exit 1
}

for signal in TERM HUP; do
  rm -rf "$work/data"
  mkdir "$work/data"
  "$program" --data-dir "$work/data" 2>"$work/err" &
  first=$!
  # Until the first listens (a start takes well under a second; ten at most).
  for _ in $(seq 200); do
    compgen -G "$work/runtime/orvalen-*" >/dev/null && break
    sleep 0.05
  done
  compgen -G "$work/runtime/orvalen-*" >/dev/null || fail "SIG$signal: no socket while running"
  # A second start hands over to the first and ends with 0.
  timeout 30 "$program" --data-dir "$work/data" || fail "SIG$signal: the second start did not hand over"
  kill -"$signal" "$first"
  code=0
  wait "$first" || code=$?
  [ "$code" = 0 ] || fail "SIG$signal: exit code $code"
  ! compgen -G "$work/runtime/orvalen-*" >/dev/null || fail "SIG$signal: the socket was left behind"
  [ ! -e "$work/data/orvalen.lock" ] || fail "SIG$signal: the lock was left behind"
  grep -q "CalendarStyle=" "$work/data/calendar.ini" || fail "SIG$signal: no settings written"
done
echo "ended cleanly on SIGTERM and SIGHUP"
