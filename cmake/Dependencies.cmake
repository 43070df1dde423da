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
pkg_check_modules(RC_STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(RC_ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)

# An executable with the RC_STATIC_DEPS property (the game, when the option is on) links ICU, SQLite,
# fontconfig, stb and SDL2_image from their static archives: its start then maps and relocates a
# dozen shared libraries fewer (SDL2_image's shared library brings every image decoder it has; the
# game reads SVG only). Everything else links them as shared libraries.
option(RC_STATIC_DEPS "Link ICU, SQLite, fontconfig, stb and SDL2_image statically into the game" OFF)
set(rc_static_libs_found ON)
foreach(archive icuuc icudata sqlite3 fontconfig expat stb SDL2_image)
  find_library(RC_STATIC_${archive} NAMES lib${archive}.a)
  if(NOT RC_STATIC_${archive})
    set(rc_static_libs_found OFF)
  endif()
endforeach()
if(RC_STATIC_DEPS AND NOT rc_static_libs_found)
  message(WARNING "RC_STATIC_DEPS: a static archive is missing; the game links the shared libraries")
endif()
# rc_dep_either(NAME PKGTARGET ARCHIVE...): deps::NAME, the shared PKGTARGET or the archives (and
# what they need) for an executable that asks for them.
function(rc_dep_either name pkgtarget)
  add_library(rc_dep_${name} INTERFACE)
  set(static "$<AND:$<BOOL:${rc_static_libs_found}>,$<BOOL:$<TARGET_PROPERTY:RC_STATIC_DEPS>>>")
  target_include_directories(rc_dep_${name} SYSTEM INTERFACE
                             "$<TARGET_PROPERTY:${pkgtarget},INTERFACE_INCLUDE_DIRECTORIES>")
  target_link_libraries(rc_dep_${name} INTERFACE "$<$<NOT:${static}>:${pkgtarget}>")
  foreach(lib IN LISTS ARGN)
    target_link_libraries(rc_dep_${name} INTERFACE "$<${static}:${lib}>")
  endforeach()
  add_library(deps::${name} ALIAS rc_dep_${name})
endfunction()

add_library(deps::sdl2 ALIAS PkgConfig::RC_SDL2)
add_library(deps::sdl2_ttf ALIAS PkgConfig::RC_SDL2_TTF)
rc_dep_either(sdl2_image PkgConfig::RC_SDL2_IMAGE "${RC_STATIC_SDL2_image}" PkgConfig::RC_SDL2 m)
rc_dep_either(sqlite PkgConfig::RC_SQLITE "${RC_STATIC_sqlite3}" m ${CMAKE_DL_LIBS} Threads::Threads)
add_library(deps::curl ALIAS PkgConfig::RC_CURL)
rc_dep_either(fontconfig PkgConfig::RC_FONTCONFIG "${RC_STATIC_fontconfig}" "${RC_STATIC_expat}" freetype m)
rc_dep_either(stb PkgConfig::RC_STB "${RC_STATIC_stb}" m)
rc_dep_either(imgui PkgConfig::RC_IMGUI imgui "${RC_STATIC_stb}" m)
rc_dep_either(icu PkgConfig::RC_ICU "${RC_STATIC_icuuc}" "${RC_STATIC_icudata}" m ${CMAKE_DL_LIBS} Threads::Threads)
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
