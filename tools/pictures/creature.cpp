/*
 * Draws one creature of a given kind and cooking state with cairo. drawCreature sets up
 * coordinates with the feet at the origin and up as negative y, then chooses between a special
 * evolved shape, a seed ball and the ordinary body with its toppings. Later layers paint over
 * earlier ones, so the order of calls decides what hides what: for the ordinary body it is halo,
 * things behind, body, cooking marks, toppings, face, extras. The cooking state picks colours,
 * eyes and mouth on the way, and the look's phase moves the pulsing and circling parts; nothing is
 * remembered between calls.
 */
#include "creature.h"

#include <cmath>

namespace kp::gen {

// Built once on the first call and then shared, so the reference stays valid. Numbers 12 to 20 are
// left out, so a loop from 0 to 29 is no substitute for this list.
const std::vector<int>& allKinds() {
  static const std::vector<int> k = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                     11, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  return k;
}
// Looks at the number alone and not at the list: anything from 21 up counts as evolved.
bool isEvolved(int kind) {
  return kind >= 21;
}

// Kinds without a case of their own go by their number, so 2 gives "2" and 21 gives "21"; an
// unknown kind is turned into a name in the same way.
std::string kindFolder(int kind) {
  switch (kind) {
    case 0:
      return "mochi";
    case 1:
      return "kurupon";
    case 3:
      return "anmochi";
    case 4:
      return "kusa";
    case 5:
      return "kinako";
    case 6:
      return "shiratama";
    case 7:
      return "maccha";
    case 8:
      return "isobe";
    case 9:
      return "mitarashi";
    case 10:
      return "sakura";
    case 11:
      return "daifuku";
    default:
      return std::to_string(kind);
  }
}

// The default carries the name of kind 29, so an unknown number gets that name too rather than an
// empty string.
std::string kindShortName(int kind) {
  switch (kind) {
    case 0:
      return "おもち";
    case 1:
      return "くるぽん";
    case 2:
      return "こげぽん";
    case 3:
      return "あんころ";
    case 4:
      return "くさ";
    case 5:
      return "きなこ";
    case 6:
      return "しらたま";
    case 7:
      return "まっちゃ";
    case 8:
      return "いそべ";
    case 9:
      return "みたらし";
    case 10:
      return "さくら";
    case 11:
      return "だいふく";
    case 21:
      return "すすり";
    case 22:
      return "三色だん";
    case 23:
      return "おはぎ";
    case 24:
      return "さきほこり";
    case 25:
      return "あんみつ";
    case 26:
      return "きびだん";
    case 27:
      return "いやし";
    case 28:
      return "しるこ";
    default:
      return "ぞうに";
  }
}

// Kinds 0 to 2 keep the short name and the others get the suffix, evolved ones included, so 3
// becomes あんころくるぽん.
std::string kindName(int kind) {
  if (kind == 0) return "おもち";
  if (kind == 1 || kind == 2) return kindShortName(kind);
  return kindShortName(kind) + "くるぽん";
}

namespace {

// With the feet at y = 0 the ordinary body covers x from -46 to 46 and y from -64 to 0. Its
// toppings and face are placed mostly by fractions of these two.
constexpr double A = 46, H = 64;  // body half width and height at scale 1

// The colour before cooking, which tint then shifts. Kinds of plain rice fall to the default. The
// colour of 26 shows only while it is a seed, since evolved paints its dumplings in kinako
// directly.
Rgb baseColor(int kind) {
  switch (kind) {
    case 4:
      return lighten(pal::matcha, 0.45);
    case 5:
      return pal::kinako;
    case 6:
      return hex(0xF3F6FA);
    case 7:
      return darken(pal::matcha, 0.12);
    case 8:
      return mix(pal::rice, pal::kinako, 0.3);
    case 9:
      return mix(pal::rice, pal::kinako, 0.25);
    case 10:
      return lighten(pal::sakura, 0.35);
    case 11:
      return pal::white;
    case 24:
      return lighten(pal::sakura, 0.2);
    case 26:
      return mix(pal::kinako, pal::ember, 0.1);
    case 27:
      return hex(0xCFEFE4);
    default:
      return pal::rice;
  }
}

// Burnt drops the kind's colour altogether, so burnt bodies share one near-black tone. The other
// states start from the kind's colour, which keeps the kinds apart.
Rgb tint(Rgb c, Cook k) {
  switch (k) {
    case Cook::Seed:
      return lighten(c, 0.25);
    case Cook::Raw:
      return mix(lighten(c, 0.3), hex(0xE6E6EE), 0.25);
    case Cook::Good:
      return mix(c, hex(0xF2D3A2), 0.18);
    // Near and best keep the kind's own colour under a golden toast; what makes best stand out
    // is its halo of rays (see bestHalo), not a common gold body.
    case Cook::Near:
      return mix(c, pal::gold, 0.2);
    case Cook::Best:
      return mix(c, pal::gold, 0.22);
    case Cook::Burnt:
      return hex(0x2B2522);
    case Cook::Over:
      return mix(c, pal::lantern, 0.5);
    case Cook::Meh:
      return mix(c, hex(0xD9B98A), 0.22);
  }
  // Reached by a value the switch does not list, which leaves the colour as it is.
  return c;
}

// Replaces the current path with the body's outline and draws nothing: the caller fills it, clips
// to it or copies it. It starts at the left side, 0.3 h above the ground where the body is widest,
// runs over the top at -h and comes back along the ground at 0.
void bodyPath(cairo_t* cr, double a, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, -a, -h * 0.3);
  cairo_curve_to(cr, -a, -h * 0.86, -a * 0.56, -h, 0, -h);
  cairo_curve_to(cr, a * 0.56, -h, a, -h * 0.86, a, -h * 0.3);
  cairo_curve_to(cr, a, -h * 0.04, a * 0.8, 0, 0, 0);
  cairo_curve_to(cr, -a * 0.8, 0, -a, -h * 0.04, -a, -h * 0.3);
  cairo_close_path(cr);
}

// The plain rice cake's shape. drawCreature passes 0.62 of the body height, about 39.7, which
// gives the corners a radius of about 12.7.
void slabPath(cairo_t* cr, double a, double h) {
  roundRectPath(cr, -a, -h, 2 * a, h, h * 0.32);
}

// Toasting marks and tint overlays, clipped to the body path the caller set as clip.
void cookOverlay(cairo_t* cr, Cook k, double a, double h, double phase) {
  // The paint call fills whatever the clip lets through, so without the caller's clip the browning
  // would spread over the whole picture. The gradient runs from nothing at 0.35 h above the feet
  // to its full strength at the feet.
  if (k == Cook::Good || k == Cook::Near || k == Cook::Best || k == Cook::Meh) {
    double strength = k == Cook::Good ? 0.28 : k == Cook::Meh ? 0.34 : 0.4;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -h * 0.35, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, pal::soy.r, pal::soy.g, pal::soy.b, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, pal::soy.r, pal::soy.g, pal::soy.b, strength);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this one can be given up right away.
    cairo_pattern_destroy(g);
    // Two grill marks.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    // Meh has the darker marks, 0.5 against 0.3. Both lines go into one path and are stroked
    // together.
    color(cr, pal::soy, k == Cook::Meh ? 0.5 : 0.3);
    for (double x : {-a * 0.45, a * 0.35}) {
      cairo_move_to(cr, x - 6, -h * 0.08);
      cairo_line_to(cr, x + 8, -h * 0.24);
    }
    cairo_stroke(cr);
  }
  // The glow pulses between 0.20 and 0.50, once per unit of phase.
  if (k == Cook::Best)
    glow(cr, 0, -h * 0.55, a * 0.9, pal::rice, 0.35 + 0.15 * std::sin(phase * 2 * kPi));
  if (k == Cook::Over) {
    color(cr, pal::lantern, 0.25);
    // Reaches 5 past each side and a little under the feet; the clip trims it to the lower part of
    // the body.
    cairo_rectangle(cr, -a - 5, -h * 0.45, 2 * a + 10, h * 0.5);
    cairo_fill(cr);
  }
  if (k == Cook::Burnt) {
    // A constant seed puts the spots in the same places on each call, so they do not flicker from
    // frame to frame.
    Rand r(3);
    for (int i = 0; i < 9; ++i) {
      ellipsePath(cr, r.range(-a, a), r.range(-h, 0), r.range(3, 8), r.range(2, 5));
      color(cr, hex(0x1E1A18), 0.6);
      cairo_fill(cr);
    }
  }
}

// gap is the distance of each eye from the middle, so the eyes stand 2 * gap apart, and r sets
// their size. s is -1 for the left eye and 1 for the right and mirrors the shapes that have a
// direction. Auto has to be resolved by face first; here it would come out as a plain dot.
void drawEyes(cairo_t* cr, Eyes e, double y, double gap, double r, bool light) {
  Rgb ink = light ? pal::rice : pal::outline;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.8);
  for (int s : {-1, 1}) {
    double x = s * gap;
    color(cr, ink);
    cairo_new_path(cr);
    switch (e) {
      case Eyes::Closed:
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x + r, y);
        cairo_stroke(cr);
        break;
      case Eyes::Happy:
        // Cairo's angles run clockwise on screen when y points down, so 1.1 to 1.9 pi is the upper
        // arc, and the 0.15 to 0.85 pi of Sleepy is the lower one.
        cairo_arc(cr, x, y + r * 0.5, r * 1.1, kPi * 1.1, kPi * 1.9);
        cairo_stroke(cr);
        break;
      case Eyes::Sleepy:
        cairo_arc(cr, x, y - r * 0.3, r * 1.05, kPi * 0.15, kPi * 0.85);
        cairo_stroke(cr);
        break;
      case Eyes::Squeeze:
        // Starts on the inner side, so the corners of both eyes point outwards.
        cairo_move_to(cr, x - s * r, y - r * 0.8);
        cairo_line_to(cr, x + s * r * 0.8, y);
        cairo_line_to(cr, x - s * r, y + r * 0.8);
        cairo_stroke(cr);
        break;
      case Eyes::Spiral: {
        // Two turns in 41 points, with the radius growing from 0 to 1.25 r. The first line_to acts
        // as a move_to because the path has just been emptied.
        for (int k = 0; k <= 40; ++k) {
          double t = k / 40.0, a = t * 4 * kPi * s, rr = r * 1.25 * t;
          cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The width is set once before the loop, so the thinner spiral line is undone here instead
        // of leaking out of this case.
        cairo_set_line_width(cr, 2.8);
        break;
      }
      case Eyes::Cross:
        cairo_move_to(cr, x - r, y - r);
        cairo_line_to(cr, x + r, y + r);
        cairo_move_to(cr, x + r, y - r);
        cairo_line_to(cr, x - r, y + r);
        cairo_stroke(cr);
        break;
      case Eyes::Sparkly:
      case Eyes::Wide:
      default: {
        // With r = 4.6 the half height is 5.52 for Sparkly, 5.98 for Wide and 4.6 for a dot.
        double rr = e == Eyes::Sparkly ? r * 1.2 : e == Eyes::Wide ? r * 1.3 : r;
        ellipsePath(cr, x, y, rr * 0.85, rr);
        cairo_fill(cr);
        ellipsePath(cr, x - rr * 0.3, y - rr * 0.38, rr * 0.34, rr * 0.34);
        color(cr, pal::white);
        cairo_fill(cr);
        // The second glint reuses the white set just above.
        if (e == Eyes::Sparkly) {
          ellipsePath(cr, x + rr * 0.3, y + rr * 0.35, rr * 0.17, rr * 0.17);
          cairo_fill(cr);
        }
        break;
      }
    }
  }
}

// w is half the mouth's width and y is about the line of its corners. The mouth is centred on x =
// 0, so a caller places it sideways by moving the origin.
void drawMouth(cairo_t* cr, Mouth m, double y, double w, bool light) {
  Rgb ink = light ? pal::rice : pal::outline;
  color(cr, ink);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  switch (m) {
    case Mouth::Smile:
    case Mouth::Open:
      cairo_move_to(cr, -w, y - 1);
      // The curve gets three quarters of the way to its control points: with w = 5.5 an open mouth
      // goes about 5.9 below y and a smile 3.9. The tongue ends at about 5.3, so it stays inside
      // the open one.
      cairo_curve_to(cr, -w * 0.8, y + w * (m == Mouth::Open ? 1.5 : 1.0), w * 0.8,
                     y + w * (m == Mouth::Open ? 1.5 : 1.0), w, y - 1);
      cairo_close_path(cr);
      fillOutline(cr, hex(0xE36A5E), 2.2, ink);
      if (m == Mouth::Open) {
        ellipsePath(cr, 0, y + w * 0.75, w * 0.4, w * 0.22);
        color(cr, pal::sakura);
        cairo_fill(cr);
      }
      break;
    case Mouth::Flat:
      cairo_move_to(cr, -w * 0.6, y + 1);
      cairo_line_to(cr, w * 0.6, y + 1);
      cairo_stroke(cr);
      break;
    case Mouth::Wavy:
      cairo_move_to(cr, -w, y);
      // Zigzags in steps of half w between 3 below and 1 above the line, and the fourth step ends
      // at the right corner.
      for (int k = 1; k <= 4; ++k) cairo_line_to(cr, -w + k * w / 2, y + (k % 2 ? 3 : -1));
      cairo_stroke(cr);
      break;
    case Mouth::Cat:
      cairo_arc(cr, -w * 0.35, y - 1, w * 0.35, kPi * 0.1, kPi * 0.9);
      // Without a new sub-path cairo would join the end of the first arc to the start of the
      // second with a straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, w * 0.35, y - 1, w * 0.35, kPi * 0.1, kPi * 0.9);
      cairo_stroke(cr);
      break;
    case Mouth::Small:
    default:
      cairo_arc(cr, 0, y - 2, w * 0.45, kPi * 0.2, kPi * 0.8);
      cairo_stroke(cr);
      break;
  }
}

// cy is the line of the eyes; the cheeks lie 9 below it at 1.6 times gap, and the mouth 10 below.
// Eyes and mouth set in the look win. Auto is filled in from the cooking state for each of the two
// separately, so a caller can fix one and leave the other.
void face(cairo_t* cr, Cook k, const Look& l, double cy, double gap, bool light = false,
          bool blush = true) {
  Eyes e = l.eyes;
  Mouth m = l.mouth;
  if (e == Eyes::Auto) {
    switch (k) {
      case Cook::Seed:
        e = Eyes::Closed;
        break;
      case Cook::Raw:
        e = Eyes::Sleepy;
        break;
      case Cook::Near:
        e = Eyes::Sparkly;
        break;
      case Cook::Best:
        e = Eyes::Happy;
        break;
      case Cook::Over:
        e = Eyes::Spiral;
        break;
      case Cook::Burnt:
        e = Eyes::Cross;
        break;
      default:
        e = Eyes::Dot;
        break;
    }
  }
  if (m == Mouth::Auto) {
    switch (k) {
      case Cook::Seed:
      case Cook::Raw:
        m = Mouth::Small;
        break;
      case Cook::Good:
        m = Mouth::Cat;
        break;
      case Cook::Near:
        m = Mouth::Smile;
        break;
      case Cook::Best:
        m = Mouth::Open;
        break;
      case Cook::Over:
        m = Mouth::Wavy;
        break;
      default:
        m = Mouth::Flat;
        break;
    }
  }
  if (blush && k != Cook::Burnt)
    for (int s : {-1, 1}) {
      ellipsePath(cr, s * gap * 1.6, cy + 9, 7, 4.2);
      color(cr, k == Cook::Over ? pal::lantern : pal::sakura,
            k == Cook::Best || k == Cook::Over ? 0.95 : 0.75);
      cairo_fill(cr);
    }
  // A burnt body is near black, so its features are drawn light whatever the caller asked for.
  drawEyes(cr, e, cy, gap, 4.6, light || k == Cook::Burnt);
  drawMouth(cr, m, cy + 10, 5.5, light || k == Cook::Burnt);
}

// Toppings follow the cooking less closely than the body: they change for Burnt, Over, Raw and
// Seed, and keep their own colour in the other states.
Rgb topColor(Rgb c, Cook k) {
  if (k == Cook::Burnt) return mix(c, pal::charcoal, 0.75);
  if (k == Cook::Over) return mix(c, pal::lantern, 0.25);
  if (k == Cook::Raw || k == Cook::Seed) return lighten(c, 0.15);
  return c;
}

// ---- Toppings of the pounded kinds, drawn over the body in body coordinates.

void toppingBehind(cairo_t* cr, int kind, Cook k, double a, double h) {
  // Everything here is drawn before the body, which then hides its middle. The skewer ends 1.18 a
  // from the centre, 54.3 for a = 46, so about 8.3 sticks out beyond the body's widest point on
  // each side.
  if (kind == 9) {  // the skewer through the mitarashi
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // First a wide dark line, then a narrower wooden one on top, which leaves a border of kLine
    // along both sides.
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, -a * 1.18, -h * 0.18);
      cairo_line_to(cr, a * 1.18, -h * 0.72);
      cairo_set_line_width(cr, pass ? 4.5 : 4.5 + 2 * kLine);
      color(cr, pass ? topColor(pal::woodLight, k) : pal::outline);
      cairo_stroke(cr);
    }
  }
  if (kind == 10) leafShape(cr, a * 0.55, -h * 0.12, a * 0.85, -0.5, topColor(pal::leaf, k));
  if (kind == 24)
    for (int i = 0; i < 8; ++i) {
      // Eight petals 45 degrees apart, the first straight up. Their centres lie on an oval around
      // the middle of the body, near enough for the body to cover their inner parts.
      double ang = -kPi / 2 + i * kPi / 4;
      double px = std::cos(ang) * a * 0.82, py = -h * 0.52 + std::sin(ang) * h * 0.62;
      outlinedEllipse(cr, px, py, 14, 14,
                      topColor(i % 2 ? pal::sakura : lighten(pal::sakura, 0.4), k));
    }
}

// A lump with three bulges: the sine moves the radius by 12 percent, so r = 23 varies between
// about 20.2 and 25.8, and the height is flattened to 0.68. The last of the 13 points falls on the
// first.
void anko(cairo_t* cr, double cx, double cy, double r, Cook k) {
  cairo_new_path(cr);
  for (int i = 0; i <= 12; ++i) {
    double t = i / 12.0 * 2 * kPi;
    double rr = r * (1 + 0.12 * std::sin(t * 3));
    cairo_line_to(cr, cx + std::cos(t) * rr, cy + std::sin(t) * rr * 0.68);
  }
  cairo_close_path(cr);
  fillOutline(cr, topColor(pal::anko, k));
  softHighlight(cr, cx - r * 0.35, cy - r * 0.25, r * 0.25, r * 0.12, 0.5);
  for (int i = 0; i < 3; ++i) {
    ellipsePath(cr, cx - r * 0.4 + i * r * 0.42, cy + r * 0.15 + (i % 2) * 3, 3.5, 2.5);
    color(cr, darken(pal::anko, 0.3), 0.8);
    cairo_fill(cr);
  }
}

// The outline runs from the tip at cy + r up one side and down the other. The three leaves come
// last, fanned out 0.9 rad to either side of straight up, and cover the top edge.
void strawberry(cairo_t* cr, double cx, double cy, double r, Cook k) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + r);
  cairo_curve_to(cr, cx - r * 1.2, cy + r * 0.2, cx - r, cy - r * 0.9, cx, cy - r * 0.7);
  cairo_curve_to(cr, cx + r, cy - r * 0.9, cx + r * 1.2, cy + r * 0.2, cx, cy + r);
  cairo_close_path(cr);
  fillOutline(cr, topColor(hex(0xE8434A), k));
  for (int i = 0; i < 5; ++i) {
    ellipsePath(cr, cx + (i - 2) * r * 0.3, cy - r * 0.1 + (i % 2) * r * 0.35, 1.4, 2);
    color(cr, pal::kinako);
    cairo_fill(cr);
  }
  for (int i = -1; i <= 1; ++i)
    leafShape(cr, cx, cy - r * 0.7, r * 0.7, -kPi / 2 + i * 0.9, topColor(pal::leaf, k));
}

// cy is the lower edge. It takes no cooking state, so the crown stays gold even on a burnt
// creature.
void crown(cairo_t* cr, double cx, double cy, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy);
  cairo_line_to(cr, cx - w / 2, cy - w * 0.45);
  cairo_line_to(cr, cx - w / 4, cy - w * 0.2);
  cairo_line_to(cr, cx, cy - w * 0.55);
  cairo_line_to(cr, cx + w / 4, cy - w * 0.2);
  cairo_line_to(cr, cx + w / 2, cy - w * 0.45);
  cairo_line_to(cr, cx + w / 2, cy);
  cairo_close_path(cr);
  fillOutline(cr, pal::gold, 2.5);
  outlinedEllipse(cr, cx, cy - w * 0.14, w * 0.08, w * 0.08, pal::lantern, 1.5);
}

// Runs after the body's outline and before the face, so a topping may cover the outline while the
// face stays on top. Kinds 0 and 1 have nothing here, and evolved kinds do not come this way.
void toppingFront(cairo_t* cr, int kind, Cook k, double a, double h, double phase) {
  switch (kind) {
    case 3:
      anko(cr, 0, -h * 0.93, a * 0.5, k);
      break;
    case 4:
      leafShape(cr, -2, -h * 0.96, 30, -kPi / 2 - 0.6, topColor(pal::leaf, k));
      leafShape(cr, 2, -h * 0.96, 26, -kPi / 2 + 0.55, topColor(pal::matcha, k));
      break;
    case 5: {
      Rand r(5);
      for (int i = 0; i < 26; ++i) {
        double x = r.range(-a * 0.85, a * 0.85), y = r.range(-h * 0.98, -h * 0.6);
        // Keeps the dust off the outside of the rounded shoulders: at y = -0.98 h only points
        // within 0.38 a of the middle stay, at -0.6 h those within 0.95 a. A rejected point is not
        // replaced, so fewer than 26 may show.
        if (std::abs(x) > a * (0.35 + 0.6 * (y + h) / (h * 0.4))) continue;
        ellipsePath(cr, x, y, 2.2, 2.2);
        color(cr, topColor(darken(pal::kinako, 0.35), k), 0.9);
        cairo_fill(cr);
      }
      // A little heap of dust on top.
      ellipsePath(cr, 0, -h * 0.97, a * 0.42, 7);
      fillOutline(cr, topColor(lighten(pal::kinako, 0.2), k), 2.5);
      break;
    }
    case 6:
      // Two balls side by side, and the third last so that it lies over them.
      outlinedEllipse(cr, -13, -h - 6, 12, 11, topColor(pal::white, k));
      outlinedEllipse(cr, 13, -h - 6, 12, 11, topColor(pal::white, k));
      outlinedEllipse(cr, 0, -h - 22, 12, 11, topColor(pal::white, k));
      for (double x : {-15.0, 11.0}) softHighlight(cr, x, -h - 10, 4, 2.5, 0.9);
      break;
    case 7: {
      cairo_save(cr);
      bodyPath(cr, a, h);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, -a, -h * 0.72);
      // The powder's lower edge zigzags between 0.74 h and 0.80 h in eight steps of a / 4, while
      // the clip gives the cap the body's own round top.
      for (int i = 0; i <= 8; ++i) cairo_line_to(cr, -a + i * a / 4, -h * (0.74 + 0.06 * (i % 2)));
      cairo_line_to(cr, a, -h - 5);
      cairo_line_to(cr, -a, -h - 5);
      cairo_close_path(cr);
      color(cr, topColor(darken(pal::matcha, 0.35), k));
      cairo_fill(cr);
      cairo_restore(cr);
      Rand r(7);
      for (int i = 0; i < 10; ++i) {
        ellipsePath(cr, r.range(-a * 0.6, a * 0.6), r.range(-h * 0.95, -h * 0.78), 1.8, 1.8);
        color(cr, pal::rice, 0.8);
        cairo_fill(cr);
      }
      leafShape(cr, 4, -h * 0.98, 18, -kPi / 2 + 0.4, topColor(pal::leaf, k));
      break;
    }
    case 8: {
      cairo_save(cr);
      bodyPath(cr, a, h);
      cairo_clip(cr);
      // 4 wider than the body on either side, so the band's upright ends and their outline fall
      // outside the clip and the band seems to go all the way round.
      cairo_rectangle(cr, -a - 4, -h * 0.3, 2 * a + 8, h * 0.22);
      color(cr, topColor(pal::nori, k));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2.5);
      color(cr, pal::outline);
      cairo_stroke(cr);
      color(cr, hex(0x4E6045), 0.7);
      cairo_set_line_width(cr, 1.5);
      for (double x = -a; x < a; x += 9) {
        cairo_move_to(cr, x, -h * 0.28);
        cairo_line_to(cr, x + 4, -h * 0.1);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case 9: {
      Rgb sauce = topColor(hex(0xC9782A), k);
      cairo_new_path(cr);
      // Runs over the top from left to right and back along the lower edge, where the two dips to
      // about 0.4 h are the drips.
      cairo_move_to(cr, -a * 0.92, -h * 0.62);
      cairo_curve_to(cr, -a * 0.9, -h * 1.04, a * 0.9, -h * 1.04, a * 0.92, -h * 0.62);
      cairo_curve_to(cr, a * 0.8, -h * 0.5, a * 0.7, -h * 0.58, a * 0.62, -h * 0.5);
      cairo_curve_to(cr, a * 0.58, -h * 0.38, a * 0.46, -h * 0.38, a * 0.44, -h * 0.52);
      cairo_curve_to(cr, a * 0.2, -h * 0.62, -a * 0.1, -h * 0.6, -a * 0.3, -h * 0.54);
      cairo_curve_to(cr, -a * 0.36, -h * 0.4, -a * 0.5, -h * 0.4, -a * 0.54, -h * 0.55);
      cairo_curve_to(cr, -a * 0.7, -h * 0.6, -a * 0.85, -h * 0.54, -a * 0.92, -h * 0.62);
      cairo_close_path(cr);
      cairo_save(cr);
      color(cr, sauce, 0.92);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2.5);
      color(cr, pal::outline);
      cairo_stroke(cr);
      cairo_restore(cr);
      softHighlight(cr, -a * 0.35, -h * 0.86, a * 0.28, 4, 0.8);
      sparkle(cr, a * 0.4, -h * 0.84, 5, pal::white, 0.9);
      break;
    }
    case 10:
      flower(cr, -a * 0.2, -h * 0.95, 10, topColor(pal::sakura, k), pal::rice);
      break;
    case 11: {
      strawberry(cr, 0, -h * 0.93, 16, k);
      Rand r(11);
      for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, r.range(-a * 0.8, a * 0.8), r.range(-h * 0.9, -h * 0.2), 2, 2);
        color(cr, pal::white, 0.95);
        cairo_fill(cr);
      }
      break;
    }
    default:
      break;
  }
  (void)phase;
}

// Evolved kinds: each a special shape with an aura; faces are drawn here.
void bowl(cairo_t* cr, double w, double h, Rgb outside, Rgb soup, Cook k) {
  // Bowl front: from the rim (y = -h) down to its foot at 0.
  cairo_new_path(cr);
  cairo_move_to(cr, -w / 2, -h);
  cairo_curve_to(cr, -w / 2, -h * 0.2, -w * 0.25, 0, 0, 0);
  cairo_curve_to(cr, w * 0.25, 0, w / 2, -h * 0.2, w / 2, -h);
  cairo_close_path(cr);
  fillOutline(cr, topColor(outside, k));
  softHighlight(cr, -w * 0.25, -h * 0.6, w * 0.08, h * 0.2, 0.35);
  // The whole ellipse goes over the straight upper edge of the front, so the soup reaches 7 above
  // and below the rim: from -49 to -35 for h = 42.
  outlinedEllipse(cr, 0, -h, w / 2, 7, topColor(soup, k), 2.5);
  cairo_set_line_width(cr, 2.5);
  color(cr, pal::gold, 0.9);
  cairo_move_to(cr, -w * 0.42, -h * 0.55);
  cairo_curve_to(cr, -w * 0.2, -h * 0.45, w * 0.2, -h * 0.45, w * 0.42, -h * 0.55);
  cairo_stroke(cr);
}

// Draws body, container and face itself, so these kinds skip the browning and toppings of the
// ordinary body. Sizes are mostly fixed numbers rather than fractions of A and H. What a bowl or
// glass should cover has to be drawn before it.
void evolved(cairo_t* cr, int kind, Cook k, const Look& l) {
  double ph = l.phase;
  Rgb aura = kind == 24 ? pal::sakura : kind == 27 ? hex(0xB9E8FF) : pal::gold;
  if (k != Cook::Burnt) glow(cr, 0, -52, 64, aura, 0.45 + 0.15 * std::sin(ph * 2 * kPi));
  // Draws a body whose feet stand at y and then puts the coordinates back, so the face of a raised
  // body needs the same shift again. Best is tinted as Near, which keeps the share of gold at 0.2
  // instead of 0.22.
  auto littleBody = [&](double a, double h, double y, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    bodyPath(cr, a, h);
    cairo_path_t* p = cairo_copy_path(cr);
    fillOutline(cr, tint(c, k == Cook::Best ? Cook::Near : k));
    softHighlight(cr, -a * 0.4, -h * 0.72, a * 0.25, h * 0.1, 0.6);
    cairo_path_destroy(p);
    cairo_restore(cr);
  };
  switch (kind) {
    case 21:
    case 28:
    case 29: {
      // A kurupon in a soup bowl: clear broth, red-bean soup or zouni.
      Rgb soup = kind == 21 ? hex(0xF1D7A0) : kind == 28 ? hex(0x8A3B3F) : hex(0xF4E2B8);
      Rgb out = kind == 28 ? pal::lantern : kind == 29 ? pal::charcoal : pal::soy;
      // Raised by 30, the body loses its lower part behind the bowl painted afterwards. The eyes
      // land at -66 and the mouth at -56, above the soup, whose upper edge is at -49.
      littleBody(40, 60, -30, pal::rice);
      if (kind == 29) {
        cairo_save(cr);
        cairo_translate(cr, 0, -30);
        // The clip cuts the strip to the body's sides. It covers -54 to -40 once shifted, so the
        // soup drawn later hides its lower part.
        bodyPath(cr, 40, 60);
        cairo_clip(cr);
        cairo_rectangle(cr, -45, -24, 90, 14);
        color(cr, pal::nori);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      cairo_save(cr);
      cairo_translate(cr, 0, -30);
      face(cr, k, l, -36, 13);
      cairo_restore(cr);
      bowl(cr, 108, 42, out, soup, k);
      if (kind == 28) anko(cr, 0, -86, 12, k);
      if (kind == 29) {
        flower(cr, -32, -44, 9, pal::ember, pal::kinako);
        leafShape(cr, 22, -44, 22, -0.4, pal::matcha);
      }
      if (kind == 21) crown(cr, 0, -86, 30);
      for (int i = 0; i < 2; ++i) steamCurl(cr, -40 + i * 80, -50, 26, 0.7);
      break;
    }
    case 22:
    case 26: {
      // Dango on a skewer: three colours, or kibi-dango with the hero's headband.
      Rgb cs[3] = {lighten(pal::matcha, 0.25), pal::rice, pal::sakura};
      if (kind == 26) cs[0] = cs[1] = cs[2] = pal::kinako;
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      // The skewer is longer than the row of dumplings: it sticks out 11 above the top one, which
      // ends at -101, while the lowest, reaching down to -1, hides its other end at -4.
      for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, 0, -112);
        cairo_set_line_width(cr, pass ? 4 : 4 + 2 * kLine);
        color(cr, pass ? pal::woodLight : pal::outline);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 3; ++i) {
        // Centres at -20, -51 and -82. Each dumpling is 38 high but they are only 31 apart, so
        // they overlap by 7, and working upwards lets each one cover the edge of the one below.
        double y = -20 - i * 31;
        outlinedEllipse(cr, 0, y, 24, 19, tint(cs[i], k == Cook::Best ? Cook::Near : k));
        softHighlight(cr, -9, y - 10, 7, 3.5, 0.7);
        cairo_save(cr);
        cairo_translate(cr, 0, y + 1);
        cairo_scale(cr, 0.72, 0.72);
        Look small = l;
        // The three faces share one look at 0.72 of the size; only the middle one has cheeks.
        face(cr, k, small, -4, 11, false, i == 1);
        cairo_restore(cr);
      }
      if (kind == 26) {
        // Headband with a peach on the top dango, and a little banner.
        cairo_save(cr);
        // The same oval as the top dumpling, so the headband ends at its sides. The peach is drawn
        // after the clip is lifted and stays uncut.
        ellipsePath(cr, 0, -82, 24, 19);
        cairo_clip(cr);
        cairo_rectangle(cr, -30, -98, 60, 7);
        fillOutline(cr, pal::rice, 2);
        cairo_restore(cr);
        outlinedEllipse(cr, 0, -95, 5.5, 5, pal::sakura, 1.5);
        cairo_set_line_width(cr, 3);
        color(cr, pal::outline);
        cairo_move_to(cr, 38, -4);
        cairo_line_to(cr, 38, -100);
        cairo_stroke(cr);
        outlinedRoundRect(cr, 38, -98, 18, 46, 2, pal::rice, 2);
        TextStyle st;
        st.size = 13, st.fill = pal::lantern, st.weight = 1.2;
        text(cr, "日\n本\n一", 47, -75, st, 1.05);
      }
      break;
    }
    case 23: {  // ohagi: an anko hood over a rice face
      littleBody(48, 70, 0, pal::rice);
      cairo_save(cr);
      bodyPath(cr, 48, 70);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, -52, -28);
      // The hood's lower edge arches from -28 at the sides to about -50 in the middle, which
      // leaves the eyes at -26 and the mouth below them on bare rice.
      cairo_curve_to(cr, -30, -58, 30, -58, 52, -28);
      cairo_line_to(cr, 52, -80);
      cairo_line_to(cr, -52, -80);
      cairo_close_path(cr);
      color(cr, topColor(pal::anko, k));
      cairo_fill(cr);
      Rand r(23);
      for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, r.range(-40, 40), r.range(-68, -46), 3, 2);
        color(cr, darken(pal::anko, 0.35), 0.8);
        cairo_fill(cr);
      }
      cairo_restore(cr);
      // The hood was painted over the inner half of the outline, so the outline is stroked again,
      // now outside the clip.
      bodyPath(cr, 48, 70);
      cairo_set_line_width(cr, kLine);
      color(cr, pal::outline);
      cairo_stroke(cr);
      softHighlight(cr, -20, -60, 10, 4, 0.45);
      face(cr, k, l, -26, 15);
      break;
    }
    case 24: {  // a blooming one
      // The petals must come before the body that covers their middle. They are laid out for a
      // half width of 46 against the body's 44.
      toppingBehind(cr, 24, k, 46, 66);
      littleBody(44, 66, 0, baseColor(24));
      face(cr, k, l, -30, 15);
      flower(cr, -16, -68, 11, pal::rice, pal::sakura);
      flower(cr, 12, -72, 13, pal::sakura);
      flower(cr, 30, -58, 8, pal::rice, pal::kinako);
      break;
    }
    case 25: {  // anmitsu in a glass bowl
      littleBody(36, 56, -28, pal::rice);
      cairo_save(cr);
      cairo_translate(cr, 0, -28);
      face(cr, k, l, -30, 12);
      cairo_restore(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, -54, -44);
      cairo_curve_to(cr, -54, -6, -26, -4, 0, -4);
      cairo_curve_to(cr, 26, -4, 54, -6, 54, -44);
      cairo_close_path(cr);
      // Painted over the body at 0.65 opacity, so the part inside the bowl still shows through.
      color(cr, hex(0xBFE6F5), 0.65);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, kLine);
      color(cr, pal::outline);
      cairo_stroke(cr);
      for (int i = 0; i < 4; ++i)
        outlinedRoundRect(cr, -44 + i * 22, -34 + (i % 2) * 6, 14, 13, 3, hex(0xEAF7FF), 2);
      outlinedRoundRect(cr, -12, -6, 24, 6, 2, hex(0xBFE6F5), 2);
      anko(cr, -34, -54, 11, k);
      outlinedEllipse(cr, 34, -54, 8, 8, pal::lantern, 2);
      cairo_set_line_width(cr, 2);
      color(cr, pal::leaf);
      cairo_move_to(cr, 34, -62);
      cairo_curve_to(cr, 36, -72, 42, -76, 46, -78);
      cairo_stroke(cr);
      softHighlight(cr, -36, -28, 5, 10, 0.6);
      break;
    }
    default: {  // 27, a soothing pastel one with a halo
      littleBody(46, 66, 0, baseColor(27));
      cairo_save(cr);
      bodyPath(cr, 46, 66);
      cairo_clip(cr);
      glow(cr, 20, -20, 40, hex(0xD9C8F5), 0.8);
      cairo_restore(cr);
      // As with the ohagi, the glow inside the clip covered part of the outline, which is
      // therefore drawn again.
      bodyPath(cr, 46, 66);
      cairo_set_line_width(cr, kLine);
      color(cr, pal::outline);
      cairo_stroke(cr);
      Look calm = l;
      // Left on Auto, this kind looks happy in all states but two: Over and Burnt keep the spiral
      // and cross eyes that face chooses.
      if (calm.eyes == Eyes::Auto && k != Cook::Over && k != Cook::Burnt) calm.eyes = Eyes::Happy;
      face(cr, k, calm, -30, 15);
      ellipsePath(cr, 0, -80, 24, 6);
      cairo_set_line_width(cr, 6);
      color(cr, pal::outline);
      // Preserving the path lets a 3 wide gold line go on top of the 6 wide dark one, which leaves
      // 1.5 of border on each side.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 3);
      color(cr, pal::gold);
      cairo_stroke(cr);
      leafShape(cr, -4, -64, 20, -kPi / 2 - 0.7, pal::matcha);
      leafShape(cr, 4, -64, 18, -kPi / 2 + 0.6, lighten(pal::matcha, 0.3));
      break;
    }
  }
  if (k != Cook::Burnt)
    for (int i = 0; i < 3; ++i) {
      // Three sparkles a third of a turn apart circle on an oval, once per unit of phase, with
      // sizes between 4 and 8.
      double a = ph * 2 * kPi + i * 2 * kPi / 3;
      sparkle(cr, std::cos(a) * 50, -60 + std::sin(a) * 34, 6 + 2 * std::sin(a * 2), pal::white,
              0.95);
    }
}

// Only the best moment has this: a sunburst of rounded golden rays turning behind the body, read
// at a glance at any size and on any kind's colour.
void bestHalo(cairo_t* cr, double ph) {
  const double cy = -H * 0.5;
  glow(cr, 0, cy, A * 1.35, pal::ember, 0.45);
  const int n = 12;
  for (int i = 0; i < n; ++i) {
    // One unit of phase turns the ring by one place, 30 degrees. At phase 0 the rays stand at
    // -165, -135 and so on; the test below drops those from 15 degrees on, since sin 15 is 0.259,
    // and six remain.
    double a = -kPi + (i + 0.5 + ph) * 2 * kPi / n;
    if (std::sin(a) > 0.25) continue;  // no rays under the feet
    // Rays start at 32.2, well inside the body's sides at 46, and end at 58 or 49.7 in turn; the
    // height of the tips is stretched by 1.3.
    double r0 = A * 0.7, r1 = A * (i % 2 ? 1.08 : 1.26), wa = kPi / 15;
    double tx = std::cos(a) * r1, ty = cy + std::sin(a) * r1 * 1.3;
    cairo_new_path(cr);
    cairo_move_to(cr, std::cos(a - wa) * r0, cy + std::sin(a - wa) * r0);
    // A petal: straight sides bowing out to a round tip.
    cairo_curve_to(cr, std::cos(a - wa * 0.8) * r1, cy + std::sin(a - wa * 0.8) * r1 * 1.3, tx, ty,
                   tx, ty);
    cairo_curve_to(cr, tx, ty, std::cos(a + wa * 0.8) * r1, cy + std::sin(a + wa * 0.8) * r1 * 1.3,
                   std::cos(a + wa) * r0, cy + std::sin(a + wa) * r0);
    cairo_close_path(cr);
    color(cr, i % 2 ? lighten(pal::gold, 0.45) : pal::gold, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    color(cr, pal::ember, 0.9);
    cairo_stroke(cr);
  }
}

}  // namespace

// cx and footY give the middle and the ground line in the caller's coordinates, and sc scales the
// design size. Kind 2 is the shape of kind 1 that is burnt whatever the look says, so below this
// point shape is never 2.
void drawCreature(cairo_t* cr, int kind, double cx, double footY, double sc, const Look& l) {
  Cook k = kind == 2 ? Cook::Burnt : l.cook;
  int shape = kind == 2 ? 1 : kind;
  cairo_save(cr);
  if (l.shadow) {
    // The shadow stays on the ground and shrinks as the creature rises: a lift of 40 halves it. It
    // is drawn before the coordinates move, so lift and tilt do not carry it along.
    double shrink = 1 / (1 + l.lift / 40);
    contactShadow(cr, cx, footY - 3 * sc, A * sc * l.sx * shrink, 6 * sc * shrink);
  }
  // Moved, then turned, then scaled: in this order the tilt and the squash both work about the
  // feet. lift is in design units and grows with sc.
  cairo_translate(cr, cx, footY - l.lift * sc);
  cairo_rotate(cr, l.tilt);
  cairo_scale(cr, sc * l.sx, sc * l.sy);
  cairo_translate(cr, 0, -1.5);  // keep the outline above the feet line

  double ph = l.phase;
  // The halo and the glow come first because they must lie behind whichever shape follows, evolved
  // ones included.
  if (k == Cook::Best) bestHalo(cr, ph);
  if (k == Cook::Near) glow(cr, 0, -H * 0.5, A * 1.15, pal::kinako, 0.3);

  // A seed of an evolved kind goes to the next branch instead, so it is the same small ball as the
  // seeds of other kinds.
  if (isEvolved(shape) && k != Cook::Seed) {
    evolved(cr, shape, k, l);
  } else if (k == Cook::Seed) {
    // A small dough ball with a sprout of steam; the kind shows as a dot of its colour.
    double a = 26, h = 34;
    bodyPath(cr, a, h);
    fillOutline(cr, tint(shape == 0 ? pal::rice : baseColor(shape), Cook::Seed));
    softHighlight(cr, -a * 0.35, -h * 0.7, a * 0.25, h * 0.12, 0.8);
    Rgb mark = shape == 3    ? pal::anko
               : shape == 4  ? pal::leaf
               : shape == 5  ? pal::kinako
               : shape == 6  ? pal::white
               : shape == 7  ? darken(pal::matcha, 0.3)
               : shape == 8  ? pal::nori
               : shape == 9  ? hex(0xC9782A)
               : shape == 10 ? pal::sakura
               : shape == 11 ? hex(0xE8434A)
                             : pal::rice;
    // Kinds 0 and 1 get no dot, and kind 0 no face either. Kinds above 11 have no colour in the
    // list and get a dot of rice.
    if (shape >= 3) outlinedEllipse(cr, 0, -h - 3, 8, 6, mark, 2.2);
    if (shape != 0) face(cr, k, l, -h * 0.42, 8, false, true);
    steamCurl(cr, 10, -h - 8, 24 + 6 * std::sin(ph * 2 * kPi), 0.85);
  } else {
    double a = A, h = H;
    Rgb body = tint(baseColor(shape), k);
    toppingBehind(cr, shape, k, a, h);
    if (shape == 0) {
      slabPath(cr, a, h * 0.62);
      if (k == Cook::Best || k == Cook::Near) {
        // A rice cake puffs up when it is just right.
        double pr = k == Cook::Best ? 20 + 4 * std::sin(ph * 2 * kPi) : 13;
        // Drawn before the cake, which then covers its lower part. For Best it swells between 16
        // and 24, for Near it stays at 13.
        outlinedEllipse(cr, 8, -h * 0.62 - pr * 0.6, pr * 1.1, pr, tint(pal::rice, Cook::Good));
        softHighlight(cr, 2, -h * 0.62 - pr, pr * 0.35, pr * 0.2, 0.8);
        // Drawing the puff used up the path set above, and the copy below has to find the cake's
        // outline again.
        slabPath(cr, a, h * 0.62);
      }
    } else {
      bodyPath(cr, a, h);
    }
    // Drawing uses up the current path, so this copy serves the clip, the ashen rim and the last
    // outline. The caller owns a copied path, hence the destroy further down.
    cairo_path_t* path = cairo_copy_path(cr);
    fillOutline(cr, body);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    cookOverlay(cr, k, a, shape == 0 ? h * 0.62 : h, ph);
    softHighlight(cr, -a * 0.42, (shape == 0 ? -h * 0.5 : -h * 0.74), a * 0.28, h * 0.1, 0.75);
    cairo_restore(cr);
    if (k == Cook::Burnt) {
      // An ashen rim keeps a black lump readable on the black grill.
      cairo_append_path(cr, path);
      cairo_set_line_width(cr, kLine + 5);
      color(cr, hex(0xA39A94));
      cairo_stroke(cr);
    }
    // The browning covered the inner half of the outline, so it is stroked again. On a burnt body
    // this narrower line leaves 2.5 of the ashen rim showing on either side.
    cairo_append_path(cr, path);
    cairo_set_line_width(cr, kLine);
    color(cr, pal::outline);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    toppingFront(cr, shape, k, a, h, ph);
    if (shape != 0)
      face(cr, k, l, -h * 0.42, 15, shape == 7 && k == Cook::Burnt);
    else if (k == Cook::Burnt) {
      // The plain cake has a face only when burnt. Its eyes sit at about -20.5, near the middle of
      // a slab 39.7 high.
      Look lk = l;
      face(cr, k, lk, -h * 0.32, 14, true, false);
    }
  }
  // State extras.
  double top = k == Cook::Seed ? -40 : -H;
  if (k == Cook::Near || k == Cook::Best) {
    int n = k == Cook::Best ? 4 : 1;
    for (int i = 0; i < n; ++i) {
      // Best has four sparkles a quarter turn apart, each between 3.6 and 9 in size; Near has a
      // single one of 2 to 5. They circle just outside the body's sides.
      double a = ph * 2 * kPi + i * 2 * kPi / n;
      double r = (k == Cook::Best ? 9 : 5) * (0.7 + 0.3 * std::sin(a * 2 + i));
      sparkle(cr, std::cos(a) * (A + 4), top * 0.6 + std::sin(a) * 30, r,
              i % 2 ? pal::white : lighten(pal::gold, 0.3));
    }
  }
  if (k == Cook::Over) {
    // The two drops move against each other: while this one sinks by up to 4 the other rises by up
    // to 3.
    sweatDrop(cr, A * 0.95, top * 0.75 + 4 * std::sin(ph * 2 * kPi), 5);
    sweatDrop(cr, -A * 0.9, top * 0.55 - 3 * std::sin(ph * 2 * kPi), 4);
    steamCurl(cr, -10, top - 4, 18, 0.7);
    steamCurl(cr, 14, top - 2, 14 + 4 * std::sin(ph * 2 * kPi), 0.7);
  }
  if (k == Cook::Meh) sweatDrop(cr, A * 0.8, top * 0.78, 4.5);
  if (k == Cook::Burnt) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
      cairo_move_to(cr, -8 + i * 18, top - 2);
      cairo_curve_to(cr, -16 + i * 18, top - 10, 0 + i * 18, top - 16, -8 + i * 18, top - 24);
      cairo_set_line_width(cr, 5);
      color(cr, hex(0x8C8582), 0.7);
      cairo_stroke(cr);
    }
  }
  // Zero or less draws nothing; above that the value scales both letters, which are 14 and 10 at
  // 1. They are still inside the creature's transformation, so they tilt and squash with it.
  if (l.zzz > 0) {
    TextStyle st;
    st.size = 14 * l.zzz, st.fill = pal::night, st.weight = 1;
    text(cr, "z", A * 0.75, top - 4, st);
    st.size = 10 * l.zzz;
    text(cr, "z", A * 0.95, top - 18, st);
  }
  // Gives the caller back its own coordinates, colour and line settings.
  cairo_restore(cr);
}

}  // namespace kp::gen
