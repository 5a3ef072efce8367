/*
 * Asks SDL for the per-user directory, copying the path before SDL_free releases the string.
 */
#include <SDL.h>

#include "platform/paths.h"

namespace kp::platform {

std::filesystem::path defaultDocumentsDir() {
  char* p = SDL_GetPrefPath("mochimochi", "kurupon");
  if (p == nullptr) return {};
  std::filesystem::path path(p);
  SDL_free(p);
  return path;
}

}  // namespace kp::platform
