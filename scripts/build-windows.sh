#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Orvalen for 64-bit Windows on a Debian 12 machine (as root) and
# writes orvalen-<version>-windows-x64.zip, the portable program: one static
# orvalen.exe (platform plugin, styles, Qt's Russian texts, the production
# calendars, the holidays, its icon and its version built in) and ПРОЧТИ.txt;
# and orvalen-<version>-setup.exe, the setup program (NSIS) that installs it
# for one user (cmake/windows/orvalen.nsi).
#
# The first run builds a static Qt, libical and QtKeychain for Windows from
# Debian's own source packages into the cache (see windows-env.sh); later runs
# reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh

bash scripts/install-deps.sh --tests g++-mingw-w64-x86-64-posix wine wine64 zip perl xz-utils googletest nsis

fetch_sources() {
  # Debian's source packages of the same release as the host Qt.
  local list=/etc/apt/sources.list.d/orvalen-deb-src.sources
  if [ ! -f "$list" ]; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
    else
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$list"
    fi
    apt-get update -qq
  fi
  mkdir -p "$windows_cache/src"
  cd "$windows_cache/src"
  # Only the upstream tarballs are used; a missing Debian part is no matter.
  apt-get source --download-only -qq qt6-base libical3 qtkeychain || true
  [ -f "qt6-base_$qt_version+dfsg.orig.tar.xz" ] || { echo "qt6-base source not fetched" >&2; exit 1; }
  [ -f "libical3_$libical_version.orig.tar.gz" ] || { echo "libical3 source not fetched" >&2; exit 1; }
  [ -f "qtkeychain_$qtkeychain_version.orig.tar.gz" ] ||
    { echo "qtkeychain $qtkeychain_version source not fetched" >&2; exit 1; }
  [ -d "qtbase-everywhere-src-$qt_version" ] || tar xf "qt6-base_$qt_version+dfsg.orig.tar.xz"
  [ -d "libical-$libical_version" ] || tar xzf "libical3_$libical_version.orig.tar.gz"
  [ -d "qtkeychain-$qtkeychain_version" ] || tar xzf "qtkeychain_$qtkeychain_version.orig.tar.gz"
  cd - >/dev/null
}

build_qt() {
  local build=$windows_cache/qt-build
  rm -rf "$build" "$windows_qt"
  mkdir -p "$build"
  (
    cd "$build"
    # Core, Gui, Widgets, Network (the local socket through which a second
    # start reaches the running program), PrintSupport (printing) and Test. Debian's source leaves out
    # the tablet header that the Windows platform plugin includes, hence no
    # tablet events.
    "$windows_cache/src/qtbase-everywhere-src-$qt_version/configure" \
      -prefix "$windows_qt" -xplatform win32-g++ -qt-host-path /usr \
      -release -static -static-runtime -opensource -confirm-license \
      -nomake examples -nomake tests \
      -no-opengl -no-dbus -no-icu -no-feature-vulkan \
      -no-feature-sql -no-openssl -no-feature-xml \
      -no-feature-tabletevent -no-feature-direct2d \
      -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion \
      -- -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    cmake --build . --parallel "$(nproc)"
    cmake --install .
  )
  build_qt_directwrite
  # What was built against an older Qt is built again.
  rm -f "$windows_qtkeychain/.orvalen-complete"
  touch "$windows_qt/.orvalen-complete"
  rm -rf "$build"
}

# Qt 6.4 builds its DirectWrite font sources only along with Direct2D, which
# this Qt leaves out, though the Windows platform plug-in refers to them: they
# are compiled here, as Qt compiles them, into one more library beside Qt's
# (linked by cmake/windows/Windows.cmake).
build_qt_directwrite() {
  local src=$windows_cache/src/qtbase-everywhere-src-$qt_version/src/gui/text/windows
  local inc=$windows_qt/include
  local objects
  objects=$(mktemp -d)
  for source in "$src/qwindowsdirectwritefontdatabase.cpp" \
                "$src/qwindowsfontenginedirectwrite.cpp" cmake/windows/qt-directwrite-face.cpp; do
    x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -fno-exceptions -DUNICODE -D_UNICODE \
      -DQT_BUILD_GUI_LIB -DQT_NO_DEBUG -I"$inc" -I"$inc/QtCore" -I"$inc/QtGui" \
      -I"$inc/QtCore/$qt_version" -I"$inc/QtCore/$qt_version/QtCore" \
      -I"$inc/QtGui/$qt_version" -I"$inc/QtGui/$qt_version/QtGui" \
      -I"$windows_qt/mkspecs/win32-g++" -c "$source" -o "$objects/$(basename "$source" .cpp).o"
  done
  rm -f "$windows_qt/lib/libQt6GuiDirectWrite.a"
  x86_64-w64-mingw32-ar rcs "$windows_qt/lib/libQt6GuiDirectWrite.a" "$objects"/*.o
  rm -rf "$objects"
}

build_libical() {
  local build=$windows_cache/libical-build
  rm -rf "$build" "$windows_libical"
  cmake -S "$windows_cache/src/libical-$libical_version" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$windows_libical" -DSTATIC_ONLY=ON \
    -DICAL_GLIB=OFF -DICAL_BUILD_DOCS=OFF -DLIBICAL_BUILD_TESTING=OFF \
    -DWITH_CXX_BINDINGS=OFF -DGOBJECT_INTROSPECTION=OFF -DENABLE_GTK_DOC=OFF \
    -DUSE_BUILTIN_TZDATA=ON -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_BDB=ON
  cmake --build "$build" --parallel "$(nproc)"
  cmake --install "$build"
  touch "$windows_libical/.orvalen-complete"
  rm -rf "$build"
}

# The sync's password store: the Windows Credential Manager (CredWriteW and
# CredReadW), built against the static Qt above; no D-Bus, no translations.
build_qtkeychain() {
  local build=$windows_cache/qtkeychain-build
  rm -rf "$build" "$windows_qtkeychain"
  cmake -S "$windows_cache/src/qtkeychain-$qtkeychain_version" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$windows_qtkeychain" -DBUILD_WITH_QT6=ON -DBUILD_SHARED_LIBS=OFF \
    -DUSE_CREDENTIAL_STORE=ON -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF
  cmake --build "$build" --parallel "$(nproc)"
  cmake --install "$build"
  touch "$windows_qtkeychain/.orvalen-complete"
  rm -rf "$build"
}

build_gtest() {
  # GoogleTest from Debian's own copy of its source (package googletest).
  local build=$windows_cache/googletest-build
  rm -rf "$build" "$windows_gtest"
  cmake -S /usr/src/googletest -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$windows_gtest" -DBUILD_GMOCK=ON -DBUILD_SHARED_LIBS=OFF
  cmake --build "$build" --parallel "$(nproc)"
  cmake --install "$build"
  touch "$windows_gtest/.orvalen-complete"
  rm -rf "$build"
}

# A Qt built before the program needed its network and print modules is built again.
[ -d "$windows_qt/lib/cmake/Qt6Network" ] || rm -f "$windows_qt/.orvalen-complete"
[ -d "$windows_qt/lib/cmake/Qt6PrintSupport" ] || rm -f "$windows_qt/.orvalen-complete"
if [ ! -f "$windows_qt/.orvalen-complete" ] || [ ! -f "$windows_libical/.orvalen-complete" ] ||
  [ ! -f "$windows_qtkeychain/.orvalen-complete" ]; then
  fetch_sources
fi
if [ ! -f "$windows_qt/.orvalen-complete" ]; then
  echo "== building a static Qt $qt_version for Windows into $windows_qt (the first time only)"
  started=$(date +%s)
  build_qt
  echo "== Qt built in $(( ($(date +%s) - started) / 60 )) minutes"
fi
[ -f "$windows_libical/.orvalen-complete" ] || build_libical
[ -f "$windows_gtest/.orvalen-complete" ] || build_gtest
if [ ! -f "$windows_qtkeychain/.orvalen-complete" ]; then
  started=$(date +%s)
  build_qtkeychain
  echo "== QtKeychain $qtkeychain_version built in $(($(date +%s) - started)) seconds"
fi

echo "== cross-building Orvalen"
windows_build_orvalen build-windows -DORVALEN_TESTS=OFF
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp build-windows/orvalen.exe "$stage/"
x86_64-w64-mingw32-strip "$stage/orvalen.exe"
cp data/windows/ПРОЧТИ.txt "$stage/"
rm -f "$windows_package"
(cd "$stage" && zip -q -X "$windows_package" orvalen.exe ПРОЧТИ.txt)
echo "== wrote $windows_package ($(stat -c %s "$stage/orvalen.exe") bytes of orvalen.exe)"

# The setup program also installs the holidays beside the program, which an
# installed program copies into a new user's data folder.
cp data/reddates.ini "$stage/"
rm -f "$windows_setup"
makensis -V2 -DVERSION="$orvalen_version" -DSTAGE="$stage" -DICON="$PWD/build-windows/orvalen.ico" \
  -DMARKER="$windows_installed_marker" -DOUTFILE="$windows_setup" cmake/windows/orvalen.nsi
echo "== wrote $windows_setup ($(stat -c %s "$windows_setup") bytes)"
