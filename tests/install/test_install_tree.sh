#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a temporary prefix gives exactly the listed files, with
# the holidays, the desktop entry and the icon as they are in the source.
# Arguments: the build folder and the source folder.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
  cat "$work/install.log"
  exit 1
}
(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual"
LC_ALL=C sort "$source/tests/install/installed_files.txt" >"$work/expected"
diff -u "$work/expected" "$work/actual"

test -x "$work/prefix/bin/orvalen"
cmp "$source/data/reddates.ini" "$work/prefix/share/orvalen/reddates.ini"
cmp "$source/data/production.ini" "$work/prefix/share/orvalen/production.ini"
cmp "$source/data/org.example.Orvalen.desktop" \
    "$work/prefix/share/applications/org.example.Orvalen.desktop"
cmp "$source/data/org.example.Orvalen.svg" \
    "$work/prefix/share/icons/hicolor/scalable/apps/org.example.Orvalen.svg"
appstreamcli validate --no-net "$work/prefix/share/metainfo/org.example.Orvalen.metainfo.xml"
echo "installed: $(wc -l <"$work/actual") files"
