# Installs the build, stripped, into a scratch prefix outside the build tree and moves it
# elsewhere, checks what a desktop needs is there and valid, and starts the moved game headless
# without options for its assets or pages: all it uses comes from beside it, not from the build.
# (The scratch folder is left for a look when a check fails.)
string(RANDOM LENGTH 8 tag)
set(scratch /tmp/kurupon-install-${tag})
file(REMOVE_RECURSE ${scratch})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${scratch}/staged --strip
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(prefix ${scratch}/moved)
file(RENAME ${scratch}/staged ${prefix})

set(share ${prefix}/share)
set(page share/kurupon/site/main/recapp/Android/10/index.html)
foreach(f bin/kurupon share/kurupon/assets/image/frame.png share/kurupon/assets/sound/bgm.wav
    ${page} share/kurupon/site/main/recapp/page.html share/kurupon/site/main/recapp/apps.js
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
# --strip leaves no symbol table (the game is some 56 MB with it, 2 MB without).
execute_process(COMMAND ${READELF} -S ${game} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR out MATCHES "\\.symtab|\\.debug_")
  message(FATAL_ERROR "the installed game is not stripped")
endif()
execute_process(COMMAND ${game} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "kurupon ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}'")
endif()
execute_process(COMMAND ${game} --help OUTPUT_VARIABLE out)
if(NOT out MATCHES "Pictures and sounds: ${share}/kurupon/assets\n")
  message(FATAL_ERROR "the installed game does not read its installed assets:\n${out}")
endif()

# Started headless on its own data, it draws the title from the installed pictures, and the
# title's assistant opens the installed recommended-apps page.
set(data ${scratch}/data)
file(WRITE ${scratch}/script.txt "wait 3000\nshot ${scratch}/title.png\npress bt_title_navi\n"
  "wait 450\ndump ${scratch}/open.json\nquit\n")
execute_process(COMMAND ${game} --headless --data ${data} --script ${scratch}/script.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${scratch}/title.png OR NOT EXISTS ${scratch}/open.json)
  message(FATAL_ERROR "the installed game did not run: ${rc}\n${out}")
endif()
file(SIZE ${scratch}/title.png bytes)
if(bytes LESS 20000)
  message(FATAL_ERROR "the title came out nearly empty (${bytes} bytes)")
endif()
file(READ ${scratch}/open.json dump)
string(JSON url ERROR_VARIABLE err GET "${dump}" webview url)
if(NOT url STREQUAL "file://${prefix}/${page}")
  message(FATAL_ERROR "the installed game opened '${url}' for its page ${err}")
endif()
file(READ ${prefix}/${page} html)
if(NOT html MATCHES "kurupon://close")
  message(FATAL_ERROR "the installed page has no close link")
endif()
file(REMOVE_RECURSE ${scratch})
