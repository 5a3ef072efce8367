// The bars beyond the frame picture: the window fills them with the frame's sky at any shape.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/stage.h"

namespace kp::platform {
namespace {

struct Rgb {
  int r, g, b;
};

// pitch counts bytes and may exceed the row's width, so the row is found through a byte pointer
// before whole pixels are indexed. In ARGB8888, 0xFF2E3A6B gives 46, 58, 107.
Rgb pixel(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {static_cast<int>(v >> 16 & 0xff), static_cast<int>(v >> 8 & 0xff),
          static_cast<int>(v & 0xff)};
}

// The three channel differences share one allowance of 30, for example 10 each.
bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30;
}

TEST(SdlRendererBackdrop, FillsEveryBarWithTheSkyNightAboveAndDuskBelow) {
  const Rgb night{0x2E, 0x3A, 0x6B}, dusk{0xE9, 0x86, 0x6A};
  struct Size {
    int w, h;
  };
  // Wider than the frame, taller than the frame, and both on a small screen.
  for (const Size size : {Size{1500, 300}, Size{200, 1400}, Size{90, 90}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
      // The inner block destroys the renderer wrapper and the textures while the SDL renderer they
      // were given still exists.
      SdlTextures textures(sdl, KP_DEFAULT_ASSETS, false);
      SdlRenderer renderer(sdl, textures);
      renderer.setBackdrop({.asset = "image/backdrop.png"});
      Stage stage(textures);
      renderer.drawFrame(stage);
      int black = 0;
      for (int y = 0; y < size.h; ++y) {
        for (int x = 0; x < size.w; ++x) {
          const Rgb p = pixel(target, x, y);
          // A new surface starts zeroed, so a pixel nothing drew on counts as black; the night
          // colour sums to 211, far above the limit of 20.
          black += p.r + p.g + p.b < 20;
        }
      }
      EXPECT_EQ(black, 0);
      // Only 200 x 1400 gets here (1400 > 600), the shape with tall bars above and below.
      if (size.h > size.w * 3) {
        EXPECT_TRUE(near(pixel(target, size.w / 2, 0), night));
        EXPECT_TRUE(near(pixel(target, size.w / 2, size.h - 1), dusk));
      }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
  }
}

}  // namespace
}  // namespace kp::platform
