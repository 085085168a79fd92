# SPDX-License-Identifier: MIT
# Read by cpack before it makes any package (CPACK_PROJECT_CONFIG_FILE). The Debian packages
# install under /usr, with the libraries in the multiarch folder that GNUInstallDirs chooses only
# for that prefix: a build configured for another prefix would put them into /usr/lib.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_TAVOLUX_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian packages need a build configured with "
                      "-DCMAKE_INSTALL_PREFIX=/usr; this one is for ${CPACK_TAVOLUX_INSTALL_PREFIX}")
endif()
