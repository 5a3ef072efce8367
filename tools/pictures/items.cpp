/*
 * Draws the goods and equipment of the game as vector pictures on a cairo context. The icon
 * functions save the context, move the origin to the centre they are given, scale a fixed design
 * box to the requested size, paint from back to front and restore, so their coordinates are design
 * units and not the caller's. The grill and the storage box work directly in the caller's units
 * instead and derive their parts from fractions of width and height. Shapes, outlines and
 * lettering come from the shared drawing kit, whose fill and stroke calls use up the current path,
 * so a shape that is needed twice is copied first.
 */
#include "items.h"

#include <cmath>

#include "scenery.h"

namespace kp::gen {

// Numbers other than 1 to 4 fall through to the default and draw the pestle, so a new item needs
// its own case to look different. The contact shadow is painted before the switch so that the
// object covers it.
void itemIcon(cairo_t* cr, int item, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The design box is 100 units wide: a size of 50 gives a scale of 0.5, so a 10-unit handle comes
  // out 5 wide and the outlines thin by the same factor.
  double s = size / 100;
  cairo_scale(cr, s, s);
  contactShadow(cr, 0, 42, 34, 6);
  switch (item) {
    case 1: {  // もちもちうちわ: a round fan with a kurupon face
      outlinedRoundRect(cr, -5, 4, 10, 42, 4, pal::woodLight);
      outlinedEllipse(cr, 0, -14, 36, 32, pal::rice);
      cairo_save(cr);
      // The clip ellipse is 2 units smaller than the fan on both radii, which keeps the ribs off
      // its outline. The ribs start at y 16, the bottom of the clip, and run to y -50, past its
      // top at -44, so the clip gives them their curved ends.
      ellipsePath(cr, 0, -14, 34, 30);
      cairo_clip(cr);
      color(cr, pal::sakura, 0.6);
      cairo_set_line_width(cr, 2);
      for (int i = -4; i <= 4; ++i) {
        cairo_move_to(cr, 0, 16);
        cairo_line_to(cr, i * 10, -50);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      for (int sx : {-1, 1}) outlinedEllipse(cr, sx * 11, -18, 3, 3.5, pal::outline, 0);
      // With y pointing down, the sweep from 0.2 pi to 0.8 pi passes through the bottom of the
      // circle and makes a smile. The eyes before it end in a plain fill that leaves no current
      // point, so no stray line leads into the arc.
      cairo_arc(cr, 0, -12, 5, 0.2 * kPi, 0.8 * kPi);
      cairo_set_line_width(cr, 2.5);
      color(cr, pal::outline);
      cairo_stroke(cr);
      for (int sx : {-1, 1}) outlinedEllipse(cr, sx * 20, -9, 5, 3, pal::sakura, 0);
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 38 + i * 2, -30 + i * 14);
        cairo_curve_to(cr, 46, -30 + i * 14, 44, -24 + i * 14, 52, -22 + i * 14);
      }
      cairo_set_line_width(cr, 3);
      color(cr, hex(0x7FC7E8));
      cairo_stroke(cr);
      break;
    }
    case 2: {  // 不思議なタレ: a sauce jar glowing purple
      // The halo has to come before the jar, which then covers its bright middle and leaves the
      // purple rim showing.
      glow(cr, 0, 0, 46, hex(0xC7A2F0), 0.5);
      outlinedRoundRect(cr, -26, -16, 52, 56, 16, hex(0x8A4B2A));
      outlinedRoundRect(cr, -18, -34, 36, 20, 6, pal::cream);
      cairo_new_path(cr);
      cairo_move_to(cr, -18, -30);
      cairo_line_to(cr, 18, -30);
      cairo_set_line_width(cr, 2);
      color(cr, pal::lantern);
      cairo_stroke(cr);
      outlinedRoundRect(cr, -18, 0, 36, 24, 6, pal::rice, 2.5);
      TextStyle st;
      st.size = 18, st.fill = pal::night, st.weight = 1.2;
      text(cr, "タレ", 0, 12, st);
      softHighlight(cr, -16, -6, 4, 10, 0.5);
      sparkle(cr, 30, -30, 8, pal::white);
      break;
    }
    case 3: {  // 経験値アップ: a star scroll with an up arrow
      outlinedRoundRect(cr, -34, -30, 68, 60, 14, pal::kinako);
      star(cr, -6, 0, 22, pal::ember);
      // The arrow shape points along +x at angle 0, so minus a quarter turn makes it point up.
      arrowShape(cr, 22, -2, 34, -kPi / 2, pal::matcha);
      sparkle(cr, -28, -34, 8, pal::white);
      TextStyle st;
      st.size = 16, st.fill = pal::lantern, st.weight = 1.2;
      text(cr, "EXP", 0, 40, st);
      break;
    }
    case 4: {  // 呼び込みメガホン
      // This inner save limits the tilt to the megaphone itself. The sound arcs further down are
      // placed in the upright frame and would swing with the body if the restore came after them.
      cairo_save(cr);
      cairo_rotate(cr, -0.35);
      cairo_new_path(cr);
      cairo_move_to(cr, -30, -10);
      cairo_line_to(cr, 26, -30);
      cairo_line_to(cr, 26, 30);
      cairo_line_to(cr, -30, 10);
      cairo_close_path(cr);
      fillOutline(cr, pal::lantern);
      outlinedEllipse(cr, 26, 0, 9, 30, pal::rice);
      outlinedRoundRect(cr, -40, -12, 14, 24, 5, pal::charcoal);
      outlinedRoundRect(cr, -14, 8, 10, 26, 4, pal::charcoal);
      cairo_restore(cr);
      cairo_set_line_width(cr, 4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      color(cr, pal::ember);
      for (int i = 0; i < 3; ++i) {
        // Starting a fresh path for each arc keeps cairo from joining the end of one to the start
        // of the next. The radii are 26, 35 and 44.
        cairo_new_path(cr);
        cairo_arc(cr, 28, -10, 26 + i * 9, -0.9, 0.3);
        cairo_stroke(cr);
      }
      break;
    }
    default: {  // 不思議な杵: a glowing pestle
      glow(cr, 0, -10, 48, pal::kinako, 0.55);
      // The handle hangs along +y from the head, and a positive angle turns clockwise here, so 0.6
      // swings it to the lower left. At scale 0.62 its 95 units become about 59.
      mallet(cr, -8, -20, 0.6, 0.62);
      sparkle(cr, 24, -34, 9, pal::white);
      sparkle(cr, -30, 10, 6, pal::white);
      break;
    }
  }
  cairo_restore(cr);
}

// Uses the same 100-unit box as the item icons. Numbers other than 1 to 5 draw the nuts and fruit
// of the default case.
void ajiIcon(cairo_t* cr, int aji, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 100;
  cairo_scale(cr, s, s);
  contactShadow(cr, 0, 38, 36, 6);
  // A little dish under each flavour.
  outlinedEllipse(cr, 0, 26, 40, 13, pal::rice);
  switch (aji) {
    case 1: {  // あんこ
      cairo_new_path(cr);
      // Traces a half ellipse from (-30, 22) over the top to (30, 22), and closing the path adds
      // the flat base. The sin(7t) term makes the surface lumpy: at i = 7 it is -1, so the peak
      // lies at 22 - 36 * 0.92, about -11, instead of -14.
      for (int i = 0; i <= 14; ++i) {
        double t = i / 14.0 * kPi;
        cairo_line_to(cr, -30 * std::cos(t), 22 - 36 * std::sin(t) * (1 + 0.08 * std::sin(t * 7)));
      }
      cairo_close_path(cr);
      fillOutline(cr, pal::anko);
      softHighlight(cr, -10, -2, 8, 4, 0.45);
      // The beans step 9 units to the right and alternate between y 8 and 13, so they don't form a
      // straight row.
      for (int i = 0; i < 4; ++i)
        outlinedEllipse(cr, -14 + i * 9, 8 + (i % 2) * 5, 4, 3, darken(pal::anko, 0.2), 1.5);
      break;
    }
    case 2:  // はっぱ
      leafShape(cr, -28, 16, 58, -0.7, pal::leaf);
      leafShape(cr, -6, 20, 44, -1.4, pal::matcha);
      break;
    case 3: {  // きなこ
      cairo_new_path(cr);
      cairo_move_to(cr, -32, 22);
      cairo_curve_to(cr, -24, -14, 24, -14, 32, 22);
      cairo_close_path(cr);
      fillOutline(cr, pal::kinako);
      Rand r(3);
      for (int i = 0; i < 14; ++i) {
        ellipsePath(cr, r.range(-22, 22), r.range(2, 18), 1.8, 1.8);
        color(cr, darken(pal::kinako, 0.35));
        cairo_fill(cr);
      }
      break;
    }
    case 4: {  // まっちゃ: a tea bowl of green
      cairo_new_path(cr);
      cairo_move_to(cr, -30, -6);
      cairo_curve_to(cr, -28, 26, 28, 26, 30, -6);
      cairo_close_path(cr);
      fillOutline(cr, pal::charcoal);
      // The tea surface shares its centre line and its 30-unit half width with the bowl's open
      // top, so it must be painted after the bowl to close it as a rim.
      outlinedEllipse(cr, 0, -6, 30, 8, darken(pal::matcha, 0.1));
      softHighlight(cr, -8, -8, 8, 2, 0.5);
      cairo_new_path(cr);
      cairo_move_to(cr, 18, -10);
      cairo_line_to(cr, 36, -38);
      cairo_set_line_width(cr, 5);
      color(cr, pal::woodLight);
      cairo_stroke(cr);
      break;
    }
    case 5: {  // しょうゆ: a soy bottle
      outlinedRoundRect(cr, -16, -22, 32, 46, 10, hex(0x5A2E1A));
      // The cap reaches down to y -20, 2 units below the top of the bottle at -22, so no gap shows
      // between them.
      outlinedRoundRect(cr, -8, -38, 16, 18, 5, pal::lantern);
      outlinedRoundRect(cr, -12, -6, 24, 18, 4, pal::rice, 2);
      TextStyle st;
      st.size = 13, st.fill = pal::outline, st.weight = 1;
      text(cr, "醤油", 0, 3, st);
      softHighlight(cr, -10, -14, 3, 7, 0.5);
      break;
    }
    default: {  // きのみ: nuts and fruit
      outlinedEllipse(cr, -16, 10, 13, 12, hex(0xA8663A));
      outlinedEllipse(cr, 12, 8, 14, 14, hex(0xE8434A));
      outlinedEllipse(cr, 0, -8, 11, 12, pal::kinako);
      outlinedEllipse(cr, 24, -8, 9, 9, hex(0x7E4FA0));
      leafShape(cr, 12, -6, 16, -1.2, pal::leaf);
      break;
    }
  }
  cairo_restore(cr);
}

// A base of 1 draws rice; any other value draws the flour sack, in its colours and with its
// character.
void baseIcon(cairo_t* cr, int base, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double s = size / 100;
  cairo_scale(cr, s, s);
  contactShadow(cr, 0, 40, 36, 6);
  // A rice sack with its label.
  cairo_new_path(cr);
  cairo_move_to(cr, -28, -26);
  cairo_curve_to(cr, -40, 0, -40, 30, -24, 38);
  cairo_line_to(cr, 24, 38);
  cairo_curve_to(cr, 40, 30, 40, 0, 28, -26);
  cairo_close_path(cr);
  fillOutline(cr, base == 1 ? hex(0xF1E6CF) : hex(0xF7F1F6));
  cairo_new_path(cr);
  // The gathered top begins and ends at (-28, -26) and passes through (28, -26), the two upper
  // corners of the sack, so the pieces meet exactly. The tie painted next covers part of it.
  cairo_move_to(cr, -28, -26);
  cairo_curve_to(cr, -20, -44, 20, -44, 28, -26);
  cairo_curve_to(cr, 12, -32, -12, -32, -28, -26);
  fillOutline(cr, base == 1 ? hex(0xE2D3B2) : hex(0xE8DDEA));
  outlinedRoundRect(cr, -14, -36, 28, 8, 3, pal::lantern, 2);
  outlinedEllipse(cr, 0, 8, 20, 20, base == 1 ? pal::lantern : pal::matcha, 2.5);
  TextStyle st;
  st.size = 22, st.fill = pal::rice, st.weight = 1.5;
  text(cr, base == 1 ? "米" : "粉", 0, 8, st);
  softHighlight(cr, -18, -8, 5, 10, 0.5);
  cairo_restore(cr);
}

// Paints from back to front: body, draught window, coal bed, net, rim. Colours treat a level other
// than 1 or 2 as the third, but the flowers need exactly 3. A glowT from 0 to 1 drives the window
// and the coals.
void shichirin(cairo_t* cr, double x, double y, double w, double h, int level, double glowT) {
  Rgb clay = level == 1 ? hex(0xD9A06A) : level == 2 ? hex(0xB8744A) : hex(0x4A4042);
  Rgb band = level == 1 ? pal::soy : level == 2 ? hex(0x8C8F94) : pal::gold;
  double topH = h * 0.36;
  // Body: a wide box with rounded corners, narrowing a little toward the foot.
  cairo_new_path(cr);
  cairo_move_to(cr, x + w * 0.03, y + topH * 0.6);
  cairo_line_to(cr, x + w * 0.97, y + topH * 0.6);
  cairo_curve_to(cr, x + w * 0.95, y + h * 0.7, x + w * 0.93, y + h * 0.9, x + w * 0.88,
                 y + h * 0.97);
  cairo_line_to(cr, x + w * 0.12, y + h * 0.97);
  cairo_curve_to(cr, x + w * 0.07, y + h * 0.9, x + w * 0.05, y + h * 0.7, x + w * 0.03,
                 y + topH * 0.6);
  cairo_close_path(cr);
  // fillOutline uses up the path, so a copy is kept to clip the highlight and the bands to the
  // body's slanted sides. The copy belongs to this function and must be destroyed.
  cairo_path_t* body = cairo_copy_path(cr);
  fillOutline(cr, clay, kLine + 1);
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  softHighlight(cr, x + w * 0.25, y + h * 0.5, w * 0.12, h * 0.2, 0.18);
  color(cr, band);
  cairo_rectangle(cr, x, y + h * 0.46, w, 12);
  cairo_rectangle(cr, x, y + h * 0.84, w, 12);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(body);
  // The draught window with its glow.
  double vx = x + w * 0.4, vy = y + h * 0.58, vw = w * 0.2, vh = h * 0.2;
  // The halo grows with glowT: for a window 60 wide its radius goes from 54 at 0 to 66 at 1, while
  // the window's own darkening fades from 0.15 to nothing.
  glow(cr, vx + vw / 2, vy + vh / 2, vw * (0.9 + 0.2 * glowT), pal::ember, 0.5 + 0.2 * glowT);
  outlinedRoundRect(cr, vx, vy, vw, vh, 10, darken(pal::ember, 0.15 - 0.15 * glowT), kLine + 1);
  for (int i = 0; i < 3; ++i)
    outlinedEllipse(cr, vx + vw * (0.25 + 0.25 * i), vy + vh * 0.68, vw * 0.1, vh * 0.16,
                    pal::charcoal, 2);
  if (level == 3) {
    for (double cx : {x + w * 0.2, x + w * 0.8})
      flower(cr, cx, y + h * 0.68, 16, pal::gold, pal::lantern);
  }
  // The top: charcoal bed glowing under a wire net, in perspective.
  double tx0 = x + w * 0.02, tx1 = x + w * 0.98;
  cairo_new_path(cr);
  cairo_move_to(cr, tx0 + w * 0.05, y + 4);
  cairo_line_to(cr, tx1 - w * 0.05, y + 4);
  cairo_line_to(cr, tx1, y + topH);
  cairo_line_to(cr, tx0, y + topH);
  cairo_close_path(cr);
  cairo_path_t* top = cairo_copy_path(cr);
  fillOutline(cr, pal::charcoal, kLine + 1);
  cairo_save(cr);
  cairo_append_path(cr, top);
  cairo_clip(cr);
  Rand r(9);
  for (int i = 0; i < 38; ++i) {
    double px = r.range(tx0, tx1), py = r.range(y + 10, y + topH - 6);
    double rr = r.range(10, 18);
    // Heat stays within 0 and 1. The 1.7 step gives neighbouring coals different phases, and glowT
    // going from 0 to 1 shifts them by half a turn, which swaps hot and cool: coal 1 goes from
    // about 0.996 to 0.004.
    double heat = 0.5 + 0.5 * std::sin(i * 1.7 + glowT * kPi);
    glow(cr, px, py, rr * 1.8, pal::ember, 0.25 + 0.3 * heat);
    outlinedEllipse(cr, px, py, rr, rr * 0.6, mix(pal::charcoal, pal::ember, 0.2 + 0.35 * heat), 2);
  }
  // Wire net.
  cairo_set_line_width(cr, 2.5);
  color(cr, hex(0xC8C2BE), 0.9);
  // Far and near edges are divided by the same fractions, so the wires fan out toward the viewer:
  // the first runs from the inset far corner to the near corner, and the middle one is vertical.
  for (int i = 0; i <= 16; ++i) {
    double t = i / 16.0;
    cairo_move_to(cr, tx0 + w * 0.05 + (tx1 - tx0 - w * 0.1) * t, y + 4);
    cairo_line_to(cr, tx0 + (tx1 - tx0) * t, y + topH);
  }
  for (int j = 0; j <= 6; ++j) {
    double t = j / 6.0, yy = y + 4 + (topH - 4) * t;
    cairo_move_to(cr, tx0 + w * 0.05 * (1 - t), yy);
    cairo_line_to(cr, tx1 - w * 0.05 * (1 - t), yy);
  }
  // Both sets of wires are stroked as one path, so the 0.9 opacity is not applied twice where they
  // cross.
  cairo_stroke(cr);
  cairo_restore(cr);
  // Coals and net have painted over the inner half of the bed's outline, so it is stroked again
  // from the saved path once the clip is gone.
  cairo_append_path(cr, top);
  cairo_set_line_width(cr, kLine + 1);
  color(cr, pal::outline);
  cairo_stroke(cr);
  cairo_path_destroy(top);
  // The rim.
  outlinedRoundRect(cr, tx0 - 4, y + topH - 6, tx1 - tx0 + 8, 16, 6, band, kLine);
}

void box(cairo_t* cr, double x, double y, double w, double h, int level, const char* label) {
  Rgb wood = level == 1 ? pal::wood : level == 2 ? hex(0x8E3A32) : hex(0x2F2A36);
  Rgb trim = level == 1 ? pal::woodDark : level == 2 ? pal::gold : pal::gold;
  contactShadow(cr, x + w / 2, y + h - 4, w * 0.48, 6);
  outlinedRoundRect(cr, x + 2, y + h * 0.18, w - 4, h * 0.78, 12, wood, kLine + 1);
  // The lid spans 0.1 to 0.3 of the height and the front starts at 0.18, so the lid has to be
  // painted second to overlap it.
  outlinedRoundRect(cr, x, y + h * 0.1, w, h * 0.2, 10, lighten(wood, 0.15), kLine);
  cairo_save(cr);
  roundRectPath(cr, x + 2, y + h * 0.18, w - 4, h * 0.78, 12);
  cairo_clip(cr);
  color(cr, trim, 0.8);
  cairo_rectangle(cr, x, y + h * 0.86, w, 6);
  cairo_fill(cr);
  cairo_restore(cr);
  if (level >= 2)
    for (double cx : {x + 12.0, x + w - 12})
      outlinedEllipse(cr, cx, y + h * 0.55, 5, 5, pal::gold, 2);
  outlinedRoundRect(cr, x + w * 0.14, y + h * 0.4, w * 0.72, h * 0.34, 10, pal::rice, 2.5);
  TextStyle st;
  // The lettering starts at a fifth of the box height and shrinks if the label is wider than 0.66
  // of the box, which leaves a margin inside the 0.72-wide plate. The label becomes a std::string
  // here, so it must not be null.
  st.size = fitSize(cr, label, h * 0.2, w * 0.66);
  st.fill = pal::outline, st.weight = 1.6;
  text(cr, label, x + w / 2, y + h * 0.57, st);
  softHighlight(cr, x + w * 0.3, y + h * 0.16, w * 0.2, 3, 0.5);
}

void yataiIcon(cairo_t* cr, double cx, double cy, double size, int level) {
  cairo_save(cr);
  double s = size / 200;
  // Puts the middle of the 200 by 220 stall at (cx, cy). The move comes before the scale, so the
  // offsets carry the factor themselves: at size 100 they are 50 and 55, and the stall is 100 wide
  // and 110 high.
  cairo_translate(cr, cx - 100 * s, cy - 110 * s);
  cairo_scale(cr, s, s);
  yataiBack(cr, 0, 0, 200, 220, level);
  yataiFront(cr, 0, 0, 200, 220, level);
  cairo_restore(cr);
}

}  // namespace kp::gen
