# `cpack -G DEB` in a build folder makes floater_<version>_<arch>.deb of what `cmake --install`
# puts under /usr, with the libraries' packages found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME floater)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "floater developers <floater@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "figure that floats over the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "A looping animation of 20 frames in a frameless window that stays on top; pure-white pixels are see-through. floater-frames turns a GIF, PNG or APNG into such frames.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The error report's box loads Xft and XRender when it first opens, so no linker sees them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxft2, libxrender1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
