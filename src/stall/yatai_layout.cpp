/*
 * Turns a finished touch into a one-page step of the stall or stock row; a touch outside the
 * zones, or one past a row's first or last page, gives nothing.
 */
#include "stall/yatai_layout.h"

namespace kp::stall {

std::optional<PageTurn> pageZone(const Layout& l, float x, float y, int stallPage, int stockPage,
                                 int yataiNum, int stockNum) {
  struct Zone {
    float x0, x1, y0, y1;
    bool allowed;
    PageTurn turn;
  };
  const float W = l.W, H = l.H;
  // With yataiNum 3 and stockNum 6 the stock row counts 9, its last page is 2, and forward works
  // from pages 0 and 1.
  const Zone zones[] = {
      {0.0125f * W, 0.103f * W, 0.675f * H, 0.823f * H, stallPage > 0, {Row::stall, -1}},
      {0.895f * W,
       0.986f * W,
       0.675f * H,
       0.823f * H,
       stallPage < lastPage(yataiNum),
       {Row::stall, +1}},
      {0.0125f * W, 0.103f * W, 0.844f * H, 0.993f * H, stockPage > 0, {Row::stock, -1}},
      {0.895f * W,
       0.986f * W,
       0.844f * H,
       0.993f * H,
       stockPage < lastPage(stockNum + yataiNum),
       {Row::stock, +1}},
  };
  for (const auto& z : zones) {
    if (z.allowed && x > z.x0 && x < z.x1 && y > z.y0 && y < z.y1) return z.turn;
  }
  return std::nullopt;
}

}  // namespace kp::stall
