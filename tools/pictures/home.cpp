// The home page and the help pages.
#include <cmath>
#include <string>

#include "creature.h"
#include "items.h"
#include "kit.h"
#include "people.h"
#include "scenery.h"

namespace kp::gen {
namespace {

// Help pictures: 400 × 240, drawn at 1.5 × s; the wide ones at the top of a page 480 × 240,
// drawn at 1.25 × s, so every one spans 300 of the 320 points.
constexpr int kPicW = 400, kWideW = 480, kPicH = 240;

// A finger's tap: two rings and a spark.
void tapMark(cairo_t* cr, double cx, double cy) {
  cairo_set_line_width(cr, 4);
  for (double r : {16.0, 28.0}) {
    // cairo_arc draws a line from any current point to its start, so each ring begins with an
    // empty path.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    color(cr, pal::ember, r < 20 ? 0.95 : 0.55);
    cairo_stroke(cr);
  }
  sparkle(cr, cx + 30, cy - 26, 9, pal::kinako);
}

void plus(cairo_t* cr, double cx, double cy, const char* sign) {
  TextStyle st;
  st.size = 44, st.fill = pal::soy, st.weight = 2;
  text(cr, sign, cx, cy, st);
}

// Short form of drawCreature for the scenes below: the fields of Look other than cook and phase
// keep their defaults.
void creature(cairo_t* cr, int kind, double cx, double footY, double sc, Cook cook,
              double phase = 0) {
  Look l;
  l.cook = cook;
  l.phase = phase;
  drawCreature(cr, kind, cx, footY, sc, l);
}

// Each n is a scene laid out for the 400 × 240 canvas, and the else branch takes any number but 1
// to 3. The calls run from back to front, so grills and boxes come before the creatures on them.
void yakiPicture(cairo_t* cr, int n) {
  if (n == 1) {  // seeds on the grill become kurupon
    shichirin(cr, 40, 110, 320, 120, 1, 0.6);
    creature(cr, 1, 110, 150, 0.55, Cook::Seed);
    arrowShape(cr, 200, 118, 56, 0, pal::ember);
    creature(cr, 1, 290, 150, 0.8, Cook::Good, 0.3);
    sparkle(cr, 340, 60, 12, pal::kinako);
  } else if (n == 2) {  // the seed box, then a seed, one tap a seed
    box(cr, 250, 110, 130, 110, 1, "タネ");
    tapMark(cr, 345, 122);
    // The action runs from right to left here, so the arrow is turned by kPi to point from the box
    // towards the grill.
    arrowShape(cr, 190, 120, 60, kPi, pal::ember);
    shichirin(cr, 16, 120, 150, 90, 1, 0.5);
    creature(cr, 1, 90, 150, 0.5, Cook::Seed);
  } else if (n == 3) {  // collect it at its best moment
    shichirin(cr, 70, 96, 260, 96, 1, 0.7);
    // The glow comes between grill and creature, so it shines behind the creature instead of over
    // it.
    glow(cr, 200, 100, 80, pal::ember, 0.45);
    creature(cr, 1, 200, 132, 0.9, Cook::Best, 0.5);
    tapMark(cr, 236, 76);
    sparkle(cr, 120, 60, 12, pal::kinako);
  } else {  // the collection box, the stock limit and deroze eating
    box(cr, 20, 100, 150, 120, 1, "ざいこ");
    for (int i = 0; i < 3; ++i) creature(cr, i == 1 ? 3 : 1, 50 + i * 45, 118, 0.35, Cook::Best);
    drawPerson(cr, 290, 232, 0.72, deroze(Expr::Happy, Arms::Cheer));
    heart(cr, 210, 70, 14, pal::sakura);
    heart(cr, 370, 90, 10, pal::sakura);
  }
}

void yataiPicture(cairo_t* cr, int n) {
  if (n == 1) {  // drag from the stock onto the stall
    yataiIcon(cr, 292, 128, 170, 1);
    outlinedRoundRect(cr, 10, 170, 180, 60, 14, pal::cream, 3);
    for (int i = 0; i < 3; ++i) creature(cr, i == 2 ? 5 : 1, 42 + i * 56, 222, 0.38, Cook::Best);
    cairo_set_line_width(cr, 5);
    const double dash[] = {10, 8};
    // The dash pattern stays in the cairo state, so it is cleared after the stroke; otherwise
    // later strokes in this picture could come out dashed.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 100, 170);
    cairo_curve_to(cr, 120, 90, 180, 70, 220, 110);
    color(cr, pal::ember);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The arrow sits at the curve's end. The curve arrives from the direction of 180, 70 at 220,
    // 110, a slope of 45 degrees, and kPi * 0.3 is 54, so the arrow roughly continues the line.
    arrowShape(cr, 222, 114, 30, kPi * 0.3, pal::ember);
  } else {  // the open stall sells by itself
    yataiIcon(cr, 150, 128, 180, 1);
    Person p = townsfolk(3);
    p.expr = Expr::Happy;
    drawPerson(cr, 320, 236, 0.8, p);
    coin(cr, 260, 70, 16, 22);
    heart(cr, 350, 40, 12, pal::sakura);
  }
}

void onegaiPicture(cairo_t* cr, int n) {
  if (n == 1) {  // a customer asks for something
    Person p = townsfolk(2);
    drawPerson(cr, 110, 236, 0.85, p);
    speechBubble(cr, 190, 20, 190, 130, 150, 150);
    creature(cr, 4, 285, 120, 0.55, Cook::Best);
  } else if (n == 2) {  // each customer asks for something else
    Person a = townsfolk(5), b = townsfolk(6);
    drawPerson(cr, 100, 236, 0.55, a);
    drawPerson(cr, 300, 236, 0.55, b);
    // The bubbles are centred over the two people: 36 + 65 gives x 101 and 236 + 65 gives 301,
    // against people at 100 and 300.
    speechBubble(cr, 36, 10, 130, 76, 100, 100);
    speechBubble(cr, 236, 10, 130, 76, 300, 100);
    creature(cr, 6, 100, 72, 0.33, Cook::Best);
    coin(cr, 300, 48, 15, 21);
  } else {  // the stall's name spreads
    yataiIcon(cr, 200, 110, 180, 2);
    for (int i = 0; i < 3; ++i) {
      Person p = townsfolk(1 + 2 * i);
      p.expr = Expr::Happy;
      p.arms = Arms::Cheer;
      drawPerson(cr, 60 + i * 140, 238, 0.55, p);
    }
    for (double x : {90.0, 200.0, 310.0}) star(cr, x, 36, 14, pal::kinako);
  }
}

// Draws picture n of a topic, either here or through the topic's own function. The topic is
// compared with the keys listed in helpPages; a key without a branch ends up as the notebook
// picture. The flag wide sets the width the paper is laid out for and has to name the same topics
// as widePicture in helpPages, which sets the canvas width. If they disagreed, the paper would be
// cut off or leave a strip bare.
void helpScene(cairo_t* cr, const std::string& topic, int n) {
  const bool wide = topic == "kurupon" || topic == "shop" || topic == "note";
  const int w = wide ? kWideW : kPicW;
  paperWindow(cr, 4, 4, w - 8, kPicH - 8, 24, pal::rice);
  if (topic == "kurupon") {
    const int kinds[] = {1, 3, 10, 5};
    // The creatures stand at x 78, 186, 294 and 402, cook alternates from Best to Good, and phase
    // rises in steps of 0.2 from 0 to 0.6, so each is drawn in a different state.
    for (int i = 0; i < 4; ++i)
      creature(cr, kinds[i], 78 + i * 108, 200, 0.9, i % 2 ? Cook::Good : Cook::Best, 0.2 * i);
    sparkle(cr, 430, 50, 12, pal::kinako);
    heart(cr, 60, 50, 12, pal::sakura);
  } else if (topic == "yaki") {
    yakiPicture(cr, n);
  } else if (topic == "yatai") {
    yataiPicture(cr, n);
  } else if (topic == "tsuki") {  // a base and a flavour make a new kind
    baseIcon(cr, 1, 70, 110, 90);
    plus(cr, 135, 110, "＋");
    ajiIcon(cr, 1, 200, 110, 90);
    plus(cr, 265, 110, "＝");
    creature(cr, 3, 335, 150, 0.6, Cook::Best);
  } else if (topic == "onegai") {
    onegaiPicture(cr, n);
  } else if (topic == "shop") {
    woodCounter(cr, 4, 170, w - 8, 40);
    // Icons are placed by their centre, so 120 + 50 puts their lower edge on the counter's top at
    // y 170; the flavour icon, 80 in size, needs 130 for the same.
    for (int i = 1; i <= 3; ++i) itemIcon(cr, i, 80 + (i - 1) * 120, 120, 100);
    ajiIcon(cr, 4, 80 + 3 * 120, 130, 80);
    coin(cr, 420, 60, 20, 28);
  } else {  // the notebook: a kind with its conditions and count
    outlinedRoundRect(cr, 60, 24, 360, 190, 16, pal::cream, 4);
    cairo_move_to(cr, 240, 28);
    cairo_line_to(cr, 240, 210);
    cairo_set_line_width(cr, 3);
    color(cr, pal::soy, 0.5);
    cairo_stroke(cr);
    creature(cr, 10, 150, 180, 0.8, Cook::Best);
    TextStyle st;
    st.size = 24, st.fill = pal::soy, st.weight = 1.2;
    text(cr, "うまれかた", 330, 62, st);
    baseIcon(cr, 1, 290, 106, 40);
    ajiIcon(cr, 6, 360, 106, 40);
    text(cr, "かいしゅう", 330, 152, st);
    st.size = 30, st.fill = pal::lantern;
    text(cr, "12", 330, 188, st);
  }
}

void homePage(Manifest& m) {
  m.push_back({"image/home/close.png", 85, 83, 1, 0, true, [](cairo_t* cr, int) {
                 outlinedEllipse(cr, 42, 41, 36, 35, pal::lantern, 3);
                 TextStyle st;
                 st.size = 40, st.fill = pal::rice, st.weight = 2.5;
                 text(cr, "×", 42, 40, st);
               }});
  m.push_back({"image/home/fuki.png", 400, 220, 1, 0, true,
               [](cairo_t* cr, int) { speechBubble(cr, 6, 6, 360, 200, 396, 150); }});
  m.push_back({"image/home/topimage1.png", 240, 80, 1, 0, true, [](cairo_t* cr, int) {
                 paperTag(cr, 2, 2, 236, 76, "小判をかう", 30, pal::kinako);
               }});
  // The empty first text and the first colour are fillers, so that n, the number in the file name,
  // can index both arrays directly.
  static const char* big[] = {"", "やきば", "やたい", "もちつき"};
  static const Rgb bigColour[] = {pal::ember, pal::ember, pal::lantern, pal::matcha};
  for (int n = 1; n <= 3; ++n)
    m.push_back({"image/home/hbb" + std::to_string(n) + ".png", 194, 194, 1, 0, true,
                 [n](cairo_t* cr, int) {
                   outlinedRoundRect(cr, 4, 4, 186, 186, 36, bigColour[n], 4);
                   outlinedEllipse(cr, 97, 82, 62, 56, pal::rice, 3);
                   // All three pictures are centred on x 97 like the disc behind them. shichirin
                   // is given a left edge and a width, so 50 + 94 / 2 makes 97, while the icons
                   // are given the centre itself.
                   if (n == 1)
                     shichirin(cr, 50, 44, 94, 70, 1, 0.5);
                   else if (n == 2)
                     yataiIcon(cr, 97, 80, 96, 1);
                   else
                     itemIcon(cr, 5, 97, 80, 96);
                   TextStyle st;
                   st.size = 32, st.fill = pal::rice, st.weight = 2, st.outline = 3;
                   text(cr, big[n], 97, 160, st);
                 }});
  static const char* small[] = {"", "ずかん", "かいだし", "あそびかた", "おすすめ"};
  for (int n = 1; n <= 4; ++n)
    m.push_back({"image/home/hsb" + std::to_string(n) + ".png", 252, 110, 1, 0, true,
                 [n](cairo_t* cr, int) {
                   woodPlaque(cr, 2, 2, 248, 106, small[n], 36, n % 2 ? pal::wood : pal::soy);
                 }});
}

void helpPages(Manifest& m) {
  m.push_back({"image/help/bgimage.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) {
                 color(cr, hex(0xF1E2C4));
                 cairo_paint(cr);
                 glow(cr, 320, 260, 380, pal::rice, 0.6);
                 // Lanterns on the right, clear of the way back at the top left.
                 for (int i = 0; i < 2; ++i)
                   lantern(cr, 300 + i * 160, 70, 40, 52, i ? pal::ember : pal::lantern, 0.35);
                 cairo_rectangle(cr, 0, 760, 640, 200);
                 color(cr, pal::wood);
                 cairo_fill(cr);
                 // The board covers y 748 to 772 and so hides the bare edge of the wooden area at
                 // 760; its ends lie off the canvas.
                 outlinedRoundRect(cr, -10, 748, 660, 24, 4, pal::woodDark, 4);
                 paperTag(cr, 150, 160, 340, 110, "あそびかた", 56, pal::paper);
                 creature(cr, 1, 90, 330, 0.7, Cook::Best, 0.1);
                 creature(cr, 5, 555, 330, 0.6, Cook::Good, 0.4);
                 sparkle(cr, 520, 160, 12, pal::kinako);
                 TextStyle st;
                 st.size = 28, st.fill = pal::soy, st.weight = 1.2;
                 text(cr, "知りたいことを えらんでね", 320, 320, st);
               }});
  m.push_back({"image/help/bgimage2.png", 640, 960, 1, 0, false, [](cairo_t* cr, int) {
                 color(cr, pal::paper);
                 cairo_paint(cr);
                 glow(cr, 320, 480, 520, pal::rice, 0.7);
                 roundRectPath(cr, 14, 14, 612, 932, 28);
                 cairo_set_line_width(cr, 5);
                 color(cr, pal::soy, 0.35);
                 cairo_stroke(cr);
               }});
  struct Topic {
    const char* key;
    const char* label;
    int pics;
  };
  // One list yields both a topic's button and its help pictures: yaki, for example, gives yaki.png
  // and yaki/image1.png to yaki/image4.png. A new topic also needs a branch in helpScene, and pics
  // has to agree with the numbers that branch handles.
  for (Topic t :
       {Topic{"kurupon", "くるぽんって？", 1}, Topic{"yaki", "やきば", 4},
        Topic{"yatai", "やたい", 2}, Topic{"tsuki", "もちつき", 1}, Topic{"onegai", "おねがい", 3},
        Topic{"shop", "かいだし", 1}, Topic{"note", "ずかん", 1}}) {
    std::string key = t.key;
    // This flag enlarges the button and holds for kurupon alone, while widePicture below sets the
    // width of the help pictures and holds for three topics.
    const bool wide = key == "kurupon";
    const int w = wide ? 560 : 280, h = wide ? 130 : 110;
    // Copies t, the sizes and wide, since the callback remains in the manifest after the loop
    // variable is gone. The copied label pointer stays good because it refers to a string literal.
    m.push_back({"image/help/" + key + ".png", w, h, 1, 0, true, [=](cairo_t* cr, int) {
                   woodPlaque(cr, 2, 2, w - 4, h - 4, t.label, wide ? 48 : 38,
                              wide ? pal::lantern : pal::wood);
                 }});
    const bool widePicture = key == "kurupon" || key == "shop" || key == "note";
    for (int n = 1; n <= t.pics; ++n)
      m.push_back({"image/help/" + key + "/image" + std::to_string(n) + ".png",
                   widePicture ? kWideW : kPicW, kPicH, 1, 0, true,
                   [key, n](cairo_t* cr, int) { helpScene(cr, key, n); }});
  }
}

}  // namespace

void homePictures(Manifest& m) {
  homePage(m);
  helpPages(m);
}

}  // namespace kp::gen
