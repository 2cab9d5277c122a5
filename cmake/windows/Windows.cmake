# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: one static orvalen.exe that runs as a window program (no
# console) and carries Qt's Russian texts, its icon and its version inside.
# It keeps its data files beside itself (the portable zip), or in the user's
# %APPDATA%\Orvalen once the setup program installed it (app/DataFolder).
set_target_properties(orvalen PROPERTIES WIN32_EXECUTABLE ON)
include(cmake/Version.cmake)

# The icon (orvalen.ico, written at build time from data/window-icon, see
# CMakeLists.txt) is the executable's first: its windows (Qt's window class
# takes IDI_ICON1), its Start menu entry and the setup program show it.
enable_language(RC)
string(REPLACE "." "," orvalen_version_commas ${ORVALEN_VERSION})
configure_file(cmake/windows/orvalen.rc.in ${PROJECT_BINARY_DIR}/orvalen.rc @ONLY)
set_source_files_properties(${PROJECT_BINARY_DIR}/orvalen.rc PROPERTIES OBJECT_DEPENDS ${orvalen_ico})
target_sources(orvalen PRIVATE ${PROJECT_BINARY_DIR}/orvalen.rc)
add_dependencies(orvalen orvalen_ico_file)

# Qt's texts (standard buttons, file dialogs) in Russian, from the build
# machine's Qt translations; platform::PrepareApplication looks for them in
# the resources when Qt's translations folder has none.
find_file(ORVALEN_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set_source_files_properties(${ORVALEN_QTBASE_RU} PROPERTIES QT_RESOURCE_ALIAS qtbase_ru.qm)
qt_add_resources(orvalen_platform orvalen_qt_translations PREFIX /translations
                 FILES ${ORVALEN_QTBASE_RU})

# Qt's DirectWrite font sources, which the Windows platform plug-in refers to
# but this Qt's own build left out (see scripts/build-windows.sh).
find_library(ORVALEN_QT_DIRECTWRITE Qt6GuiDirectWrite PATHS ${QT6_INSTALL_PREFIX}/lib
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set_property(TARGET Qt6::QWindowsIntegrationPlugin APPEND PROPERTY INTERFACE_LINK_LIBRARIES
             ${ORVALEN_QT_DIRECTWRITE} dwrite d2d1)
