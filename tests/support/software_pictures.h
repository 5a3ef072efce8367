#pragma once
// The window's pictures without a window: a software renderer of its own and its texture cache,
// which decodes each picture when it is first loaded.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/sdl/sdl_textures.h"

namespace kp::test {

struct SoftwarePictures {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<platform::SdlTextures> textures;

  explicit SoftwarePictures(const std::filesystem::path& assets, int size = 1024) {
    SDL_Init(0);
    target = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    textures = std::make_unique<platform::SdlTextures>(renderer, assets, false);
  }
  ~SoftwarePictures() {
    textures.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  SoftwarePictures(const SoftwarePictures&) = delete;
  SoftwarePictures& operator=(const SoftwarePictures&) = delete;
};

}  // namespace kp::test
