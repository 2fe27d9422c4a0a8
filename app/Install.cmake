# What an installation holds beside the program and its manual: the launcher, the icon and the
# AppStream description in the desktop's standard places, and the package's own papers; and the
# Debian package made of all of it (scripts/package.sh).
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/${ORVANE_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${ORVANE_DESKTOP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${desktop}/${ORVANE_DESKTOP_ID}.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/${ORVANE_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ORVANE_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${ORVANE_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/resources/package/changelog.in
               ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
# The changelog and manual page, compressed without a time stamp, so the same sources give the
# same files.
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/changelog -c >
                           ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/orvane-frontdesk.1.gz
                   COMMAND gzip -9nf ${PROJECT_SOURCE_DIR}/resources/package/orvane-frontdesk.1 -c >
                           ${CMAKE_CURRENT_BINARY_DIR}/orvane-frontdesk.1.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/resources/package/orvane-frontdesk.1)
add_custom_target(orvane-gzipped-docs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
                                                  ${CMAKE_CURRENT_BINARY_DIR}/orvane-frontdesk.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvane-frontdesk.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ORVANE_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Velmora Software")
set(CPACK_PACKAGE_CONTACT "Velmora Software <support@velmora-software.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front desk and property management for small hotels")
set(CPACK_PACKAGE_DESCRIPTION
    "Reservations, rooms and daily rates, guests and companies, check in and\n\
out, services, payments in local and foreign currencies, invoices, receipts\n\
and thermal tickets, and occupancy and sales reports of a small hotel, kept\n\
in a local SQLite database.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora-software.com/")
# The libraries it links are found by dpkg-shlibdeps; what it loads or reads at run time is
# named here: the SQLite driver of Qt SQL, the SVG plugins that draw the icons, the PDF font and
# the country list of a new database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6, fonts-dejavu-core, iso-codes")
# Several desks on one PostgreSQL server need Qt's driver for it; a single desk on its file does not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
include(CPack)
