# The packages: on Windows the zip a user unpacks, elsewhere the Debian package.
set(CPACK_PACKAGE_NAME floater)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "floater developers <floater@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "figure that floats over the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "A looping animation of 20 frames in a frameless window that stays on top; pure-white pixels are see-through. floater-frames turns a GIF, PNG or APNG into such frames.")
# The shipped programs carry no debug sections.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The package target makes floater-<version>-win64.zip, which unpacks into one folder of
  # that name: the programs, gif\ and README.txt.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME floater-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()

# `cpack -G DEB` in a build folder makes floater_<version>_<arch>.deb of what `cmake --install`
# puts under /usr, with the libraries' packages found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The error report's box loads Xft and XRender when it first opens, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxft2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
