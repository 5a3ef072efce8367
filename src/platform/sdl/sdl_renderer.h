#pragma once
// Draws the display list's items on an SDL renderer: every item is one quad through the
// content-to-pixels letterbox, so mirroring and rotation come out exact.
#include <string>
#include <utility>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/stage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace kp::platform {

class SdlRenderer : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures);

  // Fits the content area into the renderer's output as it is now (call after a resize).
  void fitToOutput();
  void setView(const Letterbox& view) { view_ = view; }
  const Letterbox& view() const { return view_; }

  // A picture tiled across the whole surface behind the stage, so that the bars beyond the
  // game's frame picture continue its sky instead of showing black. Its tiles are laid edge to
  // edge from content x `tileLeft`, spanning content y `top` to `top` + its height; above and
  // below, its first and last rows stretch to the surface's edges. Empty: black bars.
  struct Backdrop {
    std::string asset;
    float tileLeft = -160, top = -240;
  };
  void setBackdrop(Backdrop backdrop) { backdrop_ = std::move(backdrop); }

  // Clears to black (or the backdrop), draws the stage and finishes the frame's text
  // bookkeeping. Presenting is left to the caller.
  void drawFrame(const Stage& stage);

  void draw(const DrawItem& item) override;

 private:
  struct TexSpan {
    float u0, v0, u1, v1;
  };
  void drawBackdrop();
  // Whether the letterbox leaves bars beside or above the content on the surface.
  bool barsShow() const;
  // Whether a picture shows nothing here: all of it off the surface, or only the part of it that
  // its file marks clear on it. Such a picture is neither drawn nor read.
  bool showsNothing(const DrawItem& item) const;
  // One quad in surface pixels, corners clockwise from the top left, with its texture span.
  void quad(SDL_Texture* texture, SDL_Color color, const Point (&corners)[4], const TexSpan& span);
  SDL_Renderer* renderer_;
  SdlTextures& textures_;
  Letterbox view_;
  Backdrop backdrop_;
  float surfaceW_ = 0, surfaceH_ = 0;  // the output's size, taken at the start of each frame
};

}  // namespace kp::platform
