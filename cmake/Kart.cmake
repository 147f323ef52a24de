# Helpers that keep the per-folder libraries, tests and benchmarks uniform.
#
# Our libraries register classes, templates and scenes from static initialisers, so they are
# shared libraries: every object file is loaded and nothing registered is dropped by the linker.

# kart_library(name [DEPS our libs...] [EXTERNAL imported targets...])
# Sources: every .cpp below the folder of the same name.
function(kart_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXTERNAL" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp")
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "// ${name} has no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_EXTERNAL})
endfunction()

# kart_link(target libs...): links our libraries.
function(kart_link target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
