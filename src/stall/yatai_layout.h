#pragma once
// Where things are on the stall screen: the thumbnails of the stall and stock rows and their pages,
// the page zones, the drop zones and the creatures on the counter. Plain geometry in content
// coordinates (W x H, scale s = W / 640).
#include <optional>

namespace kp::stall {

inline constexpr int kThumbsPerPage = 4;

struct Layout {
  float W = 320, H = 480;
  float s() const { return W / 640; }
  float thumbW() const { return 156 * 0.7f * s(); }
  float thumbH() const { return 168 * 0.7f * s(); }
  float stallRowY() const { return 0.75f * H; }
  float stockRowY() const { return 0.92f * H; }
  // Centre x of the thumbnail in column c (1..4) of a page.
  float thumbX(int column) const {
    return W / 2 + thumbW() * (static_cast<float>(column - 1) - 1.5f) * 1.1f;
  }
  bool insideThumb(int column, float rowY, float x, float y) const {
    const float cx = thumbX(column);
    return x > cx - thumbW() / 2 && x < cx + thumbW() / 2 && y > rowY - thumbH() / 2 &&
           y < rowY + thumbH() / 2;
  }
  // Releases that move a unit: from stock onto the street, the stall and its row; from the stall
  // onto the stock row.
  bool inStallDrop(float x, float y) const {
    return x > 0.11f * W && x < 0.89f * W && y > 0.4f * H && y < 0.8125f * H;
  }
  bool inStockDrop(float x, float y) const {
    return x > 0.11f * W && x < 0.89f * W && y > 0.854f * H && y < 0.98f * H;
  }
  // The counter: the first five slots from the middle outward.
  float counterX(int slot) const {
    static constexpr int kOrder[5] = {5, 1, 9, 3, 7};
    return W * (0.6f + 0.035f * static_cast<float>(kOrder[slot - 1]));
  }
};
inline constexpr int kCounterSlots = 5;

// Thumbnail i (1-based) of a row: its 0-based page and its column 1..4.
constexpr int thumbPage(int i) {
  return (i - 1) / kThumbsPerPage;
}
constexpr int thumbColumn(int i) {
  return (i - 1) % kThumbsPerPage + 1;
}
// The entry shown in column c (1..4) of a 0-based page.
constexpr int thumbIndex(int page, int column) {
  return column + kThumbsPerPage * page;
}
// The stock row always has room for the units the stall can hand back.
constexpr int stockThumbCount(int stockNum, int yataiNum) {
  return stockNum + yataiNum > 4 ? stockNum + yataiNum : 4;
}
constexpr int lastPage(int thumbs) {
  return thumbs > 0 ? (thumbs - 1) / kThumbsPerPage : 0;
}

enum class Row { stall, stock };
struct PageTurn {
  Row row;
  int delta;  // -1 back, +1 forward
};
// The page zone a finished touch falls in, given the shown pages; nothing when none acts.
std::optional<PageTurn> pageZone(const Layout& l, float x, float y, int stallPage, int stockPage,
                                 int yataiNum, int stockNum);

}  // namespace kp::stall
