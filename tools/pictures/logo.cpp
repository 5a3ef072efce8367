// The studio logo and the title screen.
#include <cmath>
#include <string>

#include "creature.h"
#include "kit.h"
#include "people.h"
#include "scenery.h"

namespace kp::gen {
namespace {

// Our made-up studio: Mochi-Mochi Works, a rice cake wearing a little work bandana.
void studioEmblem(cairo_t* cr, double cx, double cy, double s) {
  // Everything below is drawn around the origin in a space scaled by s, so at s = 1.2 the outer
  // disc of radius 120 comes out 144 px in radius.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  outlinedEllipse(cr, 0, 0, 120, 120, pal::cream, 6);
  ellipsePath(cr, 0, 0, 104, 104);
  cairo_set_line_width(cr, 3);
  color(cr, pal::soy, 0.5);
  const double dash[] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern stays in the context, so without this reset the outlines of the rice cakes
  // and the mallet would be broken up too.
  cairo_set_dash(cr, nullptr, 0, 0);
  Look l;
  l.cook = Cook::Good;
  l.eyes = Eyes::Happy;
  l.mouth = Mouth::Open;
  l.shadow = false;
  drawCreature(cr, 1, -22, 58, 1.25, l);
  // The same Look is reused, so the smaller cake keeps the Good cooking and the missing shadow,
  // and only its face changes.
  l.eyes = Eyes::Dot;
  l.mouth = Mouth::Cat;
  drawCreature(cr, 10, 44, 62, 0.8, l);
  // A mallet leaning on them.
  mallet(cr, -62, -50, -0.5, 0.7);
  cairo_restore(cr);
}

void studioName(cairo_t* cr, double cx, double cy, double size) {
  TextStyle st;
  st.size = size, st.fill = pal::lantern, st.weight = 2.2, st.outline = 0;
  text(cr, "Mochi-Mochi", cx, cy, st);
  // At size 64 the second line is set at about 39.7 and sits 60.8 px below the first; weight 2.2
  // carries over.
  st.size = size * 0.62, st.fill = pal::soy;
  text(cr, "W O R K S", cx, cy + size * 0.95, st);
}

void logoVertical(cairo_t* cr) {
  color(cr, pal::rice);
  cairo_paint(cr);
  studioEmblem(cr, 320, 400, 1.2);
  studioName(cr, 320, 610, 64);
}

void logoParallel(cairo_t* cr) {
  color(cr, pal::rice);
  cairo_paint(cr);
  studioEmblem(cr, 290, 320, 1.25);
  studioName(cr, 640, 300, 70);
}

void title(cairo_t* cr) {
  const double W = 640, H = 960;
  sky(cr, 0, 0, W, H * 0.75, pal::night, pal::dusk, 70, 0.45, 21);
  // Far hills and a glowing moon.
  glow(cr, 500, 300, 120, pal::rice, 0.35);
  outlinedEllipse(cr, 500, 300, 44, 44, lighten(pal::kinako, 0.5), 0);
  cairo_new_path(cr);
  // The hills close at y = 700, exactly where the ground rectangle starts, so no sky shows between
  // them.
  cairo_move_to(cr, 0, 560);
  cairo_curve_to(cr, 150, 470, 260, 520, 360, 500);
  cairo_curve_to(cr, 470, 480, 560, 520, 640, 490);
  cairo_line_to(cr, 640, 700);
  cairo_line_to(cr, 0, 700);
  cairo_close_path(cr);
  color(cr, mix(pal::night, pal::dusk, 0.35));
  cairo_fill(cr);
  // Ground.
  cairo_rectangle(cr, 0, 700, W, H - 700);
  color(cr, hex(0x7A5236));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 700, W, 10);
  color(cr, hex(0x5E3E28));
  cairo_fill(cr);
  // Lantern strings crossing the sky.
  lanternString(cr, -20, 660, 300, 60, 8, 36, 46);
  // The stall, centred.
  yataiBack(cr, 150, 350, 340, 400, 2);
  // She goes between the back and the front of the stall, so whatever the front paints lies over
  // her.
  drawPerson(cr, 330, 650, 0.8, deroze(Expr::Happy, Arms::Wave));
  yataiFront(cr, 150, 350, 340, 400, 2);
  // Kurupon gathering at the front.
  struct K {
    int kind;
    double x, y, s;
    Cook c;
  };
  for (auto k : {K{1, 90, 880, 1.3, Cook::Best}, K{3, 200, 910, 1.1, Cook::Good},
                 K{10, 450, 905, 1.15, Cook::Near}, K{5, 560, 870, 1.0, Cook::Good},
                 K{6, 60, 770, 0.8, Cook::Good}, K{8, 590, 770, 0.8, Cook::Good}}) {
    Look l;
    l.cook = k.c;
    // The phase comes from the position, so neighbours differ: x = 90 gives about 0.14 and x = 560
    // gives 0.875.
    l.phase = k.x / 640;
    // Best and Near keep the default face of Look.
    if (k.c == Cook::Good) l.eyes = Eyes::Dot, l.mouth = Mouth::Smile;
    drawCreature(cr, k.kind, k.x, k.y, k.s, l);
  }
  Rand r(5);
  for (int i = 0; i < 16; ++i)
    sparkle(cr, r.range(20, 620), r.range(720, 940), r.range(3, 7), pal::kinako, 0.7);
}

void gameLogo(cairo_t* cr) {
  const std::string chars[] = {"く", "る", "ぽ", "ん"};
  const double rot[] = {-0.12, 0.08, -0.05, 0.12};
  const double dy[] = {6, -6, 4, -4};
  for (int i = 0; i < 4; ++i) {
    // Each letter has its own saved state, so it turns about its own centre and the tilts don't
    // add up. The centres are 112 px apart, at x = 95, 207, 319 and 431.
    cairo_save(cr);
    double x = 95 + i * 112, y = 92 + dy[i];
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot[i]);
    TextStyle st;
    st.size = 118, st.fill = i % 2 ? pal::sakura : pal::rice, st.weight = 5;
    st.outline = 7, st.outlineColor = pal::outline, st.shadow = 7;
    text(cr, chars[i], 0, 0, st);
    softHighlight(cr, -18, -30, 14, 6, 0.5);
    cairo_restore(cr);
  }
  // "屋台" on a lantern-red banner below.
  outlinedRoundRect(cr, 170, 158, 220, 74, 24, pal::lantern, 5);
  TextStyle st;
  st.size = 52, st.fill = pal::rice, st.weight = 3, st.outline = 0;
  text(cr, "屋台", 280, 195, st);
  // The banner spans x = 170 to 390, so the lanterns hang 20 px outside either end.
  for (double x : {150.0, 410.0}) lantern(cr, x, 195, 34, 44, pal::ember, 0.3);
  Look l;
  l.cook = Cook::Best;
  l.phase = 0.2;
  l.shadow = false;
  drawCreature(cr, 1, 505, 210, 0.62, l);
  star(cr, 40, 40, 16, pal::kinako);
  star(cr, 520, 28, 12, pal::kinako);
}

void tderoze(cairo_t* cr) {
  // deroze leans in from the bottom right corner, waving, with a little "おすすめ" tag.
  cairo_save(cr);
  // The feet stand at y = 340, far below the 226 px frame, so only the upper body is seen; the
  // negative angle tips her to the left about the feet.
  cairo_translate(cr, 150, 340);
  cairo_rotate(cr, -0.22);
  drawPerson(cr, 0, 0, 1.0, deroze(Expr::Happy, Arms::Wave));
  cairo_restore(cr);
  // Drawn after the restore, so the bubble and its text stay upright.
  speechBubble(cr, 8, 26, 120, 58, 120, 108);
  TextStyle st;
  st.size = 24, st.fill = pal::lantern, st.weight = 1.8;
  text(cr, "おすすめ", 68, 55, st);
}

}  // namespace

void logoPictures(Manifest& m) {
  // Pictures that paint their whole background pass false for the margin, otherwise a 2 px rim
  // would stay empty.
  m.push_back({"extension/logo/logo_vertical.png", 640, 960, 1, 0, false,
               [](cairo_t* cr, int) { logoVertical(cr); }});
  m.push_back({"extension/logo/logo_parallel.png", 960, 640, 1, 0, false,
               [](cairo_t* cr, int) { logoParallel(cr); }});
  m.push_back({"image/ui/title.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) { title(cr); }});
  m.push_back({"image/ui/logo.png", 560, 250, 1, 0, true, [](cairo_t* cr, int) { gameLogo(cr); }});
  m.push_back({"image/ui/start.png", 360, 80, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 356, 76, "タッチしてスタート", 32); }});
  m.push_back(
      {"image/ui/tderoze.png", 252, 226, 1, 0, true, [](cairo_t* cr, int) { tderoze(cr); }});
}

}  // namespace kp::gen
