// The grill screen: backgrounds, the shichirin, the bottom bar, windows,
// bubbles, the level gauge, the evolution burst, the discovery cut-in and the item and stock
// windows.
#include <cmath>
#include <string>

#include "creature.h"
#include "items.h"
#include "kit.h"
#include "people.h"
#include "scenery.h"

namespace kp::gen {
namespace {

// Behind the grill: the stall's inside at dusk, richer with each stall level.
void grillBackground(cairo_t* cr, int level) {
  const double W = 640, H = 960;
  sky(cr, 0, 0, W, 420, pal::night, pal::dusk, 40 + 20 * level, 0.8, 30 + level);
  // Level 3 gets the castle, level 2 a row of houses and any other level a plain hill. The ground
  // of each scene reaches y 420 or lower, because the wall painted afterwards from y 420 down
  // hides the lower edge.
  if (level == 3) {
    // The castle on its hill far away.
    cairo_new_path(cr);
    cairo_move_to(cr, 360, 420);
    cairo_curve_to(cr, 420, 330, 560, 330, 640, 380);
    cairo_line_to(cr, 640, 420);
    cairo_close_path(cr);
    color(cr, mix(pal::night, pal::dusk, 0.4));
    cairo_fill(cr);
    color(cr, mix(pal::night, pal::dusk, 0.2));
    cairo_rectangle(cr, 470, 290, 70, 60);
    cairo_fill(cr);
    cairo_move_to(cr, 455, 295);
    cairo_line_to(cr, 505, 262);
    cairo_line_to(cr, 555, 295);
    cairo_fill(cr);
    cairo_rectangle(cr, 485, 240, 40, 30);
    cairo_fill(cr);
    cairo_move_to(cr, 475, 245);
    cairo_line_to(cr, 505, 222);
    cairo_line_to(cr, 535, 245);
    cairo_fill(cr);
  } else if (level == 2) {
    for (int i = 0; i < 5; ++i) {
      // The houses start at x -20, 120, 260, 400 and 540, each 110 wide, so the first and last are
      // cut by the picture's edges. Odd ones stand 30 higher; even ones end at y 450 and lose
      // their last 30 rows to the wall.
      double x = i * 140 - 20;
      cairo_rectangle(cr, x, 330 - (i % 2) * 30, 110, 120);
      color(cr, mix(pal::night, pal::dusk, 0.3));
      cairo_fill(cr);
      cairo_rectangle(cr, x + 30, 370 - (i % 2) * 30, 24, 20);
      color(cr, pal::kinako, 0.7);
      cairo_fill(cr);
    }
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 400);
    cairo_curve_to(cr, 200, 330, 420, 390, 640, 350);
    cairo_line_to(cr, 640, 420);
    cairo_line_to(cr, 0, 420);
    color(cr, mix(pal::night, pal::matcha, 0.3));
    cairo_fill(cr);
  }
  // The stall's inside: posts, a back wall, the counter the grill sits on.
  cairo_rectangle(cr, 0, 420, W, H - 420);
  color(cr, level == 3 ? hex(0xE6C890) : hex(0xDDB987));
  cairo_fill(cr);
  cairo_set_line_width(cr, 3);
  color(cr, darken(hex(0xDDB987), 0.25), 0.5);
  // Board seams at y 460, 504, 548, 592 and 636, stopping short of the counter at 640. They are
  // gathered in one path and stroked once after the loop.
  for (double y = 460; y < 640; y += 44) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
  }
  cairo_stroke(cr);
  // The posts and the beam run 10 beyond the canvas, which pushes their outer rounded corners out
  // of sight. The beam comes last and spans y 405 to 431, covering the seam between sky and wall
  // at 420.
  outlinedRoundRect(cr, -10, 0, 44, H, 6, pal::wood, 4);
  outlinedRoundRect(cr, W - 34, 0, 44, H, 6, pal::wood, 4);
  outlinedRoundRect(cr, -10, 405, W + 20, 26, 6, pal::woodDark, 4);
  // Roof edge with a noren across the top.
  Rgb roof = level == 1 ? pal::lantern : level == 2 ? pal::night : hex(0x5A2E6B);
  outlinedRoundRect(cr, -10, -10, W + 20, 90, 10, roof, 4);
  if (level == 1)
    for (int i = 0; i < 8; i += 2) {
      // Stripes at x 0, 160, 320 and 480. They are 76 high while the roof reaches y 80, so its
      // lower outline stays visible.
      cairo_rectangle(cr, i * 80, 0, 80, 76);
      color(cr, pal::rice);
      cairo_fill(cr);
    }
  noren(cr, 60, 84, 520, 70, level == 2 ? pal::lantern : pal::night, nullptr);
  // Lanterns.
  for (int i = 0; i < 1 + level; ++i) {
    // Dividing by one more than the number of lanterns leaves equal gaps, the edges included:
    // level 1 hangs two at about x 213 and 427, level 3 four at 128, 256, 384 and 512. Odd ones
    // hang 20 lower.
    double x = W * (i + 1) / (2.0 + level);
    lantern(cr, x, 210 + (i % 2) * 20, 50, 64, i % 2 ? pal::ember : pal::lantern, 0.45);
  }
  // Counter top under the grill.
  woodCounter(cr, -10, 640, W + 20, 330);
  glow(cr, W / 2, 620, 340, pal::ember, 0.25);
}

// Frame 0 passes 0.0 as the last argument and any other frame 1.0. This is the one picture in
// grillPictures whose callback uses its int argument; its entry has a 2 after the size where the
// others have a 1.
void grillSheet(cairo_t* cr, int level, int frame) {
  shichirin(cr, 6, 16, 500, 430, level, frame == 0 ? 0.0 : 1.0);
}

// The bottom bar: three boxes above the money bar.
void barBox(cairo_t* cr, int level, const char* label, int kind) {
  // The box starts at y 30 and ends at 160, the picture's height, leaving the top rows free for
  // what peeks out. It must be drawn before the contents, which overlap its lid.
  box(cr, 4, 30, 192, 130, level, label);
  // A peek at what is inside, over the lid.
  if (kind == 0) {
    itemIcon(cr, 1, 60, 34, 58);
    itemIcon(cr, 2, 136, 34, 54);
  } else if (kind == 1) {
    Look l;
    l.cook = Cook::Best;
    l.shadow = false;
    drawCreature(cr, 1, 70, 58, 0.6, l);
    l.cook = Cook::Good;
    drawCreature(cr, 10, 132, 58, 0.55, l);
  } else {
    Look l;
    l.cook = Cook::Seed;
    l.shadow = false;
    for (int i = 0; i < 3; ++i) drawCreature(cr, i == 1 ? 3 : 1, 58 + i * 42, 54, 0.9, l);
  }
}

// A bottom sheet window that slides up over the money bar, with its close tab on the top right.
void slideWindow(cairo_t* cr, double w, double h, const char* title) {
  // The paper begins at y 30 to leave room for the close tab, which spans y 2 to 60 and so
  // straddles the paper's top edge. The tab has to follow the paper, or its lower half would be
  // covered.
  paperWindow(cr, 0, 30, w, h - 30, 26);
  outlinedRoundRect(cr, w - 170, 2, 150, 58, 20, pal::lantern);
  TextStyle st;
  st.size = 26, st.fill = pal::rice, st.weight = 1.6;
  text(cr, "とじる ×", w - 95, 31, st);
  if (title) {
    st.fill = pal::soy, st.size = 24;
    text(cr, title, w / 2, 58, st);
  }
}

// Both frames are derived from the given size, which lets one helper serve slots of 150 × 170, 200
// × 200 and 156 × 168. The dashed line follows the path that roundRectPath has just laid down, so
// the two calls belong together.
void slotFrame(cairo_t* cr, double w, double h) {
  outlinedRoundRect(cr, 4, 4, w - 8, h - 8, 22, lighten(pal::cream, 0.4), 3);
  roundRectPath(cr, 12, 12, w - 24, h - 24, 16);
  dashedStroke(cr, 2, 8, 6, pal::soy, 0.5);
}

void bubble(cairo_t* cr, const char* msg, Rgb paper) {
  speechBubble(cr, 8, 8, 540, 180, 90, 232, paper);
  TextStyle st;
  st.size = 40, st.fill = pal::outline, st.weight = 1.8;
  text(cr, msg, 278, 98, st);
}

void banner(cairo_t* cr, double w, double h, const char* msg, Rgb fill, double size) {
  outlinedRoundRect(cr, 6, 6, w - 12, h - 14, h * 0.4, fill, kLine + 1);
  softHighlight(cr, w * 0.3, 18, w * 0.2, 5, 0.45);
  TextStyle st;
  st.size = size, st.fill = pal::rice, st.outline = 3, st.weight = 2;
  text(cr, msg, w / 2, h / 2 - 3, st);
  star(cr, 30, h / 2 - 3, 14, pal::kinako, 2.5);
  star(cr, w - 30, h / 2 - 3, 14, pal::kinako, 2.5);
}

void levelFrame(cairo_t* cr) {
  outlinedRoundRect(cr, 2, 4, 416, 48, 24, pal::cream, 3);
  // The badge ends at x 44: the level's two digits stand from x 47 on.
  outlinedEllipse(cr, 24, 28, 20, 22, pal::lantern, 3);
  TextStyle st;
  st.size = 19, st.fill = pal::rice, st.weight = 1.4;
  text(cr, "Lv", 24, 28, st);
  // The groove measures 308 × 32, so the gauge lvgaji.png at 300 × 28 leaves 4 at each end and 2
  // above and below when centred in it.
  outlinedRoundRect(cr, 100, 12, 308, 32, 16, pal::charcoal, 3);
}

// Walks round the centre and alternates between the full radius and 0.62 of it, so the path has
// two corners for each point; with 12 points they lie 15 degrees apart. Starting at -kPi / 2 puts
// the first tip at the top, as y grows downwards. The single value c serves as both x and y, which
// suits the middle of a square picture.
void bombStar(cairo_t* cr, double c, double r, Rgb fill, int points) {
  cairo_new_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = -kPi / 2 + i * kPi / points, rr = i % 2 ? r * 0.62 : r;
    cairo_line_to(cr, c + std::cos(a) * rr, c + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  fillOutline(cr, fill, kLine + 2);
}

// The order of drawing puts the creature in front of the person, whose arms are in the Hold pose.
// Its shadow is turned off because it is held in the air.
void eatPicture(cairo_t* cr) {
  glow(cr, 200, 160, 180, pal::kinako, 0.4);
  drawPerson(cr, 200, 296, 1.1, deroze(Expr::Happy, Arms::Hold));
  Look l;
  l.cook = Cook::Best;
  l.shadow = false;
  drawCreature(cr, 1, 200, 166, 0.6, l);
  TextStyle st;
  st.size = 44, st.fill = pal::lantern, st.outline = 3, st.outlineColor = pal::rice, st.weight = 2;
  text(cr, "もぐもぐ", 80, 60, st);
  heart(cr, 330, 60, 18, pal::sakura);
  heart(cr, 360, 110, 12, pal::sakura);
}

void stockWindow(cairo_t* cr) {
  const double w = 500, h = 460;
  paperWindow(cr, 0, 0, w, h, 26);
  outlinedRoundRect(cr, 366, 14, 112, 64, 20, pal::lantern);
  TextStyle st;
  st.size = 26, st.fill = pal::rice, st.weight = 1.6;
  text(cr, "とじる", 422, 45, st);
  st.fill = pal::soy, st.size = 28;
  text(cr, "ざいこ", 90, 46, st);
  // The add-slot button along the bottom; the page arrows are pictures of their own, since the
  // game hides them on the first and the last page.
  outlinedRoundRect(cr, 196, 352, 108, 56, 18, pal::matcha);
  st.fill = pal::rice, st.size = 22;
  text(cr, "枠+", 250, 380, st);
}

void stockWindow2(cairo_t* cr) {
  const double w = 500, h = 200;
  paperWindow(cr, 0, 0, w, h, 26, lighten(pal::sakura, 0.6));
  TextStyle st;
  st.size = 22, st.fill = pal::soy, st.weight = 1.4;
  text(cr, "デローゼにあげる", 120, 28, st);
  woodPlaque(cr, 272, 138, 212, 56, "たべさせる", 26, pal::lantern);
  heart(cr, 468, 30, 12, pal::sakura);
}

// The discovery cut-in's band, under the 「新発見！」 tag: at its left end a medallion in a
// sunburst for the creature found, then a paper ribbon for its name (the game writes the name).
void discoveryBand(cairo_t* cr) {
  // Shadow, ribbon, rays and disc are painted in that order. The ribbon starts at x 90 while the
  // disc reaches x 115, so the medallion hides the ribbon's left end and the name has to start to
  // the right of that.
  contactShadow(cr, 240, 98, 132, 5, 0.2);
  outlinedRoundRect(cr, 90, 40, 286, 54, 22, pal::rice);
  softHighlight(cr, 250, 50, 110, 5, 0.5);
  // A line of gold stitching just inside the ribbon's edge, like a festival sash.
  roundRectPath(cr, 100, 47, 268, 40, 16);
  dashedStroke(cr, 2, 6, 6, pal::kinako, 0.9);

  const double cx = 65, cy = 65;
  glow(cr, cx, cy, 62, pal::ember, 0.35);
  // Twelve rays, 30 degrees apart, are 15 degrees wide at the base, which leaves gaps of 15
  // degrees. The base lies at radius 46, under the disc of radius 50 drawn afterwards, so only the
  // outer parts up to 62 show. With the centre at 65 they stay 3 inside the left and top edges.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6, half = kPi / 24;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + std::cos(a - half) * 46, cy + std::sin(a - half) * 46);
    cairo_line_to(cr, cx + std::cos(a) * 62, cy + std::sin(a) * 62);
    cairo_line_to(cr, cx + std::cos(a + half) * 46, cy + std::sin(a + half) * 46);
    cairo_close_path(cr);
    color(cr, pal::kinako, 0.85);
    cairo_fill(cr);
  }
  outlinedEllipse(cr, cx, cy, 50, 50, lighten(pal::kinako, 0.6));
  softHighlight(cr, cx - 12, cy - 30, 22, 8, 0.5);
}

// A four-pointed twinkle that pops beside the creature found.
void discoverySparkle(cairo_t* cr) {
  // The same shape in three shrinking sizes: the largest becomes the dark rim and the smallest the
  // bright core, so the order must run from large to small.
  sparkle(cr, 24, 24, 21, pal::outline);
  sparkle(cr, 24, 24, 17, pal::kinako);
  sparkle(cr, 24, 24, 8, pal::rice);
}

}  // namespace

// Appends one entry per picture to m, each with its path, size and a callback that does the
// drawing. The entries live on in the caller's manifest after this function returns, so the
// callbacks capture loop variables and sizes by value; a reference would be left dangling.
void grillPictures(Manifest& m) {
  for (int lv = 1; lv <= 3; ++lv) {
    std::string d = "image/yaki/" + std::to_string(lv) + "/";
    m.push_back({d + "bgimage.png", 640, 960, 1, 0, false,
                 [lv](cairo_t* cr, int) { grillBackground(cr, lv); }});
    m.push_back({d + "shichirin.png", 512, 450, 2, 0, true,
                 [lv](cairo_t* cr, int i) { grillSheet(cr, lv, i); }});
    m.push_back({d + "item.png", 200, 160, 1, 0, true,
                 [lv](cairo_t* cr, int) { barBox(cr, lv, "どうぐ", 0); }});
    m.push_back({d + "shukka.png", 200, 160, 1, 0, true,
                 [lv](cairo_t* cr, int) { barBox(cr, lv, "ざいこ", 1); }});
    m.push_back({d + "moto.png", 200, 160, 1, 0, true,
                 [lv](cairo_t* cr, int) { barBox(cr, lv, "タネ", 2); }});
  }
  // The helper itself is used only inside this function and may capture m by reference, but the
  // callback it stores copies its values. For label that copies the pointer alone, so callers must
  // pass text that outlives the manifest, such as the string literals below.
  auto tag = [&](const std::string& path, int w, int h, const char* label, Rgb paper, Rgb ink) {
    m.push_back({path, w, h, 1, 0, true, [=](cairo_t* cr, int) {
                   paperTag(cr, 2, 2, w - 4, h - 4, label, 0, paper, ink);
                 }});
  };
  tag("image/yaki/yataihe.png", 210, 79, "やたいへ", pal::paper, pal::outline);
  tag("image/yaki/onegai.png", 210, 68, "おねがい", pal::lantern, pal::rice);
  tag("image/yaki/kp_window/tsukihe.png", 240, 68, "もちつきへ", pal::kinako, pal::outline);
  tag("image/yaki/item_window/shophe.png", 266, 68, "かいだしへ", pal::kinako, pal::outline);
  m.push_back({"image/yaki/new.png", 200, 110, 1, 0, true, [](cairo_t* cr, int) {
                 speechBubble(cr, 6, 6, 188, 90, 40, 104, pal::kinako);
                 TextStyle st;
                 st.size = 34, st.fill = pal::lantern, st.outline = 3, st.outlineColor = pal::rice,
                 st.weight = 2;
                 text(cr, "新発見！", 100, 50, st);
               }});
  m.push_back({"image/yaki/cutin_band.png", 380, 130, 1, 0, true,
               [](cairo_t* cr, int) { discoveryBand(cr); }});
  m.push_back({"image/yaki/cutin_sparkle.png", 48, 48, 1, 0, true,
               [](cairo_t* cr, int) { discoverySparkle(cr); }});
  m.push_back({"image/yaki/window.png", 640, 300, 1, 0, true,
               [](cairo_t* cr, int) { slideWindow(cr, 640, 300, "タネをえらんでね"); }});
  m.push_back({"image/yaki/item_window.png", 640, 300, 1, 0, true,
               [](cairo_t* cr, int) { slideWindow(cr, 640, 300, "どうぐをつかう"); }});
  m.push_back({"image/yaki/kp_window/waku.png", 150, 170, 1, 0, true,
               [](cairo_t* cr, int) { slotFrame(cr, 150, 170); }});
  m.push_back({"image/yaki/item_window/waku.png", 200, 200, 1, 0, true,
               [](cairo_t* cr, int) { slotFrame(cr, 200, 200); }});
  for (int n = 1; n <= 3; ++n) {
    m.push_back({"image/yaki/item_window/item" + std::to_string(n) + ".png", 170, 170, 1, 0, true,
                 [n](cairo_t* cr, int) { itemIcon(cr, n, 85, 85, 150); }});
    // The empty first entry lets n, which is also the file number and the icon's kind, serve as
    // the index. Being static, the array can be used in the callback without a capture and is
    // still there when it runs.
    static const char* names[] = {"", "もちもちうちわ", "不思議なタレ", "経験値アップ"};
    m.push_back({"image/yaki/item" + std::to_string(n) + ".png", 420, 260, 1, 0, true,
                 [n](cairo_t* cr, int) {
                   paperWindow(cr, 0, 0, 420, 260, 30, pal::rice);
                   glow(cr, 210, 110, 110, pal::kinako, 0.5);
                   itemIcon(cr, n, 210, 106, 150);
                   TextStyle st;
                   st.size = 32, st.fill = pal::lantern, st.weight = 2;
                   text(cr, names[n], 205, 214, st);
                 }});
  }
  m.push_back({"image/yaki/sc_left.png", 64, 96, 1, 0, true,
               [](cairo_t* cr, int) { arrowShape(cr, 32, 48, 56, kPi, pal::kinako); }});
  m.push_back({"image/yaki/sc_right.png", 64, 96, 1, 0, true,
               [](cairo_t* cr, int) { arrowShape(cr, 32, 48, 56, 0, pal::kinako); }});
  // Indexed from 1 like names above; the limit of 5 in the loop has to match the number of
  // messages.
  static const char* fuki[] = {"",
                               "屋台が空っぽ！\nくるぽんを並べよう",
                               "屋台のくるぽんが\nのこりわずかです",
                               "タネがないよ！\nもちつきしよう",
                               "タネを焼いて\nくるぽんを作ろう！",
                               "いいタイミングで\nタッチしてね！"};
  for (int n = 1; n <= 5; ++n)
    m.push_back({"image/yaki/fuki" + std::to_string(n) + ".png", 558, 240, 1, 0, true,
                 [n](cairo_t* cr, int) {
                   bubble(cr, fuki[n],
                          n <= 2   ? lighten(pal::sakura, 0.7)
                          : n == 3 ? lighten(pal::kinako, 0.6)
                                   : pal::white);
                 }});
  m.push_back(
      {"image/yaki/lvwaku.png", 420, 56, 1, 0, true, [](cairo_t* cr, int) { levelFrame(cr); }});
  m.push_back({"image/yaki/lvgaji.png", 300, 28, 1, 0, false, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 1.5, 1.5, 297, 25, 12, pal::ember, 2.5);
                 softHighlight(cr, 150, 8, 130, 3, 0.5);
               }});
  m.push_back({"image/yaki/expup.png", 130, 56, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedRoundRect(cr, 3, 3, 124, 48, 20, pal::matcha, 3);
                 TextStyle st;
                 st.size = 22, st.fill = pal::rice, st.weight = 1.6;
                 text(cr, "EXP×10", 65, 27, st);
               }});
  m.push_back({"image/yaki/lvup.png", 380, 96, 1, 0, true,
               [](cairo_t* cr, int) { banner(cr, 380, 96, "レベルアップ！", pal::ember, 40); }});
  m.push_back({"image/yaki/navilvup.png", 460, 96, 1, 0, true, [](cairo_t* cr, int) {
                 banner(cr, 460, 96, "デローゼ Lvアップ！", pal::sakura, 36);
               }});
  // Both banners grow to twice their size.
  m[m.size() - 2].hd = 2;
  m.back().hd = 2;
  m.push_back(
      {"image/yaki/eat.png", 400, 300, 1, 0, true, [](cairo_t* cr, int) { eatPicture(cr); }});
  m.push_back({"image/yaki/bomb1.png", 400, 400, 1, 0, true, [](cairo_t* cr, int) {
                 glow(cr, 200, 200, 196, pal::kinako, 0.7);
                 bombStar(cr, 200, 170, pal::gold, 12);
                 bombStar(cr, 200, 110, pal::rice, 10);
               }});
  m.push_back({"image/yaki/bomb2.png", 480, 480, 1, 0, true, [](cairo_t* cr, int) {
                 // Twelve shapes on a circle of radius 190 around the centre, 30 degrees apart:
                 // even i draws a sparkle, odd i a star. The sparkles reach furthest, to 190 + 34
                 // = 224 of the 240 available.
                 for (int i = 0; i < 12; ++i) {
                   double a = i * kPi / 6;
                   double x = 240 + std::cos(a) * 190, y = 240 + std::sin(a) * 190;
                   i % 2 ? star(cr, x, y, 26, pal::sakura) : sparkle(cr, x, y, 34, pal::rice);
                 }
               }});
  m.push_back({"image/yaki/bomb_oto.png", 360, 140, 1, 0, true, [](cairo_t* cr, int) {
                 TextStyle st;
                 st.size = 86, st.fill = pal::lantern, st.outline = 6, st.outlineColor = pal::rice,
                 st.weight = 4, st.shadow = 5;
                 text(cr, "しんか！", 180, 66, st);
               }});
  tag("image/yaki/det.png", 140, 60, "くわしく", pal::paper, pal::outline);
  m.push_back({"image/yaki/watasu.png", 220, 88, 1, 0, true, [](cairo_t* cr, int) {
                 woodPlaque(cr, 2, 2, 216, 84, "わたす", 36, pal::lantern);
               }});
  // The stock window.
  m.push_back({"image/yaki/stock_window/window.png", 500, 460, 1, 0, true,
               [](cairo_t* cr, int) { stockWindow(cr); }});
  m.push_back({"image/yaki/stock_window/window2.png", 500, 200, 1, 0, true,
               [](cairo_t* cr, int) { stockWindow2(cr); }});
  for (int side = 0; side < 2; ++side)
    m.push_back({std::string("image/yaki/stock_window/") + (side ? "right" : "left") + ".png", 96,
                 84, 1, 0, true, [side](cairo_t* cr, int) {
                   arrowShape(cr, 48, 42, 80, side ? 0 : kPi, pal::kinako);
                 }});
  m.push_back({"image/yaki/stock_window/tham.png", 156, 168, 1, 0, true,
               [](cairo_t* cr, int) { slotFrame(cr, 156, 168); }});
  // Kept in a variable because it is needed twice: push_back copies it, and inactiveOf then
  // derives the second picture from the untouched original. Moving it into the manifest would
  // leave inactiveOf an emptied one.
  Picture urihe{"image/yaki/stock_window/urihe.png", 512, 64, 1, 0, true, [](cairo_t* cr, int) {
                  woodPlaque(cr, 2, 2, 508, 60, "屋台で売る！", 30, pal::lantern);
                }};
  m.push_back(urihe);
  m.push_back(inactiveOf(urihe, "image/yaki/stock_window/urihe_mada.png"));
}

}  // namespace kp::gen
