#pragma once
// Draws the display list's items on an SDL renderer: every item is one quad through the
// content-to-pixels letterbox, so mirroring and rotation come out exact.
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/stage.h"

struct SDL_Renderer;

namespace kp::platform {

class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures);

  // Fits the content area into the renderer's output as it is now (call after a resize).
  void fitToOutput();
  void setView(const Letterbox& view) { view_ = view; }
  const Letterbox& view() const { return view_; }

  // Clears to black, draws the stage and finishes the frame's text bookkeeping. Presenting is
  // left to the caller.
  void drawFrame(const Stage& stage);

  void draw(const DrawItem& item) override;

 private:
  SDL_Renderer* renderer_;
  SdlTextures& textures_;
  Letterbox view_;
};

}  // namespace kp::platform
