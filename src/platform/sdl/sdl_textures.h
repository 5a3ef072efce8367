#pragma once
// Pictures and texts as SDL textures of one renderer. Pictures are cached by asset path until
// released; texts are broken into lines by the shared text layout and rasterised at twice the
// content size, so their measurements never depend on the window.
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"
#include "platform/text_layout.h"
#include "platform/textures.h"

struct SDL_Renderer;
struct SDL_Texture;
// SDL_ttf's own name for its font type.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace kp::platform {

class PictureDecoder;
struct PngPixels;

// Texts are rasterised at this many pixels per content point.
constexpr float kTextPixelsPerPoint = 2;

class SdlTextures : public Textures {
 public:
  // A picture's size comes from its file's header, and its pixels are read on the decoder's
  // threads from then on; its texture is made when it is first drawn, or by takeDecoded() once
  // read. With decodeOnDraw (the headless backend, which draws only for screenshots) nothing is
  // read before a picture is first drawn: most of its pictures never are, and reading them
  // ahead slows its start (measured: 1.7 to 2.4 times the bare program) without making the
  // first shot sooner, since a script's wait takes no real time.
  SdlTextures(SDL_Renderer* renderer, std::filesystem::path assetDir, bool decodeOnDraw = false);
  ~SdlTextures() override;
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  // The renderer, for textures made with none yet (pictures are read meanwhile; nothing is drawn
  // or made into a texture before it comes).
  void setRenderer(SDL_Renderer* renderer) {
    if (renderer_ == nullptr) renderer_ = renderer;
  }

  TextureInfo texture(const std::string& asset) override;
  TextSize measureText(const TextStyle& style) override;
  void release(const std::string& asset) override;
  void beginBatch() override { ++batchDepth_; }
  void endBatch() override;

  // The SDL texture behind a picture id, decoded now if it waited for its first draw; null when
  // never loaded, released or missing. A picture with a hole, in the window, is read on the
  // decoder's threads instead and draws nothing until its pixels come, a frame or two later.
  SDL_Texture* sdlTexture(std::uint32_t id) {
    if (id >= byId_.size()) return nullptr;
    if (byId_[id] == nullptr && !undecoded_.empty() && !readLate(id)) decodeWaiting(id);
    return byId_[id];
  }

  // What a picture's file says of its pixels besides its size: the rectangle it leaves clear
  // (empty bounds when none) and whether it has no transparency at all.
  struct Shape {
    Bounds hole;
    bool opaque = false;
  };
  const Shape& shape(std::uint32_t id) const { return id < shapes_.size() ? shapes_[id] : none_; }
  // Whether a picture's pixels are on the renderer now.
  bool holdsPixels(std::uint32_t id) const { return id < byId_.size() && byId_[id] != nullptr; }

  // Makes the textures of the pictures read meanwhile, letting go of their pixels.
  void takeDecoded();
  // Whether some picture still waits for its first draw.
  bool anyWaiting() const { return !undecoded_.empty(); }
  // Decodes the waiting pictures among ids together, their files read on a few threads.
  void decodeTogether(const std::vector<std::uint32_t>& ids);

  struct TextTexture {
    SDL_Texture* texture = nullptr;  // white glyphs; the renderer tints them
    float width = 0, height = 0;     // content points
  };
  // The rasterised text of a style (laid out and drawn on first use); null texture for empty
  // text or when no font could be opened.
  TextTexture text(const TextStyle& style);
  // Lets go of texts not drawn since the previous call; called once per drawn frame.
  void endFrame();

  // The lines a style breaks into as it is drawn, in pixels at kTextPixelsPerPoint, and the
  // pixels from one line to the next; no lines when no font could be opened.
  struct SetText {
    TextLines lines;
    int lineSkip = 0;
  };
  SetText setText(const TextStyle& style);

  std::size_t cachedTexts() const { return texts_.size(); }
  // Bytes of every picture and text texture held.
  std::size_t textureBytes() const { return pictureBytes_ + restingBytes_ + textBytes_; }

 private:
  struct Picture {
    std::uint32_t id;
    int width, height;
  };
  struct Layout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  // pixels
    std::vector<bool> wrapped;
    int width = 0, height = 0, lineSkip = 0;
  };
  struct TextEntry {
    std::string key;
    TextTexture value;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::optional<TextureInfo> textureFromHeader(const std::string& asset);
  // A new id for a texture (null: not made yet) and what its file said of it.
  std::uint32_t newId(SDL_Texture* texture, Shape shape);
  // For a picture with a hole in the window: asks the decoder for it the first time it is drawn
  // and says whether its pixels are still on their way.
  bool readLate(std::uint32_t id);
  void decodeWaiting(std::uint32_t id);
  // The texture of a waiting picture from its pixels; false (nothing made) when they are none.
  bool upload(std::uint32_t id, PngPixels& pixels);
  // Where a picture's pixels are: its larger copy "NAME@hd.png" when there is one (made for
  // pictures shown enlarged), drawn in the frame sizes of NAME.png, else the picture itself.
  std::filesystem::path pixelFile(const std::string& asset) const;
  TTF_Font* font(const std::string& name, int pixels);
  std::string fontFile(const std::string& name);
  Layout layout(const TextStyle& style);
  TextTexture rasterise(const TextStyle& style, std::size_t& bytes);
  static void textKey(const TextStyle& style, std::string& out);
  void evictText(std::list<TextEntry>::iterator it);

  SDL_Renderer* renderer_;
  std::filesystem::path assetDir_;
  std::map<std::string, Picture, std::less<>> pictures_;
  std::set<std::string, std::less<>> missing_;
  std::vector<SDL_Texture*> byId_{nullptr};  // id 0 is "nothing"
  std::vector<Shape> shapes_{Shape{}};       // by id, as byId_
  Shape none_;
  // Pictures with a hole, not read until first drawn, and those then asked of the decoder.
  std::set<std::uint32_t> holed_, onTheirWay_;
  bool decodeOnDraw_;
  std::unordered_map<std::uint32_t, std::string> undecoded_;  // id -> asset, until first drawn
  int batchDepth_ = 0;
  std::vector<std::uint32_t> batched_;  // measured in the open batch, decoded at its end
  std::size_t pictureBytes_ = 0;
  // Pictures the game let go of (their last image or sheet gone), kept decoded for a little
  // while, oldest first: a picture shown again at once (a creature's bubble, the tap effects
  // after a scene's sheets are deleted) costs nothing to load, and what stays of left screens is
  // bounded by this small amount.
  std::list<std::pair<std::string, Picture>> resting_;
  std::size_t restingBytes_ = 0;
  static constexpr std::size_t kRestingLimit = 3u << 20;

  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, std::string, std::less<>> fontFiles_;
  std::set<std::string, std::less<>> fontWarnings_;

  // Most recently used first.
  std::list<TextEntry> textLru_;
  std::unordered_map<std::string, std::list<TextEntry>::iterator, KeyHash, std::equal_to<>> texts_;
  std::string keyScratch_;
  std::size_t textBytes_ = 0;
  std::uint64_t frame_ = 1;
  // Last, so its readers stop before anything else goes.
  std::unique_ptr<PictureDecoder> decoder_;
};

}  // namespace kp::platform
