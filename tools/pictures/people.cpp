/*
 * Describes the characters of a picture as plain Person records and paints them with cairo. The
 * preset functions only fill in fields; drawPerson turns a record into shapes, working from back
 * to front so that later ones cover earlier ones. It puts the origin at the feet, with y negative
 * upward, and passes its helpers positions that have to agree with one another. The face painter
 * also works alone, for a face without a body. Path, colour and line width live in the shared
 * cairo context, so call order matters and a helper may leave them changed.
 */
#include "people.h"

#include <cmath>

namespace kp::gen {

// The costume is fixed; only the expression and the arm pose come from the caller, and both are
// stored as given.
Person deroze(Expr e, Arms a) {
  Person p;
  p.hairStyle = Hair::Ponytail;
  p.hair = hex(0x6B3A2A);
  p.robe = pal::lantern;
  // Besides colouring the stripes, lapels and crest, this exact colour together with happi makes
  // drawPerson paint dark leggings instead of bare legs.
  p.robe2 = pal::rice;
  p.obi = pal::night;
  p.pattern = 2;
  p.happi = true;
  p.headband = pal::rice;
  p.expr = e;
  p.arms = a;
  return p;
}

// Picks one of six numbered looks; any other n, zero and negatives included, gives the default
// one. Fields a case doesn't set keep Person's own defaults. No case sets arms, the pose
// drawPerson reads; rest is stored separately and doesn't change the drawing by itself.
Person townsfolk(int n) {
  Person p;
  switch (n) {
    case 1:  // おじいさん
      p.hairStyle = Hair::Bald, p.hair = hex(0xDDD6CC), p.robe = hex(0x6E7F5A), p.obi = pal::soy;
      p.beard = true, p.bent = true, p.cane = true, p.pattern = 4;
      break;
    case 2:  // おばあさん
      p.hairStyle = Hair::Bun, p.hair = hex(0xD9D3CB), p.robe = hex(0x8A6E9E), p.obi = pal::cream;
      p.bent = true, p.pattern = 1;
      break;
    case 3:  // おんなのこ
      p.height = 0.8, p.hairStyle = Hair::Bob, p.hair = hex(0x3E2A20), p.robe = pal::sakura;
      p.obi = pal::lantern, p.pattern = 3, p.flowerPin = true;
      break;
    case 4:  // おとこのこ
      p.height = 0.8, p.hairStyle = Hair::Boy, p.hair = hex(0x2E2220), p.robe = hex(0x4F86C6);
      p.obi = pal::kinako, p.happi = true, p.pattern = 2;
      break;
    case 5:  // マダム
      p.hairStyle = Hair::Bun, p.hair = hex(0x4A2A2A), p.robe = hex(0x7A2E4E), p.obi = pal::gold;
      p.pattern = 3, p.flowerPin = true, p.lashes = true, p.rest = Arms::Hold;
      break;
    case 6:  // お侍さん
      p.hairStyle = Hair::TopKnot, p.hair = hex(0x2A2220), p.robe = hex(0x37476B);
      p.obi = hex(0x9A9A9A), p.pattern = 4, p.brows = Brows::Stern, p.sword = true;
      break;
    default:  // 町娘さん
      p.hairStyle = Hair::Long, p.hair = hex(0x3A2418), p.robe = hex(0xE9A23B), p.obi = pal::matcha;
      p.pattern = 1, p.flowerPin = true, p.brows = Brows::Arched;
      break;
  }
  return p;
}

// Names are compared exactly, and every unmatched one, an empty string included, ends up as the
// dancer. As with townsfolk, rest and joy are only stored here, while drawPerson poses the figure
// from arms.
Person visitor(const std::string& name) {
  Person p;
  if (name == "shokunin") {
    // A proud craftsman (and the stern warrior): tanned, knitted brows, arms folded over his
    // indigo happi, a mallet in the obi.
    p.hairStyle = Hair::Spiky, p.hair = hex(0x2A201C), p.robe = hex(0x2F4A78), p.obi = pal::rice;
    // A pattern of 4 is shaded from the robe colour, so robe2 has no part in the check, only in
    // the lapels and crest.
    p.happi = true, p.headband = pal::rice, p.pattern = 4, p.skin = hex(0xE9BC98);
    p.brows = Brows::Stern, p.hammer = true, p.rest = Arms::Fold, p.joy = Arms::Wave;
  } else if (name == "onesan") {
    // An elegant lady (and the gentle one): long sleeves, a beaded hairpin, hands held together.
    p.hairStyle = Hair::Bun, p.hair = hex(0x2C1C18), p.robe = hex(0x6A4A9C), p.obi = pal::gold;
    p.pattern = 3, p.robe2 = pal::sakura, p.kanzashi = true, p.furisode = true;
    p.brows = Brows::Arched, p.lashes = true, p.rest = Arms::Hold, p.joy = Arms::Chest;
  } else if (name == "gari") {
    // A thin scholar: round glasses, parted hair, a book open in his hands.
    p.hairStyle = Hair::Parted, p.hair = hex(0x3A3030), p.robe = hex(0x7B8A6A), p.obi = pal::soy;
    // The book is painted only in the Hold pose, so it shows with this rest pose and disappears
    // with the joy pose.
    p.glasses = true, p.thin = true, p.pattern = 2, p.robe2 = pal::cream, p.book = true;
    p.skin = hex(0xFBE6D6), p.rest = Arms::Hold, p.joy = Arms::Wave;
  } else {
    // A flamboyant dancer: stage make-up, a big flower in red hair, fans in both hands.
    p.hairStyle = Hair::Long, p.hair = hex(0x9A2640), p.robe = pal::ember, p.obi = pal::night;
    // The number of fans depends on the pose: drawPerson paints two for Cheer and one for any
    // other. The flower pin together with eyeShadow selects the double bloom in hairFront.
    p.fan = true, p.flowerPin = true, p.pattern = 3, p.robe2 = pal::kinako;
    p.lashes = true, p.eyeShadow = true, p.brows = Brows::Arched, p.rest = Arms::Wave;
    p.lean = -0.06;
  }
  return p;
}

// Shortcut for a plain face: all features but the expression and glasses come from a default
// Person.
void personFace(cairo_t* cr, double cx, double cy, double r, Expr e, bool glasses) {
  Person p;
  p.expr = e;
  p.glasses = glasses;
  personFace(cr, cx, cy, r, p);
}

// Every measure is a fraction of r, with minimum line widths so that small faces stay legible. It
// doesn't save the cairo state: the caller gets back a changed cap, join, width and colour.
void personFace(cairo_t* cr, double cx, double cy, double r, const Person& p) {
  const Expr e = p.expr;
  // With r = 50 the eyes sit 18 to either side of cx, 1 below cy, with a radius of 5.
  double ex = r * 0.36, ey = cy + r * 0.02, er = r * 0.1;
  // The minimum takes over below a radius of about 28.6; at r = 50 the line is 3.5 wide.
  const double line = std::max(2.0, r * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Painted before the eyes, so that they sit on top of the tint.
  if (p.eyeShadow)
    for (int s : {-1, 1}) {
      ellipsePath(cr, cx + s * ex, ey - er * 0.9, er * 1.9, er * 1.2);
      color(cr, hex(0xB05FB8), 0.45);
      cairo_fill(cr);
    }
  color(cr, pal::outline);
  cairo_set_line_width(cr, line);
  // s mirrors each feature: adding s times a distance moves away from the nose, subtracting it
  // moves toward the nose.
  for (int s : {-1, 1}) {
    double x = cx + s * ex;
    if (e == Expr::Happy) {
      cairo_new_path(cr);
      // With y pointing down, angles between pi and 2 pi run over the top of the circle, so this
      // is an eye closed in an upward curve.
      cairo_arc(cr, x, ey + er * 0.6, er * 1.3, kPi * 1.15, kPi * 1.85);
      cairo_stroke(cr);
    } else {
      ellipsePath(cr, x, ey, er, er * 1.3 * (e == Expr::Surprised ? 1.2 : 1));
      color(cr, pal::outline);
      cairo_fill(cr);
      ellipsePath(cr, x - er * 0.3, ey - er * 0.45, er * 0.38, er * 0.38);
      color(cr, pal::white);
      cairo_fill(cr);
      // The glint left white as the current colour; lashes and brows below need the outline colour
      // back.
      color(cr, pal::outline);
    }
    if (p.lashes) {  // a flick at the outer corner
      cairo_new_path(cr);
      cairo_move_to(cr, x + s * er * 0.8, ey - er * (e == Expr::Happy ? 0.1 : 0.9));
      cairo_line_to(cr, x + s * er * 1.7, ey - er * (e == Expr::Happy ? 0.6 : 1.6));
      cairo_stroke(cr);
    }
    // Brows: stern ones knit toward the nose, elegant ones arch; sad ones droop whatever they are.
    cairo_new_path(cr);
    if (e == Expr::Sad) {
      cairo_move_to(cr, x - s * er * 1.6, ey - er * 2.2);
      cairo_line_to(cr, x + s * er * 1.2, ey - er * 3.1);
      cairo_set_line_width(cr, p.brows == Brows::Stern ? line * 1.8 : line);
      cairo_stroke(cr);
    } else if (p.brows == Brows::Stern) {
      cairo_move_to(cr, x - s * er * 1.7, ey - er * 1.9);
      cairo_line_to(cr, x + s * er * 1.5, ey - er * (e == Expr::Happy ? 2.5 : 2.9));
      cairo_set_line_width(cr, line * 2.0);
      cairo_stroke(cr);
    } else if (p.brows == Brows::Arched) {
      cairo_arc(cr, x, ey - er * 0.9, er * 1.6, kPi * 1.2, kPi * 1.8);
      cairo_set_line_width(cr, line * 0.7);
      cairo_stroke(cr);
    }
    // Brows change the width. Without this reset the second eye and the simple stroked mouths
    // would inherit it.
    cairo_set_line_width(cr, line);
  }
  // Blush.
  for (int s : {-1, 1}) {
    ellipsePath(cr, cx + s * r * 0.56, cy + r * 0.3, r * 0.14, r * 0.08);
    color(cr, pal::sakura, e == Expr::Happy ? 0.95 : 0.7);
    cairo_fill(cr);
  }
  // Mouth.
  double my = cy + r * 0.36;
  const Rgb mouthRed = p.lashes ? pal::lantern : hex(0xE0605A);
  color(cr, pal::outline);
  cairo_new_path(cr);
  // The expression decides first; brow style and lashes shape the mouth only when none of the
  // three named expressions applies. Stern brows win over lashes there.
  if (e == Expr::Happy) {
    cairo_move_to(cr, cx - r * 0.16, my - r * 0.03);
    cairo_curve_to(cr, cx - r * 0.12, my + r * 0.2, cx + r * 0.12, my + r * 0.2, cx + r * 0.16,
                   my - r * 0.03);
    cairo_close_path(cr);
    fillOutline(cr, mouthRed, std::max(1.8, r * 0.05));
  } else if (e == Expr::Sad) {
    cairo_arc(cr, cx, my + r * 0.1, r * 0.1, kPi * 1.15, kPi * 1.85);
    cairo_stroke(cr);
    sweatDrop(cr, cx + r * 0.78, cy + r * 0.02, r * 0.09);
  } else if (e == Expr::Surprised) {
    ellipsePath(cr, cx, my + r * 0.02, r * 0.07, r * 0.09);
    fillOutline(cr, hex(0xE0605A), 1.8);
  } else if (p.brows == Brows::Stern) {
    // A proud, closed half smile.
    cairo_move_to(cr, cx - r * 0.13, my - r * 0.02);
    cairo_curve_to(cr, cx - r * 0.02, my + r * 0.03, cx + r * 0.08, my + r * 0.02, cx + r * 0.15,
                   my - r * 0.06);
    cairo_stroke(cr);
  } else if (p.lashes) {
    ellipsePath(cr, cx, my - r * 0.01, r * (p.eyeShadow ? 0.1 : 0.07), r * 0.05);
    fillOutline(cr, mouthRed, std::max(1.5, r * 0.04));
  } else {
    // Angles between 0 and pi run along the bottom of the circle, which gives a small smile; the
    // sad mouth uses the top of one instead.
    cairo_arc(cr, cx, my - r * 0.06, r * 0.11, kPi * 0.2, kPi * 0.8);
    cairo_stroke(cr);
  }
  if (p.glasses) {
    // Round lenses with a glint, so they read as glasses even at half size.
    color(cr, pal::outline);
    cairo_set_line_width(cr, std::max(2.2, r * 0.06));
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_arc(cr, cx + s * ex, ey, r * 0.2, 0, 2 * kPi);
      color(cr, pal::white, 0.35);
      // Keeps the circle after tinting the lens, so that the same path can be stroked as the rim.
      cairo_fill_preserve(cr);
      color(cr, pal::outline);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx + s * ex, ey, r * 0.13, kPi * 1.1, kPi * 1.45);
      color(cr, pal::white, 0.95);
      cairo_set_line_width(cr, std::max(1.5, r * 0.04));
      cairo_stroke(cr);
      // The glint used a thinner white line; width and colour go back for the next rim and for the
      // bridge.
      cairo_set_line_width(cr, std::max(2.2, r * 0.06));
      color(cr, pal::outline);
    }
    // The bridge joins the inner rims. At r = 50 the lenses are centred 18 out with radius 10, so
    // it runs from -8 to 8 around cx.
    cairo_move_to(cr, cx - ex + r * 0.2, ey - r * 0.03);
    cairo_curve_to(cr, cx - r * 0.05, ey - r * 0.1, cx + r * 0.05, ey - r * 0.1, cx + ex - r * 0.2,
                   ey - r * 0.03);
    cairo_stroke(cr);
  }
}

namespace {

// Spreads a motif over the whole box without regard to the robe's shape, so the caller has to clip
// to the robe first. A pattern number without a case leaves the cloth plain.
void robePattern(cairo_t* cr, const Person& p, double x0, double y0, double x1, double y1) {
  Rgb c = p.robe2;
  switch (p.pattern) {
    case 1:
      for (double y = y0 + 8; y < y1; y += 16)
        for (double x = x0 + ((int)((y - y0) / 16) % 2) * 8; x < x1; x += 16) {
          ellipsePath(cr, x, y, 2.6, 2.6);
          color(cr, c, 0.85);
          cairo_fill(cr);
        }
      break;
    case 2:
      color(cr, c, 0.8);
      for (double x = x0 + 10; x < x1; x += 18) {
        cairo_rectangle(cr, x, y0, 4, y1 - y0);
        cairo_fill(cr);
      }
      break;
    case 3:
      for (double y = y0 + 14; y < y1; y += 30)
        for (double x = x0 + ((int)((y - y0) / 30) % 2) * 15 + 6; x < x1; x += 30)
          flower(cr, x, y, 7, lighten(c, 0.2), pal::kinako);
      break;
    case 4:
      color(cr, darken(p.robe, 0.25), 0.55);
      for (double x = x0 + 6; x < x1; x += 14) cairo_rectangle(cr, x, y0, 5, y1 - y0);
      cairo_fill(cr);
      // The bars across are a second translucent fill over the upright ones, so the cloth is
      // darkest where they cross, as in a woven check.
      color(cr, darken(p.robe, 0.25), 0.35);
      for (double y = y0 + 6; y < y1; y += 14) cairo_rectangle(cr, x0, y, x1 - x0, 5);
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

// Paints only the hair that hangs behind the body, and nothing for styles without any. It has to
// run before the robe and head and use the same head centre and radius as hairFront, or the two
// halves come apart.
void hairBack(cairo_t* cr, const Person& p, double hx, double hy, double r) {
  switch (p.hairStyle) {
    case Hair::Ponytail: {
      cairo_new_path(cr);
      cairo_move_to(cr, hx + r * 0.55, hy - r * 0.75);
      cairo_curve_to(cr, hx + r * 1.7, hy - r * 1.0, hx + r * 1.65, hy + r * 0.3, hx + r * 1.25,
                     hy + r * 0.95);
      cairo_curve_to(cr, hx + r * 1.2, hy + r * 0.3, hx + r * 1.0, hy - r * 0.2, hx + r * 0.5,
                     hy - r * 0.3);
      cairo_close_path(cr);
      fillOutline(cr, p.hair);
      break;
    }
    case Hair::Long:
      roundRectPath(cr, hx - r * 1.02, hy - r * 0.4, r * 2.04, r * 1.9, r * 0.5);
      fillOutline(cr, p.hair);
      break;
    case Hair::Bob:
      roundRectPath(cr, hx - r * 1.05, hy - r * 0.6, r * 2.1, r * 1.35, r * 0.45);
      fillOutline(cr, p.hair);
      break;
    default:
      break;
  }
}

// Paints the hair over the finished face, then the headband and flower pin, which work with any
// hairstyle.
void hairFront(cairo_t* cr, const Person& p, double hx, double hy, double r) {
  cairo_save(cr);
  switch (p.hairStyle) {
    case Hair::Bald:
      // A fringe of grey at the sides, shiny top.
      for (int s : {-1, 1})
        outlinedEllipse(cr, hx + s * r * 0.9, hy, r * 0.22, r * 0.35, p.hair, 2.5);
      softHighlight(cr, hx - r * 0.3, hy - r * 0.6, r * 0.25, r * 0.12, 0.7);
      break;
    case Hair::TopKnot:
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r, kPi * 1.05, kPi * 1.95);
      cairo_curve_to(cr, hx + r * 0.6, hy - r * 0.55, hx - r * 0.6, hy - r * 0.55, hx - r * 0.98,
                     hy - r * 0.2);
      cairo_close_path(cr);
      fillOutline(cr, p.hair);
      outlinedRoundRect(cr, hx - r * 0.12, hy - r * 1.35, r * 0.24, r * 0.5, r * 0.1, p.hair, 2.5);
      break;
    case Hair::Parted:
      // Parted in the middle, the two sides curving down over the temples.
      cairo_new_path(cr);
      // The arc runs over the crown from left to right; the two curves then return by way of the
      // parting, so the closed shape leaves the face free.
      cairo_arc(cr, hx, hy, r * 1.04, kPi * 0.98, kPi * 2.02);
      cairo_curve_to(cr, hx + r * 0.85, hy - r * 0.25, hx + r * 0.35, hy - r * 0.45, hx + r * 0.03,
                     hy - r * 0.82);
      cairo_curve_to(cr, hx - r * 0.35, hy - r * 0.45, hx - r * 0.85, hy - r * 0.25, hx - r * 1.02,
                     hy + r * 0.05);
      cairo_close_path(cr);
      fillOutline(cr, p.hair);
      softHighlight(cr, hx - r * 0.4, hy - r * 0.7, r * 0.25, r * 0.09, 0.3);
      break;
    default: {
      // A cap of hair with a bang fringe.
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r * 1.04, kPi * 0.98, kPi * 2.02);
      // A shorter fringe leaves room on the forehead for drawn brows.
      double by = hy - r * (p.brows == Brows::None ? 0.25 : 0.42);
      int n = p.hairStyle == Hair::Spiky ? 5 : 4;
      // Counts down because the arc ended on the right, so the zigzag has to travel back to the
      // left. With n = 4 and r = 50 the corners are at 50, 25, 0, -25 and -50, and the odd ones,
      // at 25 and -25, hang down.
      for (int i = n; i >= 0; --i) {
        double x = hx - r + 2 * r * i / n;
        double dip = (i % 2 ? 0.22 : 0.0) * r;
        cairo_line_to(cr, x, by + dip);
      }
      cairo_close_path(cr);
      fillOutline(cr, p.hair);
      softHighlight(cr, hx - r * 0.35, hy - r * 0.68, r * 0.3, r * 0.1, 0.3);
      if (p.hairStyle == Hair::Spiky)
        for (int i = -2; i <= 2; ++i) {
          cairo_new_path(cr);
          double x = hx + i * r * 0.35;
          cairo_move_to(cr, x - r * 0.18, hy - r * 0.9);
          // The tips lean outward from the middle: at r = 50 the outermost spike is centred 35 out
          // and its tip reaches 39 + 4 = 43.
          cairo_line_to(cr, x + i * r * 0.08, hy - r * 1.28);
          cairo_line_to(cr, x + r * 0.18, hy - r * 0.9);
          fillOutline(cr, p.hair, 2.5);
        }
      if (p.hairStyle == Hair::Bun) {
        if (p.kanzashi) {
          // The pin goes through the bun; strings of beads swing from its end.
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          // Wide outline pass first, then the gold core. The comparison with 4 below tells the
          // passes apart, so the core width and that number have to change together.
          for (double w : {kLine * 2 + 4, 4.0}) {
            cairo_move_to(cr, hx - r * 0.62, hy - r * 0.82);
            cairo_line_to(cr, hx + r * 0.66, hy - r * 1.3);
            cairo_set_line_width(cr, w);
            color(cr, w > 4 ? pal::outline : pal::gold);
            cairo_stroke(cr);
          }
        }
        // Comes after the pin and before the beads: it hides the middle of the pin, while the
        // strings hang in front.
        outlinedEllipse(cr, hx, hy - r * 1.05, r * 0.4, r * 0.32, p.hair);
        if (p.kanzashi)
          for (int k = 0; k < 3; ++k) {
            double bx = hx + r * (0.5 + k * 0.16), by0 = hy - r * 1.22 + k * r * 0.05;
            cairo_move_to(cr, bx, by0);
            cairo_line_to(cr, bx + r * 0.05, by0 + r * (0.42 + k * 0.12));
            cairo_set_line_width(cr, 1.6);
            color(cr, pal::gold);
            cairo_stroke(cr);
            outlinedEllipse(cr, bx + r * 0.05, by0 + r * (0.46 + k * 0.12), r * 0.07, r * 0.07,
                            k == 1 ? pal::lantern : pal::sakura, 1.6);
          }
      }
      if (p.hairStyle == Hair::Ponytail)
        outlinedEllipse(cr, hx + r * 0.62, hy - r * 0.72, r * 0.14, r * 0.14, pal::lantern, 2);
      break;
    }
  }
  cairo_restore(cr);
  // A negative red component marks a person without a headband.
  if (p.headband.r >= 0) {
    cairo_save(cr);
    cairo_arc(cr, hx, hy, r * 1.06, 0, 2 * kPi);
    // Trims the straight band to the curve of the head. The clip has to be lifted before the knot,
    // whose tails reach 1.6 r out and would be cut off.
    cairo_clip(cr);
    cairo_rectangle(cr, hx - r * 1.2, hy - r * 0.62, r * 2.4, r * 0.24);
    fillOutline(cr, p.headband, 2.5);
    cairo_restore(cr);
    // The disc on the forehead needs more than a happi and headband: the robe's red component must
    // also exceed 0.7.
    if (p.happi && p.robe.r > 0.7)
      outlinedEllipse(cr, hx, hy - r * 0.5, r * 0.1, r * 0.1, pal::lantern, 1.5);
    // The knot and its two tails, at the side.
    double kx = hx - r * 0.98, ky = hy - r * 0.5;
    // t lowers the second tail: the first ends 0.1 r above the knot's reference point, the second
    // 0.35 r below it.
    for (int t = 0; t < 2; ++t) {
      cairo_new_path(cr);
      cairo_move_to(cr, kx, ky);
      cairo_curve_to(cr, kx - r * 0.3, ky - r * 0.2 + t * r * 0.3, kx - r * 0.45, ky + t * r * 0.3,
                     kx - r * 0.6, ky - r * 0.1 + t * r * 0.45);
      cairo_line_to(cr, kx - r * 0.5, ky + r * 0.08 + t * r * 0.45);
      cairo_curve_to(cr, kx - r * 0.35, ky + t * r * 0.3, kx - r * 0.2, ky + t * r * 0.1, kx,
                     ky + r * 0.1);
      cairo_close_path(cr);
      fillOutline(cr, p.headband, 2.5);
    }
    outlinedEllipse(cr, kx, ky + r * 0.04, r * 0.1, r * 0.1, p.headband, 2.5);
  }
  if (p.flowerPin && p.eyeShadow) {
    // A dancer's showpiece: a big red bloom with a smaller gold one.
    flower(cr, hx + r * 0.95, hy - r * 0.92, r * 0.2, pal::kinako, pal::lantern);
    flower(cr, hx + r * 0.7, hy - r * 0.62, r * 0.38, pal::lantern, pal::kinako);
  } else if (p.flowerPin) {
    flower(cr, hx + r * 0.72, hy - r * 0.62, r * 0.24, pal::sakura);
  }
}

// Sleeve as a thick rounded stroke through an optional elbow, hand as a disc.
void arm(cairo_t* cr, const Person& p, double sx, double sy, double hx, double hy, double w,
         const double* elbow = nullptr) {
  if (p.furisode) {
    // Long sleeves hang from the forearm like a curtain.
    double mx = elbow ? elbow[0] : (sx + hx) / 2, my = elbow ? elbow[1] : (sy + hy) / 2;
    double x0 = std::min(mx, hx) - 12, x1 = std::max(mx, hx) + 12;
    double y0 = std::min(my, hy), y1 = std::max(my, hy) + 46;
    roundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 14);
    fillOutline(cr, darken(p.robe, 0.08));
    cairo_save(cr);
    roundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 14);
    cairo_clip(cr);
    cairo_rectangle(cr, x0, y1 - 12, x1 - x0, 12);
    color(cr, p.robe2);
    cairo_fill(cr);
    cairo_restore(cr);
    // The coloured border covered the inner half of the outline, so the outline is stroked again
    // once the clip is gone.
    roundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 14);
    cairo_set_line_width(cr, kLine);
    color(cr, pal::outline);
    cairo_stroke(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A wide dark stroke under a narrower one in the robe colour leaves a border of kLine on each
  // side. Shoulder, elbow and hand share one path, so no border cuts across the joint.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, sx, sy);
    if (elbow) cairo_line_to(cr, elbow[0], elbow[1]);
    cairo_line_to(cr, hx, hy);
    cairo_set_line_width(cr, pass == 0 ? w + kLine * 2 : w);
    color(cr, pass == 0 ? pal::outline : p.robe);
    cairo_stroke(cr);
  }
  outlinedEllipse(cr, hx, hy, w * 0.36, w * 0.36, p.skin, 2.5);
}

// A craftsman's wooden mallet: the handle from (hx, hy) along `angle`, the head across its end.
void woodMallet(cairo_t* cr, double hx, double hy, double angle, double len) {
  const double ex = hx + std::cos(angle) * len, ey = hy + std::sin(angle) * len;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, ex, ey);
    cairo_set_line_width(cr, pass == 0 ? 7 + kLine * 2 : 7);
    color(cr, pass == 0 ? pal::outline : pal::woodLight);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, ex, ey);
  // After this turn x runs along the handle, so the 20 by 38 head lies across it at any angle.
  cairo_rotate(cr, angle);
  outlinedRoundRect(cr, -10, -19, 20, 38, 6, pal::wood);
  cairo_rectangle(cr, -10, -13, 20, 4);
  cairo_rectangle(cr, -10, 9, 20, 4);
  color(cr, pal::woodDark, 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

// An open folding fan held at (hx, hy), spread between two angles.
void foldingFan(cairo_t* cr, double hx, double hy, double a0, double a1, double len) {
  cairo_new_path(cr);
  cairo_move_to(cr, hx, hy);
  cairo_arc(cr, hx, hy, len, a0, a1);
  cairo_close_path(cr);
  fillOutline(cr, pal::sakura);
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy, len, a0, a1);
  // Tracing the inner arc backwards turns the two arcs into a closed band over the outer 30
  // percent of the fan.
  cairo_arc_negative(cr, hx, hy, len * 0.7, a1, a0);
  cairo_close_path(cr);
  color(cr, pal::lantern, 0.85);
  cairo_fill(cr);
  color(cr, pal::outline, 0.6);
  cairo_set_line_width(cr, 1.5);
  // Five ribs split the spread into six equal parts; the two edges are already outlined.
  for (int k = 1; k < 6; ++k) {
    double a = a0 + (a1 - a0) * k / 6;
    cairo_move_to(cr, hx + std::cos(a) * len * 0.25, hy + std::sin(a) * len * 0.25);
    cairo_line_to(cr, hx + std::cos(a) * len, hy + std::sin(a) * len);
  }
  cairo_stroke(cr);
  // The coloured band covered part of the rim's outline, so the arc is stroked once more.
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy, len, a0, a1);
  cairo_set_line_width(cr, kLine);
  color(cr, pal::outline);
  cairo_stroke(cr);
  for (int k = 0; k < 3; ++k) {
    double a = a0 + (a1 - a0) * (0.25 + k * 0.25);
    sparkle(cr, hx + std::cos(a) * len * 1.18, hy + std::sin(a) * len * 1.18, 6, pal::gold);
  }
}

}  // namespace

// Paints the figure standing at (cx, footY). The whole drawing sits between one save and restore,
// so the caller's transform and line settings survive. Steps run from back to front, and moving
// one changes what hides what.
void drawPerson(cairo_t* cr, double cx, double footY, double sc, const Person& p) {
  cairo_save(cr);
  cairo_translate(cr, cx, footY);
  // One scale serves the whole figure: with sc = 1 and height 0.8 the head radius of 50 comes out
  // as 40, and the body shrinks alike.
  double hs = sc * p.height;
  // A negative x scale mirrors everything that follows, so the code below needs only one facing
  // direction.
  cairo_scale(cr, p.facingLeft ? -hs : hs, hs);
  // Adults keep a big head; children shrink mostly in the body.
  contactShadow(cr, 0, -2, 48, 7);
  // Turns about the feet, and only after the shadow, which therefore stays flat on the ground.
  // Positive angles tip the head toward positive x, the side where the cane stands.
  cairo_rotate(cr, p.lean + (p.bent ? 0.06 : 0));
  double bw = p.thin ? 26 : 33;  // half width of the robe at the hem
  // A happi reaches below the obi far enough to carry its crest.
  double top = -140, hem = p.happi ? -42 : -18;
  // Legs and sandals.
  for (int s : {-1, 1}) {
    // walk moves both feet apart by the same amount: at 1 they stand at -21 and 21 instead of -12
    // and 12.
    double st = p.walk * s * 9;
    double lx = s * 12 + st;
    double legTop = hem - 6;
    if (p.happi) {
      // Both kinds of leg end at y -10, just inside the sandals that begin at -12. Their tops
      // start above the hem, where the robe drawn later hides them.
      outlinedRoundRect(cr, lx - 8, legTop, 16, -legTop - 10, 7,
                        p.robe2 == pal::rice ? hex(0x3B3B4F) : p.skin);
    } else {
      outlinedRoundRect(cr, lx - 7, hem - 4, 14, -hem - 6, 6, p.skin);
    }
    outlinedRoundRect(cr, lx - 11, -12, 22, 10, 5, pal::soy, 2.5);
    cairo_rectangle(cr, lx - 2, -14, 4, 5);
    color(cr, pal::lantern);
    cairo_fill(cr);
  }
  // Goes behind the robe and arm. With arms at the sides, walk 0 and the wide robe, the hand lands
  // at (39, -76), right over the cane, and seems to grip it.
  if (p.cane) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 44, -4);
    cairo_line_to(cr, 40, -96);
    cairo_set_line_width(cr, 9);
    color(cr, pal::outline);
    cairo_stroke(cr);
    cairo_move_to(cr, 44, -4);
    cairo_line_to(cr, 40, -96);
    cairo_set_line_width(cr, 4.5);
    color(cr, pal::woodLight);
    cairo_stroke(cr);
  }
  // Hair that falls behind the shoulders goes first, so the robe stays in front of it.
  hairBack(cr, p, 0, top - 42, 50);
  // Robe body.
  cairo_new_path(cr);
  cairo_move_to(cr, -bw * 0.78, top);
  cairo_line_to(cr, bw * 0.78, top);
  cairo_curve_to(cr, bw * 0.95, top + 40, bw, hem - 20, bw + 3, hem);
  cairo_line_to(cr, -bw - 3, hem);
  cairo_curve_to(cr, -bw, hem - 20, -bw * 0.95, top + 40, -bw * 0.78, top);
  cairo_close_path(cr);
  // The outline is needed again for the clip and the final stroke. The copy holds user-space
  // points, so it has to be appended under this same transform, and it must be destroyed after its
  // last use.
  cairo_path_t* body = cairo_copy_path(cr);
  fillOutline(cr, p.robe);
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  // The box is 4 wider than bw on each side, enough to cover the hem, which flares by 3.
  robePattern(cr, p, -bw - 4, top, bw + 4, hem);
  // Collar: the crossed front, and a happi's long lapel band.
  cairo_set_line_width(cr, p.happi ? 9 : 7);
  color(cr, p.happi ? p.robe2 : pal::white);
  cairo_move_to(cr, -bw * 0.6, top - 2);
  cairo_line_to(cr, 6, top + 42);
  cairo_move_to(cr, bw * 0.6, top - 2);
  cairo_line_to(cr, -4, top + 38);
  if (p.happi) {
    cairo_move_to(cr, 6, top + 42);
    cairo_line_to(cr, 8, hem);
  }
  cairo_stroke(cr);
  // Obi.
  double oy = p.happi ? top + 56 : top + 52;
  // Runs past the robe on both sides, so the clip cuts off its end edges and the sash seems to
  // wrap around.
  cairo_rectangle(cr, -bw - 4, oy, 2 * bw + 8, 17);
  fillOutline(cr, p.obi, 2.5);
  softHighlight(cr, -10, top + 14, 10, 5, 0.22);
  cairo_restore(cr);
  // Pattern, collar and obi painted over the inner half of the outline; this puts it back on top.
  cairo_append_path(cr, body);
  cairo_set_line_width(cr, kLine);
  color(cr, pal::outline);
  cairo_stroke(cr);
  cairo_path_destroy(body);
  if (p.happi) {
    // The coat's "祭" crest, on its skirt between the obi and the hem; it reads the right way
    // round on a figure drawn facing left too.
    cairo_save(cr);
    // For a happi the obi ends at -67 and the hem is at -42, so the crest is centred at -54.5 and
    // its radius of 10.5 fits the gap of 25.
    cairo_translate(cr, -bw * 0.5, (oy + 17 + hem) / 2);
    if (p.facingLeft) cairo_scale(cr, -1, 1);
    // A round patch of the coat's own colour keeps it readable over the coat's pattern.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 10.5, 0, 2 * kPi);
    color(cr, p.robe);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    color(cr, p.robe2);
    cairo_stroke(cr);
    TextStyle st;
    st.size = 13, st.fill = p.robe2, st.weight = 1.2;
    text(cr, "祭", 0, 0, st);
    cairo_restore(cr);
  }
  if (p.sword) {
    // The hilt of a sheathed sword rises from the left hip, its guard at the obi.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, -bw * 0.2, oy + 22);
      cairo_line_to(cr, -bw - 30, oy - 20);
      cairo_set_line_width(cr, pass == 0 ? 11 + kLine * 2 : 11);
      color(cr, pass == 0 ? pal::outline : pal::charcoal);
      cairo_stroke(cr);
    }
    // The guard lies on the line of the hilt: with bw = 33 and oy = -88 the hilt runs from (-6.6,
    // -66) to (-63, -108), passing the guard's centre at (-35, -87).
    outlinedEllipse(cr, -bw - 2, oy + 1, 6, 10, pal::kinako, 2.5);
  }
  // Arms.
  double sy = top + 12, sw = 20;
  double walkSwing = p.walk * 6;
  // The right-hand arm comes second in each pose and so lies on top. The fan and mallet code below
  // repeats several of these hand positions, so a moved hand needs its prop moved too.
  switch (p.arms) {
    case Arms::Cheer:
      arm(cr, p, -bw * 0.7, sy, -bw - 14, top - 42, sw);
      arm(cr, p, bw * 0.7, sy, bw + 14, top - 42, sw);
      break;
    case Arms::Chest:
      arm(cr, p, -bw * 0.7, sy, -6, top + 44, sw);
      arm(cr, p, bw * 0.7, sy, 8, top + 46, sw);
      break;
    case Arms::Wave:
      arm(cr, p, -bw * 0.7, sy, -bw - 6, top + 62, sw);
      arm(cr, p, bw * 0.7, sy, bw + 22, top - 30, sw);
      break;
    case Arms::Hold:
      arm(cr, p, -bw * 0.7, sy, -14, top + 40, sw);
      arm(cr, p, bw * 0.7, sy, 14, top + 40, sw);
      if (p.book) {
        // An open book held up to read, the hands at its lower corners.
        cairo_save(cr);
        cairo_translate(cr, 0, top + 34);
        for (int s : {-1, 1}) {
          cairo_new_path(cr);
          cairo_move_to(cr, 0, -14);
          cairo_curve_to(cr, s * 10, -20, s * 22, -20, s * 30, -16);
          cairo_line_to(cr, s * 30, 14);
          cairo_curve_to(cr, s * 22, 10, s * 10, 10, 0, 16);
          cairo_close_path(cr);
          fillOutline(cr, pal::paper, 2.5);
          color(cr, pal::outline, 0.45);
          cairo_set_line_width(cr, 1.6);
          for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, s * 6, -8 + k * 7);
            cairo_line_to(cr, s * 24, -10 + k * 7);
          }
          cairo_stroke(cr);
        }
        cairo_rectangle(cr, -33, 14, 66, 6);
        fillOutline(cr, hex(0x3F6F5A), 2.5);
        cairo_restore(cr);
        // The book has just covered the hands that arm() drew at 14 to either side, so new ones
        // are placed over its lower corners.
        for (int s : {-1, 1})
          outlinedEllipse(cr, s * 24, top + 50, sw * 0.36, sw * 0.36, p.skin, 2.5);
      }
      break;
    case Arms::Fold: {
      // Arms crossed over the chest; the nearer forearm on top.
      const double e1[] = {-bw - 6, top + 52}, e2[] = {bw + 6, top + 50};
      arm(cr, p, -bw * 0.7, sy, bw * 0.45, top + 50, sw, e1);
      arm(cr, p, bw * 0.7, sy, -bw * 0.45, top + 44, sw, e2);
      break;
    }
    default:
      arm(cr, p, -bw * 0.7, sy, -bw - 6 - walkSwing, top + 64, sw);
      arm(cr, p, bw * 0.7, sy, bw + 6 + walkSwing, top + 64, sw);
      break;
  }
  // Head.
  double r = 50, hx = 0, hy = top - r + 8;
  outlinedEllipse(cr, hx, hy, r, r * 0.94, p.skin);
  softHighlight(cr, hx - r * 0.45, hy - r * 0.05, r * 0.12, r * 0.08, 0.35);
  // The face sits 6 below the head centre, leaving room for the fringe that hairFront adds
  // afterwards.
  personFace(cr, hx, hy + r * 0.12, r, p);
  // Starts 30 below the head centre while the mouth line is at 24, so the mouth stays visible
  // above it.
  if (p.beard) {
    cairo_new_path(cr);
    cairo_move_to(cr, hx - r * 0.4, hy + r * 0.6);
    cairo_curve_to(cr, hx - r * 0.3, hy + r * 1.15, hx + r * 0.3, hy + r * 1.15, hx + r * 0.4,
                   hy + r * 0.6);
    cairo_curve_to(cr, hx + r * 0.2, hy + r * 0.75, hx - r * 0.2, hy + r * 0.75, hx - r * 0.4,
                   hy + r * 0.6);
    fillOutline(cr, p.hair, 2.5);
  }
  hairFront(cr, p, hx, hy, r);
  if (p.hammer) {
    // Raised in a proud hand, or tucked into the obi at the hip.
    if (p.arms == Arms::Wave)
      woodMallet(cr, bw + 22, top - 22, -kPi * 0.5 - 0.25, 40);
    else
      woodMallet(cr, bw * 0.35, oy + 34, -kPi * 0.5 + 0.45, 56);
  }
  if (p.fan) {
    // Fans are held in front of everything, opening away from the head.
    if (p.arms == Arms::Cheer) {
      foldingFan(cr, -bw - 14, top - 42, -kPi * 1.05, -kPi * 0.55, 40);
      foldingFan(cr, bw + 14, top - 42, -kPi * 0.45, kPi * 0.05, 40);
    } else if (p.arms == Arms::Wave) {
      foldingFan(cr, bw + 22, top - 30, -kPi * 0.5, kPi * 0.02, 42);
    } else if (p.arms == Arms::Chest) {
      foldingFan(cr, 8, top + 46, kPi * 0.05, kPi * 0.55, 30);
    } else {
      foldingFan(cr, bw + 6, top + 64, kPi * 0.1, kPi * 0.6, 30);
    }
  }
  cairo_restore(cr);
}

}  // namespace kp::gen
