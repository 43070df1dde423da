# Every outside library the project uses, as imported targets under deps::.
# The packages themselves come from scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(RC_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(RC_SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(RC_SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(RC_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(RC_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(RC_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(RC_IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)

add_library(deps::sdl2 ALIAS PkgConfig::RC_SDL2)
add_library(deps::sdl2_ttf ALIAS PkgConfig::RC_SDL2_TTF)
add_library(deps::sdl2_image ALIAS PkgConfig::RC_SDL2_IMAGE)
add_library(deps::sqlite ALIAS PkgConfig::RC_SQLITE)
add_library(deps::curl ALIAS PkgConfig::RC_CURL)
add_library(deps::fontconfig ALIAS PkgConfig::RC_FONTCONFIG)
add_library(deps::imgui ALIAS PkgConfig::RC_IMGUI)
add_library(deps::json ALIAS nlohmann_json::nlohmann_json)
add_library(deps::threads ALIAS Threads::Threads)

# Dear ImGui's SDL_Renderer backend ships as source with the package and is compiled here.
set(RC_IMGUI_BACKENDS "/usr/share/doc/libimgui-dev/examples/backends")

if(RC_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_path(RC_HTTPLIB_INCLUDE httplib.h REQUIRED)
  add_library(rc_httplib INTERFACE)
  target_include_directories(rc_httplib SYSTEM INTERFACE "${RC_HTTPLIB_INCLUDE}")
  # Debian's cpp-httplib is a compiled library: its header declares what libcpp-httplib defines.
  find_library(RC_HTTPLIB_LIBRARY cpp-httplib)
  target_link_libraries(rc_httplib INTERFACE Threads::Threads)
  if(RC_HTTPLIB_LIBRARY)
    target_link_libraries(rc_httplib INTERFACE "${RC_HTTPLIB_LIBRARY}")
  endif()
  add_library(deps::httplib ALIAS rc_httplib)
endif()
if(RC_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
