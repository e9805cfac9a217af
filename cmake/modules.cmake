# Project code is held to warnings-as-errors; third-party headers come in as system includes.
function(fw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# Include roots. Code includes headers by their path below src ("ride/player/player.h"), but no
# target sees src itself: each folder named here is reachable through a folder of the build tree
# that holds a link to it alone, and a target gets the roots of what it links. An include of an
# area the target does not declare therefore fails to compile.
function(fw_include_root out folder)
  string(REPLACE "/" "_" key ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${key})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder} AND NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# fw_module(name DIRS dir... [RECURSE] [EXCLUDE file...] [ROOT folder] DEPS target...)
# A module is the sources of its folders. Its headers are seen through the include root of ROOT
# (a folder below src; "platform", the whole engine, unless given). A module without sources
# yet is an interface library, so the modules that name it still link while it is being written.
function(fw_module name)
  cmake_parse_arguments(M "RECURSE" "ROOT" "DIRS;EXCLUDE;DEPS" ${ARGN})
  if(NOT M_ROOT)
    set(M_ROOT platform)
  endif()
  fw_include_root(include_root ${M_ROOT})
  set(sources)
  foreach(dir ${M_DIRS})
    if(M_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC FW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              FW_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")
    fw_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${include_root})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# fw_area(name DEPS target...): a game area, the library of everything below src/<name>, with
# the areas and engine modules it may use. Its dependencies are also written to
# areas.txt in the build folder (scripts/layers prints them).
function(fw_area name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  fw_module(fw_${name} DIRS src/${name} RECURSE ROOT ${name} EXCLUDE ${A_EXCLUDE} DEPS ${A_DEPS})
  set(shown)
  foreach(dep ${A_DEPS})
    string(REGEX REPLACE "^fw::" "" dep ${dep})
    string(REGEX REPLACE "^fw_" "" dep ${dep})
    list(APPEND shown ${dep})
  endforeach()
  list(JOIN shown " " shown)
  set_property(GLOBAL APPEND PROPERTY FW_AREA_LINES "${name}: ${shown}")
endfunction()

# Writes the declared dependencies of every area, one line an area.
function(fw_write_area_list)
  get_property(lines GLOBAL PROPERTY FW_AREA_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/areas.txt "${text}\n")
endfunction()

# fw_test(name DIR dir LIBS target...): one GoogleTest program of the sources of a test folder,
# each test registered with CTest on its own.
function(fw_test name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} fw_testkit GTest::gtest GTest::gmock GTest::gtest_main)
  fw_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       ENVIRONMENT SDL_VIDEODRIVER=offscreen
                       ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
endfunction()
