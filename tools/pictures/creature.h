// The kurupon: one round rice-cake body for every kind, with each kind's colour and topping and
// each cooking state's tint and face.
#pragma once
#include <string>
#include <vector>

#include "kit.h"

namespace kp::gen {

enum class Cook { Seed, Raw, Good, Near, Best, Over, Burnt, Meh };
enum class Eyes { Auto, Dot, Closed, Happy, Sleepy, Spiral, Cross, Squeeze, Sparkly, Wide };
enum class Mouth { Auto, Small, Smile, Flat, Wavy, Open, Cat };

struct Look {
  Cook cook = Cook::Good;
  double sx = 1, sy = 1;  // squash and stretch
  double lift = 0;        // height above the ground (hops), px
  double tilt = 0;        // radians, about the feet
  Eyes eyes = Eyes::Auto;
  Mouth mouth = Mouth::Auto;
  double phase = 0;  // 0..1, animates sparkles, glow, steam
  bool shadow = true;
  double zzz = 0;  // sleepy z letters, 0 for none
};

// Kinds: 0 plain rice cake, 1 and 3..11 the pounded kinds, 2 the burnt one, 21..29 evolved.
// The creature's feet are at (cx, footY); at sc 1 its body is about 92 px wide.
void drawCreature(cairo_t* cr, int kind, double cx, double footY, double sc, const Look& l);

const std::vector<int>& allKinds();  // every kind with pictures: 0..11 and 21..29
bool isEvolved(int kind);
std::string kindFolder(int kind);     // the catalogue's `name`
std::string kindShortName(int kind);  // the name plate
std::string kindName(int kind);       // the full name used in request texts

}  // namespace kp::gen
