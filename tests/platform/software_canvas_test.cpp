#include "platform/sdl/software_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/sdl_textures.h"
#include "platform/stage.h"
#include "support/software_pictures.h"
#include "support/temp_dir.h"

namespace kp::platform {
namespace {

struct Rgb {
  int r, g, b;
};

// The test's own pixels read back from a written PNG.
class Png {
 public:
  explicit Png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded != nullptr) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Png() { SDL_FreeSurface(surface_); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
            static_cast<int>(p & 255)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

testing::AssertionResult isRgb(Rgb p, int r, int g, int b) {
  if (std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pixel is (" << p.r << "," << p.g << "," << p.b << ")";
}

class SoftwareCanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.path();
    std::filesystem::create_directories(dir_ / "image");
    // 20 x 10: green left half, blue right half.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, 0xFF00FF00u);
    SDL_FillRect(s, &right, 0xFF0000FFu);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "image/halves.png").c_str()), 0);
    SDL_FreeSurface(s);
  }

  kp::test::TempDir temp_;
  std::filesystem::path dir_;
};

TEST_F(SoftwareCanvasTest, DrawsRectMirroredImageAndTextThroughTheLetterbox) {
  // A wide canvas: scale 2, bars of 320 pixels left and right.
  auto canvas = SoftwareCanvas::create(1280, 960, dir_);
  ASSERT_TRUE(canvas);
  Stage stage(canvas->textures());
  auto rect = stage.newRect(&stage.root(), 0, 0, 40, 40);
  rect->anchorX = rect->anchorY = 0;
  rect->fill = {1, 0, 0, 1};
  // Content left of the area still draws: the frame picture covers the bars this way.
  auto inBar = stage.newRect(&stage.root(), -20, 0, 10, 10);
  inBar->anchorX = inBar->anchorY = 0;
  inBar->fill = {0, 1, 0, 1};
  auto image = stage.newImage(&stage.root(), "image/halves.png");
  ASSERT_EQ(image->width(), 20);
  image->x = 100, image->y = 100;
  image->setScale(-2, 2);  // covers content 80..120 x 90..110, mirrored
  auto text =
      stage.newText(&stage.root(),
                    {.text = "くるぽん", .font = "TanukiMagic", .size = 20, .color = {1, 0, 0, 1}});
  text->x = 160, text->y = 300;
  ASSERT_GT(text->width(), 40);

  const std::string png = (dir_ / "shot.png").string();
  ASSERT_TRUE(canvas->renderPng(stage, png));
  Png shot(png);
  ASSERT_TRUE(shot.ok());
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 960);

  EXPECT_TRUE(isRgb(shot.at(330, 10), 255, 0, 0));  // rect, just inside the content area
  EXPECT_TRUE(isRgb(shot.at(410, 10), 0, 0, 0));    // right of the rect
  EXPECT_TRUE(isRgb(shot.at(285, 10), 0, 255, 0));  // in the left bar, not clipped
  EXPECT_TRUE(isRgb(shot.at(310, 10), 0, 0, 0));
  EXPECT_TRUE(isRgb(shot.at(320 + 170, 200), 0, 0, 255));  // mirrored: blue on the left
  EXPECT_TRUE(isRgb(shot.at(320 + 230, 200), 0, 255, 0));

  // Some of the text's box is red ink and none of it is another colour.
  const Bounds b = text->contentBounds();
  int red = 0, other = 0;
  for (int y = static_cast<int>(b.yMin * 2); y < static_cast<int>(b.yMax * 2); ++y) {
    for (int x = 320 + static_cast<int>(b.xMin * 2); x < 320 + static_cast<int>(b.xMax * 2); ++x) {
      const Rgb p = shot.at(x, y);
      if (p.r > 200 && p.g < 40 && p.b < 40) ++red;
      if (p.g > 40 || p.b > 40) ++other;
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_EQ(other, 0);
}

TEST_F(SoftwareCanvasTest, MissingPictureDrawsNothing) {
  auto canvas = SoftwareCanvas::create(320, 480, dir_);
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->textures().texture("image/none.png").id, 0u);
  EXPECT_EQ(canvas->textures().texture("image/none.png").id, 0u);
  Stage stage(canvas->textures());
  auto image = stage.newImage(&stage.root(), "image/none.png");
  image->x = 160, image->y = 240;
  ASSERT_TRUE(canvas->render(stage));
  EXPECT_EQ(canvas->pixel(160, 240), 0xFF000000u);
}

// A picture let go of is kept decoded for a while: asked for again, it comes back as it was,
// without reading the file (which is gone here).
TEST_F(SoftwareCanvasTest, AReleasedPictureComesBackWithoutLoadingAgain) {
  auto canvas = SoftwareCanvas::create(320, 480, dir_);
  ASSERT_TRUE(canvas);
  const TextureInfo first = canvas->textures().texture("image/halves.png");
  ASSERT_NE(first.id, 0u);
  {
    // Drawn once, so its pixels are decoded (the canvas decodes on first draw).
    Stage drawn(canvas->textures());
    drawn.newImage(&drawn.root(), "image/halves.png");
    ASSERT_TRUE(canvas->render(drawn));
  }
  canvas->textures().release("image/halves.png");
  std::filesystem::remove(dir_ / "image/halves.png");
  const TextureInfo again = canvas->textures().texture("image/halves.png");
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.width, 20);
  Stage stage(canvas->textures());
  auto image = stage.newImage(&stage.root(), "image/halves.png");
  image->x = 160, image->y = 240;
  image->setScale(4);
  ASSERT_TRUE(canvas->render(stage));
  EXPECT_EQ(canvas->pixel(130, 240), 0xFF00FF00u);
}

TEST_F(SoftwareCanvasTest, WrapsJapaneseTextWithoutSpacesAtTheBoxWidth) {
  auto canvas = SoftwareCanvas::create(320, 480, dir_);
  ASSERT_TRUE(canvas);
  Textures& t = canvas->textures();
  TextStyle one{.text = "くるぽん", .font = "TanukiMagic", .size = 16};
  TextStyle wrapped{.text = "おもちをついて、くるぽんのもとをつくりましょう。",
                    .font = "TanukiMagic",
                    .size = 16,
                    .boxWidth = 100};
  const TextSize lineSize = t.measureText(one);
  const TextSize box = t.measureText(wrapped);
  EXPECT_FLOAT_EQ(box.width, 100);
  EXPECT_GE(box.height, 3 * lineSize.height - 0.01f);
  TextStyle unwrapped = wrapped;
  unwrapped.boxWidth = 0;
  EXPECT_GT(t.measureText(unwrapped).width, 300);
  EXPECT_FLOAT_EQ(t.measureText(unwrapped).height, lineSize.height);
  // Explicit line breaks count with or without a box.
  TextStyle twoLines = one;
  twoLines.text = "くる\nぽん";
  EXPECT_FLOAT_EQ(t.measureText(twoLines).height, 2 * lineSize.height);
  // Measurements are in content points, whatever the canvas size.
  auto big = SoftwareCanvas::create(1280, 1920, dir_);
  EXPECT_FLOAT_EQ(big->textures().measureText(wrapped).height, box.height);
}

TEST_F(SoftwareCanvasTest, ATextThatChangesEveryFrameDoesNotPileUp) {
  auto canvas = SoftwareCanvas::create(320, 480, dir_);
  ASSERT_TRUE(canvas);
  Stage stage(canvas->textures());
  auto counter = stage.newText(&stage.root(), {.text = "0", .font = "TanukiMagic", .size = 12});
  auto fixed = stage.newText(&stage.root(), {.text = "くるぽん", .font = "TanukiMagic"});
  for (int i = 0; i < 50; ++i) {
    counter->setText(std::to_string(i));
    ASSERT_TRUE(canvas->render(stage));
  }
  // The textures class is the canvas's own; its text cache holds what the last frame drew.
  auto& textures = static_cast<SdlTextures&>(canvas->textures());
  EXPECT_LE(textures.cachedTexts(), 2u);
}

// A picture shown enlarged comes with a larger copy: the game keeps the picture's size, the screen
// shows the copy's pixels, smoothly sampled.
TEST_F(SoftwareCanvasTest, APictureTakesItsLargerCopysPixelsAndKeepsItsOwnSize) {
  auto save = [&](const char* name, int w, int h, std::uint32_t left, std::uint32_t right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w / 2, h};
    SDL_FillRect(s, &l, left);
    SDL_FillRect(s, &r, right);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "image" / name).c_str()), 0);
    SDL_FreeSurface(s);
  };
  save("p.png", 2, 2, 0xFF00FF00u, 0xFF00FF00u);
  save("p@hd.png", 8, 8, 0xFFFF0000u, 0xFF0000FFu);

  // Decoded at once by the window's loader: the copy's pixels under the picture's size.
  {
    test::SoftwarePictures pictures(dir_, 64);
    const TextureInfo info = pictures.textures->texture("image/p.png");
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.height, 2);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(pictures.textures->sdlTexture(info.id), nullptr, nullptr, &w, &h),
              0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
  }

  // Decoded on the first draw by the screenshots' canvas, enlarged 40 times: 160 px, x 240..400.
  auto canvas = SoftwareCanvas::create(640, 960, dir_);
  ASSERT_TRUE(canvas);
  Stage stage(canvas->textures());
  auto image = stage.newImage(&stage.root(), "image/p.png");
  ASSERT_EQ(image->width(), 2);
  image->x = 160, image->y = 240;
  image->setScale(40);
  const std::string png = (dir_ / "hd.png").string();
  ASSERT_TRUE(canvas->renderPng(stage, png));
  Png shot(png);
  ASSERT_TRUE(shot.ok());
  EXPECT_TRUE(isRgb(shot.at(260, 480), 255, 0, 0));
  EXPECT_TRUE(isRgb(shot.at(380, 480), 0, 0, 255));
  // Filtered, not stair-stepped: just left of the seam red and blue blend.
  const Rgb seam = shot.at(317, 480);
  EXPECT_GT(seam.r, 40);
  EXPECT_GT(seam.b, 40);
}

}  // namespace
}  // namespace kp::platform
