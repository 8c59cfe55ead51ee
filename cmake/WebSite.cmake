# The browser site, build-web/site/:
#   index.html            the page (app/web/shell.html with the game's loader put in)
#   tulvanor.js/.wasm     the game
#   tulvanor.data         the package, preloaded at /DefaultPackage
#   manifest.webmanifest  the web app manifest (app/web/)
#   icons/icon-N.png      the home-screen icons, drawn by the host's appicon
#   sw.js                 the service worker (app/web/sw.js), with the site's file list and version
# The package and the icons are made by the host tools of the desktop release tree
# (TULVANOR_HOST_BUILD, `make build`): they run on this machine, not in the browser.
set(TULVANOR_HOST_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "Desktop build tree with the host tools")
set(TULVANOR_HOST_ASSETBAKE ${TULVANOR_HOST_BUILD}/tools/assetbake/assetbake)
set(TULVANOR_HOST_APPICON ${TULVANOR_HOST_BUILD}/appicon)
foreach(tool ${TULVANOR_HOST_ASSETBAKE} ${TULVANOR_HOST_APPICON})
  if(NOT EXISTS ${tool})
    message(FATAL_ERROR "${tool} is missing: build the desktop release tree first (make build)")
  endif()
endforeach()
# Debian's python, which has the fonttools the font cut uses.
find_program(TULVANOR_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# --- The package, with its fonts cut to the characters the game shows ---------------------------
# and its sounds as Ogg Vorbis (a tenth of the WAVs' size), so that the first download stays small.
set(TULVANOR_FULL_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(WEB_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(WEB_FONTS)
foreach(font ${TULVANOR_FULL_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND WEB_FONTS ${WEB_FONT_DIR}/${name})
endforeach()
# The characters come from the texts under assets/ and the literals of the sources.
file(GLOB_RECURSE WEB_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h)
add_custom_command(
  OUTPUT ${WEB_FONTS}
  COMMAND ${TULVANOR_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web-fonts --out ${WEB_FONT_DIR} ${TULVANOR_FULL_FONTS}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-fonts ${WEB_TEXT_SOURCES} ${TULVANOR_FULL_FONTS}
  COMMENT "Cutting the fonts to the characters the game shows"
  VERBATIM)

set(WEB_PACKAGE_DIR ${CMAKE_BINARY_DIR}/DefaultPackage)
set(WEB_PACKAGE_STAMP ${WEB_PACKAGE_DIR}/DefaultPackage.version)
set(WEB_FONT_OPTIONS)
foreach(font ${WEB_FONTS})
  list(APPEND WEB_FONT_OPTIONS --font ${font})
endforeach()
file(GLOB_RECURSE WEB_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_custom_command(
  OUTPUT ${WEB_PACKAGE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_PACKAGE_DIR}
  COMMAND ${TULVANOR_HOST_ASSETBAKE} --assets ${CMAKE_SOURCE_DIR}/assets --output ${WEB_PACKAGE_DIR}
          ${WEB_FONT_OPTIONS} --ogg-quality 2
  DEPENDS ${TULVANOR_HOST_ASSETBAKE} ${WEB_ASSET_SOURCES} ${WEB_FONTS}
  COMMENT "Baking the browser's package DefaultPackage"
  VERBATIM)
add_custom_target(web_package DEPENDS ${WEB_PACKAGE_STAMP})

# --- The game's link ---------------------------------------------------------------------------
set(WEB_SHELL ${CMAKE_SOURCE_DIR}/app/web/shell.html)
file(GLOB_RECURSE WEB_JS_LIBRARIES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.web.js
  ${CMAKE_SOURCE_DIR}/app/*.web.js)
# SDL's audio calls these runtime functions from its own JavaScript; a list setting read from a file
# keeps the '$' of their names away from the shell.
set(WEB_AUDIO_FUNCS ${CMAKE_BINARY_DIR}/default_library_funcs.json)
file(WRITE ${WEB_AUDIO_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sFETCH=1
  -lidbfs.js
  -sMINIFY_HTML=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_AUDIO_FUNCS}"
  "--preload-file=${WEB_PACKAGE_DIR}@/DefaultPackage")
foreach(js ${WEB_JS_LIBRARIES})
  list(APPEND WEB_LINK_OPTIONS "--js-library=${js}")
endforeach()
set(WEB_LINK_DEPENDS ${WEB_PACKAGE_STAMP} ${WEB_JS_LIBRARIES})
if(EXISTS ${WEB_SHELL})
  list(APPEND WEB_LINK_OPTIONS "--shell-file=${WEB_SHELL}")
  list(APPEND WEB_LINK_DEPENDS ${WEB_SHELL})
endif()
target_link_options(tulvanor PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(tulvanor PROPERTIES SUFFIX ".html")
set_property(TARGET tulvanor APPEND PROPERTY LINK_DEPENDS ${WEB_LINK_DEPENDS})
add_dependencies(tulvanor web_package)

# --- The home-screen icons ---------------------------------------------------------------------
set(WEB_ICON_SIZES 180 192 512)
set(WEB_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(WEB_ICON_FILES)
foreach(size ${WEB_ICON_SIZES})
  list(APPEND WEB_ICON_FILES ${WEB_ICON_DIR}/hicolor/${size}x${size}/apps/tulvanor.png)
endforeach()
add_custom_command(
  OUTPUT ${WEB_ICON_FILES}
  COMMAND ${TULVANOR_HOST_APPICON} ${WEB_ICON_DIR} tulvanor ${WEB_ICON_SIZES}
  DEPENDS ${TULVANOR_HOST_APPICON}
  COMMENT "Drawing the home-screen icons"
  VERBATIM)

# --- The site ----------------------------------------------------------------------------------
set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(WEB_PAGE_FILES ${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/app/web/sw.js)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSITE_DIR=${WEB_SITE_DIR}
          -DPAGE_DIR=${CMAKE_SOURCE_DIR}/app/web -DICON_DIR=${WEB_ICON_DIR} "-DICON_SIZES=${WEB_ICON_SIZES}"
          -P ${CMAKE_SOURCE_DIR}/cmake/WebSiteAssemble.cmake
  DEPENDS tulvanor ${WEB_ICON_FILES}
  COMMENT "Assembling the site in ${WEB_SITE_DIR}"
  VERBATIM)
