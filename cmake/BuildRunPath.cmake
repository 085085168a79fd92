# SPDX-License-Identifier: MIT
# Where the programs of the build tree find the encoder's shared library.
#
# CMake's own build RUNPATH ends in an empty entry for a program it installs (room for the
# in-place edit at install time), and an empty entry means the current folder: the programs would
# load libraries from wherever they are run. So the installed programs take a RUNPATH of the
# library's folder alone, given to the linker here, and drop it when they are installed; the
# installed programs find the library in the system's folders.
function(tavolux_build_runpath Target)
  if(NOT UNIX OR APPLE OR NOT TARGET tavolux_qrcode)
    return()
  endif()
  get_target_property(Kind tavolux_qrcode TYPE)
  if(NOT Kind STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  set_target_properties(${Target} PROPERTIES SKIP_BUILD_RPATH ON)
  target_link_options(${Target} PRIVATE "LINKER:-rpath,$<TARGET_FILE_DIR:tavolux_qrcode>")
endfunction()

# Removes that RUNPATH from the installed copy of Target in the folder Destination (relative to
# the prefix). Call it after the install() of Target, with the same component.
function(tavolux_install_without_runpath Target Destination Component)
  if(NOT UNIX OR APPLE OR NOT TARGET tavolux_qrcode)
    return()
  endif()
  get_target_property(Kind tavolux_qrcode TYPE)
  if(NOT Kind STREQUAL "SHARED_LIBRARY")
    return()
  endif()
  install(CODE "file(RPATH_REMOVE FILE
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${Destination}/$<TARGET_FILE_NAME:${Target}>\")"
    COMPONENT ${Component})
endfunction()
