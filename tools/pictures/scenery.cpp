/*
 * Paints the pieces that backdrops are built from: starry skies, lantern cords, a plank counter, a
 * split curtain and a stall in three levels. Each function draws straight onto the caller's cairo
 * context and keeps nothing between calls. The stall is split in two halves that measure from the
 * same box, with the roof taking 0.2 of its height and the counter starting at 0.62. A caller
 * therefore draws the back, then whoever stands inside, then the front, with equal box and level;
 * the front reuses the curtain and the counter.
 */
#include "scenery.h"

#include <cmath>

namespace kp::gen {

void sky(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, int stars,
         double starsTo, unsigned seed) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The generator is local and seeded by the caller, so the stars do not depend on what was drawn
  // before. starsTo is a fraction of h: 0.5 on a height of 960 keeps them in the top 480 px.
  Rand r(seed);
  for (int i = 0; i < stars; ++i)
    sparkle(cr, x + r.range(0, w), y + r.range(0, h * starsTo), r.range(1.5, 4.5), pal::rice,
            r.range(0.35, 0.9));
}

void lanternString(cairo_t* cr, double x0, double x1, double y, double sag, int n, double lw,
                   double lh) {
  cairo_set_line_width(cr, 2.5);
  color(cr, pal::outline);
  cairo_move_to(cr, x0, y);
  // With control points at thirds of the span, x moves evenly along the curve, and 1.33 sag makes
  // its lowest point almost exactly sag below y. The lantern positions below rely on both.
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag * 1.33, x0 + 2 * (x1 - x0) / 3, y + sag * 1.33, x1,
                 y);
  cairo_stroke(cr);
  for (int i = 0; i < n; ++i) {
    double t = (i + 0.5) / n;
    // 4 * sag * t * (1 - t) follows the cord: at t = 0.5 it gives the full sag. The extra 0.62 lh
    // lowers the lantern's centre so that it hangs under the cord.
    double ly = y + 4 * sag * t * (1 - t) + lh * 0.62;
    lantern(cr, x0 + (x1 - x0) * t, ly, lw, lh, i % 2 ? pal::ember : pal::lantern, 0.35);
  }
}

void woodCounter(cairo_t* cr, double x, double y, double w, double h) {
  outlinedRoundRect(cr, x, y, w, h, 8, pal::wood, kLine + 1);
  cairo_save(cr);
  roundRectPath(cr, x, y, w, h, 8);
  // The clip keeps the plank seams and the light top strip inside the rounded corners.
  cairo_clip(cr);
  color(cr, darken(pal::wood, 0.3), 0.5);
  cairo_set_line_width(cr, 2);
  for (double py = y + h * 0.34; py < y + h; py += h * 0.33) {
    cairo_move_to(cr, x, py);
    cairo_line_to(cr, x + w, py);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, x, y, w, 10);
  color(cr, pal::woodLight);
  cairo_fill(cr);
  cairo_restore(cr);
  softHighlight(cr, x + w * 0.3, y + 5, w * 0.2, 2.5, 0.5);
}

void noren(cairo_t* cr, double x, double y, double w, double h, Rgb cloth, const char* label) {
  int n = 4;
  double pw = w / n;
  for (int i = 0; i < n; ++i) {
    // Each panel is 4 px narrower than its share of the width, which leaves the slits between the
    // cloths.
    double px = x + i * pw + 2;
    cairo_new_path(cr);
    cairo_move_to(cr, px, y);
    cairo_line_to(cr, px + pw - 4, y);
    cairo_line_to(cr, px + pw - 4, y + h - 6);
    cairo_curve_to(cr, px + pw - 4, y + h, px + pw * 0.6, y + h + 2, px + (pw - 4) / 2, y + h);
    cairo_curve_to(cr, px + pw * 0.3, y + h + 2, px, y + h, px, y + h - 6);
    cairo_close_path(cr);
    fillOutline(cr, cloth, 2.5);
  }
  // The rod is drawn after the panels to hide their upper edges.
  outlinedRoundRect(cr, x - 4, y - 6, w + 8, 10, 4, pal::woodDark, 2.5);
  if (label) {
    TextStyle st;
    st.size = std::min(h * 0.55, pw * 0.8);
    st.fill = pal::rice;
    st.weight = 1.6;
    std::string s = label;
    // One character per panel.
    size_t pos = 0;
    for (int i = 0; i < n && pos < s.size(); ++i) {
      // Splits UTF-8 by its first byte: kana and kanji take three bytes, ASCII one, and a label
      // should hold no other kinds. The cast matters because a signed char would make these bytes
      // negative. The label "くるぽん" has 12 bytes and fills the four panels; anything longer is cut.
      size_t len = (unsigned char)s[pos] >= 0xE0 ? 3 : 1;
      text(cr, s.substr(pos, len), x + i * pw + pw / 2, y + h * 0.5, st);
      pos += len;
    }
  }
}

namespace {
Rgb roofColor(int level) {
  return level == 1 ? pal::lantern : level == 2 ? pal::night : hex(0x5A2E6B);
}
}  // namespace

void yataiBack(cairo_t* cr, double x, double y, double w, double h, int level) {
  double postW = w * 0.06;
  double roofH = h * 0.2;
  // Back wall: warm shelf with jars behind the seller.
  double wallTop = y + roofH * 0.9, counterTop = y + h * 0.62;
  outlinedRoundRect(cr, x + w * 0.07, wallTop, w * 0.86, counterTop - wallTop + 10, 6,
                    level == 3 ? hex(0xE9CFA0) : hex(0xE3C394));
  glow(cr, x + w / 2, wallTop + h * 0.2, w * 0.45, pal::kinako, 0.35);
  double shelfY = wallTop + (counterTop - wallTop) * 0.35;
  outlinedRoundRect(cr, x + w * 0.1, shelfY, w * 0.8, 8, 3, pal::woodDark, 2);
  // Higher levels show more jars on the same stretch of shelf. Level 1 has five with gaps of 0.18
  // w, and the last one is at 0.86 w on every level.
  for (int i = 0; i < 4 + level; ++i) {
    double jx = x + w * 0.14 + i * w * 0.72 / (3 + level);
    outlinedRoundRect(cr, jx - 9, shelfY - 22, 18, 22, 5, i % 2 ? pal::soy : pal::cream, 2);
  }
  // Posts.
  for (double px : {x + w * 0.05, x + w * 0.95 - postW})
    outlinedRoundRect(cr, px, y + roofH * 0.6, postW, h * 0.98 - roofH * 0.6, 4, pal::wood);
  // Roof: an awning of stripes (level 1), a tiled roof (2), a gilded roof (3).
  Rgb rc = roofColor(level);
  cairo_new_path(cr);
  cairo_move_to(cr, x + 2, y + roofH);
  cairo_line_to(cr, x + w * 0.12, y + 6);
  cairo_line_to(cr, x + w * 0.88, y + 6);
  cairo_line_to(cr, x + w - 2, y + roofH);
  cairo_close_path(cr);
  // The roof's outline is needed three times, for the fill, the clip and the final stroke, so a
  // copy is kept; it must be freed with cairo_path_destroy.
  cairo_path_t* roof = cairo_copy_path(cr);
  fillOutline(cr, rc);
  cairo_save(cr);
  cairo_append_path(cr, roof);
  cairo_clip(cr);
  if (level == 1) {
    color(cr, pal::rice);
    // Every second of eight slots is painted. The slots span 0.76 w at the top and the full width
    // below, so the stripes spread with the roof's slanted sides.
    for (int i = 0; i < 8; i += 2) {
      cairo_move_to(cr, x + w * (0.12 + 0.76 * i / 8), y);
      cairo_line_to(cr, x + w * (0.12 + 0.76 * (i + 1) / 8), y);
      cairo_line_to(cr, x + w * (i + 1) / 8.0, y + roofH);
      cairo_line_to(cr, x + w * i / 8.0, y + roofH);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  } else {
    color(cr, lighten(rc, 0.25), 0.8);
    cairo_set_line_width(cr, 3);
    for (double ty = y + 14; ty < y + roofH; ty += 14) {
      cairo_move_to(cr, x, ty);
      cairo_line_to(cr, x + w, ty);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The pattern has covered the inner half of the outline, so it is stroked again without the
  // clip.
  cairo_append_path(cr, roof);
  cairo_set_line_width(cr, kLine);
  color(cr, pal::outline);
  cairo_stroke(cr);
  cairo_path_destroy(roof);
  if (level == 3) {
    outlinedRoundRect(cr, x + w * 0.1, y + roofH - 6, w * 0.8, 10, 4, pal::gold, 2.5);
    star(cr, x + w / 2, y + 2 + 14, 12, pal::gold, 2.5);
  }
}

void yataiFront(cairo_t* cr, double x, double y, double w, double h, int level) {
  double roofH = h * 0.2;
  Rgb cloth = level == 1 ? pal::night : level == 2 ? pal::lantern : hex(0x2E5E4E);
  noren(cr, x + w * 0.14, y + roofH + 2, w * 0.72, h * 0.13, cloth, "くるぽん");
  // Lanterns hanging at the roof's corners.
  for (int i = 0; i < level; ++i) {
    lantern(cr, x + w * 0.08, y + roofH + 30 + i * 2, 28, 36, pal::lantern, 0.3);
    lantern(cr, x + w * 0.92, y + roofH + 30 + i * 2, 28, 36, pal::lantern, 0.3);
    // Level 1 hangs one lantern at each corner; levels 2 and 3 stop after a second one, 2 px
    // lower.
    if (i > 0) break;
  }
  double cy = y + h * 0.62;
  woodCounter(cr, x + w * 0.02, cy, w * 0.96, h * 0.36);
  // A sign board on the counter.
  double bw = w * 0.44, bh = h * 0.13;
  double bx = x + (w - bw) / 2, by = cy + h * 0.12;
  outlinedRoundRect(cr, bx, by, bw, bh, 10, level == 3 ? pal::gold : pal::cream);
  TextStyle st;
  const char* sign = level == 1 ? "やたい" : level == 2 ? "くるぽん屋" : "名物くるぽん";
  st.size = fitSize(cr, sign, bh * 0.5, bw - 16), st.fill = pal::lantern, st.weight = 1.6;
  text(cr, sign, bx + bw / 2, by + bh / 2, st);
  // Level 2 gets four lanterns and level 3 six, spread evenly from 0.12 w to 0.88 w. Dividing by
  // one less than their number puts the last one exactly at the end.
  if (level >= 2) {
    // Small lanterns along the counter's front edge.
    for (int i = 0; i < 2 * level; ++i)
      lantern(cr, x + w * (0.12 + 0.76 * i / (2 * level - 1)), cy + h * 0.3, 18, 22,
              i % 2 ? pal::ember : pal::lantern, 0.2);
  }
  contactShadow(cr, x + w / 2, y + h - 3, w * 0.5, 5, 0.3);
}

}  // namespace kp::gen
