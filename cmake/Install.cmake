# Installing the game as a desktop program, in the freedesktop layout under the prefix:
#   bin/tulvanor                                      the game
#   share/tulvanor/DefaultPackage/                    its asset package (found from bin/ as ../share/tulvanor)
#   share/applications/com.tulvanor.ballsort.desktop  the menu entry
#   share/icons/hicolor/NxN/apps/com.tulvanor.ballsort.png
#   share/metainfo/com.tulvanor.ballsort.metainfo.xml the software-centre description
# `cmake --install build --prefix P` puts them under P; `make package` wraps them in a .deb (CPack).
include(GNUInstallDirs)
set(TULVANOR_APP_ID com.tulvanor.ballsort)
set(TULVANOR_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS tulvanor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET asset_package)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/DefaultPackage DESTINATION ${CMAKE_INSTALL_DATADIR}/tulvanor)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/dist/${TULVANOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/dist/${TULVANOR_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/dist/${TULVANOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TULVANOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn at build time with the game's own tube and ball art.
if(TARGET assetart)
  add_executable(appicon ${CMAKE_SOURCE_DIR}/tools/appicon/main.cpp)
  target_link_libraries(appicon PRIVATE assetart)
  set(TULVANOR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(TULVANOR_ICON_FILES "")
  foreach(size ${TULVANOR_ICON_SIZES})
    list(APPEND TULVANOR_ICON_FILES ${TULVANOR_ICON_DIR}/hicolor/${size}x${size}/apps/${TULVANOR_APP_ID}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${TULVANOR_ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:appicon> ${TULVANOR_ICON_DIR}
            ${TULVANOR_APP_ID} ${TULVANOR_ICON_SIZES}
    DEPENDS appicon
    COMMENT "Drawing the desktop icons"
    VERBATIM)
  add_custom_target(app_icons ALL DEPENDS ${TULVANOR_ICON_FILES})
  install(DIRECTORY ${TULVANOR_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# The Debian package: `make package` (or `cpack -G DEB` in the build tree).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tulvanor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tulvanor developers")
set(CPACK_PACKAGE_CONTACT "The Tulvanor developers <games@tulvanor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ball-sort puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Pour the same-coloured top run of one tube onto an empty tube or onto the same colour, four balls to a tube, until every tube is sorted.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
