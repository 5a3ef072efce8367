/*
 * Turns PNG files and styled texts into SDL textures and counts the bytes they hold. A picture
 * gets its id and size from the file's header, and undecoded_ lists it until its pixels become a
 * texture at its first draw, in takeDecoded() or at the end of a batch. Releasing moves it to a
 * small resting queue, from which it can come back or be destroyed. A text passes through font
 * lookup, layout and rasterising into a list ordered by last use, which endFrame() trims after
 * each drawn frame.
 */
#include "platform/sdl/sdl_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/png_file.h"
#include "platform/text_layout.h"

namespace kp::platform {

namespace {

// Texts beyond these are dropped least recently used first, even between frames.
constexpr std::size_t kMaxTexts = 256;
constexpr std::size_t kMaxTextBytes = 64u << 20;
// Threads that read pictures, and the pixels read ahead they may hold before the renderer takes
// them at the next frame.
constexpr std::size_t kDecodeThreads = 4;
constexpr std::size_t kReadAhead = 16u << 20;

bool fileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string anyInstalledFont() {
  std::error_code ec;
  std::vector<std::string> found;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::filesystem::recursive_directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      auto ext = it->path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (ext == ".ttf" || ext == ".otf") found.push_back(it->path().string());
    }
    ec.clear();
  }
  // Sorted, so every run settles on the same file.
  std::sort(found.begin(), found.end());
  return found.empty() ? std::string() : found.front();
}

int textWidth(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

class TtfMeasurer : public GlyphMeasurer {
 public:
  explicit TtfMeasurer(TTF_Font* font) : font_(font) {}
  int width(std::string_view text) override {
    // A string_view need not end in a zero byte, which SDL_ttf relies on; the reused string keeps
    // repeated measuring from allocating each time.
    scratch_.assign(text);
    return textWidth(font_, scratch_);
  }

 private:
  TTF_Font* font_;
  std::string scratch_;
};

// Pictures are drawn scaled (the window's size, enlarged sprites): sample them smoothly, also on
// the software renderer of the screenshots, which takes no hint.
void prepare(SDL_Texture* tex) {
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}

}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, std::filesystem::path assetDir, bool decodeOnDraw)
    : renderer_(renderer),
      assetDir_(std::move(assetDir)),
      decodeOnDraw_(decodeOnDraw),
      decoder_(std::make_unique<PictureDecoder>(kDecodeThreads, kReadAhead)) {
  if (TTF_Init() != 0)
    logLine(std::string("text: cannot start the font engine: ") + TTF_GetError());
}

// The renderer must still exist here, and fonts are closed before the library quits. Resting
// pictures need no loop of their own, since byId_ still holds their textures.
SdlTextures::~SdlTextures() {
  for (auto& e : textLru_) SDL_DestroyTexture(e.value.texture);
  for (SDL_Texture* t : byId_) {
    if (t != nullptr) SDL_DestroyTexture(t);
  }
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

// Asks the live pictures, the known missing ones and the resting ones before touching the disk. A
// file whose header cannot be used goes through the full reader, and a failure there puts it in
// missing_, so it is neither tried nor logged again.
TextureInfo SdlTextures::texture(const std::string& asset) {
  if (auto it = pictures_.find(asset); it != pictures_.end()) {
    const Picture& p = it->second;
    return {p.id, static_cast<float>(p.width), static_cast<float>(p.height)};
  }
  if (missing_.contains(asset)) return {};
  for (auto it = resting_.begin(); it != resting_.end(); ++it) {
    if (it->first != asset) continue;
    // Copied because the erase below destroys the entry. The picture comes back under its old id,
    // and its bytes move from the resting total to the live one.
    const Picture p = it->second;
    restingBytes_ -= static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
    pictureBytes_ += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
    resting_.erase(it);
    pictures_.emplace(asset, p);
    return {p.id, static_cast<float>(p.width), static_cast<float>(p.height)};
  }
  // The size from the picture's own header (a larger copy's is not the picture's); the pixels
  // come from the decoder.
  if (auto info = textureFromHeader(asset)) {
    if (decodeOnDraw_ || holed_.contains(info->id)) return *info;
    if (batchDepth_ > 0) {
      batched_.push_back(info->id);
    } else {
      decoder_->request(info->id, pixelFile(asset).string());
    }
    return *info;
  }
  const std::string path = (assetDir_ / asset).string();
  SDL_Surface* surface = readPngSurface(path);
  SDL_Texture* tex = nullptr;
  if (surface != nullptr) {
    tex = SDL_CreateTextureFromSurface(renderer_, surface);
  }
  if (tex == nullptr) {
    logLine("missing picture: " + asset + " (" + SDL_GetError() + ")");
    if (surface != nullptr) SDL_FreeSurface(surface);
    missing_.insert(asset);
    return {};
  }
  prepare(tex);
  Picture p{newId(tex, {}), surface->w, surface->h};
  pictureBytes_ += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
  SDL_FreeSurface(surface);
  pictures_.emplace(asset, p);
  return {p.id, static_cast<float>(p.width), static_cast<float>(p.height)};
}

std::filesystem::path SdlTextures::pixelFile(const std::string& asset) const {
  if (asset.ends_with(".png")) {
    auto larger = assetDir_ / (asset.substr(0, asset.size() - 4) + "@hd.png");
    if (fileExists(larger.string())) return larger;
  }
  return assetDir_ / asset;
}

std::uint32_t SdlTextures::newId(SDL_Texture* texture, Shape shape) {
  // Ids are never reused, so an object still holding a picture dropped for good draws nothing.
  const auto id = static_cast<std::uint32_t>(byId_.size());
  byId_.push_back(texture);
  shapes_.push_back(shape);
  return id;
}

namespace {

struct PngHeader {
  int width = 0, height = 0;
  SdlTextures::Shape shape;
};

std::uint32_t be32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// The size from a PNG's header chunk, and from the chunks before its pixels whether it can be
// transparent and the hole our pictures mark ("kpCl": x, y, width, height).
std::optional<PngHeader> readPngHeader(const unsigned char* h, std::size_t n) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the signature (8) and the whole header chunk (length 4, type 4, data 13, checksum
  // 4), so the fixed offsets read below lie inside the buffer.
  if (n < 33 || std::memcmp(h, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(h + 12, "IHDR", 4) != 0)
    return std::nullopt;
  PngHeader out;
  out.width = static_cast<int>(be32(h + 16));
  out.height = static_cast<int>(be32(h + 20));
  if (out.width <= 0 || out.height <= 0) return std::nullopt;
  // Grey or colour without alpha; a transparency chunk before the pixels undoes it.
  const bool noAlpha = h[25] == 0 || h[25] == 2;
  // Walks the chunks while the 8 bytes of length and type fit in the buffer. When the pixel chunk
  // lies beyond it, opaque stays false, so a picture counts as opaque only after every chunk
  // before its pixels was passed.
  for (std::size_t at = 33; at + 8 <= n;) {
    const std::uint32_t length = be32(h + at);
    const unsigned char* type = h + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      out.shape.opaque = noAlpha;
      break;
    }
    if (std::memcmp(type, "tRNS", 4) == 0) break;
    if (std::memcmp(type, "kpCl", 4) == 0 && length == 16 && at + 24 <= n) {
      const auto v = [&](int k) { return static_cast<float>(be32(h + at + 8 + 4 * k)); };
      // The file gives a size where the bounds want far edges: 10, 20, 30, 40 becomes 10, 20, 40,
      // 60.
      out.shape.hole = {v(0), v(1), v(0) + v(2), v(1) + v(3)};
    }
    if (length > n) break;
    // The 12 are the length, type and checksum around the data: a chunk of 16 bytes at 33 leads to
    // the next at 61.
    at += 12 + length;
  }
  return out;
}

}  // namespace

// The size of a PNG from its first bytes alone; the pixels are left to the decoder.
std::optional<TextureInfo> SdlTextures::textureFromHeader(const std::string& asset) {
  std::ifstream in(assetDir_ / asset, std::ios::binary);
  unsigned char h[256] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  const auto header = readPngHeader(h, static_cast<std::size_t>(in.gcount()));
  if (!header) return std::nullopt;
  const Picture p{newId(nullptr, header->shape), header->width, header->height};
  // Being in undecoded_ with a null slot in byId_ is what marks a picture as waiting. Its bytes
  // are counted already, before a texture exists.
  undecoded_.emplace(p.id, asset);
  if (!header->shape.hole.empty()) holed_.insert(p.id);
  pictureBytes_ += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
  pictures_.emplace(asset, p);
  return TextureInfo{p.id, static_cast<float>(p.width), static_cast<float>(p.height)};
}

// The surface borrows the buffer in px, so px may be emptied only once the surface is freed. On
// failure the undecoded_ entry stays, because decodeWaiting() still needs the asset name to read
// the file itself.
bool SdlTextures::upload(std::uint32_t id, PngPixels& px) {
  SDL_Surface* surface =
      px.argb.empty() ? nullptr
                      : SDL_CreateRGBSurfaceWithFormatFrom(px.argb.data(), px.width, px.height, 32,
                                                           px.width * 4, SDL_PIXELFORMAT_BGRA32);
  SDL_Texture* tex =
      surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface != nullptr) SDL_FreeSurface(surface);
  px = {};
  if (tex == nullptr) return false;
  prepare(tex);
  byId_[id] = tex;
  undecoded_.erase(id);
  return true;
}

// True means draw nothing yet. Taking the id out of holed_ makes the request happen once; it then
// sits in onTheirWay_ until takeDecoded() receives it. With decodeOnDraw_ the answer is false, so
// the caller decodes at once.
bool SdlTextures::readLate(std::uint32_t id) {
  if (decodeOnDraw_) return false;
  if (holed_.erase(id) > 0) {
    if (auto it = undecoded_.find(id); it != undecoded_.end()) {
      decoder_->request(id, pixelFile(it->second).string());
      onTheirWay_.insert(id);
    }
  }
  return onTheirWay_.contains(id);
}

void SdlTextures::takeDecoded() {
  for (auto& [id, px] : decoder_->takeRead()) {
    onTheirWay_.erase(id);
    // Left to the ordinary decoder, which also says why it cannot.
    if (undecoded_.contains(id) && !upload(id, px)) decodeWaiting(id);
  }
}

// Uses the decoder's pixels if it gives any that upload, else reads the file on the calling
// thread. Either way the id leaves undecoded_, so a picture that fails keeps its null slot and is
// not read again at each draw.
void SdlTextures::decodeWaiting(std::uint32_t id) {
  auto it = undecoded_.find(id);
  if (it == undecoded_.end()) return;
  if (auto px = decoder_->take(id); px && upload(id, *px)) return;
  const std::string asset = std::move(it->second);
  undecoded_.erase(it);
  SDL_Surface* surface = readPngSurface(pixelFile(asset).string());
  SDL_Texture* tex =
      surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (tex == nullptr) {
    // Drawn as nothing from now on, as a missing picture is.
    logLine("missing picture: " + asset + " (" + SDL_GetError() + ")");
  } else {
    prepare(tex);
    byId_[id] = tex;
  }
  if (surface != nullptr) SDL_FreeSurface(surface);
}

void SdlTextures::endBatch() {
  // Batches nest and only the outermost end decodes; an end without a beginning does nothing. The
  // list is emptied before decoding starts.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  decodeTogether(std::exchange(batched_, {}));
}

void SdlTextures::decodeTogether(const std::vector<std::uint32_t>& ids) {
  // All asked for first, so the decoder's threads read them at once; the textures are made here,
  // on the renderer's own thread.
  std::vector<std::uint32_t> now;
  for (const std::uint32_t id : ids) {
    if (readLate(id)) continue;
    if (auto it = undecoded_.find(id); it != undecoded_.end()) {
      decoder_->request(id, pixelFile(it->second).string());
      now.push_back(id);
    }
  }
  for (const std::uint32_t id : now) decodeWaiting(id);
}

// Queues the picture as the newest resting one, then destroys from the oldest until the total
// fits. Three of 512x512 take 3 * 1048576 bytes, exactly the limit, and stay; a fourth pushes out
// the first. One larger than the limit goes at once, after all older ones. Each set that knows the
// id is cleared, so nothing decodes it later.
void SdlTextures::release(const std::string& asset) {
  auto it = pictures_.find(asset);
  if (it == pictures_.end()) return;
  const Picture p = it->second;
  const std::size_t bytes =
      static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
  pictureBytes_ -= bytes;
  pictures_.erase(it);
  resting_.emplace_back(asset, p);
  restingBytes_ += bytes;
  while (restingBytes_ > kRestingLimit && !resting_.empty()) {
    const Picture& old = resting_.front().second;
    restingBytes_ -= static_cast<std::size_t>(old.width) * static_cast<std::size_t>(old.height) * 4;
    if (byId_[old.id] != nullptr) SDL_DestroyTexture(byId_[old.id]);
    byId_[old.id] = nullptr;
    undecoded_.erase(old.id);
    holed_.erase(old.id);
    onTheirWay_.erase(old.id);
    decoder_->drop(old.id);
    resting_.pop_front();
  }
}

// Tries the wanted file, then the other of the two, then an installed font. The result is
// remembered even when empty, so the search and its log line happen once per name.
std::string SdlTextures::fontFile(const std::string& name) {
  if (auto it = fontFiles_.find(name); it != fontFiles_.end()) return it->second;
  const std::string maruberi = KP_FONT_MARUBERI, klee = KP_FONT_KLEE;
  std::string want = name == "Tanuki Permanent Marker" ? klee : maruberi;
  std::string other = want == klee ? maruberi : klee;
  std::string chosen;
  if (fileExists(want)) {
    chosen = want;
  } else if (fileExists(other)) {
    chosen = other;
  } else {
    chosen = anyInstalledFont();
  }
  if (name != "TanukiMagic" && name != "Tanuki Permanent Marker") {
    logLine("text: unknown font \"" + name + "\", using " + (chosen.empty() ? "none" : chosen));
  } else if (chosen != want) {
    logLine("text: font file " + want + " not found, using " +
            (chosen.empty() ? std::string("none") : chosen));
  }
  fontFiles_.emplace(name, chosen);
  return chosen;
}

// Keyed by file and size, so names that resolve to one file share its open font. A failed open is
// not stored and is tried again, but logged once per file.
TTF_Font* SdlTextures::font(const std::string& name, int pixels) {
  const std::string file = fontFile(name);
  if (file.empty()) return nullptr;
  auto key = std::make_pair(file, pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
  if (f == nullptr && !fontWarnings_.contains(file)) {
    fontWarnings_.insert(file);
    logLine("text: cannot open font " + file + ": " + TTF_GetError());
  }
  if (f != nullptr) fonts_.emplace(key, f);
  return f;
}

SdlTextures::Layout SdlTextures::layout(const TextStyle& style) {
  Layout out;
  const int pixels = std::max(1, static_cast<int>(std::lround(style.size * kTextPixelsPerPoint)));
  TTF_Font* f = font(style.font, pixels);
  if (f == nullptr || style.text.empty()) return out;
  out.lineSkip = TTF_FontLineSkip(f);
  // Rounded down so that lines broken at this width stay inside the box, while the layout's own
  // width below is rounded up to cover it: a box of 100.3 breaks at 200 pixels and is 201 wide.
  const int maxWidth =
      style.boxWidth > 0 ? static_cast<int>(std::floor(style.boxWidth * kTextPixelsPerPoint)) : 0;

  TtfMeasurer measure(f);
  TextLines lines = layOutText(style.text, maxWidth, measure);
  out.lines = std::move(lines.lines);
  out.lineWidths = std::move(lines.widths);
  out.wrapped = std::move(lines.wrapped);
  out.width = lines.width;
  if (maxWidth > 0) out.width = static_cast<int>(std::ceil(style.boxWidth * kTextPixelsPerPoint));
  out.height = out.lineSkip * static_cast<int>(out.lines.size());
  return out;
}

SdlTextures::SetText SdlTextures::setText(const TextStyle& style) {
  Layout l = layout(style);
  SetText out;
  out.lines.lines = std::move(l.lines);
  out.lines.widths = std::move(l.lineWidths);
  out.lines.wrapped = std::move(l.wrapped);
  for (const int w : out.lines.widths) out.lines.width = std::max(out.lines.width, w);
  out.lineSkip = l.lineSkip;
  return out;
}

TextSize SdlTextures::measureText(const TextStyle& style) {
  const Layout l = layout(style);
  // Gives back the box's own width, since the rounded pixels would change it: 100.3 would return
  // as 201 / 2 = 100.5.
  if (style.boxWidth > 0 && !style.text.empty()) {
    return {style.boxWidth, static_cast<float>(l.height) / kTextPixelsPerPoint};
  }
  return {static_cast<float>(l.width) / kTextPixelsPerPoint,
          static_cast<float>(l.height) / kTextPixelsPerPoint};
}

namespace {
// Lays a line's white glyphs onto the canvas at x0, y0. Glyphs are white: keeping the larger
// coverage merges lines whose ink overlaps.
void mergeCoverage(SDL_Surface& canvas, const SDL_Surface& line, int x0, int y0) {
  for (int y = 0; y < line.h; ++y) {
    const int dy = y0 + y;
    // Rows and columns off the canvas are skipped, so a line may start at a negative position or
    // run past an edge.
    if (dy < 0 || dy >= canvas.h) continue;
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line.pixels) +
                                               static_cast<std::ptrdiff_t>(y) * line.pitch);
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(canvas.pixels) +
                                                 static_cast<std::ptrdiff_t>(dy) * canvas.pitch);
    for (int x = 0; x < line.w; ++x) {
      const int dx = x0 + x;
      if (dx < 0 || dx >= canvas.w) continue;
      // The top byte is the coverage: 0x80 laid over 0xC0 leaves 0xC0, and the order of the lines
      // does not matter.
      const std::uint32_t a = std::max(src[x] >> 24, dst[dx] >> 24);
      dst[dx] = (a << 24) | 0x00FFFFFFu;
    }
  }
}

// Renders one line of text in white and lays it onto the canvas at x0, y0.
void drawLine(SDL_Surface& canvas, TTF_Font* f, const std::string& line, int x0, int y0) {
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, line.c_str(), white);
  if (glyphs == nullptr) return;
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb != nullptr) {
    mergeCoverage(canvas, *argb, x0, y0);
    // When no conversion was needed both pointers name one surface, which must be freed once.
    if (argb != glyphs) SDL_FreeSurface(argb);
  }
  SDL_FreeSurface(glyphs);
}
}  // namespace

SdlTextures::TextTexture SdlTextures::rasterise(const TextStyle& style, std::size_t& bytes) {
  bytes = 0;
  const Layout l = layout(style);
  // A size above zero also means that layout() found a font, so the same lookup below returns it
  // from the cache. Each early return leaves bytes at 0, matching the null texture.
  if (l.width <= 0 || l.height <= 0) return {};
  const int pixels = std::max(1, static_cast<int>(std::lround(style.size * kTextPixelsPerPoint)));
  TTF_Font* f = font(style.font, pixels);
  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, l.width, l.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas == nullptr) return {};
  // Clear but white, so smooth scaling mixes no dark colour into the edges of the letters.
  SDL_FillRect(canvas, nullptr, 0x00FFFFFFu);
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    if (l.lines[i].empty()) continue;
    const int slack = l.width - l.lineWidths[i];
    // 1 centres and 2 aligns right: a line of 150 pixels on a canvas of 200 starts at 25 or at 50.
    // A line wider than the canvas is clipped by mergeCoverage().
    const int x0 = style.align == 1 ? slack / 2 : style.align == 2 ? slack : 0;
    drawLine(*canvas, f, l.lines[i], x0, static_cast<int>(i) * l.lineSkip);
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  if (tex == nullptr) return {};
  prepare(tex);
  bytes = static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height) * 4;
  const float width =
      style.boxWidth > 0 ? style.boxWidth : static_cast<float>(l.width) / kTextPixelsPerPoint;
  return {tex, width, static_cast<float>(l.height) / kTextPixelsPerPoint};
}

void SdlTextures::textKey(const TextStyle& style, std::string& out) {
  // The colour is left out: texts are rasterised white and tinted when drawn.
  out.clear();
  out.append(style.font);
  out.push_back('\x1f');
  // The numbers go in as raw bytes of fixed length and the text comes last, so neither needs a
  // separator. Whatever else changes the rasterised pixels must be added here too.
  const float numbers[] = {style.size, style.boxWidth, static_cast<float>(style.align)};
  out.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  out.append(style.text);
}

SdlTextures::TextTexture SdlTextures::text(const TextStyle& style) {
  if (style.text.empty()) return {};
  textKey(style, keyScratch_);
  if (auto it = texts_.find(keyScratch_); it != texts_.end()) {
    // Splicing moves the entry to the front without invalidating the iterators kept in texts_.
    textLru_.splice(textLru_.begin(), textLru_, it->second);
    it->second->lastFrame = frame_;
    return it->second->value;
  }
  TextEntry entry;
  entry.key = keyScratch_;
  // A failed rasterising is cached as well, with a null texture and 0 bytes, so it is not repeated
  // while the text stays in use.
  entry.value = rasterise(style, entry.bytes);
  entry.lastFrame = frame_;
  textBytes_ += entry.bytes;
  textLru_.push_front(std::move(entry));
  texts_.emplace(textLru_.front().key, textLru_.begin());
  // The newest entry is kept whatever its size, because it is returned below. Textures handed out
  // earlier may be destroyed here.
  while (textLru_.size() > 1 && (textLru_.size() > kMaxTexts || textBytes_ > kMaxTextBytes)) {
    evictText(std::prev(textLru_.end()));
  }
  return textLru_.front().value;
}

void SdlTextures::evictText(std::list<TextEntry>::iterator it) {
  if (it->value.texture != nullptr) SDL_DestroyTexture(it->value.texture);
  textBytes_ -= it->bytes;
  // The key lives in the list entry, so the map entry has to go before it.
  texts_.erase(it->key);
  textLru_.erase(it);
}

void SdlTextures::endFrame() {
  // A text left undrawn for a whole frame goes; a counter that changes every frame cannot pile
  // up textures.
  while (!textLru_.empty() && textLru_.back().lastFrame < frame_) {
    evictText(std::prev(textLru_.end()));
  }
  ++frame_;
}

}  // namespace kp::platform
