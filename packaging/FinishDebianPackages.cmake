# SPDX-License-Identifier: MIT
# Run by cpack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS): gives the library
# packages what CPack's DEB generator cannot.
# - Multi-Arch: same on the packages of CPACK_TAVOLUX_MULTIARCH_SAME (CPack writes no such field).
# - For the shared library's package, CPACK_TAVOLUX_LDCONFIG_PACKAGE: the ldconfig trigger that
#   Debian asks of a package with a shared library in a system folder, instead of the postinst
#   and postrm that call ldconfig themselves, which CPack writes.
# Each package is unpacked with dpkg-deb and built again; its files stay as they were.
find_program(TAVOLUX_DPKG_DEB dpkg-deb REQUIRED)
foreach(Deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT Deb MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND ${TAVOLUX_DPKG_DEB} --field ${Deb} Package OUTPUT_VARIABLE Package
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(MultiArch OFF)
  if(Package IN_LIST CPACK_TAVOLUX_MULTIARCH_SAME)
    set(MultiArch ON)
  endif()
  set(Trigger OFF)
  if(Package STREQUAL CPACK_TAVOLUX_LDCONFIG_PACKAGE)
    set(Trigger ON)
  endif()
  if(NOT MultiArch AND NOT Trigger)
    continue()
  endif()

  set(Tree ${CPACK_TOPLEVEL_DIRECTORY}/finish/${Package})
  file(REMOVE_RECURSE ${Tree})
  file(MAKE_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY}/finish)
  execute_process(COMMAND ${TAVOLUX_DPKG_DEB} --raw-extract ${Deb} ${Tree} COMMAND_ERROR_IS_FATAL ANY)
  if(MultiArch)
    file(READ ${Tree}/DEBIAN/control Control)
    string(REGEX REPLACE "(\nSection: [^\n]*\n)" "\\1Multi-Arch: same\n" Control "${Control}")
    file(WRITE ${Tree}/DEBIAN/control "${Control}")
  endif()
  if(Trigger)
    file(REMOVE ${Tree}/DEBIAN/postinst ${Tree}/DEBIAN/postrm)
    file(WRITE ${Tree}/DEBIAN/triggers "activate-noawait ldconfig\n")
  endif()
  file(CHMOD ${Tree}/DEBIAN/control ${Tree}/DEBIAN/md5sums PERMISSIONS OWNER_READ OWNER_WRITE
       GROUP_READ WORLD_READ)
  if(Trigger)
    file(CHMOD ${Tree}/DEBIAN/triggers PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  execute_process(COMMAND ${TAVOLUX_DPKG_DEB} --root-owner-group --build ${Tree} ${Deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${Tree})
endforeach()
