// The pictures of the game as a desktop program: its icon in the sizes desktops ask for, and the
// sky the window shows beyond the frame picture when its shape differs from the game's.
#include <string>

#include "creature.h"
#include "kit.h"

namespace kp::gen {
namespace {

// The sky of the frame picture: night above, dusk glow below.
void sky(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, pal::night.r, pal::night.g, pal::night.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, pal::dusk.r, pal::dusk.g, pal::dusk.b, 1);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// What the tile shows over its sky: glow, stars, a lantern and a beaming kurupon, on a 256 canvas.
// Small sizes leave out the lantern and give the creature the room, so it still reads at 16 px.
void iconScene(cairo_t* cr, bool small) {
  glow(cr, 128, 170, 120, pal::ember, 0.55);
  if (!small) {
    Rand rnd(16);
    for (int i = 0; i < 14; ++i) {
      sparkle(cr, rnd.range(24, 232), rnd.range(24, 100), rnd.range(2.5, 5), pal::rice,
              rnd.range(0.4, 0.9));
    }
    lantern(cr, 206, 70, 44, 56);
  }
  Look l;
  l.cook = Cook::Best;
  l.eyes = Eyes::Happy;
  l.mouth = Mouth::Open;
  l.shadow = !small;
  l.phase = 0.25;
  drawCreature(cr, 1, small ? 128 : 118, small ? 224 : 222, small ? 2.3 : 1.95, l);
}

// Drawn on a 256 canvas and scaled: a lantern-lit tile of dusk sky with a beaming kurupon on it.
void icon(cairo_t* cr, int size) {
  const double k = size / 256.0;
  const bool small = size <= 32;
  cairo_scale(cr, k, k);
  const double inset = small ? 4 : 10;
  roundRectPath(cr, inset, inset, 256 - 2 * inset, 256 - 2 * inset, small ? 40 : 52);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  sky(cr, 256, 256);
  iconScene(cr, small);
  cairo_restore(cr);
  roundRectPath(cr, inset, inset, 256 - 2 * inset, 256 - 2 * inset, small ? 40 : 52);
  cairo_set_line_width(cr, small ? 10 : 6);
  color(cr, pal::outline);
  cairo_stroke(cr);
}

// The home screen's icon for systems that cut their own shape: the sky to every edge, and the
// scene shrunk into the middle four fifths, the circle every mask keeps.
void maskableIcon(cairo_t* cr, int size) {
  const double k = size / 256.0;
  cairo_scale(cr, k, k);
  sky(cr, 256, 256);
  cairo_translate(cr, 128, 136);
  cairo_scale(cr, 0.7, 0.7);
  cairo_translate(cr, -128, -128);
  iconScene(cr, false);
}

// One tile of the sky beside the frame: 320 × 960 points, drawn 1:1 and repeated sideways.
// Stars keep clear of the tile's edges so the repeats meet without a seam, and of its first and
// last rows, which stretch above and below.
void backdrop(cairo_t* cr) {
  const double W = 320, H = 960;
  sky(cr, W, H);
  Rand rnd(11);
  for (int i = 0; i < 40; ++i) {
    sparkle(cr, rnd.range(8, W - 8), rnd.range(8, H * 0.55), rnd.range(1.5, 4), pal::rice,
            rnd.range(0.3, 0.8));
  }
  // Far-off lantern strings continue the frame's, fainter, swagging from tile edge to tile
  // edge at the heights where the frame's strings leave it.
  for (double y0 : {120.0, 770.0}) {
    cairo_set_line_width(cr, 2);
    color(cr, pal::outline, 0.55);
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, W * 0.3, y0 + 40, W * 0.7, y0 + 40, W, y0);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
      const double t = (i + 0.5) / 3, x = W * t;
      const double y = y0 + 4 * 30 * t * (1 - t) + 14;
      lantern(cr, x, y, 22, 28, i == 1 ? pal::lantern : pal::ember);
    }
  }
}

}  // namespace

void iconPictures(Manifest& m) {
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    m.push_back({"icon/kurupon_" + std::to_string(size) + ".png", size, size, 1, 0, false,
                 [size](cairo_t* cr, int) { icon(cr, size); }});
  }
  m.push_back(
      {"image/backdrop.png", 320, 960, 1, 0, false, [](cairo_t* cr, int) { backdrop(cr); }});
}

// The page's icons for a phone's home screen: the tile as the desktop has it, and the maskable one.
void pageIconPictures(Manifest& m) {
  for (int size : {192, 512}) {
    m.push_back({"icon-" + std::to_string(size) + ".png", size, size, 1, 0, false,
                 [size](cairo_t* cr, int) { icon(cr, size); }});
    m.push_back({"icon-maskable-" + std::to_string(size) + ".png", size, size, 1, 0, false,
                 [size](cairo_t* cr, int) { maskableIcon(cr, size); }});
  }
}

}  // namespace kp::gen
