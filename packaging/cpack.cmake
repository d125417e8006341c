# SPDX-FileCopyrightText: 2026 Norvanda
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (scripts/package does it all).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandora)
set(CPACK_PACKAGE_VENDOR Norvanda)
set(CPACK_PACKAGE_CONTACT Norvanda)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue of a LEGO set collection")
# Debian wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tandora keeps every set a collector owns or wants - purchase and sale, state,"
    "storage, tags, notes, documents, reminders - in one collection file. It shows"
    "the collection as a fast sortable list with columns chosen from over a hundred"
    "properties, downloads catalogue data and minifigure inventories in the"
    "background, and imports, exports, prints and reports statistics."
    ""
    "The command-line tool tandora-cli does the same without a display.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER Norvanda)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps finds the libraries the programs link (Qt, libcurl, libjpeg, libpng,
# simdjson); what they only load at run time is named here. The X11 platform plugin comes with
# libqt6gui6 on Debian 12, so nothing needs naming for the windows to open; xdg-open opens the
# documents and web pages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
