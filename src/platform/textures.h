#pragma once
// Pictures and rasterised texts as the display list sees them: an id and a size.
// The backend decodes, caches and draws them.
#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace kp::platform {

struct TextureInfo {
  std::uint32_t id = 0;  // 0: nothing to draw (missing or unreadable asset)
  float width = 0, height = 0;
};

struct TextStyle {
  std::string text;
  std::string font;    // the game's font names; the backend maps them to font files
  float size = 16;     // points in content coordinates
  float boxWidth = 0;  // 0: no wrapping, only explicit line breaks
  int align = 0;       // 0 left, 1 centre, 2 right, within the box
  Color color{0, 0, 0, 1};
};

struct TextSize {
  float width = 0, height = 0;
};

class Textures {
 public:
  virtual ~Textures() = default;
  // Loads (once) the picture at an asset path. A missing or unreadable asset logs one line
  // naming it and returns id 0.
  virtual TextureInfo texture(const std::string& asset) = 0;
  virtual TextSize measureText(const TextStyle& style) = 0;
  // Lets go of a picture no object uses any more (sprite sheets released by the game).
  virtual void release(const std::string& asset) = 0;
  // Pictures first loaded between these two are only measured when loaded, and decoded side by
  // side when the outermost batch ends, before anything is drawn. Batches nest. A backend may
  // decode each at once instead.
  virtual void beginBatch() {}
  virtual void endBatch() {}
};

// One batch of picture loading, for as long as it lives.
class TextureBatch {
 public:
  explicit TextureBatch(Textures& textures) : textures_(textures) { textures_.beginBatch(); }
  ~TextureBatch() { textures_.endBatch(); }
  TextureBatch(const TextureBatch&) = delete;
  TextureBatch& operator=(const TextureBatch&) = delete;

 private:
  Textures& textures_;
};

}  // namespace kp::platform
