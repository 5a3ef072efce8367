#pragma once
// Pictures and texts on the page's canvas. A picture's size comes from the manifest the build
// writes beside the page, so the display list knows it at once; the browser fetches and decodes
// the picture the first time it is drawn. Texts are broken into lines by the shared text layout,
// measured with the game's web font, and drawn line by line.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/stage.h"
#include "platform/textures.h"

namespace kp::platform {

class WebTextures : public Textures {
 public:
  // Reads the pictures' sizes from the manifest's JSON text.
  void loadManifest(const std::string& json);

  TextureInfo texture(const std::string& asset) override;
  TextSize measureText(const TextStyle& style) override;
  void release(const std::string& asset) override;

  struct Layout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  // pixels at kWebTextPixelsPerPoint
    int width = 0, height = 0, lineSkip = 0, pixels = 0;
  };
  // The text's lines, laid out once per style and kept while it is drawn.
  const Layout& layout(const TextStyle& style);
  // The browser's picture for an id: asks for it on first use; false until it has arrived.
  bool ready(std::uint32_t id);
  // Lets go of the layouts of texts not drawn since the previous call.
  void endFrame();

 private:
  struct Size {
    int width = 0, height = 0;
  };
  std::map<std::string, Size, std::less<>> sizes_;
  std::map<std::string, std::uint32_t, std::less<>> ids_;
  std::vector<std::string> byId_{std::string()};  // id 0 is "nothing"
  std::vector<bool> requested_{false};
  std::set<std::string, std::less<>> missing_;
  struct Cached {
    Layout layout;
    std::uint64_t frame = 0;
  };
  std::map<std::string, Cached> layouts_;
  std::uint64_t frame_ = 1;
};

// Draws the display list (the platform's dialogs on its overlay), letterboxed on the canvas.
class WebRenderer : public Renderer {
 public:
  explicit WebRenderer(WebTextures& textures) : textures_(textures) {}
  void drawFrame(const Stage& stage);
  void draw(const DrawItem& item) override;

 private:
  WebTextures& textures_;
};

}  // namespace kp::platform
