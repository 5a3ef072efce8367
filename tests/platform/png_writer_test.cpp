// The screenshot writer's files read back pixel for pixel, whatever the number of rows is against
// its stripes, and one writer serves pictures of different sizes in turn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/png_file.h"
#include "support/temp_dir.h"

namespace kp::platform {
namespace {

TEST(PngWriter, WritesWhatIsReadBackForEverySize) {
  const test::TempDir dir("kp-png-writer");
  PngWriter writer;
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{1, 1}, Size{3, 2}, Size{5, 4}, Size{17, 9}, Size{640, 960}}) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    std::uint32_t seed = 12345;
    for (int y = 0; y < s->h; ++y) {
      // pitch counts bytes and may be more than w * 4, so the row is found in bytes before the
      // cast to pixels.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        // The seed steps on every pixel, inside the runs too, and starts at 12345 for each size,
        // so the pictures are the same on every run. x 0 to 6 is flat and 7 to 20 is noise, so
        // widths 1, 3 and 5 hold one colour only.
        seed = seed * 1103515245u + 12345u;
        // Runs of one colour with noise between, as a game picture has.
        row[x] = (x / 7) % 3 == 0 ? 0xFF336699u : seed;
      }
    }
    // Each size goes to this same path, so a write has to replace the picture before it.
    const auto path = (dir.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(writer.write(s, path, error)) << error;
    const PngPixels back = readPng(path);
    ASSERT_EQ(back.width, size.w);
    ASSERT_EQ(back.height, size.h);
    // Counted, so a wrong 640 x 960 picture gives one failure, not up to 614400. The pixels read
    // back are packed without row padding, hence y * w + x for them.
    int wrong = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        wrong += back.argb[static_cast<std::size_t>(y * s->w + x)] != row[x] ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << size.w << " x " << size.h;
    SDL_FreeSurface(s);
  }
}

TEST(PngWriter, SaysWhyItCannotWrite) {
  PngWriter writer;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string error;
  EXPECT_FALSE(writer.write(s, "/nonexistent/dir/shot.png", error));
  EXPECT_EQ(error, "cannot open the file");
  SDL_FreeSurface(s);
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
  // error still holds the first message, so this call has to replace it, not add to it.
  EXPECT_FALSE(writer.write(rgb, "/tmp/never.png", error));
  EXPECT_EQ(error, "not an ARGB8888 picture");
  SDL_FreeSurface(rgb);
}

}  // namespace
}  // namespace kp::platform
