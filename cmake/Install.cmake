# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program: install rules (GNUInstallDirs), the desktop entry,
# icon, AppStream metainfo, the holidays and production calendar of a new
# user, and the Debian package.
include(GNUInstallDirs)

include(cmake/Version.cmake)

# The program finds its shared files from its own folder, so that an install
# into any prefix (cmake --install --prefix DIR, the Debian package under
# /usr) works: the way from the bin folder to them is all it is told.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(orvalen_share_dir ${CMAKE_INSTALL_DATADIR}/orvalen)
file(RELATIVE_PATH orvalen_share_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/orvalen)
set_property(SOURCE app/DataFolder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ORVALEN_SHARE_FROM_BIN="${orvalen_share_from_bin}")

configure_file(data/${ORVALEN_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${ORVALEN_APP_ID}.metainfo.xml @ONLY)

# The modules (modules/) in LIBDIR/orvalen, found the same way.
file(RELATIVE_PATH orvalen_modules_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/orvalen)
set_property(SOURCE modules/ModuleLoader.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  ORVALEN_MODULES_FROM_BIN="${orvalen_modules_from_bin}")

install(TARGETS orvalen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${orvalen_modules}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/orvalen)
install(FILES data/${ORVALEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${ORVALEN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/${ORVALEN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/reddates.ini data/production.ini DESTINATION ${orvalen_share_dir})
install(FILES data/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvalen)

# cpack -G DEB: orvalen_<version>_amd64.deb. The libraries come from
# dpkg-shlibdeps; what the program loads at run time is listed by hand: the
# window system and SVG icon plug-ins, Qt's Russian texts and the fonts of
# platform::ProgramFont.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvalen)
set(CPACK_PACKAGE_VERSION ${ORVALEN_VERSION})
set(CPACK_PACKAGE_VENDOR ${ORVALEN_DEVELOPER})
set(CPACK_PACKAGE_CONTACT "${ORVALEN_DEVELOPER} <orvalen@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ORVALEN_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calendar of any year with holidays, shift schedules and notes")
set(CPACK_PACKAGE_DESCRIPTION "Orvalen shows one, three or six months of any year from -32768\n\
to 32767 by the Gregorian or the Julian rule, colours holidays and fixed dates,\n\
paints work/rest shift schedules and job dates, and keeps a note for every day.\n\
The user interface is Russian.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra")
include(CPack)
