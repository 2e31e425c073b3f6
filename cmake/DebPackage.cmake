# The Debian package, built by `cpack -G DEB` in a build folder: everything install() puts under
# the prefix, named velmora_<version>_amd64.deb, its dependencies read from the binaries by
# dpkg-shlibdeps (dpkg-dev, and file to find the binaries).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "touch-first point of sale for restaurants, cafés and bars")
# The long description as dpkg shows it, one line of the control file per line here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Velmora takes orders table by table on a touch screen, prints kitchen and bill"
       "tickets to network ESC/POS printers, writes fiscal receipt files for the cash"
       "register and keeps the stock, the recipes and the reports. One terminal keeps its"
       "data in a SQLite file; the terminals of one restaurant can share a PostgreSQL"
       "database."
       ""
       "The package also holds velmora_imprimanta_virtuala, a network receipt printer in a"
       "terminal for trying the printing without hardware.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT DEFINED CPACK_DEBIAN_PACKAGE_MAINTAINER)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora maintainers <maintainers@velmora.invalid>")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# gzip: a release package a quarter larger than with xz, but packed in a fifth of the time from
# the large sanitizer build the tests package.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The binaries go in without their debugging sections, and the folders readable by everyone
# whatever the umask of whoever builds the package (implicitly created folders follow it).
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebFolderModes.cmake)

include(CPack)
