# Installation (cmake --install) and the Debian package (cpack -G DEB,
# scripts/package): the two programs, the menu entry and its icon, the help
# pages. The program's texts are Chinese in the code; Qt's own dialogs are
# translated by qt6-translations-l10n, which the package depends on.
include(GNUInstallDirs)

install(TARGETS kestrova kestrova-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kestrova.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/art/kestrova.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The help pages the program shows from its resources, for reading in a browser as well.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/app/help/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrova/html
        FILES_MATCHING PATTERN "*.html")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VENDOR "Kestrova")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Warehouse and inventory management for small and medium companies")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrova keeps a company's items, warehouses, suppliers and customers, records every movement of goods as a numbered note (stock-in, stock-out, transfer, returns, stock-taking, sales delivery, outsourced processing) and keeps the stock and its moving average cost. Queries, printed notes, monthly closing, statistics, spreadsheet import and export, backup and restore. Chinese interface; a local database file or a PostgreSQL server shared by workstations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kestrova <support@kestrova.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kestrova.invalid")
# The libraries the programs are linked with, from dpkg-shlibdeps; besides
# them what Qt loads at run time: the database drivers, the Chinese fonts,
# the translations of Qt's dialogs. pg_dump makes the exit backup of a
# server database.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, fonts-noto-cjk, fonts-arphic-ukai, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client")
include(CPack)
