# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the probes of the live window (first_paint_instructions.sh,
# month_step.sh): the private X server they run programs on, and the data
# folders they run the program on.
#
#   probe_setup FOLDER_MAKER   a work folder ($work, removed at the end) with
#                              a full data folder in it (a year of notes, four
#                              crews' shifts, the production calendar shown:
#                              bench/full_data_folder.cpp)
#   probe_folder KIND          $work/run made anew: empty, or a copy of the full one
#   probe_xvfb COMMAND...      COMMAND on a private Xvfb without a window manager

probe_setup() {
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/full"
  "$1" "$work/full" "$(date +%Y)"
  # A file written in the last few seconds is read anew at every read (its
  # time stamps cannot tell a second write from the first), as a user's never is.
  sleep 4
}

probe_folder() {
  rm -rf "$work/run"
  if [ "$1" = full ]; then cp -a "$work/full" "$work/run"; else mkdir "$work/run"; fi
}

probe_xvfb() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
}
