#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program asked to end by the system (SIGTERM from a logout or `kill`,
# SIGHUP when its terminal goes) ends as a close does: exit code 0, the
# settings written, and neither its channel's socket nor its lock left behind;
# also while it asks, at its start, about a note the last end left
# unrecorded, which then stays kept. Runs on the offscreen platform.
# Arguments: the program.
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

# Starts the program on $work/data and waits until it serves a second start
# (which hands over to it and ends with 0): by then it runs its event loop.
start() {
  "$program" --data-dir "$work/data" 2>"$work/err" &
  first=$!
  # Until the first listens (a start takes well under a second; ten at most).
  for _ in $(seq 200); do
    compgen -G "$work/runtime/orvalen-*" >/dev/null && break
    sleep 0.05
  done
  compgen -G "$work/runtime/orvalen-*" >/dev/null || fail "$1: no socket while running"
  timeout 30 "$program" --data-dir "$work/data" || fail "$1: the second start did not hand over"
}

# Ends the program started with `signal` and checks that it left nothing.
end() {
  kill -"$2" "$first"
  code=0
  wait "$first" || code=$?
  [ "$code" = 0 ] || fail "$1: exit code $code"
  ! compgen -G "$work/runtime/orvalen-*" >/dev/null || fail "$1: the socket was left behind"
  [ ! -e "$work/data/orvalen.lock" ] || fail "$1: the lock was left behind"
}

for signal in TERM HUP; do
  rm -rf "$work/data"
  mkdir "$work/data"
  start "SIG$signal"
  end "SIG$signal" "$signal"
  grep -q "CalendarStyle=" "$work/data/calendar.ini" || fail "SIG$signal: no settings written"
done

# The question about a kept note is open (the offscreen platform shows it to
# nobody): the end keeps the note for the next start.
rm -rf "$work/data"
mkdir "$work/data"
kept=$'[2007]\r\n14.03.2007=kept\r\n'
printf '%s' "$kept" >"$work/kept.ini"
cp "$work/kept.ini" "$work/data/unrecorded-notes.ini"
start "the question at the start"
end "the question at the start" TERM
cmp -s "$work/kept.ini" "$work/data/unrecorded-notes.ini" || fail "the kept note was not kept"
echo "ended cleanly on SIGTERM and SIGHUP"
