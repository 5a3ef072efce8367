// The pounding selection and the pounding scene.
#include <cmath>
#include <string>

#include "creature.h"
#include "items.h"
#include "kit.h"
#include "people.h"
#include "scenery.h"

namespace kp::gen {
namespace {

// A warm workshop: shoji wall, wooden floor, banners; the selection version has shelves.
void workshop(cairo_t* cr, bool shelves) {
  // The fixed size matches the 640 by 960 pictures that poundingPictures registers for both
  // versions, and the layout below uses absolute pixels, so another canvas size would need new
  // numbers.
  const double W = 640, H = 960;
  color(cr, hex(0xF1DDB8));
  cairo_paint(cr);
  // Shoji grid.
  cairo_set_line_width(cr, 6);
  color(cr, pal::woodLight);
  // Verticals and horizontals gather in one path and are stroked together: nine bars 80 px apart
  // and seven 100 px apart, ending at y = 600 where the sill covers them.
  for (double x = 0; x <= W; x += 80) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, 600);
  }
  for (double y = 0; y <= 600; y += 100) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  cairo_stroke(cr);
  glow(cr, W / 2, 300, 360, pal::rice, 0.6);
  // The sill runs 10 px past both sides so that its rounded ends fall off the canvas. The floor is
  // painted afterwards from y = 612 and covers the sill's lower edge.
  outlinedRoundRect(cr, -10, 590, W + 20, 24, 4, pal::woodDark, 4);
  // Floor boards.
  cairo_rectangle(cr, 0, 612, W, H - 612);
  color(cr, pal::wood);
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  color(cr, darken(pal::wood, 0.25), 0.6);
  for (double y = 650; y < H; y += 52) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  cairo_stroke(cr);
  // Festival banners and lanterns.
  for (int i = 0; i < 3; ++i)
    lantern(cr, 120 + i * 200, 70, 50, 64, i % 2 ? pal::ember : pal::lantern, 0.4);
  // The two banners mirror each other: each is 36 px wide, so 30 px of margin on the left puts the
  // right one at 640 - 30 - 36 = 574.
  for (double x : {30.0, 574.0}) {
    outlinedRoundRect(cr, x, 120, 36, 300, 6, pal::lantern, 3);
    TextStyle st;
    st.size = 28, st.fill = pal::rice, st.weight = 1.6;
    // A line break after each character makes the word read downwards. x + 18 and 270 are the
    // middle of the 36 by 300 banner.
    text(cr, "も\nち\nつ\nき", x + 18, 270, st, 1.3);
  }
  if (shelves) {
    // The y of a shelf also decides what stands on it: the upper one (180) alternates bases 1 and
    // 2, the lower one (330) shows aji 1 to 6. If the shelves move, the test against 200 must
    // still fall between them.
    for (double y : {180.0, 330.0}) {
      outlinedRoundRect(cr, 90, y, 460, 16, 4, pal::woodDark, 3);
      for (int i = 0; i < 6; ++i) {
        if (y > 200)
          ajiIcon(cr, i + 1, 130 + i * 76, y - 30, 66);
        else
          baseIcon(cr, i % 2 + 1, 130 + i * 76, y - 30, 60);
      }
    }
  } else {
    // Without shelves the room only gets a shadow on the floor, in the middle at y = 760.
    contactShadow(cr, W / 2, 760, 220, 24, 0.3);
  }
}

// Draws the mortar with its mouth centred on (cx, rimY); everything else scales from the width w.
// squashT runs from 0 for a resting cake to 1 for the moment of the blow. The body comes first,
// then the mouth, then the cake, because each covers part of the one before.
void mortar(cairo_t* cr, double cx, double rimY, double w, double squashT) {
  // Usu: a wooden mortar with rice cake inside.
  double h = w * 0.62;
  contactShadow(cr, cx, rimY + h + 2, w * 0.58, 8);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, rimY);
  // The sides go from half of w at the rim to 0.4 w at the foot. The control points lie further
  // in, down to 0.36 w, which gives the body its waist.
  cairo_curve_to(cr, cx - w * 0.44, rimY + h * 0.5, cx - w * 0.36, rimY + h * 0.5, cx - w * 0.4,
                 rimY + h);
  cairo_line_to(cr, cx + w * 0.4, rimY + h);
  cairo_curve_to(cr, cx + w * 0.36, rimY + h * 0.5, cx + w * 0.44, rimY + h * 0.5, cx + w / 2,
                 rimY);
  cairo_close_path(cr);
  fillOutline(cr, pal::wood);
  cairo_set_line_width(cr, 4);
  color(cr, pal::woodDark);
  cairo_move_to(cr, cx - w * 0.43, rimY + h * 0.35);
  cairo_line_to(cr, cx + w * 0.43, rimY + h * 0.35);
  cairo_stroke(cr);
  softHighlight(cr, cx - w * 0.25, rimY + h * 0.55, w * 0.06, h * 0.18, 0.3);
  outlinedEllipse(cr, cx, rimY, w / 2, w * 0.12, pal::woodDark);
  // The rice cake, squashed flat by a blow.
  double mh = w * (0.16 - 0.07 * squashT), mw = w * (0.36 + 0.06 * squashT);
  cairo_save(cr);
  // The clip joins the inside of the mouth with a box above the rim. The cake can rise over the
  // back of the rim but is cut off at the front edge, so it sits in the mortar and not on it.
  ellipsePath(cr, cx, rimY, w / 2 - 4, w * 0.12 - 3);
  cairo_rectangle(cr, cx - w, rimY - w, 2 * w, w);
  cairo_clip(cr);
  outlinedEllipse(cr, cx, rimY - mh * 0.2, mw, mh, pal::rice);
  softHighlight(cr, cx - mw * 0.4, rimY - mh * 0.6, mw * 0.25, mh * 0.2, 0.8);
  // Restoring drops the clip; otherwise everything drawn later in the frame would be cut to the
  // mortar's mouth.
  cairo_restore(cr);
}

// Draws one frame of the swing; i indexes theta and must be 0 to 8, which the nine frames
// registered in poundingPictures provide. The hands at (hx, hy) are the pivot and the mallet's
// head circles them at radius R. The mortar is painted first, then deroze, the mallet and last the
// hands, so that the fingers close over the handle.
void derozeTsuki(cairo_t* cr, int i) {
  // Frame 7 (index 6) is the blow; the scene shows its onomatopoeia then. The mortar stands
  // where the mallet's arc comes down, so the head lands on the rice cake and not on the rim.
  static const double theta[] = {192, 205, 225, 246, 262, 232, 196, 192, 194};
  // The angles are degrees on a canvas whose y grows downwards, so 180 points left and 270
  // straight up. Index 4 with 262 is the top of the swing, its head near (225, 83); index 6 with
  // 196 brings it to about (146, 152), above the mortar centred at x = 145.
  double th = theta[i] * kPi / 180;
  double hx = 238, hy = 178, R = 96;
  double headX = hx + R * std::cos(th), headY = hy + R * std::sin(th);
  bool blow = i == 6;
  // The cake is fully flat on the blow, half recovered one frame later and at rest in the other
  // frames.
  mortar(cr, 145, 196, 150, blow ? 1.0 : i == 7 ? 0.5 : 0.0);
  Person d = deroze(blow               ? Expr::Happy
                    : i >= 3 && i <= 5 ? Expr::Surprised
                                       : Expr::Normal,
                    Arms::Hold);
  // She leans one way at the top of the swing and twice as far the other way on the blow, which
  // gives the hit its weight; the other frames stay upright.
  d.lean = blow ? -0.12 : i == 4 ? 0.06 : 0;
  drawPerson(cr, 246, 266, 0.74, d);
  mallet(cr, headX, headY, th + kPi / 2, 1.0);
  // Two skin-coloured circles drawn over the mallet stand for the gripping hands. They take their
  // colour from the person, so they match if her skin changes.
  outlinedEllipse(cr, hx - 4, hy + 2, 8, 8, d.skin, 2.5);
  outlinedEllipse(cr, hx + 6, hy - 4, 8, 8, d.skin, 2.5);
  if (blow) {
    for (int k = 0; k < 5; ++k) {
      // Five impact lines fan out around the left direction, from 0.9 radians below pi to 0.9
      // above it. Each starts outside the mallet's head, and all of them join one path for the
      // single stroke after the loop.
      double a = kPi + (k - 2) * 0.45;
      cairo_move_to(cr, headX + std::cos(a) * 40, headY + std::sin(a) * 30);
      cairo_line_to(cr, headX + std::cos(a) * 64, headY + std::sin(a) * 52);
    }
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    color(cr, pal::ember);
    cairo_stroke(cr);
    star(cr, 40, 150, 10, pal::kinako, 2);
    star(cr, 160, 140, 8, pal::kinako, 2);
  }
  if (i == 4) sweatDrop(cr, 290, 60, 5);
}

// Draws a sound word in the middle of a w by h picture, with a spiky burst behind it if asked. The
// burst must come first or it would hide the word.
void onomatopoeia(cairo_t* cr, const char* word, Rgb fill, double size, double w, double h,
                  bool burst) {
  if (burst) {
    cairo_new_path(cr);
    // 28 points at alternating radii, pi / 14 apart, make one full turn with 14 spikes. The tips
    // reach 0.48 of the width and height from the centre, which leaves a little room for the
    // outline. After cairo_new_path the first line_to acts as a move_to.
    for (int k = 0; k < 28; ++k) {
      double a = k * kPi / 14, rr = k % 2 ? 0.34 : 0.48;
      cairo_line_to(cr, w / 2 + std::cos(a) * w * rr, h / 2 + std::sin(a) * h * rr);
    }
    cairo_close_path(cr);
    fillOutline(cr, pal::kinako, kLine + 1);
  }
  TextStyle st;
  // The limit is 40 px under the picture's width, leaving space at the sides for the outline and
  // the shadow.
  st.size = fitSize(cr, word, size, w - 40);
  st.fill = fill, st.outline = 5, st.outlineColor = pal::outline, st.weight = 3, st.shadow = 5;
  text(cr, word, w / 2, h / 2, st);
}

// Builds a cloud from five overlapping ellipses, placed and sized as fractions of the picture.
// Both radii derive from w, so a much flatter picture than 360 by 200 would cut the lobes off.
void cloud(cairo_t* cr, double w, double h, Rgb c) {
  const double xs[] = {0.2, 0.38, 0.58, 0.78, 0.5}, ys[] = {0.62, 0.45, 0.42, 0.6, 0.66},
               rs[] = {0.14, 0.18, 0.2, 0.15, 0.21};
  // All outlines are stroked before any lobe is filled. The fills then cover the inner half of
  // each stroke and the seams between lobes, so just one line of width kLine remains around the
  // whole shape. Filling and stroking lobe by lobe would leave lines inside the cloud.
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < 5; ++k) {
      ellipsePath(cr, w * xs[k], h * ys[k], w * rs[k], w * rs[k] * 0.8);
      if (pass == 0) {
        cairo_set_line_width(cr, kLine * 2);
        color(cr, pal::outline);
        cairo_stroke(cr);
      } else {
        color(cr, c);
        cairo_fill(cr);
      }
    }
  softHighlight(cr, w * 0.4, h * 0.32, w * 0.12, h * 0.05, 0.7);
}

// Draws n wedges around the centre of an s by s square, fading towards the edge.
void rays(cairo_t* cr, double s, Rgb c, int n) {
  for (int k = 0; k < n; ++k) {
    // A wedge takes half of its share of the circle and the other half stays empty. With n = 16
    // the step is 22.5 degrees and the wedge 11.25.
    double a0 = k * 2 * kPi / n, a1 = a0 + kPi / n;
    cairo_move_to(cr, s / 2, s / 2);
    cairo_arc(cr, s / 2, s / 2, s / 2 - 4, a0, a1);
    cairo_close_path(cr);
  }
  // One gradient around the common centre fills all wedges at once, from 0.9 opacity to nothing at
  // the rim, so the rays have no hard outer end. The context holds its own reference, so the
  // pattern can be released right after use.
  cairo_pattern_t* g = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws a round seal with two rings and a word, tilted by 0.2 radians. Centre and radii are fixed
// for a 220 by 220 picture: the outer ring reaches 104.5 px from the centre with its stroke,
// within the 110 available.
void stamp(cairo_t* cr, const char* word, Rgb ink) {
  cairo_save(cr);
  cairo_translate(cr, 110, 110);
  cairo_rotate(cr, -0.2);
  ellipsePath(cr, 0, 0, 100, 100);
  cairo_set_line_width(cr, 9);
  color(cr, ink);
  cairo_stroke(cr);
  ellipsePath(cr, 0, 0, 86, 86);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextStyle st;
  // The width limit of 150 keeps the word inside the inner ring, which is 172 px across.
  st.size = fitSize(cr, word, 58, 150);
  st.fill = ink, st.weight = 3;
  text(cr, word, 0, 0, st);
  cairo_restore(cr);
}

// Draws a paper window with a title strip across its top edge. The window starts 24 px down so
// that the strip, from y = 4 to 54, can stick out above it; h covers both.
void labeledWindow(cairo_t* cr, double w, double h, const char* title, Rgb strip) {
  paperWindow(cr, 0, 24, w, h - 24, 26);
  outlinedRoundRect(cr, w / 2 - 110, 4, 220, 50, 18, strip);
  TextStyle st;
  st.size = 28, st.fill = pal::rice, st.weight = 1.6;
  text(cr, title, w / 2, 29, st);
}

}  // namespace

// Appends each picture of the pounding pages to the manifest with its path, size, frame count and
// a drawing callback. The pixel sizes inside the callbacks repeat those of the entry, so the two
// must change together.
void poundingPictures(Manifest& m) {
  const std::string d = "image/mochitsuki/";
  m.push_back(
      {d + "bgimage1.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) { workshop(cr, true); }});
  m.push_back(
      {d + "bgimage2.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) { workshop(cr, false); }});
  m.push_back({d + "select/title.png", 460, 110, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 4, 8, 452, 92, 40, pal::lantern, 4);
                 TextStyle st;
                 st.size = 44, st.fill = pal::rice, st.weight = 2.4, st.outline = 0;
                 text(cr, "ざいりょうをえらぼう", 230, 54, st);
               }});
  m.push_back({d + "select/win_base.png", 560, 250, 1, 0, true,
               [](cairo_t* cr, int) { labeledWindow(cr, 560, 250, "ベース", pal::soy); }});
  m.push_back({d + "select/win_aji.png", 560, 420, 1, 0, true, [](cairo_t* cr, int) {
                 labeledWindow(cr, 560, 420, "あじ（2つまで）", pal::matcha);
               }});
  m.push_back({d + "select/waku.png", 160, 160, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 4, 4, 152, 152, 28, lighten(pal::cream, 0.4), 3);
                 roundRectPath(cr, 12, 12, 136, 136, 22);
                 cairo_set_line_width(cr, 2);
                 color(cr, pal::soy, 0.45);
                 cairo_stroke(cr);
               }});
  m.push_back({d + "select/select.png", 176, 176, 1, 0, true, [](cairo_t* cr, int) {
                 glow(cr, 88, 88, 88, pal::kinako, 0.35);
                 roundRectPath(cr, 8, 8, 160, 160, 32);
                 cairo_set_line_width(cr, 12);
                 color(cr, pal::outline);
                 // The path is kept for a second, narrower stroke on the same line. 7 px of ember
                 // over 12 px of outline leaves a 2.5 px dark edge on both sides.
                 cairo_stroke_preserve(cr);
                 cairo_set_line_width(cr, 7);
                 color(cr, pal::ember);
                 cairo_stroke(cr);
                 // The two sparkles sit on opposite corners, (16, 16) and (160, 160).
                 for (double x : {16.0, 160.0}) sparkle(cr, x, x == 16 ? 16 : 160, 12, pal::rice);
               }});
  // Slot 0 is not read: the loop starts at 1 so that one number serves the file name, baseIcon and
  // the label. The array is static, so the callbacks can use it without capturing it.
  static const char* baseNames[] = {"", "もち米", "米粉"};
  for (int b = 1; b <= 2; ++b)
    m.push_back({d + "select/base" + std::to_string(b) + ".png", 140, 140, 1, 0, true,
                 [b](cairo_t* cr, int) {
                   baseIcon(cr, b, 70, 60, 96);
                   TextStyle st;
                   st.size = 22, st.fill = pal::soy, st.weight = 1.5, st.outline = 2.5,
                   st.outlineColor = pal::rice;
                   text(cr, baseNames[b], 70, 120, st);
                 }});
  static const char* ajiNames[] = {"",         "あんこ",   "はっぱ", "きなこ",
                                   "まっちゃ", "しょうゆ", "きのみ"};
  // The number is captured by value because the callback can run after the loop has ended. It must
  // match the order of ajiNames and of the icons in ajiIcon.
  for (int a = 1; a <= 6; ++a)
    m.push_back({d + "select/aji" + std::to_string(a) + ".png", 140, 140, 1, 0, true,
                 [a](cairo_t* cr, int) {
                   ajiIcon(cr, a, 70, 60, 100);
                   TextStyle st;
                   st.size = 22, st.fill = pal::soy, st.weight = 1.5, st.outline = 2.5,
                   st.outlineColor = pal::rice;
                   text(cr, ajiNames[a], 70, 120, st);
                 }});
  m.push_back({d + "start_button.png", 320, 110, 1, 0, true, [](cairo_t* cr, int) {
                 woodPlaque(cr, 2, 2, 316, 106, "もちつき開始！", 40, pal::lantern);
               }});
  // This picture is kept in a variable because inactiveOf derives the second one from it;
  // push_back copies it, so it is still intact for that call.
  Picture kine{d + "kine1.png", 160, 160, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedEllipse(cr, 80, 78, 72, 72, pal::kinako, 4);
                 itemIcon(cr, 5, 80, 70, 110);
                 softHighlight(cr, 56, 30, 22, 8, 0.5);
               }};
  m.push_back(kine);
  m.push_back(inactiveOf(kine, d + "kine2.png"));
  m.push_back({d + "window.png", 600, 720, 1, 0, true,
               [](cairo_t* cr, int) { paperWindow(cr, 0, 0, 600, 720, 34, pal::rice); }});
  m.push_back({d + "cutin.png", 640, 200, 1, 0, true, [](cairo_t* cr, int) {
                 cairo_rectangle(cr, 0, 30, 640, 140);
                 fillOutline(cr, pal::kinako, 4);
                 // Eight sparkles 80 px apart alternate between the lower and upper edge of the
                 // yellow band, which spans y = 30 to 170.
                 for (int k = 0; k < 8; ++k)
                   sparkle(cr, 40 + k * 80, k % 2 ? 50 : 150, 10, pal::rice);
                 itemIcon(cr, 5, 110, 100, 130);
                 TextStyle st;
                 st.size = 54, st.fill = pal::lantern, st.outline = 4, st.outlineColor = pal::rice,
                 st.weight = 3;
                 text(cr, "杵パワーアップ！", 390, 100, st);
               }});
  m.push_back({d + "tsuki/window.png", 600, 160, 1, 0, true,
               [](cairo_t* cr, int) { labeledWindow(cr, 600, 160, "あじ", pal::matcha); }});
  // derozeTsuki already has the callback's signature and receives the frame index. The 9 must
  // equal the number of angles in its theta table.
  m.push_back({d + "tsuki/derozetsuki.png", 330, 270, 9, 0, true, derozeTsuki});
  m.push_back({d + "obi.png", 640, 200, 1, 0, false, [](cairo_t* cr, int) {
                 cairo_rectangle(cr, 0, 0, 640, 200);
                 color(cr, pal::lantern);
                 cairo_fill(cr);
                 // Both stripes lie 14 px from their edge: the lower one starts at 200 - 14 - 10 =
                 // 176.
                 for (double y : {14.0, 176.0}) {
                   cairo_rectangle(cr, 0, y, 640, 10);
                   color(cr, pal::kinako);
                   cairo_fill(cr);
                 }
               }});
  m.push_back({d + "light.png", 600, 600, 1, 0, true,
               [](cairo_t* cr, int) { rays(cr, 600, pal::kinako, 16); }});
  m.push_back({d + "light2.png", 600, 600, 1, 0, true, [](cairo_t* cr, int) {
                 rays(cr, 600, pal::rice, 24);
                 glow(cr, 300, 300, 260, pal::kinako, 0.6);
               }});
  m.push_back({d + "start.png", 460, 170, 1, 0, true, [](cairo_t* cr, int) {
                 onomatopoeia(cr, "よーい、ぺったん！", pal::rice, 64, 460, 170, false);
               }});
  m.push_back({d + "fin.png", 420, 170, 1, 0, true, [](cairo_t* cr, int) {
                 onomatopoeia(cr, "しゅうりょう！", pal::kinako, 70, 420, 170, false);
               }});
  m.push_back({d + "cloud1.png", 360, 200, 1, 0, true,
               [](cairo_t* cr, int) { cloud(cr, 360, 200, pal::rice); }});
  m.push_back({d + "cloud2.png", 360, 200, 1, 0, true,
               [](cairo_t* cr, int) { cloud(cr, 360, 200, lighten(pal::sakura, 0.5)); }});
  m.push_back({d + "cloud3.png", 360, 200, 1, 0, true,
               [](cairo_t* cr, int) { cloud(cr, 360, 200, lighten(pal::kinako, 0.5)); }});
  struct Gion {
    const char* word;
    Rgb fill;
    bool burst;
  };
  // This table is a local without static, so each callback below captures its own copy along with
  // the index; a reference would dangle once this function returns. The words are string literals,
  // so their copied pointers stay valid.
  const Gion gions[] = {
      {"ぺったん", pal::rice, false},     {"ぺたっ", pal::sakura, false},
      {"どすん", pal::kinako, false},     {"ぽーん", lighten(pal::matcha, 0.3), false},
      {"ぺったーん！", pal::ember, true}, {"ズドーン！！", pal::lantern, true}};
  // File names count from 1 while the table counts from 0, so gion1.png shows entry 0. The last
  // two entries set burst and get the spiky background.
  for (int g = 0; g < 6; ++g)
    m.push_back({d + "tsuki/gion" + std::to_string(g + 1) + ".png", 340, 160, 1, 0, true,
                 [g, gions](cairo_t* cr, int) {
                   onomatopoeia(cr, gions[g].word, gions[g].fill, 72, 340, 160, gions[g].burst);
                 }});
  // The result.
  m.push_back({d + "result/title.png", 460, 110, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 4, 8, 452, 92, 40, pal::kinako, 4);
                 TextStyle st;
                 st.size = 46, st.fill = pal::lantern, st.weight = 2.4;
                 text(cr, "つきあがり！", 230, 54, st);
               }});
  m.push_back({d + "result/success.png", 220, 220, 1, 0, true,
               [](cairo_t* cr, int) { stamp(cr, "大成功", pal::lantern); }});
  m.push_back({d + "result/success_n.png", 220, 220, 1, 0, true,
               [](cairo_t* cr, int) { stamp(cr, "ざんねん", pal::night); }});
  m.push_back({d + "result/kurupon.png", 420, 80, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 416, 76, "くるぽんのタネ", 36); }});
  m.push_back({d + "result/tadano.png", 420, 80, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 416, 76, "ただのおもち", 36); }});
  // The lacquer tray under the yield: the gold digits read on its dark red-brown, not on the
  // cream paper.
  m.push_back({d + "result/count.png", 220, 100, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 4, 4, 212, 92, 30, pal::anko, 3);
                 roundRectPath(cr, 12, 12, 196, 76, 24);
                 cairo_set_line_width(cr, 2);
                 color(cr, pal::kinako, 0.55);
                 cairo_stroke(cr);
                 softHighlight(cr, 110, 18, 80, 4, 0.18);
               }});
  m.push_back({d + "result/oyakiba.png", 172, 88, 1, 0, true, [](cairo_t* cr, int) {
                 woodPlaque(cr, 2, 2, 168, 84, "やきばへ", 30, pal::lantern);
               }});
  m.push_back({d + "result/shop.png", 172, 88, 1, 0, true, [](cairo_t* cr, int) {
                 woodPlaque(cr, 2, 2, 168, 84, "かいだし", 30, pal::matcha);
               }});
  // The three result plaques share one size and a 2 px inset, so they line up as a row of buttons.
  // This label uses a slightly smaller size than the other two, and no colour is passed.
  m.push_back({d + "result/replay.png", 172, 88, 1, 0, true,
               [](cairo_t* cr, int) { woodPlaque(cr, 2, 2, 168, 84, "もういちど", 28); }});
}

}  // namespace kp::gen
