# The game as a desktop program: its version, what `cmake --install` puts where, and a test
# that installs into a scratch prefix and starts the installed game.
include(GNUInstallDirs)
set(KP_APP_ID "jp.example.kurupon")
target_compile_definitions(kp_host PUBLIC KP_VERSION="${PROJECT_VERSION}")

install(TARGETS kurupon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop's modules (kp_desktop_module) install themselves to PREFIX/LIBDIR/kurupon.
# The program finds these beside itself: PREFIX/bin/kurupon reads PREFIX/share/kurupon/assets
# and opens the recommended-apps pages in PREFIX/share/kurupon/site.
install(DIRECTORY ${KP_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kurupon/assets
  PATTERN ".stamp" EXCLUDE)
install(DIRECTORY ${KP_SITE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kurupon/site
  PATTERN ".stamp" EXCLUDE PATTERN "README.md" EXCLUDE)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${KP_ASSET_DIR}/icon/kurupon_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${KP_APP_ID}.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/desktop/kurupon.desktop.in
  ${CMAKE_BINARY_DIR}/desktop/${KP_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/kurupon.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${KP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KP_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KP_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(KP_INSTALLED_MODULE "")
if(TARGET kurupon_webview)
  set(KP_INSTALLED_MODULE -DWEB_MODULE=${KP_MODULE_DIR}/kurupon_webview.so)
endif()
add_test(NAME installed_game COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
  -DAPP_ID=${KP_APP_ID} -DVERSION=${PROJECT_VERSION} -DREADELF=${CMAKE_READELF} ${KP_INSTALLED_MODULE}
  -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
