# SPDX-License-Identifier: MIT
# Debian's hardening flags (those of dpkg-buildflags with hardening=+all), set per target as the
# warnings are, so that what ships has them and the tests, benchmarks and third-party code built
# alongside keep their own settings:
#   - buffer checks on the C library's string and memory functions (_FORTIFY_SOURCE=2, which
#     works only with optimisation);
#   - stack protection of functions with arrays or addresses taken;
#   - relocations read-only once the loader is done (relro), and every symbol bound at start
#     (now), so that the whole global offset table is read-only too. Binding lazily would save
#     about 2.5 % of the instructions of a one-code run of tavolux-cli (the programs bind few
#     symbols of their own: most of the loader's work is libstdc++'s relocations, which neither
#     flag changes), not worth a writable table of function addresses.
# Sanitizer builds go without: their run-time replaces the functions that the buffer checks wrap.
option(TAVOLUX_HARDENING "Build with the hardening flags of Debian packages" ON)

set(TAVOLUX_HARDENING_ACTIVE OFF)
if(TAVOLUX_HARDENING AND UNIX AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(TAVOLUX_HARDENING_ACTIVE ON)
endif()

# The flags on one target: compile flags on everything that compiles, link flags on what links.
function(tavolux_hardening Target)
  if(NOT TAVOLUX_HARDENING_ACTIVE)
    return()
  endif()
  get_target_property(Kind ${Target} TYPE)
  if(Kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_definitions(${Target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  target_compile_options(${Target} PRIVATE -fstack-protector-strong)
  if(Kind STREQUAL "EXECUTABLE" OR Kind STREQUAL "SHARED_LIBRARY" OR Kind STREQUAL "MODULE_LIBRARY")
    target_link_options(${Target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
endfunction()

# The flags on each target named and on every library of this build that goes into it: the
# static libraries it links, and the object libraries whose objects it takes, followed to the
# end. Run once every target is defined.
function(tavolux_hardening_shipped)
  set(Pending ${ARGN})
  set(Done)
  while(Pending)
    list(POP_FRONT Pending Target)
    if(NOT TARGET ${Target} OR Target IN_LIST Done)
      continue()
    endif()
    get_target_property(Imported ${Target} IMPORTED)
    get_target_property(Aliased ${Target} ALIASED_TARGET)
    if(Imported)
      continue()
    endif()
    if(Aliased)
      list(APPEND Pending ${Aliased})
      continue()
    endif()
    list(APPEND Done ${Target})
    tavolux_hardening(${Target})
    get_target_property(Kind ${Target} TYPE)
    set(Uses)
    if(NOT Kind STREQUAL "INTERFACE_LIBRARY")
      get_target_property(Linked ${Target} LINK_LIBRARIES)
      get_target_property(Sources ${Target} SOURCES)
      list(APPEND Uses ${Linked} ${Sources})
    endif()
    get_target_property(InterfaceLinked ${Target} INTERFACE_LINK_LIBRARIES)
    list(APPEND Uses ${InterfaceLinked})
    foreach(Use IN LISTS Uses)
      # $<TARGET_OBJECTS:name> among the sources; plain names among the libraries. Other
      # generator expressions name no library of ours.
      if(Use MATCHES "^\\$<TARGET_OBJECTS:([^>]+)>$")
        list(APPEND Pending ${CMAKE_MATCH_1})
      elseif(NOT Use MATCHES "[$<>]" AND TARGET ${Use})
        list(APPEND Pending ${Use})
      endif()
    endforeach()
  endwhile()
endfunction()
