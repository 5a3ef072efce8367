# What the compiler's fence (cmake/layers.cmake, the fence test) cannot see, read from the
# sources' include lines:
# - SDL in a header no source compiles, outside the SDL backend, or in that backend's headers,
#   which stay free of it;
# - an include through "..", which starts from the file's own folder and so steps over the
#   fence;
# - a rules header (*_rules.h) that pulls in the game context, a screen or a scene: the rules
#   stay plain functions of values.
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(bad)
foreach(f ${sources})
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include")
  set(sdl_allowed OFF)
  if(f MATCHES "/src/platform/sdl/[^/]*\\.cpp$")
    set(sdl_allowed ON)
  endif()
  foreach(line ${includes})
    if(NOT sdl_allowed AND line MATCHES "include[ \t]*[<\"](SDL2/)?SDL")
      list(APPEND bad "${f}: SDL outside the SDL backend's sources: ${line}")
    endif()
    if(line MATCHES "include[ \t]*[<\"][^>\"]*\\.\\.")
      list(APPEND bad "${f}: an include through '..': ${line}")
    endif()
    if(f MATCHES "_rules\\.h$" AND line MATCHES
        "\"(game/game_context|game/screen_state|frame/|toolkit/|services/|home/|[a-z_]+/mode_)")
      list(APPEND bad "${f}: a rules header including the context or a screen: ${line}")
    elseif(f MATCHES "_rules\\.h$" AND line MATCHES "\"[a-z_]+/proc_" AND NOT line MATCHES
        "_rules\\.h\"")
      list(APPEND bad "${f}: a rules header including a screen: ${line}")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "Includes across the layers:\n${bad}")
endif()
