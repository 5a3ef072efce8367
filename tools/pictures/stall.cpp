// The stall screen: streets, the stall per level, frames, crowd,
// sale effects, the location window and the megaphone.
#include <cmath>
#include <string>

#include "creature.h"
#include "items.h"
#include "kit.h"
#include "people.h"
#include "scenery.h"

namespace kp::gen {
namespace {

// Draws the stall screen's pictures and registers them in the manifest, with callbacks that pass a
// place, a level, a frame index or a flag to the drawing functions. The street painter serves
// twice, as the full background and shrunk inside the location buttons, so an edit to a street
// changes both. These constants set the street's own coordinates and the button's scale, while the
// background's registered size is written out separately as 640 by 540 and must agree with them.
// The megaphone button is kept in a local variable because its inactive picture is derived from
// it.
constexpr double kStreetW = 640, kStreetH = 540;
constexpr double kGround = 400;  // top of the road; customers walk near 433

// Builds upwards from base, the ground line: the wall is 230 high and the roof peak 40 above that,
// so base 400 puts the wall top at 170 and the peak at 130.
void shopfront(cairo_t* cr, double x, double w, double base, Rgb wall, Rgb cloth,
               const char* sign) {
  double h = 230;
  outlinedRoundRect(cr, x, base - h, w, h, 4, wall, 3);
  // Roof.
  cairo_new_path(cr);
  // The eaves reach 14 px past each side and 10 px below the wall's top, which hides the wall's
  // upper edge.
  cairo_move_to(cr, x - 14, base - h + 10);
  cairo_line_to(cr, x + w / 2, base - h - 40);
  cairo_line_to(cr, x + w + 14, base - h + 10);
  cairo_close_path(cr);
  fillOutline(cr, hex(0x4F5468));
  // Window glow and a noren.
  glow(cr, x + w / 2, base - 80, w * 0.5, pal::kinako, 0.45);
  // The window covers the middle of the glow, leaving its light around the frame, and the noren
  // then hangs over the window.
  outlinedRoundRect(cr, x + 14, base - 150, w - 28, 140, 4, hex(0xF6D9A0), 3);
  noren(cr, x + 18, base - 146, w - 36, 56, cloth, sign);
}

// Places 1 and 2 have their own scenes and any other value gets the castle town. The order runs
// from back to front: sky, scenery, then the road, which covers whatever reaches below kGround.
void street(cairo_t* cr, int place) {
  const double W = kStreetW, H = kStreetH;
  sky(cr, 0, 0, W, kGround, place == 3 ? pal::night : mix(pal::night, pal::dusk, 0.2), pal::dusk,
      place == 3 ? 60 : 35, 0.5, 50 + place);
  if (place == 1) {
    // The outskirts: hills, fields and a dirt path.
    glow(cr, 480, 300, 160, pal::ember, 0.45);
    outlinedEllipse(cr, 480, 330, 52, 52, lighten(pal::ember, 0.3), 0);
    // Three hills from far to near, each filled down to the road so that it hides the foot of the
    // one behind; the inner mix factor falls through 0.5, 0.35 and 0.2 to tell them apart.
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 330 + i * 24);
      cairo_curve_to(cr, 200, 280 + i * 30, 440, 340 + i * 20, 640, 300 + i * 28);
      cairo_line_to(cr, 640, kGround);
      cairo_line_to(cr, 0, kGround);
      cairo_close_path(cr);
      color(cr, mix(mix(pal::matcha, pal::night, 0.5 - i * 0.15), pal::dusk, 0.15));
      cairo_fill(cr);
    }
    // Rice-field rows.
    color(cr, darken(pal::matcha, 0.3), 0.5);
    cairo_set_line_width(cr, 3);
    // All ten slanted rows are gathered into one path and stroked together after the loop.
    for (int i = 0; i < 10; ++i) {
      cairo_move_to(cr, i * 70, 380);
      cairo_line_to(cr, i * 70 + 40, 396);
    }
    cairo_stroke(cr);
    // A lone tree and a scarecrow-ish signpost.
    outlinedRoundRect(cr, 70, 250, 16, 110, 6, pal::woodDark);
    outlinedEllipse(cr, 78, 240, 54, 44, darken(pal::matcha, 0.2));
    outlinedRoundRect(cr, 250, 320, 10, 70, 3, pal::wood);
    outlinedRoundRect(cr, 214, 320, 86, 30, 6, pal::woodLight);
    TextStyle st;
    st.size = 18, st.fill = pal::outline, st.weight = 1.2;
    // The text point is the middle of the signboard: 214 + 86 / 2 = 257 and 320 + 30 / 2 = 335.
    text(cr, "町外れ", 257, 335, st);
  } else if (place == 2) {
    // The town: shopfronts with noren.
    shopfront(cr, -20, 180, kGround, hex(0xC9A27A), pal::night, "だんご");
    shopfront(cr, 190, 200, kGround, hex(0xD8B48A), pal::matcha, "おちゃ");
    shopfront(cr, 420, 220, kGround, hex(0xC9A27A), pal::lantern, "ゆや");
    lanternString(cr, -20, 660, 40, 40, 6, 30, 38);
  } else {
    // The castle town: a castle on the hill and many lanterns.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 300);
    cairo_curve_to(cr, 160, 200, 420, 190, 640, 280);
    cairo_line_to(cr, 640, kGround);
    cairo_line_to(cr, 0, kGround);
    color(cr, mix(pal::night, pal::matcha, 0.25));
    // The outline was left open; cairo_fill closes it with a straight line along the left edge.
    cairo_fill(cr);
    double cx = 300;
    outlinedRoundRect(cr, cx - 90, 200, 180, 40, 4, hex(0x8C8F94));  // stone base
    // Tiers are stacked bottom up, with widths 150, 110 and 70 and bases at y = 200, 152 and 104.
    // Each new tier is painted over the peak of the roof below it, so the order matters.
    for (int t = 0; t < 3; ++t) {
      double w = 150 - t * 40, y = 200 - t * 48;
      outlinedRoundRect(cr, cx - w / 2, y - 40, w, 40, 2, pal::rice, 3);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - w / 2 - 18, y - 36);
      cairo_line_to(cr, cx, y - 66);
      cairo_line_to(cr, cx + w / 2 + 18, y - 36);
      cairo_close_path(cr);
      fillOutline(cr, hex(0x3E4A5E));
      for (int k = 0; k < 3 - t; ++k) {
        // The tiers have 3, 2 and 1 windows. The gap divides by one less than the count, giving 61
        // px and 82 px for the first two; std::max keeps the single-window tier from dividing by
        // zero.
        cairo_rectangle(cr, cx - w / 2 + 14 + k * (w - 28) / std::max(1, 2 - t), y - 30, 10, 14);
        color(cr, pal::kinako);
        cairo_fill(cr);
      }
    }
    star(cr, cx - 16, 50, 8, pal::gold, 2);
    star(cr, cx + 16, 50, 8, pal::gold, 2);
    shopfront(cr, -30, 170, kGround, hex(0xB88E66), pal::lantern, "くし");
    shopfront(cr, 480, 190, kGround, hex(0xB88E66), pal::night, "あめ");
    lanternString(cr, -20, 660, 30, 50, 9, 28, 36);
    lanternString(cr, -20, 660, 120, 40, 7, 26, 34);
  }
  // The road.
  cairo_rectangle(cr, 0, kGround, W, H - kGround);
  color(cr, place == 1 ? hex(0xB08A5E) : hex(0xA98A6A));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kGround, W, 8);
  color(cr, darken(hex(0xA98A6A), 0.2));
  cairo_fill(cr);
  // Seeded from the place, so the pebbles follow the street into its button picture.
  Rand r(place * 7);
  for (int i = 0; i < 40; ++i) {
    // The ranges keep pebble centres below the dark 8 px strip at the road's top and 6 px above
    // the bottom edge.
    ellipsePath(cr, r.range(0, W), r.range(kGround + 14, H - 6), r.range(3, 8), r.range(1.5, 3));
    color(cr, darken(hex(0xA98A6A), 0.25), 0.5);
    cairo_fill(cr);
  }
  if (place != 1)
    for (int i = 0; i < 8; ++i) {  // paving stones
      // Stones are 70 px wide on an 86 px step, leaving 16 px gaps; the first starts at -20 and
      // the last ends at 652, so the row runs off both sides.
      outlinedRoundRect(cr, i * 86 - 20, 480, 70, 30, 10, hex(0xC2AD92), 2);
    }
}

// Draws one of two rows: nine smaller, darker people standing higher at the back, or seven larger
// ones in front. The rows are separate pictures with transparent gaps.
void crowd(cairo_t* cr, bool front) {
  Rand r(front ? 2 : 1);
  int n = front ? 7 : 9;
  for (int i = 0; i < n; ++i) {
    // Stepping by 3 modulo 7 mixes the townsfolk and keeps the number within 1 to 7. The front row
    // comes out as 2, 5, 1, 4, 7, 3, 6 with no repeats; the back row of nine has to repeat two.
    Person p = townsfolk(1 + (i * 3 + (front ? 1 : 0)) % 7);
    p.expr = i % 3 == 0 ? Expr::Happy : Expr::Normal;
    p.arms = i % 4 == 1 ? Arms::Cheer : Arms::Down;
    // Spreads the row from x = 40 to 600, 70 px apart at the back and about 93 px in front, before
    // the jitter. The division needs n above 1.
    double x = 40 + i * (560.0 / (n - 1)) + r.range(-12, 12);
    drawPerson(cr, x, 236 + r.range(-6, 6) - (front ? 0 : 20), front ? 0.75 : 0.62, p);
  }
  if (!front) {
    cairo_rectangle(cr, 0, 0, 640, 240);
    // ATOP paints only where people already are, so the night tint leaves the gaps transparent;
    // OVER would fill the whole rectangle. The operator is set back afterwards for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    color(cr, pal::night, 0.35);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
}

void topFrame(cairo_t* cr) {
  // Starts above and left of the canvas and ends past its right side, so the bar's top outline and
  // upper corners fall outside the picture.
  outlinedRoundRect(cr, -6, -10, 652, 110, 16, pal::woodDark, 4);
  cairo_rectangle(cr, 0, 84, 640, 10);
  color(cr, pal::lantern);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i)
    lantern(cr, 120 + i * 100, 114, 22, 28, i % 2 ? pal::ember : pal::lantern, 0.25);
  TextStyle st;
  st.size = 34, st.fill = pal::rice, st.weight = 2, st.outline = 3;
  text(cr, "くるぽん屋台", 320, 44, st);
}

void bottomFrame(cairo_t* cr) {
  const double W = 640, H = 330;
  outlinedRoundRect(cr, -6, 0, W + 12, H + 10, 20, pal::wood, 4);
  for (double y : {24.0, 178.0})
    outlinedRoundRect(cr, 16, y, W - 32, 138, 18, lighten(pal::cream, 0.2), 3);
  TextStyle st;
  st.size = 22, st.fill = pal::rice, st.weight = 1.4;
  // Uses the same y values as the two panels and must come after them, since each label straddles
  // its panel's top edge. The y < 100 test picks the colour: red for 24, brown for 178.
  for (auto [y, label] : {std::pair{24.0, "やたい"}, std::pair{178.0, "ざいこ"}}) {
    outlinedRoundRect(cr, 24, y - 14, 96, 30, 12, y < 100 ? pal::lantern : pal::soy, 2.5);
    text(cr, label, 72, y + 1, st);
  }
}

// The frame index i runs from 0 to 3, so t is 0, 0.25, 0.5 and 0.75. The terms with % 4 and the
// cloud's full sine turn therefore lead from the last frame back into the first.
void effectSheet(cairo_t* cr, int i, bool good) {
  double t = i / 4.0;
  if (good) {
    for (int k = 0; k < 3; ++k) {
      double a = -kPi / 2 + (k - 1) * 0.8 + t * 0.4;
      // The distance from the centre steps through 22, 28, 34 and 40 and drops back; adding k puts
      // each heart one step ahead of the one before.
      double d = 22 + 18 * ((i + k) % 4) / 3.0;
      heart(cr, 60 + std::cos(a) * d, 70 + std::sin(a) * d, 12 - k * 2,
            k == 1 ? pal::lantern : pal::sakura, 2.5);
    }
    sparkle(cr, 22 + 8 * (i % 2), 30, 9, pal::kinako);
    sparkle(cr, 100 - 8 * (i % 2), 40, 7, pal::kinako);
    TextStyle st;
    st.size = 24, st.fill = pal::lantern, st.outline = 3, st.outlineColor = pal::rice,
    st.weight = 2;
    text(cr, "♪", 90, 96 - 6 * (i % 2), st);
  } else {
    // A little rain cloud and gloom lines.
    double dy = 3 * std::sin(t * 2 * kPi);
    for (double x : {40.0, 62.0, 82.0}) outlinedEllipse(cr, x, 44 + dy, 20, 16, hex(0x9AA0B4), 2.5);
    // A flat bar over the lower half of the three puffs joins them into one cloud; it shares dy so
    // they bob together.
    outlinedRoundRect(cr, 24, 44 + dy, 76, 20, 10, hex(0x9AA0B4), 2.5);
    for (int k = 0; k < 4; ++k) {
      // Each drop falls 10 px per frame and restarts at y = 76 after 106, with its neighbours a
      // step apart.
      double x = 34 + k * 18, y = 76 + ((i + k) % 4) * 10;
      sweatDrop(cr, x, y, 4);
    }
  }
}

void placeButton(cairo_t* cr, int place) {
  outlinedRoundRect(cr, 4, 4, 152, 152, 28, pal::cream, 3);
  cairo_save(cr);
  roundRectPath(cr, 12, 12, 136, 100, 20);
  cairo_clip(cr);
  cairo_translate(cr, 12, 12);
  // Fits the 640-wide street into 136 px, a factor of 0.2125. The shift by -120 comes after the
  // scale, so it counts in street units and pushes the top 120 of the sky out of the clip.
  cairo_scale(cr, 136 / kStreetW, 136 / kStreetW);
  cairo_translate(cr, 0, -120);
  street(cr, place);
  cairo_restore(cr);
  // cairo_clip consumed the first path, so it is built again for the border, which is stroked
  // after the restore to stay unclipped and at its full width.
  roundRectPath(cr, 12, 12, 136, 100, 20);
  cairo_set_line_width(cr, 2.5);
  color(cr, pal::outline);
  cairo_stroke(cr);
  static const char* names[] = {"", "町外れ", "町", "城下町"};
  TextStyle st;
  st.size = fitSize(cr, names[place], 26, 136);
  st.fill = pal::soy, st.weight = 1.6;
  text(cr, names[place], 80, 132, st);
}

void megaphoneButton(cairo_t* cr) {
  outlinedEllipse(cr, 75, 73, 68, 66, pal::kinako, 4);
  itemIcon(cr, 4, 75, 66, 100);
  softHighlight(cr, 52, 28, 22, 8, 0.5);
  // The plate the count's brown digits sit on: on the yellow alone they blur away at half size.
  outlinedRoundRect(cr, 64, 102, 62, 42, 20, pal::rice);
}

}  // namespace

void stallPictures(Manifest& m) {
  for (int p = 1; p <= 3; ++p)
    m.push_back({"image/yatai/bgimage" + std::to_string(p) + ".png", 640, 540, 1, 0, false,
                 [p](cairo_t* cr, int) { street(cr, p); }});
  for (int lv = 1; lv <= 3; ++lv) {
    std::string d = "image/yatai/" + std::to_string(lv) + "/";
    // Back and front use the same canvas and the same box, so the two layers line up when one is
    // laid over the other.
    m.push_back({d + "yatai_b.png", 320, 420, 1, 0, true,
                 [lv](cairo_t* cr, int) { yataiBack(cr, 2, 2, 316, 416, lv); }});
    m.push_back({d + "yatai_f.png", 320, 420, 1, 0, true,
                 [lv](cairo_t* cr, int) { yataiFront(cr, 2, 2, 316, 416, lv); }});
  }
  m.push_back(
      {"image/yatai/waku.png", 640, 140, 1, 0, false, [](cairo_t* cr, int) { topFrame(cr); }});
  m.push_back(
      {"image/yatai/waku2.png", 640, 330, 1, 0, false, [](cairo_t* cr, int) { bottomFrame(cr); }});
  m.push_back({"image/yatai/yaki.png", 180, 72, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 176, 68, "やきばへ", 28); }});
  m.push_back({"image/yatai/back.png", 180, 72, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 176, 68, "ばしょ", 28, pal::kinako); }});
  m.push_back(
      {"image/yatai/gaya1.png", 640, 240, 1, 0, true, [](cairo_t* cr, int) { crowd(cr, false); }});
  m.push_back(
      {"image/yatai/gaya2.png", 640, 240, 1, 0, true, [](cairo_t* cr, int) { crowd(cr, true); }});
  m.push_back({"image/yatai/yaji.png", 110, 120, 1, 0, true,
               [](cairo_t* cr, int) { arrowShape(cr, 55, 60, 100, -kPi / 2, pal::ember); }});
  m.push_back({"image/yatai/hana1.png", 48, 48, 1, 0, true,
               [](cairo_t* cr, int) { flower(cr, 24, 24, 19, pal::sakura); }});
  m.push_back({"image/yatai/hana2.png", 48, 48, 1, 0, true,
               [](cairo_t* cr, int) { flower(cr, 24, 24, 19, pal::kinako, pal::lantern); }});
  // The four frames here match the i / 4.0 and % 4 in effectSheet; changing the count means
  // changing both.
  m.push_back({"image/yatai/good_ss.png", 120, 125, 4, 0, true,
               [](cairo_t* cr, int i) { effectSheet(cr, i, true); }});
  m.push_back({"image/yatai/bad_ss.png", 120, 125, 4, 0, true,
               [](cairo_t* cr, int i) { effectSheet(cr, i, false); }});
  m.push_back({"image/yatai/pwindow.png", 600, 280, 1, 0, true, [](cairo_t* cr, int) {
                 paperWindow(cr, 0, 24, 600, 256, 26);
                 // The title plate spans y = 4 to 52 and the paper starts at 24, so the plate sits
                 // across the paper's top edge and has to be drawn second.
                 outlinedRoundRect(cr, 190, 4, 220, 48, 18, pal::soy);
                 TextStyle st;
                 st.size = 26, st.fill = pal::rice, st.weight = 1.6;
                 text(cr, "ばしょをえらぶ", 300, 28, st);
               }});
  for (int p = 1; p <= 3; ++p)
    m.push_back({"image/yatai/placeButton" + std::to_string(p) + ".png", 160, 160, 1, 0, true,
                 [p](cairo_t* cr, int) { placeButton(cr, p); }});
  Picture mega{
      "image/yatai/mega1.png", 150, 150, 1, 0, true, [](cairo_t* cr, int) { megaphoneButton(cr); }};
  m.push_back(mega);
  m.push_back(inactiveOf(mega, "image/yatai/mega2.png"));
  m.push_back({"image/yatai/yobikomi.png", 640, 200, 1, 0, true, [](cairo_t* cr, int) {
                 cairo_rectangle(cr, 0, 40, 640, 120);
                 fillOutline(cr, pal::lantern, 4);
                 itemIcon(cr, 4, 90, 100, 120);
                 TextStyle st;
                 st.size = 54, st.fill = pal::rice, st.outline = 4, st.weight = 3;
                 text(cr, "いらっしゃいませ〜！", 380, 100, st);
               }});
}

}  // namespace kp::gen
