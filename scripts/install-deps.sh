#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing need on a fresh Debian 12 machine (as root).
# Extra package names given as arguments are installed too.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev clang-format fonts-dejavu-core fonts-dejavu-extra
          libqt6svg6 desktop-file-utils appstream dpkg-dev file
          pkg-config libical-dev python3-icalendar
          xvfb xauth xdotool x11-apps openbox ccache libxcb-damage0-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
