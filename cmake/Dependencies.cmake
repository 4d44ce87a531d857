# Every third-party library comes from Debian 12 packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Bullet REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(tomlplusplus CONFIG REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)

add_library(rp_deps INTERFACE)
target_include_directories(rp_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} /usr/include/stb)
target_link_libraries(rp_deps INTERFACE
  SDL2::SDL2 glm::glm CLI11::CLI11 tomlplusplus::tomlplusplus
  PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::OPENAL PkgConfig::ENET
  ${BULLET_LIBRARIES} Threads::Threads)
