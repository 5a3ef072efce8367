/*
 * Paints the shapes, lettering, panels and small motifs that pictures are built from onto a
 * caller's cairo context. Low-level helpers set a colour or lay down a path, fillOutline turns the
 * path into outlined art and consumes it, and the larger pieces stack such calls from back to
 * front, so order decides what covers what. Path, source, line width, caps and joins live in the
 * context and carry over between calls; cairo's save and restore cover those settings but not the
 * path, so a piece should start with no leftover path. Text is measured and drawn through one font
 * face, chosen once per process.
 */
#include "kit.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>

namespace kp::gen {

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighten(Rgb c, double t) {
  return mix(c, pal::white, t);
}
Rgb darken(Rgb c, double t) {
  return mix(c, {0, 0, 0}, t);
}

// Quadratic, fast at first: t 0.5 already gives 0.75. Expects t in 0..1, as past 1 the curve turns
// back down.
double easeOut(double t) {
  return 1 - (1 - t) * (1 - t);
}
// Two parabola halves that meet at t 0.5, where both formulas give 0.5, so there is no jump.
double easeInOut(double t) {
  return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

void color(cairo_t* cr, Rgb c, double a) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so that the corner arcs cannot overlap: a 10 × 40 box
  // asked for 18 gets 5 and becomes a pill.
  r = std::min({r, w / 2, h / 2});
  // A new sub-path stops cairo from joining the previous current point to the first arc. The
  // straight sides need no calls, since each arc draws a line from where the last one ended.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The floor keeps the matrix invertible: scaling by zero would put the context in an error
  // state, and later drawing would do nothing.
  cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Restoring before the caller strokes keeps the path an ellipse but lets the pen stay round, so
  // the outline has an even width.
  cairo_restore(cr);
}

// Consumes the path on both branches; a line of 0 or less means fill without outline. The stroke
// is centred on the path, so half its width lies outside the shape. Width, join and cap stay set
// in the context afterwards.
void fillOutline(cairo_t* cr, Rgb fill, double line, Rgb stroke) {
  color(cr, fill);
  if (line <= 0) {
    cairo_fill(cr);
    return;
  }
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, line);
  color(cr, stroke);
  cairo_stroke(cr);
}

void outlinedRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill,
                       double line) {
  roundRectPath(cr, x, y, w, h, r);
  fillOutline(cr, fill, line);
}

void outlinedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill,
                     double line) {
  ellipsePath(cr, cx, cy, rx, ry);
  fillOutline(cr, fill, line);
}

// Draws a unit circle under a scaled matrix, which squashes the round gradient along with the
// shape. Unlike ellipsePath there is no floor here, so rx and ry must not be zero.
void contactShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, pal::anko.r, pal::anko.g, pal::anko.b, a);
  // Holds the core nearly even before the fade: with a 0.28 the alpha is still 0.224 at 60 % of
  // the radius, then drops to 0 at the rim.
  cairo_pattern_add_color_stop_rgba(g, 0.6, pal::anko.r, pal::anko.g, pal::anko.b, a * 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, pal::anko.r, pal::anko.g, pal::anko.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  // Gives up this function's own reference; the context holds another for as long as the pattern
  // is its source.
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void softHighlight(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
  ellipsePath(cr, cx, cy, rx, ry);
  color(cr, pal::white, a);
  cairo_fill(cr);
}

// The alpha reaches 0 exactly at r, so the circle shows no edge. The gradient stays the context's
// source afterwards, so the next shape has to set its own colour.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void dashedStroke(cairo_t* cr, double width, double on, double off, Rgb c, double a) {
  cairo_set_line_width(cr, width);
  const double dash[] = {on, off};
  cairo_set_dash(cr, dash, 2, 0);
  color(cr, c, a);
  cairo_stroke(cr);
  // The dash pattern is context state; without this reset later outlines would come out dashed
  // too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// ---- Text.

namespace {
// Tests whether the face that cairo picks for a family can draw the sample. The tiny surface
// exists to obtain a scaled font; nothing is painted on it. The family name alone proves little,
// because an unknown name may be replaced by another face.
bool familyCovers(const char* family, const char* sample) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int n = 0;
  bool ok = cairo_scaled_font_text_to_glyphs(sf, 0, 0, sample, -1, &glyphs, &n, nullptr, nullptr,
                                             nullptr) == CAIRO_STATUS_SUCCESS;
  // Glyph index 0 is the font's missing-glyph box, so a single one rejects the family.
  for (int i = 0; ok && i < n; ++i) ok = glyphs[i].index != 0;
  cairo_glyph_free(glyphs);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return ok && n > 0;
}

// Splits at newlines and returns at least one entry, which text() relies on when it subtracts 1
// from the unsigned line count. Empty lines in the middle are kept, but a trailing newline adds no
// line.
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string line;
  while (std::getline(ss, line)) out.push_back(line);
  if (out.empty()) out.push_back("");
  return out;
}
}  // namespace

// The search runs on the first call and its answer is kept for the process, so measuring and
// drawing use the same face.
const char* fontFamily() {
  // fontconfig knows Debian's Maruberi package as "MotoyaLMaru"; the build's family name may not
  // resolve, and a face without kana would bake empty boxes into every label.
  static const char* family = [] {
    for (const char* f : {KP_FONT_FAMILY, "MotoyaLMaru", "Klee One"})
      if (familyCovers(f, "くるぽん屋台0")) return f;
    // No candidate covers the sample: the configured name is used all the same, and the caller
    // gets no signal.
    return KP_FONT_FAMILY;
  }();
  return family;
}

// Changes the context's font, so callers wrap it in save and restore.
static void selectFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, fontFamily(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Gives the widest line's advance, which includes side bearings but not the extra weight or
// outline that text() strokes around the letters. Callers leave room for those.
double textWidth(cairo_t* cr, const std::string& s, double size) {
  cairo_save(cr);
  selectFont(cr, size);
  double w = 0;
  for (auto& line : splitLines(s)) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    w = std::max(w, e.x_advance);
  }
  cairo_restore(cr);
  return w;
}

// Scales in one step, taking width as proportional to size: text 640 wide at size 32 with maxW 480
// gets 24. Text that fits, or is empty, keeps its size. maxW must be positive, or the result is no
// usable size.
double fitSize(cairo_t* cr, const std::string& s, double size, double maxW) {
  double w = textWidth(cr, s, size);
  return w > maxW ? size * maxW / w : size;
}

// Lays all lines into one path, then paints that path in layers from the widest stroke to the
// plain fill. The returned width is the widest advance, without the strokes.
double text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& st,
            double lineGap) {
  auto lines = splitLines(s);
  cairo_save(cr);
  selectFont(cr, st.size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double widest = 0;
  // The distance from first to last baseline. Two lines at size 32 with gap 1.25 are 40 apart, one
  // 20 above the centre and one 20 below.
  double total = st.size * lineGap * static_cast<double>(lines.size() - 1);
  cairo_new_path(cr);
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, lines[i].c_str(), &e);
    widest = std::max(widest, e.x_advance);
    // Centre on the ink box vertically so kana and digits sit in the middle of their plaque.
    double baseY = cy - total / 2 + static_cast<double>(i) * st.size * lineGap + st.size * 0.36;
    cairo_move_to(cr, cx - e.x_advance / 2, baseY);
    cairo_text_path(cr, lines[i].c_str());
  }
  // Filling the shadow consumes the path, so this copy brings the letters back for the layers
  // above it.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (st.shadow > 0) {
    cairo_save(cr);
    cairo_translate(cr, 0, st.shadow);
    cairo_set_line_width(cr, st.weight + st.outline * 2);
    color(cr, pal::anko, 0.35);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
  }
  if (st.outline > 0) {
    // The stroke straddles the letter edge, hence the doubling. With outline 3.2 and weight 1.6 it
    // is 8 wide and reaches 4 outwards; the weight stroke then covers the inner 0.8 and leaves a
    // 3.2 rim.
    cairo_set_line_width(cr, st.weight + st.outline * 2);
    color(cr, st.outlineColor);
    cairo_stroke_preserve(cr);
  }
  if (st.weight > 0) {
    cairo_set_line_width(cr, st.weight);
    color(cr, st.fill);
    cairo_stroke_preserve(cr);
  }
  color(cr, st.fill);
  cairo_fill(cr);
  cairo_path_destroy(path);
  cairo_restore(cr);
  return widest;
}

// ---- Interface pieces.

void woodPlaque(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                double size, Rgb wood) {
  double r = std::min(h * 0.32, 22.0);
  contactShadow(cr, x + w / 2, y + h - 1, w * 0.5, 5, 0.3);
  // The inset of 1.5 is half the default line, so the outline stays within the box, and the lower
  // edge stops short of the bottom to leave the contact shadow visible.
  outlinedRoundRect(cr, x + 1.5, y + 1.5, w - 3, h - 5, r, wood);
  // Grain: a few soft darker lines, clipped to the board.
  cairo_save(cr);
  // The clip matches the inner edge of the outline, so grain and highlight never paint over it.
  roundRectPath(cr, x + 3, y + 3, w - 6, h - 8, r - 1);
  cairo_clip(cr);
  color(cr, darken(wood, 0.25), 0.35);
  cairo_set_line_width(cr, 1.5);
  for (int i = 1; i <= 3; ++i) {
    double gy = y + h * (0.2 + 0.22 * i);
    // Lower lines start further in and end sooner: the first spans 8 % to 93 % of the width, the
    // third 24 % to 79 %.
    cairo_move_to(cr, x + w * 0.08 * i, gy);
    cairo_curve_to(cr, x + w * 0.4, gy - 3, x + w * 0.6, gy + 3, x + w * (1 - 0.07 * i), gy);
    cairo_stroke(cr);
  }
  softHighlight(cr, x + w * 0.32, y + h * 0.22, w * 0.26, h * 0.1, 0.3);
  cairo_restore(cr);
  // Nail heads.
  for (double nx : {x + r * 0.75, x + w - r * 0.75})
    outlinedEllipse(cr, nx, y + h * 0.45, 2.6, 2.6, pal::kinako, 1.5);
  if (!label.empty()) {
    TextStyle st;
    // An explicit size is taken as it is, even if the label then overruns the board. Without one,
    // the label gets at most half the height and shrinks to the width between the corners.
    st.size = size > 0 ? size : fitSize(cr, label, h * 0.5, w - 2 * r - 12);
    st.fill = pal::rice;
    st.outline = 3.2;
    st.weight = 1.6;
    text(cr, label, x + w / 2, y + (h - 3.5) / 2, st);
  }
}

void paperTag(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
              double size, Rgb paper, Rgb ink) {
  double r = std::min(h * 0.3, 18.0);
  contactShadow(cr, x + w / 2, y + h - 2, w * 0.48, 5, 0.28);
  // A tag: one end notched to a point where the string hole sits.
  double nx = x + 1.5, ny = y + 1.5, nw = w - 3, nh = h - 5, cut = std::min(nh * 0.45, 26.0);
  cairo_new_path(cr);
  // Runs clockwise from the top of the notch round the two right corners and back to the point at
  // mid-height on the left.
  cairo_move_to(cr, nx + cut, ny);
  cairo_line_to(cr, nx + nw - r, ny);
  cairo_arc(cr, nx + nw - r, ny + r, r, -kPi / 2, 0);
  cairo_arc(cr, nx + nw - r, ny + nh - r, r, 0, kPi / 2);
  cairo_line_to(cr, nx + cut, ny + nh);
  cairo_line_to(cr, nx, ny + nh / 2);
  cairo_close_path(cr);
  fillOutline(cr, paper);
  outlinedEllipse(cr, nx + cut * 0.62, ny + nh / 2, 4, 4, pal::white, 2);
  softHighlight(cr, x + w * 0.45, y + h * 0.2, w * 0.3, h * 0.08, 0.45);
  // The label is centred on the part right of the notch. A 416 × 96 tag has a notch of 26 and
  // corners of 18, which leaves 361 for the text.
  if (!label.empty()) {
    TextStyle st;
    // A size asked for is the most the label may take: a longer label shrinks inside the tag.
    st.size = fitSize(cr, label, size > 0 ? size : nh * 0.52, nw - cut - r - 8);
    st.fill = ink;
    st.weight = 1.8;
    text(cr, label, nx + cut + (nw - cut) / 2 - 2, ny + nh / 2, st);
  }
}

void paperWindow(cairo_t* cr, double x, double y, double w, double h, double r, Rgb paper) {
  // The soft shadow sits below and a little right, inside the picture.
  for (int i = 3; i >= 1; --i) {
    // Three faint layers, each shifted further than the next, build a stepped edge; where all
    // three overlap the alpha adds up to about 0.25.
    roundRectPath(cr, x + 2 + i, y + 4 + i * 1.5, w - 4, h - 4, r);
    color(cr, pal::anko, 0.09);
    cairo_fill(cr);
  }
  // The sheet is narrower and shorter than the box so the shadow shows at the right and bottom.
  roundRectPath(cr, x + 1.5, y + 1.5, w - 9, h - 11, r);
  fillOutline(cr, paper, kLine + 1);
  // An inner border line, like the edge of a paper screen.
  roundRectPath(cr, x + 10, y + 10, w - 27, h - 29, std::max(r - 8, 4.0));
  cairo_set_line_width(cr, 1.6);
  color(cr, pal::soy, 0.45);
  cairo_stroke(cr);
  softHighlight(cr, x + w * 0.3, y + 18, w * 0.22, 5, 0.5);
}

void speechBubble(cairo_t* cr, double x, double y, double w, double h, double tx, double ty,
                  Rgb paper) {
  double cx = x + w / 2, cy = y + h / 2;
  // Tail base: on the body edge nearest the tip.
  double ang = std::atan2(ty - cy, tx - cx);
  // The base sits 32 % of the size out from the centre, inside the body, so the join is hidden
  // under the paper.
  double bx = cx + std::cos(ang) * w * 0.32, by = cy + std::sin(ang) * h * 0.32;
  // The unit vector across the tail; the base reaches tw to both sides of it.
  double px = -std::sin(ang), py = std::cos(ang);
  double tw = std::min(w, h) * 0.14;
  cairo_save(cr);
  // The first pass strokes body and tail at double width, the second covers them with paper. That
  // hides the inner half of the stroke and the seam between the two, leaving one outline of kLine
  // around both. The outline therefore lies outside the given box, and callers need that much
  // room.
  for (int pass = 0; pass < 2; ++pass) {
    roundRectPath(cr, x, y, w, h, std::min(h * 0.45, 50.0));
    cairo_move_to(cr, bx + px * tw, by + py * tw);
    cairo_line_to(cr, tx, ty);
    cairo_line_to(cr, bx - px * tw, by - py * tw);
    cairo_close_path(cr);
    if (pass == 0) {
      cairo_set_line_width(cr, kLine * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      color(cr, pal::outline);
      cairo_stroke(cr);
    } else {
      // Body and tail filled one at a time: wound in opposite senses, their overlap would be a
      // hole if filled as one path.
      cairo_new_path(cr);
      color(cr, paper);
      roundRectPath(cr, x, y, w, h, std::min(h * 0.45, 50.0));
      cairo_fill(cr);
      cairo_move_to(cr, bx + px * tw, by + py * tw);
      cairo_line_to(cr, tx, ty);
      cairo_line_to(cr, bx - px * tw, by - py * tw);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  softHighlight(cr, x + w * 0.28, y + h * 0.16, w * 0.18, h * 0.06, 0.7);
}

void chunkyGlyph(cairo_t* cr, const std::string& g, double x, double y, double w, double h,
                 Rgb fill, Rgb stroke) {
  cairo_save(cr);
  selectFont(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, g.c_str(), &e);
  // The stroke adds half its width on every side, so the ink is fitted to the box less one full
  // line width.
  double line = std::min(w, h) * 0.2;
  // Measured from the ink box, so the text must contain something visible; a blank would divide by
  // zero.
  double sx = (w - line) / e.width, sy = (h - line) / e.height;
  // Height always fills the box, while width stops at 1.3 times the natural proportion. In a 60 ×
  // 80 box the line is 12: a glyph 50 × 75 stretches to the full 48, but one 20 × 75 stops near 24
  // instead of becoming a slab.
  double sc = std::min(sx, sy * 1.3);  // a little wider than the face draws them: chunky
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, sc, sy);
  // Puts the centre of the ink box, not the text origin, on the centre of the target box.
  cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
  cairo_text_path(cr, g.c_str());
  // The path keeps its stretched shape, but the pen returns to normal scale, so strokes are
  // equally thick both ways.
  cairo_restore(cr);
  cairo_path_t* p = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, line);
  color(cr, stroke);
  cairo_stroke_preserve(cr);
  // Half as wide as the outline stroke, so a quarter of line remains visible as the rim: 3 when
  // line is 12.
  cairo_set_line_width(cr, line * 0.5);
  color(cr, fill);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // The soft highlight: the upper part of the glyph, lightened.
  cairo_save(cr);
  cairo_append_path(cr, p);
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, h * 0.42);
  color(cr, pal::white, 0.3);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_path_destroy(p);
  cairo_new_path(cr);
}

// ---- Motifs.

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double a) {
  cairo_new_path(cr);
  // Both control points of each curve coincide close to the centre, which pulls the sides inwards
  // between the four tips.
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  color(cr, c, a);
  cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line) {
  cairo_new_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Even steps are tips at r, odd ones inner corners at half of it. Steps are 36° apart,
    // starting straight up.
    double rr = i % 2 ? r * 0.5 : r;
    double a = -kPi / 2 + i * kPi / 5;
    cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  fillOutline(cr, fill, line);
}

void heart(cairo_t* cr, double cx, double cy, double r, Rgb fill, double line) {
  cairo_new_path(cr);
  // Starts at the bottom tip, climbs the left lobe to the notch and comes down the right one with
  // mirrored controls.
  cairo_move_to(cr, cx, cy + r * 0.9);
  cairo_curve_to(cr, cx - r * 1.3, cy, cx - r * 0.9, cy - r * 1.05, cx, cy - r * 0.45);
  cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.05, cx + r * 1.3, cy, cx, cy + r * 0.9);
  cairo_close_path(cr);
  fillOutline(cr, fill, line);
}

void sweatDrop(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r * 1.6);
  cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.8, cx + r, cy - r * 0.3, cx + r, cy + r * 0.2);
  // The arc starts exactly where the curve ended and sweeps through the bottom, as y grows
  // downwards. The drop spans 2.8 r in height, from 1.6 r above cy to 1.2 r below.
  cairo_arc(cr, cx, cy + r * 0.2, r, 0, kPi);
  cairo_curve_to(cr, cx - r, cy - r * 0.3, cx - r * 0.4, cy - r * 0.8, cx, cy - r * 1.6);
  cairo_close_path(cr);
  fillOutline(cr, hex(0x9ED8F5), 2);
  softHighlight(cr, cx - r * 0.35, cy + r * 0.05, r * 0.22, r * 0.35, 0.8);
}

void steamCurl(cairo_t* cr, double cx, double baseY, double h, double a) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, baseY);
    cairo_curve_to(cr, cx - h * 0.3, baseY - h * 0.3, cx + h * 0.3, baseY - h * 0.6, cx, baseY - h);
    // The first pass is 3 wider, leaving a faint 1.5 edge that keeps white steam visible on pale
    // paper.
    cairo_set_line_width(cr, pass == 0 ? h * 0.22 + 3 : h * 0.22);
    if (pass == 0)
      color(cr, pal::soy, a * 0.35);
    else
      color(cr, pal::white, a);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// h measures the body alone: the string reaches 0.75 h above the centre and the tassel 0.72 h
// below, so the whole needs about one and a half times h.
void lantern(cairo_t* cr, double cx, double cy, double w, double h, Rgb body, double glowA) {
  if (glowA > 0) glow(cr, cx, cy, w * 1.3, pal::ember, glowA);
  // String, cap, body, ribs, bottom cap, tassel.
  cairo_set_line_width(cr, 2);
  color(cr, pal::outline);
  cairo_move_to(cr, cx, cy - h * 0.5 - h * 0.25);
  cairo_line_to(cr, cx, cy - h * 0.5);
  cairo_stroke(cr);
  outlinedEllipse(cr, cx, cy, w / 2, h / 2, body);
  cairo_save(cr);
  ellipsePath(cr, cx, cy, w / 2 - 1.5, h / 2 - 1.5);
  cairo_clip(cr);
  color(cr, darken(body, 0.25), 0.7);
  cairo_set_line_width(cr, 1.5);
  for (int i = 1; i < 4; ++i) {
    double yy = cy - h / 2 + h * i / 4.0;
    // The ribs run well past the body on purpose; the clip trims them to its curve.
    cairo_move_to(cr, cx - w, yy);
    cairo_line_to(cr, cx + w, yy);
  }
  cairo_stroke(cr);
  glow(cr, cx, cy + h * 0.05, w * 0.45, pal::kinako, 0.6);
  softHighlight(cr, cx - w * 0.2, cy - h * 0.2, w * 0.1, h * 0.18, 0.45);
  cairo_restore(cr);
  // The caps come after the clip is lifted and cover the ends of the body, half above and half
  // below its edge.
  outlinedRoundRect(cr, cx - w * 0.28, cy - h * 0.5 - h * 0.06, w * 0.56, h * 0.12, 2,
                    pal::charcoal, 2);
  outlinedRoundRect(cr, cx - w * 0.28, cy + h * 0.5 - h * 0.06, w * 0.56, h * 0.12, 2,
                    pal::charcoal, 2);
  cairo_set_line_width(cr, 2.5);
  color(cr, pal::kinako);
  cairo_move_to(cr, cx, cy + h * 0.56);
  cairo_line_to(cr, cx, cy + h * 0.72);
  cairo_stroke(cr);
}

void flower(cairo_t* cr, double cx, double cy, double r, Rgb petal, Rgb centre) {
  for (int i = 0; i < 5; ++i) {
    double a = -kPi / 2 + i * 2 * kPi / 5;
    // Five petals 72° apart, the first on top. The line has a floor so that small flowers keep an
    // outline: r 10 would give 1.2 and gets 1.5.
    outlinedEllipse(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.45,
                    r * 0.45, petal, std::max(1.5, r * 0.12));
  }
  outlinedEllipse(cr, cx, cy, r * 0.3, r * 0.3, centre, std::max(1.2, r * 0.1));
}

// (cx, cy) is the stem end, not the middle: the leaf grows len from there along angle, and
// positive angles turn clockwise on screen.
void leafShape(cairo_t* cr, double cx, double cy, double len, double angle, Rgb fill) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.38, len * 0.8, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.8, len * 0.3, len * 0.3, len * 0.38, 0, 0);
  cairo_close_path(cr);
  fillOutline(cr, fill, 2.5);
  cairo_move_to(cr, len * 0.1, 0);
  cairo_line_to(cr, len * 0.85, 0);
  cairo_set_line_width(cr, 1.5);
  color(cr, darken(fill, 0.3));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void coin(cairo_t* cr, double cx, double cy, double rx, double ry) {
  outlinedEllipse(cr, cx, cy, rx, ry, pal::gold);
  ellipsePath(cr, cx, cy, rx * 0.72, ry * 0.78);
  cairo_set_line_width(cr, 1.5);
  color(cr, darken(pal::gold, 0.35));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.4);
  // Five bars from 0.4 ry above the centre to 0.4 ry below, short enough to stay within the inner
  // ring.
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, cx - rx * 0.4, cy + i * ry * 0.2);
    cairo_line_to(cr, cx + rx * 0.4, cy + i * ry * 0.2);
  }
  cairo_stroke(cr);
  softHighlight(cr, cx - rx * 0.35, cy - ry * 0.4, rx * 0.2, ry * 0.18, 0.7);
}

void arrowShape(cairo_t* cr, double cx, double cy, double len, double angle, Rgb fill) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // Half-widths of head and shaft. For len 100 the tip is 50 from the centre, the head 42 to each
  // side and the shaft 17; angle 0 points right.
  double hw = len * 0.42, sw = len * 0.17;
  cairo_new_path(cr);
  cairo_move_to(cr, len / 2, 0);
  cairo_line_to(cr, len * 0.02, -hw);
  cairo_line_to(cr, len * 0.02, -sw);
  cairo_line_to(cr, -len / 2, -sw);
  cairo_line_to(cr, -len / 2, sw);
  cairo_line_to(cr, len * 0.02, sw);
  cairo_line_to(cr, len * 0.02, hw);
  cairo_close_path(cr);
  fillOutline(cr, fill, kLine + 0.5);
  cairo_restore(cr);
}

void mallet(cairo_t* cr, double hx, double hy, double angle, double sc) {
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, angle);
  // Scales the pen too, so at sc 2 the outlines are twice as thick.
  cairo_scale(cr, sc, sc);
  // Handle runs from the head along +y.
  outlinedRoundRect(cr, -5, 0, 10, 95, 5, pal::woodLight);
  // Drawn after the handle so that the head covers its upper end.
  outlinedRoundRect(cr, -34, -22, 68, 44, 14, pal::wood);
  color(cr, darken(pal::wood, 0.3), 0.6);
  cairo_set_line_width(cr, 2);
  for (double x : {-18.0, 18.0}) {
    cairo_move_to(cr, x, -20);
    cairo_line_to(cr, x, 20);
  }
  cairo_stroke(cr);
  softHighlight(cr, -8, -12, 16, 4, 0.4);
  cairo_restore(cr);
}

}  // namespace kp::gen
