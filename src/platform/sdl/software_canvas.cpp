/*
 * Draws a stage into memory with SDL's software renderer, for saving as a PNG or reading single
 * pixels. create() builds the surface, the renderer on it, the textures and the drawer, each
 * needing the one before. render() leaves the finished frame in the surface, which renderPng()
 * writes out and pixel() reads, so pixel() shows the last frame rendered.
 */
#include "platform/sdl/software_canvas.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"

namespace kp::platform {

struct SoftwareCanvas::Parts {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlTextures> textures;
  std::unique_ptr<SdlRenderer> drawer;
  PngWriter png;  // kept with its buffers for every shot

  ~Parts() {
    // Textures belong to the renderer: they go first.
    drawer.reset();
    textures.reset();
    // The renderer draws into the surface, so it goes before it. Either may be null when create()
    // gave up halfway.
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
};

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int width, int height,
                                                       const std::filesystem::path& assetDir) {
  // No subsystem is needed to draw into memory.
  if (SDL_WasInit(0) == 0 && SDL_Init(0) != 0) {
    logLine(std::string("canvas: SDL does not start: ") + SDL_GetError());
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (parts->surface != nullptr) parts->renderer = SDL_CreateSoftwareRenderer(parts->surface);
  // Also true when the surface failed, since no renderer is tried then; parts frees whatever was
  // made.
  if (parts->renderer == nullptr) {
    logLine(std::string("canvas: cannot make a ") + std::to_string(width) + "x" +
            std::to_string(height) + " canvas: " + SDL_GetError());
    return nullptr;
  }
  // Most headless runs never draw: decode a picture only when a screenshot first needs it.
  parts->textures = std::make_unique<SdlTextures>(parts->renderer, assetDir, true);
  parts->drawer = std::make_unique<SdlRenderer>(parts->renderer, *parts->textures);
  parts->drawer->setView(Letterbox::fit(static_cast<float>(width), static_cast<float>(height)));
  return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(std::move(parts)));
}

SoftwareCanvas::SoftwareCanvas(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined here because destroying the unique_ptr needs the full definition of Parts.
SoftwareCanvas::~SoftwareCanvas() = default;

Textures& SoftwareCanvas::textures() {
  return *parts_->textures;
}
int SoftwareCanvas::width() const {
  return parts_->surface->w;
}
int SoftwareCanvas::height() const {
  return parts_->surface->h;
}

bool SoftwareCanvas::render(const Stage& stage) {
  parts_->drawer->drawFrame(stage);
  // The software renderer draws its queued commands into the surface here.
  return SDL_RenderFlush(parts_->renderer) == 0;
}

bool SoftwareCanvas::renderPng(const Stage& stage, const std::string& path) {
  if (!render(stage)) return false;
  if (std::string error; !parts_->png.write(parts_->surface, path, error)) {
    logLine("canvas: cannot write " + path + ": " + error);
    return false;
  }
  return true;
}

// Returns 0xAARRGGBB as the surface stores it. Outside the canvas the answer is 0, the same as a
// fully clear black pixel. The pitch counts bytes, so the row is found before the cast to 32-bit
// pixels.
std::uint32_t SoftwareCanvas::pixel(int x, int y) const {
  const SDL_Surface* s = parts_->surface;
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row =
      static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace kp::platform
