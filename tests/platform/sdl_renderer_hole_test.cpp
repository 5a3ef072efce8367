// Pictures read only where they show something: the frame picture around the content is clear
// over it, so at the content's own shape nothing of it is read; with bars it is drawn in them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/stage.h"

namespace kp::platform {
namespace {

constexpr const char* kFrame = "image/frame.png";

struct Canvas {
  SDL_Surface* target;
  SDL_Renderer* sdl;
  Canvas(int w, int h)
      : target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl(SDL_CreateSoftwareRenderer(target)) {}
  ~Canvas() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  std::uint32_t alphaAndColour(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
};

// The frame as the game lays it: centred, scaled to the content's width.
ImagePtr layFrame(Stage& stage) {
  auto frame = stage.newImage(&stage.root(), kFrame);
  frame->x = kContentWidth / 2;
  frame->y = kContentHeight / 2;
  frame->setScale(kContentWidth / 320.0f);
  return frame;
}

TEST(PictureHoles, TheFileSaysWhereAPictureIsClearAndWhetherItIsOpaque) {
  Canvas canvas(64, 64);
  SdlTextures textures(canvas.sdl, KP_DEFAULT_ASSETS, true);
  const auto frame = textures.shape(textures.texture(kFrame).id);
  EXPECT_EQ(frame.hole.xMin, 160);
  EXPECT_EQ(frame.hole.yMin, 240);
  EXPECT_EQ(frame.hole.xMax, 480);
  EXPECT_EQ(frame.hole.yMax, 720);
  EXPECT_FALSE(frame.opaque);
  const auto title = textures.shape(textures.texture("image/ui/title.png").id);
  EXPECT_TRUE(title.opaque);
  EXPECT_TRUE(title.hole.empty());
  const auto tap = textures.shape(textures.texture("image/ui/click1.png").id);
  EXPECT_FALSE(tap.opaque);
  EXPECT_TRUE(tap.hole.empty());
}

TEST(PictureHoles, TheFrameIsReadOnlyWhenBarsShowIt) {
  struct Case {
    int w, h;
    bool read;
  };
  // The content's shape at two sizes, then wider and taller than it.
  for (const Case c :
       {Case{320, 480, false}, Case{640, 960, false}, Case{800, 960, true}, Case{320, 600, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    Canvas canvas(c.w, c.h);
    SdlTextures textures(canvas.sdl, KP_DEFAULT_ASSETS, true);
    SdlRenderer renderer(canvas.sdl, textures);
    renderer.setView(Letterbox::fit(static_cast<float>(c.w), static_cast<float>(c.h)));
    renderer.setBackdrop({.asset = "image/backdrop.png"});
    Stage stage(textures);
    const auto frame = layFrame(stage);
    renderer.drawFrame(stage);
    SDL_RenderFlush(canvas.sdl);
    EXPECT_EQ(textures.holdsPixels(frame->texture().id), c.read);
    EXPECT_EQ(textures.holdsPixels(textures.texture("image/backdrop.png").id), c.read);
    // Something is drawn in a bar: the corner is not the black of an empty bar.
    if (c.read) {
      EXPECT_NE(canvas.alphaAndColour(0, 0), 0u);
    }
  }
}

TEST(PictureHoles, InTheWindowTheFrameIsReadOnTheDecoderWhenBarsFirstShowIt) {
  Canvas canvas(800, 960);
  SdlTextures textures(canvas.sdl, KP_DEFAULT_ASSETS, false);
  SdlRenderer renderer(canvas.sdl, textures);
  renderer.setView(Letterbox::fit(800, 960));
  Stage stage(textures);
  const auto frame = layFrame(stage);
  const std::uint32_t id = frame->texture().id;
  // Asked for, yet not read ahead as other pictures are.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  textures.takeDecoded();
  EXPECT_FALSE(textures.holdsPixels(id));
  // Its first frame with bars does not wait for it; a later one draws it.
  renderer.drawFrame(stage);
  EXPECT_FALSE(textures.holdsPixels(id));
  for (int i = 0; i < 400 && !textures.holdsPixels(id); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    renderer.drawFrame(stage);
  }
  SDL_RenderFlush(canvas.sdl);
  EXPECT_TRUE(textures.holdsPixels(id));
  EXPECT_NE(canvas.alphaAndColour(10, 480), 0u);
}

}  // namespace
}  // namespace kp::platform
