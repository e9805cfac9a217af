# Every third-party library comes from Debian (scripts/install-deps) and is wrapped in an
# imported target named fw::<name>, included as a system header so our warnings stay ours.
find_package(PkgConfig REQUIRED)

function(fw_pkg name)
  pkg_check_modules(${name}_PKG REQUIRED IMPORTED_TARGET ${ARGN})
  add_library(fw::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(fw::${name} INTERFACE PkgConfig::${name}_PKG)
  get_target_property(inc PkgConfig::${name}_PKG INTERFACE_INCLUDE_DIRECTORIES)
  if(inc)
    set_target_properties(fw::${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${inc}")
  endif()
endfunction()

fw_pkg(sdl2 sdl2)
fw_pkg(sdl2_mixer SDL2_mixer)
fw_pkg(epoxy epoxy)
fw_pkg(bullet bullet)
fw_pkg(sqlite sqlite3)
fw_pkg(spdlog spdlog)
fw_pkg(fmt fmt)
fw_pkg(text freetype2 harfbuzz fribidi)
fw_pkg(imgui imgui)

find_package(nlohmann_json 3 REQUIRED)
add_library(fw::json INTERFACE IMPORTED GLOBAL)
target_link_libraries(fw::json INTERFACE nlohmann_json::nlohmann_json)

find_package(glm REQUIRED)
add_library(fw::glm INTERFACE IMPORTED GLOBAL)
target_link_libraries(fw::glm INTERFACE glm::glm)
# Everywhere, not only where GLM is linked: the precompiled headers need the same definitions.
add_compile_definitions(GLM_ENABLE_EXPERIMENTAL)

find_package(CLI11 REQUIRED)
add_library(fw::cli11 INTERFACE IMPORTED GLOBAL)
target_link_libraries(fw::cli11 INTERFACE CLI11::CLI11)

add_library(fw::stb INTERFACE IMPORTED GLOBAL)
set_target_properties(fw::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb
                                         INTERFACE_SYSTEM_INCLUDE_DIRECTORIES /usr/include/stb)

find_package(GTest)
find_package(benchmark)
