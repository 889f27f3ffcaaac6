# A Debian package of the viewer, the command-line tool, the desktop entry and the
# icons: `cpack -G DEB` in the build directory.
set(CPACK_PACKAGE_NAME "skemlin")
set(CPACK_PACKAGE_VENDOR "Skemlin developers")
set(CPACK_PACKAGE_CONTACT "Skemlin developers <skemlin@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fast, exact viewer for 2-D DXF workshop drawings")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "graphics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The long description, as the package shows it: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Skemlin opens 2-D DXF drawings as CAD programs write them and shows every\n\
line, arc, circle, polyline, spline, block reference, text, dimension and\n\
hatch in its layer's colour, with panning, zooming, picking, measuring and\n\
printing. The package also holds skemlin-cli, which prints facts about a\n\
drawing, renders it to PNG, SVG or PDF and makes file-manager thumbnails.")
set(CPACK_STRIP_FILES ON)
# Library dependencies come from the binaries themselves. Qt loads its window-system
# plugins (xcb, wayland) at run time, so no binary names them; libqt6gui6 only
# recommends them, and without them the viewer cannot open a window. The text engine's
# default font (DejaVu) is found through fontconfig, which no binary names either.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
include(CPack)
