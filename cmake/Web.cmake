# The browser build (emcmake, `make web`): the libraries come from the prefix that scripts/web-deps
# builds (TULVANOR_WEB_PREFIX), as imported targets under the names the desktop build finds them
# by, so the engine and game link the same way on both platforms. No curl (the browser's fetch
# carries HTTP), no cairo (only the baker draws), no threads.
if(NOT TULVANOR_WEB_PREFIX OR NOT EXISTS ${TULVANOR_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "TULVANOR_WEB_PREFIX must name the complete prefix scripts/web-deps prints")
endif()
set(TULVANOR_TESTS OFF CACHE BOOL "" FORCE)
set(TULVANOR_BENCH OFF CACHE BOOL "" FORCE)
set(TULVANOR_TOOLS OFF CACHE BOOL "" FORCE)
set(TULVANOR_FAST_LINKER OFF CACHE BOOL "" FORCE)
# The packaged emcc finds its JavaScript modules (acorn, for the link's optimiser) only through
# NODE_PATH: set for every link, so that `cmake --build build-web` works without `make web` too.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")

set(WEB_INCLUDE ${TULVANOR_WEB_PREFIX}/include)
set(WEB_LIB ${TULVANOR_WEB_PREFIX}/lib)
function(tulvanor_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEFINES;DEPENDS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs ${WEB_LIB}/${l})
  endforeach()
  # The library's own folder is searched as a system folder: its headers' warnings are not ours.
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${L_DEPENDS}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${WEB_INCLUDE};${L_INCLUDES}"
    INTERFACE_INCLUDE_DIRECTORIES "${WEB_INCLUDE};${L_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

tulvanor_web_library(ZLIB::ZLIB LIBS libz.a)
tulvanor_web_library(PkgConfig::TULVANOR_LIBPNG LIBS libpng16.a INCLUDES ${WEB_INCLUDE}/libpng16
  DEPENDS ZLIB::ZLIB)
tulvanor_web_library(web_freetype LIBS libfreetype.a INCLUDES ${WEB_INCLUDE}/freetype2 DEPENDS ZLIB::ZLIB)
tulvanor_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${WEB_INCLUDE}/SDL2)
tulvanor_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a DEPENDS SDL2::SDL2 web_freetype)
tulvanor_web_library(PkgConfig::SDL2_IMAGE LIBS libSDL2_image.a DEPENDS SDL2::SDL2)
tulvanor_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a DEPENDS SDL2::SDL2)
tulvanor_web_library(PkgConfig::SQLITE3 LIBS libsqlite3.a)
tulvanor_web_library(OpenSSL::Crypto LIBS libcrypto.a)
# Headers-only: fmt in its header form (the host's copy of the headers is in the prefix).
tulvanor_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
tulvanor_web_library(nlohmann_json::nlohmann_json)
tulvanor_web_library(CLI11::CLI11)
set(TULVANOR_PLATFORM_LIBRARIES)

# Compile: C++ exceptions (the game throws and catches), and wasm tail calls, which the tasks'
# hand-over from one coroutine to the next (symmetric transfer) needs so that long chains of
# awaits do not grow the stack. The page refuses browsers without them.
set(TULVANOR_WEB_COMPILE_FLAGS -fexceptions -mtail-call)
add_compile_options(${TULVANOR_WEB_COMPILE_FLAGS})
# The toolchain's libc++ has only <experimental/coroutine> (engine/task/Coroutine.h), which its
# clang accepts for C++20 coroutines with a notice at every co_await that a later release drops it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(${TULVANOR_WEB_COMPILE_FLAGS})

# Release is -O2 (rather than -O3): about the same speed in the browser for a smaller module.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
