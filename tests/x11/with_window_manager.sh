#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the command given under a window manager on the X display that
# xvfb-run opened, and returns the command's exit code.
#
# A bare X server does not move the focus by itself: no _NET_ACTIVE_WINDOW
# (which `xdotool windowactivate` asks for), and no focus given back to the
# main window when a box of the program closes. Openbox is small, follows the
# desktop standards and does both, as the desktops the program runs on do.
set -eu
ready=$(mktemp)
rm -f "$ready"
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; rm -f "$ready"' EXIT
tries=0
while [ ! -e "$ready" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then
    echo "the window manager did not start" >&2
    exit 1
  fi
  sleep 0.05
done
"$@"
