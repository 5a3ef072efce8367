#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kp::platform {

namespace {
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlTextures& textures)
    : renderer_(renderer), textures_(textures) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  fitToOutput();
}

void SdlRenderer::fitToOutput() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    view_ = Letterbox::fit(static_cast<float>(w), static_cast<float>(h));
  }
}

void SdlRenderer::drawFrame(const Stage& stage) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Untextured quads take the renderer's blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  stage.render(*this);
  textures_.endFrame();
}

void SdlRenderer::draw(const DrawItem& item) {
  SDL_Texture* texture = nullptr;
  SDL_Color color{255, 255, 255, channel(item.alpha)};
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  switch (item.type) {
    case DrawItem::Type::rect:
      color = {channel(item.color.r), channel(item.color.g), channel(item.color.b),
               channel(item.color.a * item.alpha)};
      break;
    case DrawItem::Type::texture: {
      texture = textures_.sdlTexture(item.texture.id);
      if (texture == nullptr || item.texture.width <= 0 || item.texture.height <= 0) return;
      u0 = item.sx / item.texture.width;
      v0 = item.sy / item.texture.height;
      u1 = (item.sx + item.w) / item.texture.width;
      v1 = (item.sy + item.h) / item.texture.height;
      break;
    }
    case DrawItem::Type::text: {
      if (item.text == nullptr) return;
      const auto t = textures_.text(*item.text);
      if (t.texture == nullptr) return;
      texture = t.texture;
      const Color& c = item.text->color;
      color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a * item.alpha)};
      break;
    }
  }
  if (color.a == 0) return;

  const Affine m = view_.transform() * item.transform;
  const Point p0 = m.apply({0, 0}), p1 = m.apply({item.w, 0});
  const Point p2 = m.apply({item.w, item.h}), p3 = m.apply({0, item.h});
  const SDL_Vertex v[4] = {
      {{p0.x, p0.y}, color, {u0, v0}},
      {{p1.x, p1.y}, color, {u1, v0}},
      {{p2.x, p2.y}, color, {u1, v1}},
      {{p3.x, p3.y}, color, {u0, v1}},
  };
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

}  // namespace kp::platform
