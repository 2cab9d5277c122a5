# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that drive a program's window on an X server.
#
# xdotool's own --sync search walks the window tree and fails with BadWindow
# when a window goes away under it, which Wine's windows do while a program
# starts. These look again instead of failing.

# The visible windows named exactly $1, one id a line; nothing when none.
visible_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# The first visible window named exactly $1, waited for up to $2 seconds;
# nothing when none came.
wait_for_window() {
  local name=$1 tries=$(($2 * 5)) window
  for _ in $(seq 1 "$tries"); do
    window=$(visible_windows "$name" | head -n 1)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.2
  done
}
