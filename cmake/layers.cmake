# The layers' include roots, shared by the desktop build and the browser build. Each layer's
# library publishes its own root and sees the roots of the libraries it links, so a header of a
# layer above (a backend's, the programs', SDL's) is not found from below and the include fails
# to compile. A root is a folder of the build tree made of symbolic links into src/, so every
# include keeps its path from src/ ("platform/display.h", "stall/proc_yatai.h").
#
# From the bottom:
#   platform                      platform/ with the core's headers alone, one link a header
#   headless, desktop, sdl, web   platform/<backend>/
#   data, toolkit                 data/ and toolkit/
#   game                          every other folder of src/ but app/ and site/, found here, so
#                                 that a new screen's folder joins without a line (KP_GAME_DIRS)
#   app, site                     the programs and the recommended-apps pages' server
# and no_sdl: SDL's header names, each stopping the compile, for every target but the SDL
# backend (SDL's folder is under the compiler's own search path, where no root can hide it).
#
# Before including this, set KP_SRC (the src/ folder) and KP_SDL_HEADER_DIRS (the folders of
# SDL's headers, if any).

set(KP_LAYERS ${CMAKE_BINARY_DIR}/layers)
# Made anew at every configure, so that a removed header or folder leaves no link behind.
file(REMOVE_RECURSE ${KP_LAYERS})

# kp_layer_link(root path): root's `path` is a link to src/`path`.
function(kp_layer_link root path)
  get_filename_component(parent ${KP_LAYERS}/${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${KP_SRC}/${path} ${KP_LAYERS}/${root}/${path} SYMBOLIC)
endfunction()

file(GLOB kp_core_headers RELATIVE ${KP_SRC} CONFIGURE_DEPENDS ${KP_SRC}/platform/*.h)
foreach(header ${kp_core_headers})
  kp_layer_link(platform ${header})
endforeach()
foreach(backend headless desktop sdl web)
  kp_layer_link(${backend} platform/${backend})
endforeach()
foreach(folder data toolkit app site)
  kp_layer_link(${folder} ${folder})
endforeach()

file(GLOB kp_src_entries RELATIVE ${KP_SRC} LIST_DIRECTORIES true CONFIGURE_DEPENDS ${KP_SRC}/*)
set(KP_GAME_DIRS)
foreach(entry ${kp_src_entries})
  if(IS_DIRECTORY ${KP_SRC}/${entry} AND NOT entry MATCHES "^(platform|data|toolkit|app|site)$")
    list(APPEND KP_GAME_DIRS ${entry})
    kp_layer_link(game ${entry})
  endif()
endforeach()

# The names are those of this machine's SDL headers, and at least the ones the backend uses.
set(kp_sdl_names SDL.h SDL_image.h SDL_mixer.h SDL_syswm.h SDL_ttf.h)
foreach(dir ${KP_SDL_HEADER_DIRS})
  file(GLOB found RELATIVE ${dir} ${dir}/SDL*.h)
  list(APPEND kp_sdl_names ${found})
endforeach()
list(REMOVE_DUPLICATES kp_sdl_names)
foreach(name ${kp_sdl_names})
  foreach(path ${name} SDL2/${name})
    file(WRITE ${KP_LAYERS}/no_sdl/${path}
      "#error \"SDL is the SDL backend's alone (src/platform/sdl/): go through the platform layer\"\n")
  endforeach()
endforeach()

# kp_layer(target root... [SDL]): the target publishes the given roots to itself and to whatever
# links it. Unless SDL is given, the target cannot include SDL's headers either.
function(kp_layer target)
  set(sdl OFF)
  foreach(root ${ARGN})
    if(root STREQUAL "SDL")
      set(sdl ON)
    else()
      target_include_directories(${target} PUBLIC ${KP_LAYERS}/${root})
    endif()
  endforeach()
  if(NOT sdl)
    target_include_directories(${target} BEFORE PRIVATE ${KP_LAYERS}/no_sdl)
  endif()
endfunction()
