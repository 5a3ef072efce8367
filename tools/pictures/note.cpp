// Each kind's stock and notebook pictures: the fine form
// "normal.png", the ordinary form "bad.png", the silhouette "mada.png" and the name plate
// "sname.png"; and the notebook screen's own pictures.
#include <cmath>
#include <string>

#include "creature.h"
#include "kit.h"

namespace kp::gen {
namespace {

void portrait(cairo_t* cr, int kind, bool fine) {
  Look l;
  l.cook = fine ? Cook::Best : Cook::Meh;
  l.phase = 0.15;
  if (fine)
    l.eyes = Eyes::Happy, l.mouth = Mouth::Open;
  else
    l.eyes = Eyes::Dot, l.mouth = Mouth::Flat;
  if (kind == 2) l.cook = Cook::Burnt;
  drawCreature(cr, kind, 65, 126, isEvolved(kind) ? 1.0 : 1.12, l);
}

void silhouette(cairo_t* cr, int kind) {
  cairo_push_group(cr);
  Look l;
  l.shadow = false;
  drawCreature(cr, kind, 65, 126, isEvolved(kind) ? 1.0 : 1.12, l);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  color(cr, mix(pal::outline, pal::night, 0.3), 0.75);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
  TextStyle st;
  st.size = 40, st.fill = pal::rice, st.weight = 2;
  text(cr, "？", 65, 80, st);
}

void namePlate(cairo_t* cr, const std::string& name, Rgb plate) {
  outlinedRoundRect(cr, 3, 3, 154, 38, 14, plate, 2.5);
  TextStyle st;
  st.size = fitSize(cr, name, 24, 138);
  st.fill = pal::outline;
  st.weight = 1.4;
  text(cr, name, 80, 22, st);
}

Rgb plateColor(int kind) {
  switch (kind) {
    case 2:
      return hex(0xB8B0AC);
    case 3:
    case 23:
    case 28:
      return lighten(pal::anko, 0.6);
    case 4:
    case 7:
    case 27:
      return lighten(pal::matcha, 0.55);
    case 5:
    case 26:
      return lighten(pal::kinako, 0.45);
    case 9:
    case 8:
    case 29:
      return lighten(pal::soy, 0.6);
    case 10:
    case 24:
    case 22:
      return lighten(pal::sakura, 0.45);
    default:
      return pal::rice;
  }
}

// A seed card for the seed window and the pounding result: the dough ball on a round mat.
void seedCard(cairo_t* cr, int kind) {
  outlinedRoundRect(cr, 4, 4, 222, 250, 40, pal::cream, 4);
  outlinedEllipse(cr, 115, 150, 84, 84, lighten(plateColor(kind), 0.2), 3);
  Look l;
  l.cook = Cook::Seed;
  l.phase = 0.3;
  drawCreature(cr, kind, 115, 222, 2.1, l);
  TextStyle st;
  st.size = fitSize(cr, kindShortName(kind), 30, 190);
  st.fill = pal::soy, st.weight = 1.6;
  text(cr, kindShortName(kind), 115, 36, st);
}

}  // namespace

void notePictures(Manifest& m) {
  for (int kind : allKinds()) {
    std::string dir = "image/note/" + std::to_string(kind) + "/";
    m.push_back({dir + "normal.png", 130, 130, 1, 0, true,
                 [kind](cairo_t* cr, int) { portrait(cr, kind, true); }});
    m.push_back({dir + "bad.png", 130, 130, 1, 0, true,
                 [kind](cairo_t* cr, int) { portrait(cr, kind, false); }});
    m.push_back({dir + "mada.png", 130, 130, 1, 0, true,
                 [kind](cairo_t* cr, int) { silhouette(cr, kind); }});
    m.push_back({dir + "sname.png", 160, 44, 1, 0, true, [kind](cairo_t* cr, int) {
                   namePlate(cr, kindShortName(kind), plateColor(kind));
                 }});
    if (kind <= 11)
      m.push_back({"image/yaki/kp_window/moto" + std::to_string(kind) + ".png", 230, 261, 1, 0,
                   true, [kind](cairo_t* cr, int) { seedCard(cr, kind); }});
  }
  m.push_back({"image/note/hatena.png", 160, 44, 1, 0, true,
               [](cairo_t* cr, int) { namePlate(cr, "？？？", hex(0xD8D0C8)); }});
}

}  // namespace kp::gen
