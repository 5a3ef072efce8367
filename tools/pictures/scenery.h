// Shared scenery: dusk skies, lantern strings, the stall, ground and street pieces.
#pragma once
#include "kit.h"

namespace kp::gen {

// A vertical gradient from `top` to `bottom` over the rectangle, with scattered stars above
// `starsTo`.
void sky(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, int stars = 0,
         double starsTo = 0.5, unsigned seed = 1);
void lanternString(cairo_t* cr, double x0, double x1, double y, double sag, int n, double lw,
                   double lh);
// The stall of a level 1..3, split into the part behind deroze (back) and the part in front.
// Both parts share one geometry inside a w × h box at (x, y), so drawn at one place they fit.
void yataiBack(cairo_t* cr, double x, double y, double w, double h, int level);
void yataiFront(cairo_t* cr, double x, double y, double w, double h, int level);
void woodCounter(cairo_t* cr, double x, double y, double w, double h);
void noren(cairo_t* cr, double x, double y, double w, double h, Rgb cloth, const char* label);

}  // namespace kp::gen
