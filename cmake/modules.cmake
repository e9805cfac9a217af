# Project code is held to warnings-as-errors; third-party headers come in as system includes.
function(fw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# fw_module(name DIRS dir... [RECURSE] [EXCLUDE file...] DEPS target...)
# A module is the sources of its folders. A module without sources yet is an interface library,
# so the modules that name it still link while it is being written.
function(fw_module name)
  cmake_parse_arguments(M "RECURSE" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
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
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC FW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              FW_ASSETS_DIR="${CMAKE_BINARY_DIR}/assets")
    fw_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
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
