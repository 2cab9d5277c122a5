#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cpack -G DEB makes orvalen_<version>_<arch>.deb; unpacked with dpkg-deb it
# holds exactly the listed files under usr/, depends on the libraries and on
# what the program loads at run time, and its program answers --version.
# Arguments: the build folder, the source folder and the program's version.
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  exit 1
}
deb="$work/package/orvalen_${version}_$(dpkg --print-architecture).deb"
test -f "$deb" || {
  echo "no $deb; made:"
  ls "$work/package"
  exit 1
}

dpkg-deb -x "$deb" "$work/root"
(cd "$work/root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual"
sed 's|^|usr/|' "$source/tests/install/installed_files.txt" | LC_ALL=C sort >"$work/expected"
diff -u "$work/expected" "$work/actual"
cmp "$source/data/copyright" "$work/root/usr/share/doc/orvalen/copyright"

test "$(dpkg-deb -f "$deb" Package)" = orvalen
test "$(dpkg-deb -f "$deb" Version)" = "$version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name a line, versions and alternatives' bars dropped.
names=$(sed -e 's/ *([^)]*)//g' -e 's/ *[,|] */\n/g' <<<"$depends")
# libical, Qt Print Support, Qt Network and QtKeychain are the modules'
# (usr/lib/orvalen).
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
               libqt6svg6 qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra \
               libical3 libqt6printsupport6 libqt6network6 libqt6keychain1; do
  grep -qxF "$package" <<<"$names" || {
    echo "missing dependency: $package"
    exit 1
  }
done

answer=$(QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/orvalen" --version)
test "$answer" = "Orvalen $version" || {
  echo "--version answered: $answer"
  exit 1
}
echo "$(basename "$deb"): $(wc -l <"$work/actual") files, --version: $answer"
