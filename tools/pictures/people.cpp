#include "people.h"

#include <cmath>

namespace kp::gen {

Person deroze(Expr e, Arms a) {
  Person p;
  p.hairStyle = Hair::Ponytail;
  p.hair = hex(0x6B3A2A);
  p.robe = pal::lantern;
  p.robe2 = pal::rice;
  p.obi = pal::night;
  p.pattern = 2;
  p.happi = true;
  p.headband = pal::rice;
  p.expr = e;
  p.arms = a;
  return p;
}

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
      p.pattern = 3, p.flowerPin = true;
      break;
    case 6:  // お侍さん
      p.hairStyle = Hair::TopKnot, p.hair = hex(0x2A2220), p.robe = hex(0x37476B);
      p.obi = hex(0x9A9A9A), p.pattern = 4;
      break;
    default:  // 町娘さん
      p.hairStyle = Hair::Long, p.hair = hex(0x3A2418), p.robe = hex(0xE9A23B), p.obi = pal::matcha;
      p.pattern = 1, p.flowerPin = true;
      break;
  }
  return p;
}

Person visitor(const std::string& name) {
  Person p;
  if (name == "shokunin") {  // a craftsman with a headband
    p.hairStyle = Hair::Spiky, p.hair = hex(0x2A201C), p.robe = hex(0x35507A), p.obi = pal::rice;
    p.happi = true, p.headband = pal::rice, p.pattern = 4, p.skin = hex(0xF2CDAE);
  } else if (name == "onesan") {  // an elegant young woman
    p.hairStyle = Hair::Bun, p.hair = hex(0x2C1C18), p.robe = hex(0x5B3C88), p.obi = pal::gold;
    p.pattern = 3, p.flowerPin = true, p.robe2 = pal::sakura;
  } else if (name == "gari") {  // a thin man with glasses
    p.hairStyle = Hair::Boy, p.hair = hex(0x3A3030), p.robe = hex(0x7B8A6A), p.obi = pal::soy;
    p.glasses = true, p.thin = true, p.pattern = 2;
  } else {  // a dancer
    p.hairStyle = Hair::Long, p.hair = hex(0x8A2D3B), p.robe = pal::ember, p.obi = pal::night;
    p.fan = true, p.flowerPin = true, p.pattern = 3, p.robe2 = pal::kinako;
  }
  return p;
}

void personFace(cairo_t* cr, double cx, double cy, double r, Expr e, bool glasses) {
  double ex = r * 0.36, ey = cy + r * 0.02, er = r * 0.1;
  color(cr, pal::outline);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(2.0, r * 0.07));
  for (int s : {-1, 1}) {
    double x = cx + s * ex;
    if (e == Expr::Happy) {
      cairo_new_path(cr);
      cairo_arc(cr, x, ey + er * 0.6, er * 1.3, kPi * 1.15, kPi * 1.85);
      cairo_stroke(cr);
    } else {
      ellipsePath(cr, x, ey, er, er * 1.3 * (e == Expr::Surprised ? 1.2 : 1));
      color(cr, pal::outline);
      cairo_fill(cr);
      ellipsePath(cr, x - er * 0.3, ey - er * 0.45, er * 0.38, er * 0.38);
      color(cr, pal::white);
      cairo_fill(cr);
      color(cr, pal::outline);
    }
    if (e == Expr::Sad) {  // drooping brows
      cairo_new_path(cr);
      cairo_move_to(cr, x - s * er * 1.6, ey - er * 2.2);
      cairo_line_to(cr, x + s * er * 1.2, ey - er * 3.1);
      cairo_stroke(cr);
    }
  }
  // Blush.
  for (int s : {-1, 1}) {
    ellipsePath(cr, cx + s * r * 0.56, cy + r * 0.3, r * 0.14, r * 0.08);
    color(cr, pal::sakura, e == Expr::Happy ? 0.95 : 0.7);
    cairo_fill(cr);
  }
  // Mouth.
  double my = cy + r * 0.36;
  color(cr, pal::outline);
  cairo_new_path(cr);
  if (e == Expr::Happy) {
    cairo_move_to(cr, cx - r * 0.16, my - r * 0.03);
    cairo_curve_to(cr, cx - r * 0.12, my + r * 0.2, cx + r * 0.12, my + r * 0.2, cx + r * 0.16,
                   my - r * 0.03);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xE0605A), std::max(1.8, r * 0.05));
  } else if (e == Expr::Sad) {
    cairo_arc(cr, cx, my + r * 0.1, r * 0.1, kPi * 1.15, kPi * 1.85);
    cairo_stroke(cr);
    sweatDrop(cr, cx + r * 0.75, cy - r * 0.3, r * 0.09);
  } else if (e == Expr::Surprised) {
    ellipsePath(cr, cx, my + r * 0.02, r * 0.07, r * 0.09);
    fillOutline(cr, hex(0xE0605A), 1.8);
  } else {
    cairo_arc(cr, cx, my - r * 0.06, r * 0.11, kPi * 0.2, kPi * 0.8);
    cairo_stroke(cr);
  }
  if (glasses) {
    cairo_set_line_width(cr, std::max(1.8, r * 0.05));
    for (int s : {-1, 1}) {
      roundRectPath(cr, cx + s * ex - r * 0.2, ey - r * 0.16, r * 0.4, r * 0.3, r * 0.1);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - ex + r * 0.2, ey - r * 0.05);
    cairo_line_to(cr, cx + ex - r * 0.2, ey - r * 0.05);
    cairo_stroke(cr);
  }
}

namespace {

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
      color(cr, darken(p.robe, 0.25), 0.35);
      for (double y = y0 + 6; y < y1; y += 14) cairo_rectangle(cr, x0, y, x1 - x0, 5);
      cairo_fill(cr);
      break;
    default:
      break;
  }
}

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
    default: {
      // A cap of hair with a bang fringe.
      cairo_new_path(cr);
      cairo_arc(cr, hx, hy, r * 1.04, kPi * 0.98, kPi * 2.02);
      double by = hy - r * 0.25;
      int n = p.hairStyle == Hair::Spiky ? 5 : 4;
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
          cairo_line_to(cr, x + i * r * 0.08, hy - r * 1.28);
          cairo_line_to(cr, x + r * 0.18, hy - r * 0.9);
          fillOutline(cr, p.hair, 2.5);
        }
      if (p.hairStyle == Hair::Bun)
        outlinedEllipse(cr, hx, hy - r * 1.05, r * 0.4, r * 0.32, p.hair);
      if (p.hairStyle == Hair::Ponytail)
        outlinedEllipse(cr, hx + r * 0.62, hy - r * 0.72, r * 0.14, r * 0.14, pal::lantern, 2);
      break;
    }
  }
  cairo_restore(cr);
  if (p.headband.r >= 0) {
    cairo_save(cr);
    cairo_arc(cr, hx, hy, r * 1.06, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_rectangle(cr, hx - r * 1.2, hy - r * 0.62, r * 2.4, r * 0.24);
    fillOutline(cr, p.headband, 2.5);
    cairo_restore(cr);
    if (p.happi && p.robe.r > 0.7)
      outlinedEllipse(cr, hx, hy - r * 0.5, r * 0.1, r * 0.1, pal::lantern, 1.5);
    // The knot and its two tails, at the side.
    double kx = hx - r * 0.98, ky = hy - r * 0.5;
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
  if (p.flowerPin) flower(cr, hx + r * 0.72, hy - r * 0.62, r * 0.24, pal::sakura);
}

void arm(cairo_t* cr, const Person& p, double sx, double sy, double hx, double hy, double w) {
  // Sleeve as a thick rounded stroke, hand as a disc.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, hx, hy);
  cairo_set_line_width(cr, w + kLine * 2);
  color(cr, pal::outline);
  cairo_stroke(cr);
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, hx, hy);
  cairo_set_line_width(cr, w);
  color(cr, p.robe);
  cairo_stroke(cr);
  outlinedEllipse(cr, hx, hy, w * 0.36, w * 0.36, p.skin, 2.5);
}

}  // namespace

void drawPerson(cairo_t* cr, double cx, double footY, double sc, const Person& p) {
  cairo_save(cr);
  cairo_translate(cr, cx, footY);
  double hs = sc * p.height;
  cairo_scale(cr, p.facingLeft ? -hs : hs, hs);
  // Adults keep a big head; children shrink mostly in the body.
  contactShadow(cr, 0, -2, 48, 7);
  cairo_rotate(cr, p.lean + (p.bent ? 0.06 : 0));
  double bw = p.thin ? 26 : 33;  // half width of the robe at the hem
  double top = -140, hem = p.happi ? -62 : -18;
  // Legs and sandals.
  for (int s : {-1, 1}) {
    double st = p.walk * s * 9;
    double lx = s * 12 + st;
    double legTop = hem - 6;
    if (p.happi) {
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
  // Robe body.
  cairo_new_path(cr);
  cairo_move_to(cr, -bw * 0.78, top);
  cairo_line_to(cr, bw * 0.78, top);
  cairo_curve_to(cr, bw * 0.95, top + 40, bw, hem - 20, bw + 3, hem);
  cairo_line_to(cr, -bw - 3, hem);
  cairo_curve_to(cr, -bw, hem - 20, -bw * 0.95, top + 40, -bw * 0.78, top);
  cairo_close_path(cr);
  cairo_path_t* body = cairo_copy_path(cr);
  fillOutline(cr, p.robe);
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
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
  cairo_rectangle(cr, -bw - 4, oy, 2 * bw + 8, 17);
  fillOutline(cr, p.obi, 2.5);
  softHighlight(cr, -10, top + 14, 10, 5, 0.22);
  cairo_restore(cr);
  cairo_append_path(cr, body);
  cairo_set_line_width(cr, kLine);
  color(cr, pal::outline);
  cairo_stroke(cr);
  cairo_path_destroy(body);
  if (p.happi) {
    // The coat's "祭" crest.
    TextStyle st;
    st.size = 15, st.fill = p.robe2, st.weight = 1.2;
    text(cr, "祭", -bw * 0.45, top + 92, st);
  }
  // Arms.
  double sy = top + 12, sw = 20;
  double walkSwing = p.walk * 6;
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
      break;
    default:
      arm(cr, p, -bw * 0.7, sy, -bw - 6 - walkSwing, top + 64, sw);
      arm(cr, p, bw * 0.7, sy, bw + 6 + walkSwing, top + 64, sw);
      break;
  }
  if (p.fan) {
    double fx = p.arms == Arms::Down ? bw + 8 : bw + 14,
           fy = p.arms == Arms::Down ? top + 60 : top - 44;
    cairo_new_path(cr);
    cairo_move_to(cr, fx, fy);
    cairo_arc(cr, fx, fy, 34, -kPi * 0.95, -kPi * 0.35);
    cairo_close_path(cr);
    fillOutline(cr, pal::sakura);
    cairo_new_path(cr);
    cairo_arc(cr, fx, fy, 24, -kPi * 0.9, -kPi * 0.4);
    cairo_set_line_width(cr, 2);
    color(cr, pal::lantern);
    cairo_stroke(cr);
  }
  // Head.
  double r = 50, hx = 0, hy = top - r + 8;
  hairBack(cr, p, hx, hy, r);
  outlinedEllipse(cr, hx, hy, r, r * 0.94, p.skin);
  softHighlight(cr, hx - r * 0.45, hy - r * 0.05, r * 0.12, r * 0.08, 0.35);
  personFace(cr, hx, hy + r * 0.12, r, p.expr, p.glasses);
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
  cairo_restore(cr);
}

}  // namespace kp::gen
