// People of the game: deroze the assistant, the townsfolk and the story visitors.
#pragma once
#include "kit.h"

namespace kp::gen {

enum class Hair { Ponytail, Bob, Bun, Boy, Bald, TopKnot, Long, Spiky };
enum class Expr { Normal, Happy, Sad, Surprised };
enum class Arms { Down, Cheer, Chest, Wave, Hold };

struct Person {
  double height = 1.0;  // 1 for an adult, smaller for children
  Rgb skin = hex(0xFFE2CC);
  Rgb hair = hex(0x5A3A26);
  Hair hairStyle = Hair::Bob;
  Rgb robe = pal::night;   // kimono or happi
  Rgb robe2 = pal::cream;  // collar and pattern
  Rgb obi = pal::kinako;
  int pattern = 0;            // 0 plain, 1 dots, 2 stripes, 3 flowers, 4 checks
  bool happi = false;         // short festival coat over legs
  Rgb headband = {-1, 0, 0};  // r < 0: none
  bool glasses = false;
  bool beard = false;
  bool flowerPin = false;
  bool fan = false;  // a dancer's fan
  bool cane = false;
  bool thin = false;
  bool bent = false;  // an old back
  Expr expr = Expr::Normal;
  Arms arms = Arms::Down;
  double walk = 0;  // -1..1 stride
  double lean = 0;  // radians
  bool facingLeft = false;
};

// Draws a person standing with feet centred on (cx, footY); sc 1 is about 245 px tall.
void drawPerson(cairo_t* cr, double cx, double footY, double sc, const Person& p);

// deroze in her happi coat, headband and ponytail.
Person deroze(Expr e = Expr::Normal, Arms a = Arms::Down);
// Townsfolk 1..7 (the customers) and the story visitors by picture name.
Person townsfolk(int n);
Person visitor(const std::string& name);

// A face for people: eyes, brows, mouth and blush around (cx, cy) for a head of radius r.
void personFace(cairo_t* cr, double cx, double cy, double r, Expr e, bool glasses = false);

}  // namespace kp::gen
