// Shared interface pictures: the backdrop frame, tap effects, digits,
// deroze's speech window and sprite, the pointing arrow, dialogs and common buttons.
#include <cmath>
#include <string>

#include "kit.h"
#include "people.h"

namespace kp::gen {
namespace {

// The backdrop covers the letterbox bars: festival wood and lanterns around a clear 320 × 480 hole.
void drawFrame(cairo_t* cr) {
  const double W = 640, H = 960, hx = 160, hy = 240, hw = 320, hh = 480;
  color(cr, pal::night);
  cairo_paint(cr);
  // Dusk glow rising from below.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgba(g, 0, pal::night.r, pal::night.g, pal::night.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, pal::dusk.r, pal::dusk.g, pal::dusk.b, 1);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  Rand rnd(7);
  for (int i = 0; i < 90; ++i) {
    double x = rnd.range(0, W), y = rnd.range(0, H * 0.55);
    sparkle(cr, x, y, rnd.range(1.5, 4), pal::rice, rnd.range(0.3, 0.8));
  }
  // Wooden posts and beams framing the hole.
  Rgb beam = pal::woodDark;
  outlinedRoundRect(cr, hx - 40, hy - 46, hw + 80, 34, 8, beam, 4);
  outlinedRoundRect(cr, hx - 40, hy + hh + 12, hw + 80, 34, 8, beam, 4);
  for (double px : {hx - 34.0, hx + hw + 8.0}) {
    outlinedRoundRect(cr, px, hy - 60, 26, hh + 120, 6, pal::wood, 4);
    color(cr, darken(pal::wood, 0.3), 0.5);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 6; ++i) {
      cairo_move_to(cr, px + 8 + (i % 2) * 8, hy - 40 + i * 110);
      cairo_line_to(cr, px + 8 + (i % 2) * 8, hy - 40 + i * 110 + 60);
    }
    cairo_stroke(cr);
  }
  // Strings of lanterns above and below, swagging between the posts.
  for (int row = 0; row < 2; ++row) {
    double y0 = row == 0 ? hy - 90 : hy + hh + 80;
    cairo_set_line_width(cr, 2.5);
    color(cr, pal::outline);
    cairo_move_to(cr, 0, y0 - 30);
    cairo_curve_to(cr, W * 0.3, y0 + 20, W * 0.7, y0 + 20, W, y0 - 30);
    cairo_stroke(cr);
    for (int i = 0; i < 7; ++i) {
      double t = (i + 0.5) / 7, x = W * t;
      double y = y0 - 30 + 4 * 50 * t * (1 - t) * 0.75 + 22;
      lantern(cr, x, y, 38, 48, i % 2 ? pal::lantern : pal::ember, 0.4);
    }
  }
  // Side lanterns hanging beside the hole.
  for (int i = 0; i < 4; ++i)
    for (double x : {70.0, W - 70})
      lantern(cr, x, hy + 70 + i * 120, 46, 60, i % 2 ? pal::ember : pal::lantern, 0.4);
  // The hole, cut clean.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, hx, hy, hw, hh);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Tap effect: a ring that pops out with little stars; the rare one is a sakura burst with hearts.
void drawClick(cairo_t* cr, int i, double size, bool special) {
  double t = i / 6.0, c = size / 2;
  // The sprite rests on its last frame when done, so that frame is empty.
  double fade = i < 3 ? 1 : (6 - i) / 3.0;
  double rr = (size / 2 - 10) * (0.25 + 0.75 * easeOut(t));
  cairo_set_line_width(cr, 10 * (1 - t) + 2);
  color(cr, special ? pal::sakura : pal::kinako, 0.9 * fade);
  cairo_arc(cr, c, c, rr, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3 * (1 - t) + 1);
  color(cr, pal::white, 0.9 * fade);
  cairo_arc(cr, c, c, rr * 0.75, 0, 2 * kPi);
  cairo_stroke(cr);
  int n = special ? 8 : 6;
  for (int k = 0; k < n; ++k) {
    double a = k * 2 * kPi / n + (special ? t * 0.8 : 0);
    double d = rr * (0.55 + 0.55 * easeOut(t));
    double x = c + std::cos(a) * d, y = c + std::sin(a) * d;
    double s = (special ? 13 : 11) * (1 - 0.6 * t);
    if (d > size / 2 - 6 - s) continue;
    cairo_save(cr);
    cairo_push_group(cr);
    if (special)
      k % 2 ? heart(cr, x, y, s, pal::sakura, 2) : flower(cr, x, y, s, pal::rice, pal::sakura);
    else
      star(cr, x, y, s, k % 2 ? pal::kinako : pal::rice, 2);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
    cairo_restore(cr);
  }
  if (i < 3) glow(cr, c, c, rr * 0.9, special ? pal::sakura : pal::rice, 0.6 * (1 - t));
}

void drawDigit(cairo_t* cr, int d, Rgb fill, Rgb stroke) {
  chunkyGlyph(cr, std::to_string(d), 3, 3, 34, 46, fill, stroke);
}

// White digits sit on cream cards and are shown at a quarter of their size: a slightly smaller
// glyph, ringed by dark copies of itself and dropped on a shadow, so a thick dark edge still
// reads around the white at half size.
void drawWhiteDigit(cairo_t* cr, int d) {
  const std::string g = std::to_string(d);
  const double x = 6, y = 5, w = 28, h = 40, ring = 3.5;
  cairo_push_group(cr);
  chunkyGlyph(cr, g, x + 1.5, y + 2.5, w, h, pal::outline, pal::outline);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.6);
  for (int k = 0; k < 12; ++k) {
    const double a = k * kPi / 6;
    chunkyGlyph(cr, g, x + ring * std::cos(a), y + ring * std::sin(a), w, h, pal::outline,
                pal::outline);
  }
  chunkyGlyph(cr, g, x, y, w, h, pal::rice, pal::outline);
}

// deroze's speech window: the text box on the left 60 %, her place on the right.
void drawHWindow(cairo_t* cr) {
  const double w = 600, h = 300;
  paperWindow(cr, 0, 20, w, h - 20, 28);
  // A lantern-red title strip with her name at the top left, over the text: she stands on the
  // right and reaches above the window, where she would cover it.
  outlinedRoundRect(cr, 56, 6, 160, 40, 14, pal::lantern);
  TextStyle st;
  st.size = 24, st.fill = pal::rice, st.weight = 1.4;
  text(cr, "デローゼ", 136, 26, st);
  // Her spot: a soft warm circle she stands in front of.
  glow(cr, w - 110, 190, 110, pal::kinako, 0.35);
  // Little sakura corners.
  flower(cr, 34, 52, 12, pal::sakura);
  flower(cr, 30, h - 36, 9, pal::sakura);
}

void drawArrow(cairo_t* cr, int i) {
  // Points up; the talks turn it (180 degrees points down at a button). Bobs over three frames.
  double bob = (i == 1 ? 8 : i == 2 ? 14 : 0);
  cairo_save(cr);
  arrowShape(cr, 50, 86 - bob, 118, -kPi / 2, pal::ember);
  softHighlight(cr, 43, 100 - bob, 8, 18, 0.45);
  cairo_restore(cr);
}

void drawYesNo(cairo_t* cr, bool yes) {
  woodPlaque(cr, 2, 2, 168, 84, yes ? "はい" : "いいえ", 36, yes ? pal::matcha : pal::wood);
}

// The platform's own dialog (alerts, the test store): the dialog panel's paper in three slices
// the game stacks to any height (the middle band is the same on every row, so it stretches
// without a seam), and plaques whose labels the game writes in its font.
constexpr double kDialogW = 560, kDialogRef = 400, kDialogCap = 60, kDialogBand = 8;
void drawDialogSlice(cairo_t* cr, double fromY) {
  cairo_translate(cr, 0, -fromY);
  paperWindow(cr, 0, 0, kDialogW, kDialogRef, 30);
}
void drawDialogButton(cairo_t* cr, bool first) {
  woodPlaque(cr, 2, 2, 216, 76, "", 0, first ? pal::kinako : pal::woodLight);
}

// A round back button with an arrow.
void drawBack(cairo_t* cr) {
  contactShadow(cr, 60, 112, 44, 6);
  outlinedEllipse(cr, 60, 58, 52, 50, pal::cream, 4);
  arrowShape(cr, 58, 58, 64, kPi, pal::soy);
  softHighlight(cr, 44, 30, 20, 8, 0.6);
}

// The money bar: money on its left part, koban on its right; the digits are drawn by the game.
void drawUriagekin(cairo_t* cr) {
  const double w = 640, h = 80;
  outlinedRoundRect(cr, 2, 4, w - 4, h - 6, 18, pal::woodDark, 4);
  outlinedRoundRect(cr, 60, 14, 380, 52, 14, darken(pal::charcoal, 0.1), 3);
  outlinedRoundRect(cr, 500, 14, 130, 52, 14, darken(pal::charcoal, 0.1), 3);
  // Purse icon for money, koban for koban.
  outlinedEllipse(cr, 32, 42, 20, 18, pal::lantern);
  outlinedRoundRect(cr, 22, 18, 20, 10, 4, pal::kinako, 2);
  TextStyle st;
  st.size = 18, st.fill = pal::rice, st.weight = 1.2;
  text(cr, "円", 32, 44, st);
  coin(cr, 470, 41, 17, 24);
  softHighlight(cr, 200, 10, 150, 3, 0.25);
}

}  // namespace

void uiPictures(Manifest& m) {
  m.push_back({"image/frame.png",
               640,
               960,
               1,
               0,
               false,
               [](cairo_t* cr, int) { drawFrame(cr); },
               0,
               {160, 240, 320, 480}});
  m.push_back({"image/ui/click1.png", 170, 170, 7, 0, true,
               [](cairo_t* cr, int i) { drawClick(cr, i, 170, false); }});
  m.push_back({"image/ui/click2.png", 152, 152, 7, 0, true,
               [](cairo_t* cr, int i) { drawClick(cr, i, 152, true); }});
  struct Set {
    const char* dir;
    Rgb fill, stroke;
  };
  for (auto s : {Set{"white", pal::rice, pal::outline}, Set{"red", pal::lantern, pal::rice},
                 Set{"brown", pal::soy, pal::rice}, Set{"tsuki", pal::kinako, pal::outline}})
    for (int d = 0; d <= 9; ++d)
      m.push_back({"image/ui/" + std::string(s.dir) + "_num/" + std::to_string(d) + ".png", 40, 52,
                   1, 0, false, [d, s](cairo_t* cr, int) {
                     if (std::string(s.dir) == "white")
                       drawWhiteDigit(cr, d);
                     else
                       drawDigit(cr, d, s.fill, s.stroke);
                   }});
  m.push_back(
      {"image/ui/hwindow.png", 600, 300, 1, 0, true, [](cairo_t* cr, int) { drawHWindow(cr); }});
  m.push_back({"image/ui/navi/navi_ss.png", 170, 255, 3, 0, true, [](cairo_t* cr, int i) {
                 Expr e = i == 0 ? Expr::Normal : i == 1 ? Expr::Happy : Expr::Sad;
                 Arms a = i == 0 ? Arms::Wave : i == 1 ? Arms::Cheer : Arms::Chest;
                 drawPerson(cr, 80, 251, 0.93, deroze(e, a));
               }});
  m.back().hd = 2;  // the story shows her at 1.7 ×
  m.push_back({"image/ui/arrow_ss.png", 100, 160, 3, 0, true,
               [](cairo_t* cr, int i) { drawArrow(cr, i); }});
  // Dialog panel and the common buttons.
  m.push_back({"image/ui/window.png", 560, 340, 1, 0, true,
               [](cairo_t* cr, int) { paperWindow(cr, 0, 0, 560, 340, 30); }});
  m.push_back(
      {"image/ui/yes.png", 172, 88, 1, 0, true, [](cairo_t* cr, int) { drawYesNo(cr, true); }});
  m.push_back(
      {"image/ui/no.png", 172, 88, 1, 0, true, [](cairo_t* cr, int) { drawYesNo(cr, false); }});
  const struct {
    const char* path;
    double height, fromY;
  } slices[] = {{"image/ui/dialog_top.png", kDialogCap, 0},
                {"image/ui/dialog_middle.png", kDialogBand, kDialogRef / 2},
                {"image/ui/dialog_bottom.png", kDialogCap, kDialogRef - kDialogCap}};
  for (const auto& sl : slices)
    m.push_back({sl.path, static_cast<int>(kDialogW), static_cast<int>(sl.height), 1, 0, false,
                 [from = sl.fromY](cairo_t* cr, int) { drawDialogSlice(cr, from); }});
  for (bool first : {true, false}) {
    const std::string name = std::string("image/ui/dialog_button") + (first ? "1" : "2");
    m.push_back({name + ".png", 220, 80, 1, 0, true,
                 [first](cairo_t* cr, int) { drawDialogButton(cr, first); }});
    m.push_back(pressedOf(m.back(), name + "_hit.png"));
  }
  m.push_back({"image/ui/back.png", 120, 120, 1, 0, true, [](cairo_t* cr, int) { drawBack(cr); }});
  m.push_back({"image/ui/yakihe.png", 210, 79, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 206, 75, "やきばへ", 30); }});
  m.push_back({"image/ui/uriagekin.png", 640, 80, 1, 0, false,
               [](cairo_t* cr, int) { drawUriagekin(cr); }});
  m.push_back({"image/onegai/swindow.png", 480, 120, 1, 0, true, [](cairo_t* cr, int) {
                 // A notice of something gained: paper with a gold inner rule and a sakura in
                 // each corner, clear of the centred text.
                 paperWindow(cr, 0, 0, 480, 120, 26, pal::rice);
                 roundRectPath(cr, 14, 12, 446, 92, 18);
                 cairo_set_line_width(cr, 2.5);
                 color(cr, pal::kinako);
                 cairo_stroke(cr);
                 for (double x : {26.0, 448.0})
                   for (double y : {24.0, 92.0}) flower(cr, x, y, 11, pal::sakura);
               }});
  m.push_back({"image/home/menu.png", 85, 83, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 4, 4, 76, 72, 18, pal::lantern, 3);
                 for (int k = 0; k < 3; ++k)
                   outlinedRoundRect(cr, 20, 20 + k * 15, 44, 8, 4, pal::rice, 2);
                 softHighlight(cr, 28, 12, 14, 4, 0.5);
               }});
}

}  // namespace kp::gen
