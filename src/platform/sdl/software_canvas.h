#pragma once
// An off-screen picture of the stage for the headless backend: needs no display and no window
// (works with SDL_VIDEODRIVER=dummy). The same texture loading and drawing as the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/stage.h"
#include "platform/textures.h"

namespace kp::platform {

class SdlTextures;

class SoftwareCanvas {
 public:
  // A canvas of width x height pixels, the content area letterboxed into it. Null (logged) when
  // SDL cannot make the surface.
  static std::unique_ptr<SoftwareCanvas> create(int width, int height,
                                                const std::filesystem::path& assetDir);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // Give these to the Stage: pictures and texts must belong to this canvas's renderer.
  Textures& textures();

  // Draws the stage (black behind) and keeps the pixels; false if drawing failed.
  bool render(const Stage& stage);
  // Draws the stage and writes it as a PNG file; false (logged) when it cannot be written.
  bool renderPng(const Stage& stage, const std::string& path);

  int width() const;
  int height() const;
  // 0xAARRGGBB of a pixel of the last render (0 outside the canvas).
  std::uint32_t pixel(int x, int y) const;

 private:
  struct Parts;
  explicit SoftwareCanvas(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace kp::platform
