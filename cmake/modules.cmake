# Project code is held to warnings-as-errors; third-party headers come in as system includes.
# Warnings are errors in the GCC builds that guard the code; the clang fuzzing build only reports
# them (clang's warning set differs, and that build exists to find faults at run time).
if(FW_FUZZ)
  set(FW_WERROR "")
else()
  set(FW_WERROR -Werror)
endif()

function(fw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${FW_WERROR})
  # GCC 12's -O3 object-size checks misread the standard library's own string copies (an
  # inlined std::string move or concatenation "overflows" by 2^63 bytes); the sanitizer build
  # checks the real bounds at run time.
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-array-bounds;-Wno-restrict>)
  # In a unity batch every source is an included file, and GCC then takes a coroutine frame
  # holding a lambda of that source for a header type with a member of no linkage.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# Precompiled headers: the standard library, fmt and GLM headers nearly every file of the
# project reads (and GoogleTest for the tests), parsed once a target instead of once a file.
set(FW_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>)
option(FW_PCH "Precompile the common headers" ON)
# Two precompiled headers serve most targets (one for the libraries, one with GoogleTest for the
# tests): built once, not once a target. GCC takes a precompiled header only where the macros it
# was built with match, so a target that sees SDL's definitions (_DEFAULT_SOURCE and the like)
# precompiles the same headers for itself.
if(FW_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/pch_base.cpp "// The precompiled headers' own translation unit.\n")
  foreach(base fw_pch_lib fw_pch_test)
    add_library(${base} OBJECT ${CMAKE_BINARY_DIR}/pch_base.cpp)
    target_compile_options(${base} PRIVATE -Wall -Wextra -Wpedantic ${FW_WERROR})
  endforeach()
  target_precompile_headers(fw_pch_lib PRIVATE ${FW_PCH_HEADERS})
  target_precompile_headers(fw_pch_test PRIVATE ${FW_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  # GoogleTest's own definitions, as the tests see them.
  target_link_libraries(fw_pch_test PRIVATE GTest::gtest GTest::gmock)
endif()

# Whether `target` links SDL, directly or through the libraries it links.
function(fw_sees_sdl out target)
  set(${out} FALSE PARENT_SCOPE)
  set(pending ${target})
  set(seen)
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "fw::sdl2")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    get_target_property(ilinks ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l ${links} ${ilinks})
      if(l AND NOT l MATCHES "-NOTFOUND$" AND NOT l MATCHES "^\\$<")
        list(APPEND pending ${l})
      endif()
    endforeach()
  endwhile()
endfunction()

# fw_pch(target base [headers...]): the shared precompiled header `base`, or the headers
# precompiled for the target alone when it sees SDL.
function(fw_pch target base)
  if(NOT FW_PCH)
    return()
  endif()
  fw_sees_sdl(sdl ${target})
  if(sdl)
    target_precompile_headers(${target} PRIVATE ${FW_PCH_HEADERS} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM ${base})
  endif()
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
    fw_pch(${name} fw_pch_lib)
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
  fw_pch(${name} fw_pch_test <gtest/gtest.h> <gmock/gmock.h>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       ENVIRONMENT SDL_VIDEODRIVER=offscreen
                       ENVIRONMENT_MODIFICATION SDL_AUDIODRIVER=set:dummy)
endfunction()
