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
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Bullet's module gives variables, not a target; the engine links it privately through this.
add_library(rp_bullet INTERFACE)
target_include_directories(rp_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rp_bullet INTERFACE ${BULLET_LIBRARIES})
