# Helpers that keep the per-folder libraries, tests and benchmarks uniform.
#
# Our libraries register classes, templates and scenes from static initialisers, so they are
# shared libraries: every object file is loaded and nothing registered is dropped by the linker.

# kart_library(name [FOLDERS folders...] [DEPS our libs...] [EXTERNAL imported targets...])
# Sources: every .cpp below the listed folders (by default the folder of the same name).
function(kart_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS;EXTERNAL" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${name})
  endif()
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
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
