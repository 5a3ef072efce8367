// The settings page: its paper room, the way there from the title and the home page, and its
// controls (steps of the two volumes, switches, the kinds of notices, the save's two plaques).
#include <string>

#include "kit.h"

namespace kp::gen {
namespace {

void settingsRoom(cairo_t* cr) {
  color(cr, hex(0xF1E2C4));
  cairo_paint(cr);
  glow(cr, 320, 380, 420, pal::rice, 0.6);
  // Lanterns high on both sides, clear of the close button at the top right.
  lantern(cr, 60, 64, 40, 52, pal::lantern, 0.35);
  lantern(cr, 500, 64, 40, 52, pal::ember, 0.35);
  // The sheet the settings are written on.
  paperWindow(cr, 14, 120, 612, 636, 26, pal::paper);
  // A wooden counter below, where deroze stands.
  cairo_rectangle(cr, 0, 780, 640, 180);
  color(cr, pal::wood);
  cairo_fill(cr);
  outlinedRoundRect(cr, -10, 768, 660, 24, 4, pal::woodDark, 4);
  paperTag(cr, 200, 20, 240, 84, "せってい", 44, pal::paper);
}

// A small round wooden key with a minus or a plus, drawn as bars (the font has no minus).
void stepKey(cairo_t* cr, bool plus) {
  outlinedEllipse(cr, 32, 32, 27, 27, pal::woodLight, 3);
  softHighlight(cr, 24, 22, 12, 6, 0.45);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7);
  color(cr, pal::outline);
  cairo_move_to(cr, 20, 32);
  cairo_line_to(cr, 44, 32);
  if (plus) {
    cairo_move_to(cr, 32, 20);
    cairo_line_to(cr, 32, 44);
  }
  cairo_stroke(cr);
}

// One step of a volume: a lantern dot, lit or dark.
void pip(cairo_t* cr, bool lit) {
  outlinedRoundRect(cr, 3, 3, 14, 24, 6, lit ? pal::ember : pal::cream, 2.5);
  if (lit) softHighlight(cr, 9, 10, 3, 5, 0.6);
}

// A switch: a paper tag saying on (warm) or off (pale).
void switchTag(cairo_t* cr, bool on) {
  paperTag(cr, 2, 2, 116, 52, on ? "オン" : "オフ", 28, on ? pal::kinako : pal::cream,
           on ? pal::outline : pal::soy);
}

// A kind of notice: its name on a tag, ticked when it is on.
void kindTag(cairo_t* cr, const char* label, bool on) {
  outlinedRoundRect(cr, 3, 3, 130, 46, 14, on ? pal::sakura : pal::cream, 3);
  outlinedRoundRect(cr, 10, 14, 24, 24, 6, pal::rice, 2.5);
  if (on) {
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 15, 26);
    cairo_line_to(cr, 21, 32);
    cairo_line_to(cr, 31, 17);
    color(cr, pal::lantern);
    cairo_stroke(cr);
  }
  TextStyle st;
  st.size = fitSize(cr, label, 24, 88);
  st.fill = on ? pal::outline : pal::soy;
  st.weight = 1.4;
  text(cr, label, 86, 26, st);
}

}  // namespace

void settingsPictures(Manifest& m) {
  const std::string d = "image/settings/";
  m.push_back(
      {d + "bgimage.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) { settingsRoom(cr); }});
  // The way in, on the title and the home page.
  m.push_back({d + "open.png", 150, 64, 1, 0, true,
               [](cairo_t* cr, int) { paperTag(cr, 2, 2, 146, 60, "せってい", 30, pal::paper); }});
  m.push_back({d + "minus.png", 64, 64, 1, 0, true, [](cairo_t* cr, int) { stepKey(cr, false); }});
  m.push_back({d + "plus.png", 64, 64, 1, 0, true, [](cairo_t* cr, int) { stepKey(cr, true); }});
  m.push_back({d + "pip_on.png", 20, 30, 1, 0, false, [](cairo_t* cr, int) { pip(cr, true); }});
  m.push_back({d + "pip_off.png", 20, 30, 1, 0, false, [](cairo_t* cr, int) { pip(cr, false); }});
  m.push_back({d + "on.png", 120, 56, 1, 0, true, [](cairo_t* cr, int) { switchTag(cr, true); }});
  m.push_back({d + "off.png", 120, 56, 1, 0, true, [](cairo_t* cr, int) { switchTag(cr, false); }});
  static const char* kinds[][2] = {{"best", "やきごろ"},
                                   {"burning", "こげそう"},
                                   {"soldOut", "うりきれ"},
                                   {"request", "おねがい"}};
  for (const auto& k : kinds) {
    const std::string label = k[1];
    for (const bool on : {true, false})
      m.push_back({d + "kind_" + k[0] + (on ? "_on" : "_off") + ".png", 136, 52, 1, 0, true,
                   [label, on](cairo_t* cr, int) { kindTag(cr, label.c_str(), on); }});
  }
  m.push_back({d + "export.png", 150, 64, 1, 0, true,
               [](cairo_t* cr, int) { woodPlaque(cr, 2, 2, 146, 60, "かきだす", 28, pal::wood); }});
  m.push_back({d + "import.png", 150, 64, 1, 0, true,
               [](cairo_t* cr, int) { woodPlaque(cr, 2, 2, 146, 60, "よみこむ", 28, pal::soy); }});
  m.push_back({d + "fuki.png", 480, 200, 1, 0, true,
               [](cairo_t* cr, int) { speechBubble(cr, 34, 6, 440, 188, 4, 130); }});
}

}  // namespace kp::gen
