#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a temporary prefix gives exactly the listed files, with
# the holidays, the desktop entry and the icon as they are in the source; the
# program started from there is an installed one, and a second start on the
# same data folder hands over to the first and ends.
# Arguments: the build folder and the source folder.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
first=
# The program ends on SIGTERM as on a close, writing its settings: the folder
# goes once it has ended.
trap '[ -z "$first" ] || { kill "$first" 2>/dev/null; wait "$first"; } || true; rm -rf "$work"' EXIT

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

# Started from the prefix, whatever prefix the build was configured with: the
# data folder is the user's, made with the installed holidays; nothing is
# written beside the program.
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/Orvalen"
"$work/prefix/bin/orvalen" &
first=$!
for _ in $(seq 300); do
  [ -f "$data/orvalen.lock" ] && break
  kill -0 "$first" || { echo "the installed program ended at its start"; exit 1; }
  sleep 0.1
done
[ -f "$data/orvalen.lock" ] || { echo "no data folder at $data"; ls -R "$work/home"; exit 1; }
cmp "$source/data/reddates.ini" "$data/reddates.ini"
[ "$(ls -A "$work/prefix/bin")" = orvalen ] || { echo "written beside the program:"; ls -A "$work/prefix/bin"; exit 1; }

# A second start on the same folder brings the first to the front and ends at once with 0.
timeout 30 "$work/prefix/bin/orvalen" || { echo "second start ended with $?"; exit 1; }
kill -0 "$first" || { echo "the first program ended"; exit 1; }
# Up and answering, without a sync account, a print or an iCalendar file, it
# has mapped none of the modules nor their libraries.
if grep -E 'orvalen-(sync|print|icalendar)\.so|libQt6Network|libqt6keychain|libical|PrintSupport' \
     "/proc/$first/maps"; then
  echo "the start loaded what only a module's first use needs"
  exit 1
fi

# The program loads libical, Qt Print Support, Qt Network and QtKeychain only
# with its modules, and finds those where the install put them: the modules'
# test, built as the program is, run from the installed program's folder.
if readelf -d "$work/prefix/bin/orvalen" | grep -E 'NEEDED.*(libical|PrintSupport|Network|keychain)'; then
  echo "the installed program links what its modules hold"
  exit 1
fi
cp "$build/test_loaded_modules" "$work/prefix/bin/"
"$work/prefix/bin/test_loaded_modules" --gtest_brief=1 >"$work/modules.log" 2>&1 || {
  cat "$work/modules.log"
  exit 1
}
rm "$work/prefix/bin/test_loaded_modules"
echo "installed: $(wc -l <"$work/actual") files; started as installed; a second start handed over"
