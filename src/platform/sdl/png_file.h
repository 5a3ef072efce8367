#pragma once
// Screenshots as PNG files, compressed for speed rather than size.
#include <string>

struct SDL_Surface;

namespace kp::platform {

// Writes an ARGB8888 surface as an RGBA PNG; false (with the reason in error) when it cannot.
bool writePngFast(const SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace kp::platform
