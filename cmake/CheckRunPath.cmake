# SPDX-License-Identifier: MIT
# Fails unless every folder in the RUNPATH (or RPATH) of each of PROGRAMS (a list of files) is an
# absolute path or starts with $ORIGIN: an empty entry, or a relative one, makes the loader look
# for libraries in the folder the program is run from. Run with
#   cmake -DREADELF=readelf -DPROGRAMS="a;b" -P CheckRunPath.cmake
foreach(Program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${Program} OUTPUT_VARIABLE Dynamic RESULT_VARIABLE Failed)
  if(Failed)
    message(FATAL_ERROR "readelf cannot read ${Program}")
  endif()
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" Lines "${Dynamic}")
  foreach(Line IN LISTS Lines)
    string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" Path "${Line}")
    # Split on ':' with the empty entries kept (a CMake list drops none either way).
    string(REPLACE ":" ";" Entries "${Path}")
    if(Path STREQUAL "" OR Path MATCHES "^:" OR Path MATCHES ":$" OR Path MATCHES "::")
      message(FATAL_ERROR "${Program}: RUNPATH [${Path}] has an empty entry (the current folder)")
    endif()
    foreach(Entry IN LISTS Entries)
      if(NOT Entry MATCHES "^(/|\\$ORIGIN)")
        message(FATAL_ERROR "${Program}: RUNPATH [${Path}] has the relative entry '${Entry}'")
      endif()
    endforeach()
    message(STATUS "${Program}: RUNPATH [${Path}]")
  endforeach()
endforeach()
