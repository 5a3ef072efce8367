// People of the game: deroze the assistant, the townsfolk and the story visitors.
#pragma once
#include "kit.h"

namespace kp::gen {

enum class Hair { Ponytail, Bob, Bun, Boy, Bald, TopKnot, Long, Spiky, Parted };
enum class Expr { Normal, Happy, Sad, Surprised };
enum class Arms { Down, Cheer, Chest, Wave, Hold, Fold };
// Brows: none drawn, thick and knitted (stern), thin and arched (elegant).
enum class Brows { None, Stern, Arched };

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
  Brows brows = Brows::None;
  bool lashes = false;     // lashes and red lips
  bool eyeShadow = false;  // a dancer's stage make-up
  bool kanzashi = false;   // a hairpin with dangling beads
  bool furisode = false;   // long hanging sleeves
  bool book = false;       // a book held in front (Hold arms)
  bool sword = false;      // a sheathed sword at the obi
  bool hammer = false;     // a craftsman's mallet tucked in the obi
  bool beard = false;
  bool flowerPin = false;
  bool fan = false;  // a dancer's fan
  bool cane = false;
  bool thin = false;
  bool bent = false;  // an old back
  Expr expr = Expr::Normal;
  Arms arms = Arms::Down;
  Arms rest = Arms::Down;  // the pose of the normal frame
  Arms joy = Arms::Cheer;  // the pose of the happy frame
  double walk = 0;         // -1..1 stride
  double lean = 0;         // radians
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
// The same with the person's own brows, lashes and make-up.
void personFace(cairo_t* cr, double cx, double cy, double r, const Person& p);

}  // namespace kp::gen
