#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kp::platform {

namespace {
// Clamped before the cast, as a value past 1 would wrap round in eight bits; 0.5 gives 128.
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
  // When the size can't be read, the previous fit stays in force.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    view_ = Letterbox::fit(static_cast<float>(w), static_cast<float>(h));
  }
}

void SdlRenderer::drawFrame(const Stage& stage) {
  textures_.takeDecoded();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
    surfaceW_ = static_cast<float>(w);
    surfaceH_ = static_cast<float>(h);
  }
  const bool bars = !backdrop_.asset.empty() && barsShow();
  // Pictures waiting for their first draw (a headless scene's first shot) are read together on a
  // few threads, rather than one by one as the drawing reaches them.
  if (textures_.anyWaiting()) {
    struct Waiting final : Renderer {
      const SdlRenderer* self = nullptr;
      std::vector<std::uint32_t> ids;
      void draw(const DrawItem& item) override {
        if (item.type == DrawItem::Type::texture && !self->showsNothing(item))
          ids.push_back(item.texture.id);
      }
    } waiting;
    waiting.self = this;
    if (bars) waiting.ids.push_back(textures_.texture(backdrop_.asset).id);
    stage.render(waiting);
    textures_.decodeTogether(waiting.ids);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (bars) drawBackdrop();
  // Untextured quads take the renderer's blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  stage.render(*this);
  textures_.endFrame();
}

void SdlRenderer::quad(SDL_Texture* texture, SDL_Color color, const Point (&corners)[4],
                       const TexSpan& span) {
  const SDL_Vertex v[4] = {
      {{corners[0].x, corners[0].y}, color, {span.u0, span.v0}},
      {{corners[1].x, corners[1].y}, color, {span.u1, span.v0}},
      {{corners[2].x, corners[2].y}, color, {span.u1, span.v1}},
      {{corners[3].x, corners[3].y}, color, {span.u0, span.v1}},
  };
  // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must come in
  // order round the quad.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void SdlRenderer::drawBackdrop() {
  const TextureInfo info = textures_.texture(backdrop_.asset);
  SDL_Texture* texture = textures_.sdlTexture(info.id);
  if (texture == nullptr || info.width <= 0 || info.height <= 0) return;
  // The output's size as the frame began (drawFrame only calls this when bars show).
  const Point from = view_.toContent({0, 0});
  const Point to = view_.toContent({surfaceW_, surfaceH_});
  const float tile = info.width, top = backdrop_.top, bottom = top + info.height;
  // The first and last texel rows, stretched (a span of no height draws untextured on some
  // renderers).
  const float edge = 1.0f / info.height;
  auto box = [&](float x0, float y0, float x1, float y1, float v0, float v1) {
    const Point a = view_.toSurface({x0, y0}), b = view_.toSurface({x1, y1});
    const Point corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    quad(texture, {255, 255, 255, 255}, corners, {0, v0, 1, v1});
  };
  for (float x = backdrop_.tileLeft - tile * std::ceil((backdrop_.tileLeft - from.x) / tile);
       x < to.x; x += tile) {
    box(x, top, x + tile, bottom, 0, 1);
    if (from.y < top) box(x, from.y, x + tile, top, 0, edge);
    if (to.y > bottom) box(x, bottom, x + tile, to.y, 1 - edge, 1);
  }
}

bool SdlRenderer::barsShow() const {
  const Point from = view_.toContent({0, 0});
  const Point to = view_.toContent({surfaceW_, surfaceH_});
  // Within half a pixel: the fit's rounding leaves no bar to see.
  const float slack = 0.5f / view_.scale;
  return from.x < -slack || from.y < -slack || to.x > kContentWidth + slack ||
         to.y > kContentHeight + slack;
}

bool SdlRenderer::showsNothing(const DrawItem& item) const {
  if (surfaceW_ <= 0 || surfaceH_ <= 0) return false;
  const Affine m = view_.transform() * item.transform;
  // Only pictures drawn upright are looked at; a turned one is always drawn.
  if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return false;
  // The surface in the picture's own pixels, cut to the part of the picture drawn.
  const float x0 = -m.tx / m.a, x1 = (surfaceW_ - m.tx) / m.a;
  const float y0 = -m.ty / m.d, y1 = (surfaceH_ - m.ty) / m.d;
  const float left = std::max(std::min(x0, x1), 0.0f) + item.sx;
  const float right = std::min(std::max(x0, x1), item.w) + item.sx;
  const float top = std::max(std::min(y0, y1), 0.0f) + item.sy;
  const float bottom = std::min(std::max(y0, y1), item.h) + item.sy;
  if (left >= right || top >= bottom) return true;
  const Bounds& hole = textures_.shape(item.texture.id).hole;
  return !hole.empty() && left >= hole.xMin && right <= hole.xMax && top >= hole.yMin &&
         bottom <= hole.yMax;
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
      if (showsNothing(item)) return;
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
  // A picture with no transparency drawn at full strength covers what is under it: copied, not
  // blended, which the software renderer does several times faster.
  if (item.type == DrawItem::Type::texture) {
    const bool cover = textures_.shape(item.texture.id).opaque && color.a == 255;
    SDL_SetTextureBlendMode(texture, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }

  const Affine m = view_.transform() * item.transform;
  const Point corners[4] = {m.apply({0, 0}), m.apply({item.w, 0}), m.apply({item.w, item.h}),
                            m.apply({0, item.h})};
  quad(texture, color, corners, {u0, v0, u1, v1});
}

}  // namespace kp::platform
