# Proves the layers' fence with the compiler: a probe file holding one include is preprocessed
# with the very command a layer's own source is compiled with (from compile_commands.json), and
# an include from above the layer must fail there while one from its own layer or below must not.
# Usage: cmake -DBUILD_DIR=<a configured build> -P check_fence.cmake
# A layer whose library the build lacks (the browser build has no SDL backend) is left out; the
# game's is required.

get_filename_component(BUILD_DIR ${BUILD_DIR} ABSOLUTE)
get_filename_component(source_dir ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# target | include | fenced or seen
set(probes
  "kp_game|<SDL2/SDL.h>|fenced"
  "kp_game|<SDL.h>|fenced"
  "kp_game|\"platform/sdl/window.h\"|fenced"
  "kp_game|\"platform/desktop/test_store.h\"|fenced"
  "kp_game|\"platform/headless/headless_store.h\"|fenced"
  "kp_game|\"platform/web/web_canvas.h\"|fenced"
  "kp_game|\"app/driver.h\"|fenced"
  "kp_game|\"site/site_server.h\"|fenced"
  "kp_game|\"platform/display.h\"|seen"
  "kp_game|\"data/records.h\"|seen"
  "kp_game|\"toolkit/extension_button.h\"|seen"
  "kp_game|\"frame/extension_game_master.h\"|seen"
  "kp_game|\"stall/yatai_rules.h\"|seen"
  "kp_data|\"toolkit/extension_button.h\"|fenced"
  "kp_data|\"frame/extension_game_master.h\"|fenced"
  "kp_data|\"data/records.h\"|seen"
  "kp_toolkit|\"data/records.h\"|fenced"
  "kp_toolkit|\"frame/extension_game_master.h\"|fenced"
  "kp_toolkit|\"toolkit/proc_iroiro.h\"|seen"
  "kp_platform|<SDL2/SDL.h>|fenced"
  "kp_platform|\"platform/headless/headless_audio.h\"|fenced"
  "kp_platform|\"data/records.h\"|fenced"
  "kp_platform|\"platform/stage.h\"|seen"
  "kp_headless|\"platform/desktop/test_store.h\"|fenced"
  "kp_headless|\"platform/headless/headless_audio.h\"|seen"
  "kp_host|\"platform/sdl/window.h\"|fenced"
  "kp_host|\"app/driver.h\"|seen"
  "kp_sdl|<SDL.h>|seen")

# The first compile command of each library, by the object folder the build gives it.
file(READ ${BUILD_DIR}/compile_commands.json db)
string(JSON count LENGTH "${db}")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON command GET "${db}" ${i} command)
  if(command MATCHES "CMakeFiles/(kp_[a-z_]+)\\.dir/" AND NOT DEFINED command_${CMAKE_MATCH_1})
    set(command_${CMAKE_MATCH_1} "${command}")
    string(JSON directory_${CMAKE_MATCH_1} GET "${db}" ${i} directory)
  endif()
endforeach()
if(NOT DEFINED command_kp_game)
  message(FATAL_ERROR "no compile command of kp_game in ${BUILD_DIR}/compile_commands.json")
endif()

set(work ${BUILD_DIR}/fence-probes)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(wrong)
set(n 0)
foreach(probe ${probes})
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 target)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  if(NOT DEFINED command_${target})
    continue()
  endif()
  math(EXPR n "${n} + 1")
  set(source ${work}/probe_${n}.cpp)
  file(WRITE ${source} "#include ${include}\n")
  # The layer's command with the probe in place of its source and without its output and its
  # dependency file, preprocessing only.
  separate_arguments(args UNIX_COMMAND "${command_${target}}")
  set(kept)
  set(skip OFF)
  foreach(arg ${args})
    if(skip)
      set(skip OFF)
    elseif(arg MATCHES "^-(o|c|MT|MF|MQ)$")
      set(skip ON)
    elseif(arg MATCHES "^-M?MD$")
    else()
      list(APPEND kept "${arg}")
    endif()
  endforeach()
  execute_process(COMMAND ${kept} -E -o ${work}/probe_${n}.i ${source}
    WORKING_DIRECTORY ${directory_${target}}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  string(REGEX REPLACE "[<>\"]" "" header "${include}")
  # A probe of ours names a header that is there, so that its failure is the fence's.
  if(include MATCHES "^\"" AND NOT EXISTS ${source_dir}/src/${header})
    list(APPEND wrong "the probe's header src/${header} is gone: probe another")
    continue()
  endif()
  if(expected STREQUAL "fenced")
    string(FIND "${errors}" "${header}" named)
    if(result EQUAL 0)
      list(APPEND wrong "${target} compiled #include ${include}")
    elseif(named EQUAL -1)
      list(APPEND wrong "${target} failed on #include ${include} for another reason:\n${errors}")
    else()
      string(REGEX MATCH "[^\n]*error[^\n]*" line "${errors}")
      message(STATUS "${target}: #include ${include}: ${line}")
    endif()
  elseif(NOT result EQUAL 0)
    list(APPEND wrong "${target} could not include ${include}:\n${errors}")
  endif()
endforeach()
if(wrong)
  string(REPLACE ";" "\n" wrong "${wrong}")
  message(FATAL_ERROR "The layers' fence is wrong:\n${wrong}")
endif()
message(STATUS "${n} includes probed")
