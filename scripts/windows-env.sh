# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by build-windows.sh and test-windows.sh (sourced, not run): where the
# cross-built libraries live and how Orvalen is configured against them.
#
# The cache is outside the repository so that a fresh clone reuses it; set
# ORVALEN_WINDOWS_CACHE to put it elsewhere.
windows_cache=${ORVALEN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvalen-windows}
qt_version=6.4.2
libical_version=3.0.16
# QtKeychain, the same upstream source as Debian's qtkeychain-qt6-dev of the
# Linux build; its folder in the cache is named by it, so another version is
# built anew.
qtkeychain_version=0.13.2
windows_qt=$windows_cache/qt-$qt_version-mingw-static
windows_libical=$windows_cache/libical-$libical_version-mingw-static
windows_gtest=$windows_cache/googletest-mingw-static
windows_qtkeychain=$windows_cache/qtkeychain-$qtkeychain_version-mingw-static
windows_toolchain=$PWD/cmake/windows/mingw-w64-x86_64.cmake
# The program's version, as the about box gives it, names the package.
orvalen_version=$(sed -n 's/.*kVersion = QStringLiteral("\([0-9.]*\)").*/\1/p' dialogs/AboutSettings.h)
windows_package=$PWD/orvalen-$orvalen_version-windows-x64.zip
windows_setup=$PWD/orvalen-$orvalen_version-setup.exe
# The file the setup program leaves beside orvalen.exe to tell it it is installed.
windows_installed_marker=$(sed -n 's/.*kWindowsInstalledMarker = QStringLiteral("\([^"]*\)").*/\1/p' app/DataFolder.h)

# True once the libraries that take long were built and installed completely
# (a Qt built before the program needed its network module is built again).
# QtKeychain is not asked for: build-windows.sh builds it in seconds when it
# is missing.
windows_cache_ready() {
  [ -f "$windows_qt/.orvalen-complete" ] && [ -d "$windows_qt/lib/cmake/Qt6Network" ] &&
    [ -f "$windows_libical/.orvalen-complete" ] && [ -f "$windows_gtest/.orvalen-complete" ]
}

# Configures and builds Orvalen for Windows into folder $1; extra arguments go
# to cmake's configure step.
windows_build_orvalen() {
  local dir=$1
  shift
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # pkg-config must see only the Windows libical, never the host's.
  PKG_CONFIG_LIBDIR=$windows_libical/lib/pkgconfig PKG_CONFIG_PATH= \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
      -DCMAKE_TOOLCHAIN_FILE="$windows_qt/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DQT_CHAINLOAD_TOOLCHAIN_FILE="$windows_toolchain" \
      -DCMAKE_FIND_ROOT_PATH="$windows_libical;$windows_gtest;$windows_qtkeychain" \
      -DORVALEN_BENCH=OFF "$@"
  PKG_CONFIG_LIBDIR=$windows_libical/lib/pkgconfig PKG_CONFIG_PATH= \
    cmake --build "$dir" --parallel "$(nproc)"
}
