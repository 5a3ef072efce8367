// Pictures decoded together at the end of a batch, off the frame's thread, are the pictures the
// ordinary decoder makes: same sizes, same pixels, and a missing one is still nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_textures.h"
#include "support/software_pictures.h"

namespace kp::platform {
namespace {

// The shipped pictures on a software renderer of their own.
struct Pictures : test::SoftwarePictures {
  Pictures() : SoftwarePictures(KP_DEFAULT_ASSETS) {}

  // The picture copied onto a cleared target, read back.
  std::vector<std::uint32_t> pixels(const TextureInfo& info) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Texture* tex = textures->sdlTexture(info.id);
    if (tex == nullptr) return {};
    const SDL_Rect r{0, 0, static_cast<int>(info.width), static_cast<int>(info.height)};
    SDL_RenderCopy(renderer, tex, nullptr, &r);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(r.w) * r.h);
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, out.data(), r.w * 4);
    return out;
  }
};

TEST(SdlTexturesBatchTest, APictureDecodedInABatchIsThePictureDecodedAlone) {
  const std::vector<std::string> assets = {
      "image/kurupon/kurupon/mada_ss.png", "image/kurupon_com/haretsu_ss.png",
      "image/kurupon_com/koge.png", "image/yaki/bomb1.png", "image/yatai/bgimage1.png"};
  Pictures alone, together;
  std::vector<TextureInfo> batched;
  together.textures->beginBatch();
  for (const auto& a : assets) batched.push_back(together.textures->texture(a));
  const TextureInfo missing = together.textures->texture("image/no_such_picture.png");
  together.textures->endBatch();
  EXPECT_EQ(missing.id, 0u);
  for (std::size_t i = 0; i < assets.size(); ++i) {
    const TextureInfo one = alone.textures->texture(assets[i]);
    ASSERT_NE(one.id, 0u) << assets[i];
    EXPECT_EQ(batched[i].width, one.width) << assets[i];
    EXPECT_EQ(batched[i].height, one.height) << assets[i];
    const auto a = alone.pixels(one);
    const auto b = together.pixels(batched[i]);
    ASSERT_EQ(a.size(), b.size()) << assets[i];
    EXPECT_TRUE(a == b) << assets[i];
  }
}

}  // namespace
}  // namespace kp::platform
