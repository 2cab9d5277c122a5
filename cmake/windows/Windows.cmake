# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build: a portable program, one static orvalen.exe that keeps its
# data files beside itself (it knows no install places), runs as a window
# program (no console), and carries Qt's Russian texts inside.
set_target_properties(orvalen PROPERTIES WIN32_EXECUTABLE ON)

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
