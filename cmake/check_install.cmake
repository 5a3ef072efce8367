# Installs the build into a scratch prefix, checks what a desktop needs is there and valid, and
# starts the installed game headless without options for its assets.
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(share ${prefix}/share)
foreach(f bin/kurupon share/kurupon/assets/image/frame.png share/kurupon/assets/sound/bgm.wav
    share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The web view's module, where the installed game looks for it the first time a page opens.
if(WEB_MODULE AND NOT EXISTS ${prefix}/${WEB_MODULE})
  message(FATAL_ERROR "not installed: ${WEB_MODULE}")
endif()
foreach(size 16 24 32 48 64 128 256 512)
  if(NOT EXISTS ${share}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    message(FATAL_ERROR "no ${size} px icon")
  endif()
endforeach()

# The desktop entry and the software-centre metadata pass their validators.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
  ${share}/metainfo/${APP_ID}.metainfo.xml RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
find_program(DESKTOP_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${DESKTOP_VALIDATE} ${share}/applications/${APP_ID}.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()

set(game ${prefix}/bin/kurupon)
execute_process(COMMAND ${game} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "kurupon ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}'")
endif()
execute_process(COMMAND ${game} --help OUTPUT_VARIABLE out)
if(NOT out MATCHES "Pictures and sounds: ${share}/kurupon/assets\n")
  message(FATAL_ERROR "the installed game does not read its installed assets:\n${out}")
endif()

# Started headless on its own data, it draws the title from the installed pictures.
set(data ${prefix}/data)
file(WRITE ${prefix}/script.txt "wait 3000\nshot ${prefix}/title.png\nquit\n")
execute_process(COMMAND ${game} --headless --data ${data} --script ${prefix}/script.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${prefix}/title.png)
  message(FATAL_ERROR "the installed game did not run: ${rc}\n${out}")
endif()
file(SIZE ${prefix}/title.png bytes)
if(bytes LESS 20000)
  message(FATAL_ERROR "the title came out nearly empty (${bytes} bytes)")
endif()
file(REMOVE_RECURSE ${prefix})
