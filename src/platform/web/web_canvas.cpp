/*
 * Turns display-list items into calls on the page's canvas. A picture has its id and size as soon
 * as it is asked for, but its pixels are requested at its first draw, and it is skipped until they
 * arrive. Texts go through a cache of layouts that measuring and drawing share. drawFrame() begins
 * the page's frame, lets the stage call draw() for each item, then ends the frame for the
 * textures, which ages that cache. loadManifest() has to come before texture(), because a picture
 * without a known size counts as missing.
 */
#include "platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/text_layout.h"
#include "platform/web/web_js.h"

namespace kp::platform {

namespace {

// Texts are laid out at the desktop's resolution, so lines break where they break there.
constexpr float kWebTextPixelsPerPoint = 2;

class PageMeasurer : public GlyphMeasurer {
 public:
  // The page needs a terminated string and a string_view has no terminator, so each run is copied
  // into scratch_, which is reused between calls.
  explicit PageMeasurer(int pixels) : pixels_(pixels) {}
  int width(std::string_view text) override {
    scratch_.assign(text);
    return kp_js_measure(pixels_, scratch_.c_str());
  }

 private:
  int pixels_;
  std::string scratch_;
};

// The numbers take a fixed number of bytes and the text comes last, so it needs no separator after
// it. Colour is left out: styles that differ only in colour share one layout.
std::string textKey(const TextStyle& style) {
  std::string key = style.font;
  key.push_back('\x1f');
  const float numbers[] = {style.size, style.boxWidth, static_cast<float>(style.align)};
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  key.append(style.text);
  return key;
}

// Draws a laid-out text's lines in the box of transform m.
void drawLines(const WebTextures::Layout& l, const Affine& m, int align, Color c) {
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    if (l.lines[i].empty()) continue;
    // In a box, l.width is the box's width. With a width of 200 pixels and a line of 150, the
    // slack is 50: a centred line starts at 25 pixels, a right-aligned one at 50.
    const int slack = l.width - l.lineWidths[i];
    const int x0 = align == 1 ? slack / 2 : align == 2 ? slack : 0;
    kp_js_draw_text(m.a, m.b, m.c, m.d, m.tx, m.ty, l.lines[i].c_str(),
                    static_cast<float>(x0) / kWebTextPixelsPerPoint,
                    static_cast<float>(static_cast<int>(i) * l.lineSkip) / kWebTextPixelsPerPoint,
                    l.pixels, c.r, c.g, c.b, c.a);
  }
}

}  // namespace

void WebTextures::loadManifest(const std::string& json) {
  // With exceptions off, broken JSON gives a discarded value, which fails is_object() below.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object()) {
    logLine("pictures: the manifest cannot be read; no picture will be drawn");
    return;
  }
  for (const auto& [asset, size] : doc["pictures"].items()) {
    if (size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
        size[1].is_number_integer())
      sizes_[asset] = {size[0].get<int>(), size[1].get<int>()};
  }
}

TextureInfo WebTextures::texture(const std::string& asset) {
  auto size = sizes_.find(asset);
  if (size == sizes_.end()) {
    if (missing_.insert(asset).second) logLine("missing picture: " + asset);
    return {};
  }
  auto it = ids_.find(asset);
  if (it == ids_.end()) {
    // An id is an index into both byId_ and requested_, so the two must grow together. Slot 0 is
    // taken from the start, so the first picture gets 1.
    const auto id = static_cast<std::uint32_t>(byId_.size());
    byId_.push_back(asset);
    requested_.push_back(false);
    it = ids_.emplace(asset, id).first;
  }
  return {it->second, static_cast<float>(size->second.width),
          static_cast<float>(size->second.height)};
}

// The browser keeps what it fetched in its own cache; the decoded picture stays with its id.
void WebTextures::release(const std::string&) {}

bool WebTextures::ready(std::uint32_t id) {
  if (id == 0 || id >= byId_.size()) return false;
  if (!requested_[id]) {
    requested_[id] = true;
    const std::string& asset = byId_[id];
    // Ids go only to assets found in sizes_, and nothing is erased from it, so this lookup
    // succeeds.
    const Size size = sizes_.find(asset)->second;
    // A picture shown enlarged has a larger copy, "NAME@hd.png", drawn in NAME.png's sizes.
    std::string file = asset;
    if (asset.ends_with(".png")) {
      const std::string larger = asset.substr(0, asset.size() - 4) + "@hd.png";
      if (sizes_.contains(larger)) file = larger;
    }
    kp_js_image(id, file.c_str(), size.width, size.height);
    return false;
  }
  return kp_js_image_ready(id) != 0;
}

const WebTextures::Layout& WebTextures::layout(const TextStyle& style) {
  std::string key = textKey(style);
  if (auto it = layouts_.find(key); it != layouts_.end()) {
    // Marking the use here keeps the entry past endFrame(). The returned reference holds until the
    // entry is erased, since a map does not move its nodes.
    it->second.frame = frame_;
    return it->second.layout;
  }
  Layout out;
  out.pixels = std::max(1, static_cast<int>(std::lround(style.size * kWebTextPixelsPerPoint)));
  if (!style.text.empty()) {
    out.lineSkip = kp_js_line_skip(out.pixels);
    // Rounded down so that wrapped lines stay inside the box, while the width below is rounded up:
    // a box of 100.3 points wraps at 200 pixels and is 201 wide.
    const int maxWidth = style.boxWidth > 0
                             ? static_cast<int>(std::floor(style.boxWidth * kWebTextPixelsPerPoint))
                             : 0;
    PageMeasurer measure(out.pixels);
    TextLines lines = layOutText(style.text, maxWidth, measure);
    out.lines = std::move(lines.lines);
    out.lineWidths = std::move(lines.widths);
    out.width = lines.width;
    if (maxWidth > 0)
      out.width = static_cast<int>(std::ceil(style.boxWidth * kWebTextPixelsPerPoint));
    out.height = out.lineSkip * static_cast<int>(out.lines.size());
  }
  auto& cached = layouts_[std::move(key)];
  cached = {std::move(out), frame_};
  return cached.layout;
}

TextSize WebTextures::measureText(const TextStyle& style) {
  const Layout& l = layout(style);
  const float h = static_cast<float>(l.height) / kWebTextPixelsPerPoint;
  if (style.boxWidth > 0 && !style.text.empty()) return {style.boxWidth, h};
  return {static_cast<float>(l.width) / kWebTextPixelsPerPoint, h};
}

void WebTextures::endFrame() {
  // A layout last used in frame 5 survives the ends of frames 5 and 6 and goes at the end of frame
  // 7.
  std::erase_if(layouts_, [this](const auto& e) { return e.second.frame + 1 < frame_; });
  ++frame_;
}

void WebRenderer::drawFrame(const Stage& stage) {
  kp_js_begin_frame();
  stage.render(*this);
  textures_.endFrame();
}

void WebRenderer::draw(const DrawItem& item) {
  const Affine& m = item.transform;
  switch (item.type) {
    case DrawItem::Type::rect:
      if (item.color.a * item.alpha <= 0) return;
      kp_js_draw_rect(m.a, m.b, m.c, m.d, m.tx, m.ty, item.w, item.h, item.color.r, item.color.g,
                      item.color.b, item.color.a * item.alpha);
      break;
    case DrawItem::Type::texture:
      // Opacity is tested first, so a fully transparent picture is not fetched.
      if (item.alpha <= 0 || !textures_.ready(item.texture.id)) return;
      kp_js_draw_image(item.texture.id, m.a, m.b, m.c, m.d, m.tx, m.ty, item.sx, item.sy, item.w,
                       item.h, item.alpha);
      break;
    case DrawItem::Type::text: {
      if (item.text == nullptr) return;
      Color c = item.text->color;
      c.a *= item.alpha;
      if (c.a <= 0) return;
      drawLines(textures_.layout(*item.text), m, item.text->align, c);
      break;
    }
  }
}

}  // namespace kp::platform
