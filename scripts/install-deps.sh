#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a fresh Debian 12 machine (as root). Without an
# option: only what building and running the program needs. With --tests:
# also what the test suite, the benchmarks, the format check, the package
# checks and the fuzz targets (clang, libFuzzer) need. Extra package names
# given as arguments are installed too.
set -euo pipefail
program=(cmake ninja-build g++ python3 qt6-base-dev qt6-translations-l10n libgl-dev pkg-config libical-dev
         qtkeychain-qt6-dev)
tests=(libgtest-dev libgmock-dev libbenchmark-dev clang-format fonts-dejavu-core fonts-dejavu-extra
       libqt6svg6 desktop-file-utils appstream dpkg-dev file python3-icalendar python3-dateutil
       xvfb xauth xdotool x11-apps openbox ccache libxcb-damage0-dev libxcb-xtest0-dev poppler-utils
       clang-14 libclang-rt-14-dev
       dbus-daemon python3-dbus python3-gi at-spi2-core python3-pyatspi
       radicale xandikos python3-caldav openssl)
packages=("${program[@]}")
if [ "${1:-}" = "--tests" ]; then
  shift
  packages+=("${tests[@]}")
fi
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
