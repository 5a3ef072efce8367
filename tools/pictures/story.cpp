// Requests and story scenes: visitors' sheets, bubbles, the request
// pictures, the mark and the achievement stamp.
#include <cmath>
#include <cstdint>
#include <string>

#include "kit.h"
#include "people.h"

namespace kp::gen {
namespace {

// Frames: 1 normal, 2 happy, 3 sad — the same order as deroze's and the customers' sheets.
void personSheet(Manifest& m, const std::string& path, Person p, bool walking) {
  m.push_back({path, 170, 255, 3, 0, true, [p, walking](cairo_t* cr, int i) {
                 Person q = p;
                 q.expr = i == 0 ? Expr::Normal : i == 1 ? Expr::Happy : Expr::Sad;
                 q.arms = i == 0 ? q.rest : i == 1 ? q.joy : Arms::Chest;
                 if (walking && i == 0) q.walk = 0.8;
                 drawPerson(cr, 85, 251, 0.9, q);
               }});
}

// What stands behind a main visitor in the request picture; townsfolk get the plain glow.
enum class Backdrop { Plain, Workshop, Petals, Books, Stage };

void backdrop(cairo_t* cr, Backdrop b, Rgb base, double w, double h) {
  Rand rnd(static_cast<std::uint32_t>(b) + 7);
  switch (b) {
    case Backdrop::Workshop:  // planks of a workshop wall
      for (double x = 8; x < w; x += 38) {
        cairo_rectangle(cr, x, 0, 3, h);
        color(cr, darken(base, 0.25), 0.5);
        cairo_fill(cr);
      }
      break;
    case Backdrop::Petals:
      for (int k = 0; k < 14; ++k)
        flower(cr, rnd.range(16, w - 16), rnd.range(16, h * 0.75), rnd.range(6, 11),
               lighten(pal::sakura, 0.3), lighten(pal::kinako, 0.3));
      break;
    case Backdrop::Books:  // a shelf of book spines behind the scholar
      for (double y : {30.0, 110.0}) {
        for (double x = 12; x < w - 12;) {
          double bw = rnd.range(12, 22), bh = rnd.range(48, 68);
          static const Rgb spines[] = {hex(0x8E5B4A), hex(0x5C7A8E), hex(0x7B8A6A), hex(0xB08A4A)};
          outlinedRoundRect(cr, x, y + 70 - bh, bw, bh, 3,
                            lighten(spines[static_cast<int>(x) % 4], 0.45), 2);
          x += bw + 2;
        }
        cairo_rectangle(cr, 0, y + 70, w, 6);
        color(cr, lighten(pal::soy, 0.4));
        cairo_fill(cr);
      }
      break;
    case Backdrop::Stage:  // spotlight rays and sparkles
      for (int k = 0; k < 12; ++k) {
        double a = k * kPi / 6;
        cairo_move_to(cr, w / 2, h * 0.35);
        cairo_arc(cr, w / 2, h * 0.35, w, a, a + kPi / 12);
        cairo_close_path(cr);
        color(cr, pal::kinako, 0.35);
        cairo_fill(cr);
      }
      for (int k = 0; k < 8; ++k)
        sparkle(cr, rnd.range(16, w - 16), rnd.range(16, h * 0.6), rnd.range(6, 12), pal::gold);
      break;
    case Backdrop::Plain:
      break;
  }
}

void portrait(cairo_t* cr, const Person& p, double w, double h, Backdrop b = Backdrop::Plain) {
  outlinedRoundRect(cr, 4, 4, w - 8, h - 8, 26, lighten(p.robe, 0.7), 4);
  cairo_save(cr);
  roundRectPath(cr, 8, 8, w - 16, h - 16, 22);
  cairo_clip(cr);
  backdrop(cr, b, lighten(p.robe, 0.7), w, h);
  glow(cr, w / 2, h * 0.4, w * 0.6, pal::rice, b == Backdrop::Plain ? 0.7 : 0.55);
  Person q = p;
  q.expr = Expr::Happy;
  q.arms = q.rest == Arms::Down ? Arms::Wave : q.rest;
  drawPerson(cr, w / 2, h * 1.25, 1.25, q);
  cairo_restore(cr);
}

void tassei(cairo_t* cr, int i) {
  // A red "達成" stamp thumping down: big and faint, then landing with a squash and sparkles.
  // Big enough to read as falling, small enough that no frame cuts the stamp off.
  static const double sc[] = {1.32, 1.16, 1.0, 0.88, 1.04, 1.0};
  static const double al[] = {0.3, 0.6, 1, 1, 1, 1};
  cairo_save(cr);
  cairo_translate(cr, 128, 82);
  cairo_scale(cr, sc[i] * (i == 3 ? 1.08 : 1), sc[i]);
  cairo_rotate(cr, -0.15);
  cairo_push_group(cr);
  roundRectPath(cr, -80, -44, 160, 88, 20);
  cairo_set_line_width(cr, 8);
  color(cr, pal::lantern);
  cairo_stroke(cr);
  roundRectPath(cr, -70, -34, 140, 68, 13);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  TextStyle st;
  st.size = fitSize(cr, "達成！", 64, 128), st.fill = pal::lantern, st.weight = 3;
  text(cr, "達成！", 5, 2, st);  // the full-width "！" carries space on its right
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, al[i]);
  cairo_restore(cr);
  if (i >= 3)
    for (int k = 0; k < 6; ++k) {
      double a = k * kPi / 3 + i * 0.3, d = 86 + (i - 3) * 12;
      double x = 128 + std::cos(a) * d, y = 82 + std::sin(a) * d * 0.55;
      if (y > 6 && y < 158 && x > 10 && x < 246) star(cr, x, y, 8, pal::kinako, 2);
    }
}

}  // namespace

void storyPictures(Manifest& m) {
  for (const char* v : {"shokunin", "onesan", "gari", "dancer"}) {
    personSheet(m, std::string("image/onegai/") + v + ".png", visitor(v), true);
    m.back().hd = 2;  // the story shows visitors at 1.7 ×
  }
  for (int n = 1; n <= 7; ++n)
    personSheet(m, "image/yatai/customer/" + std::to_string(n) + "_ss.png", townsfolk(n), true);
  // deroze speaks from the right, near the bottom; the visitor from the left, near the top.
  m.push_back({"image/onegai/fuki1.png", 600, 240, 1, 0, true,
               [](cairo_t* cr, int) { speechBubble(cr, 8, 34, 560, 190, 560, 6, pal::white); }});
  m.push_back({"image/onegai/fuki2.png", 600, 240, 1, 0, true, [](cairo_t* cr, int) {
                 speechBubble(cr, 30, 10, 560, 190, 40, 234, lighten(pal::kinako, 0.75));
               }});
  m.push_back({"image/onegai/mark.png", 64, 64, 1, 0, true, [](cairo_t* cr, int) {
                 // A main request's badge: a red seal with a gold star, apart from the cream rows.
                 outlinedEllipse(cr, 32, 32, 27, 27, pal::lantern, 3);
                 cairo_arc(cr, 32, 32, 21, 0, 2 * kPi);
                 cairo_set_line_width(cr, 2);
                 color(cr, pal::rice, 0.8);
                 cairo_stroke(cr);
                 star(cr, 32, 33, 16, pal::gold, 2.5);
                 softHighlight(cr, 22, 18, 7, 4, 0.6);
               }});
  m.push_back({"image/onegai/tassei.png", 256, 164, 6, 0, true, tassei});
  m.back().hd = 2;  // stamped at 1.6 × over the detail window
  const char* mains[] = {"shokunin", "onesan", "gari", "dancer"};
  const Backdrop drops[] = {Backdrop::Workshop, Backdrop::Petals, Backdrop::Books, Backdrop::Stage};
  for (int n = 1; n <= 4; ++n)
    m.push_back({"image/onegai/main" + std::to_string(n) + ".png", 240, 280, 1, 0, true,
                 [v = std::string(mains[n - 1]), b = drops[n - 1]](cairo_t* cr, int) {
                   portrait(cr, visitor(v), 240, 280, b);
                 }});
  for (int n = 1; n <= 7; ++n)
    m.push_back({"image/onegai/mob" + std::to_string(n) + ".png", 240, 280, 1, 0, true,
                 [n](cairo_t* cr, int) { portrait(cr, townsfolk(n), 240, 280); }});
}

}  // namespace kp::gen
