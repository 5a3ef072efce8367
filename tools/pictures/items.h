// Icons of the things the player buys and uses: grill items, flavour and base ingredients,
// equipment, slot expansions, money and koban packs.
#pragma once
#include "kit.h"

namespace kp::gen {

// Item 1 fan, 2 sauce, 3 experience booster, 4 megaphone, 5 pestle; drawn in a size × size box.
void itemIcon(cairo_t* cr, int item, double cx, double cy, double size);
// Flavour ingredient 1 anko, 2 leaf, 3 kinako, 4 matcha, 5 soy sauce, 6 nuts and fruit.
void ajiIcon(cairo_t* cr, int aji, double cx, double cy, double size);
// Base ingredient 1 rice (mochigome), 2 rice flour (komeko).
void baseIcon(cairo_t* cr, int base, double cx, double cy, double size);
// A shichirin grill of a level 1..3 seen from the front, its top spanning w; `glow` 0..1.
void shichirin(cairo_t* cr, double x, double y, double w, double h, int level, double glowT);
// A storage box of a level 1..3 with a label (the grill's bottom bar).
void box(cairo_t* cr, double x, double y, double w, double h, int level, const char* label);
// A little stall of a level, for the shop's equipment goods.
void yataiIcon(cairo_t* cr, double cx, double cy, double size, int level);

}  // namespace kp::gen
