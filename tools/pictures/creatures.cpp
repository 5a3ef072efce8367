// Every kind's grill sheets: "image/kurupon/" + name + "/...", and the
// shared cooking pictures under "image/kurupon_com/".
#include <cmath>
#include <functional>
#include <string>

#include "creature.h"
#include "kit.h"

namespace kp::gen {
namespace {

using LookAt = std::function<Look(int i, int n)>;

// The frame's `Look` is computed by `at` only when the picture is drawn, which is after this call
// has returned, so the lambda captures by value. Feet sit at the horizontal centre, 3 px above the
// bottom edge: a 120 × 129 frame puts them at (60, 126).
Picture sheet(int kind, const std::string& path, int fw, int fh, int n, LookAt at,
              double sc = 1.0) {
  return {path, fw, fh, n, 0, true, [=](cairo_t* cr, int i) {
            drawCreature(cr, kind, fw / 2.0, fh - 3, sc, at(i, n));
          }};
}

// Eyes and mouth stay `Auto` and scales stay 1, so a pose sets only what differs from its cooking
// state.
Look look(Cook c, double phase = 0) {
  Look l;
  l.cook = c;
  l.phase = phase;
  return l;
}

// Squash and stretch of a tap: a quick squish, then a wobble that settles.
void squish(Look& l, int i) {
  // The swings around 1 shrink until the last frame is back at rest. The modulo keeps longer
  // sheets inside the table, where the wobble would restart at frame 8.
  static const double sy[] = {0.72, 1.15, 0.86, 1.07, 0.95, 1.03, 0.99, 1.0};
  l.sy = sy[i % 8];
  // Width takes 70% of the height change in the opposite direction: `sy` 0.72 gives `sx` 1.196,
  // and 1.15 gives 0.895.
  l.sx = 1 + (1 - l.sy) * 0.7;
}

// A hop of height `h` over frames [a, b], with a squash before and after.
void hop(Look& l, int i, int a, int b, double h) {
  // The squashes need a frame on either side of the hop, so `a` must be at least 1 and `b` at most
  // n - 2 for both to show. Other frames are left untouched, but scales set before the call are
  // overwritten on the hop's frames.
  if (i == a - 1 || i == b + 1) l.sy = 0.85, l.sx = 1.12;
  if (i >= a && i <= b) {
    // The half-frame offset keeps `t` off 0 and 1, so the first and last hop frames are already
    // airborne. With a = 2, b = 7, h = 24, frame 2 lifts about 6.2 px and frames 4 and 5 about
    // 23.2.
    double t = (i - a + 0.5) / (b - a + 1);
    l.lift = h * std::sin(kPi * t);
    l.sy = 1.06, l.sx = 0.95;
  }
}

void kindSheets(Manifest& m, int kind) {
  const std::string dir = "image/kurupon/" + kindFolder(kind) + "/";
  auto add = [&](const std::string& file, int fw, int fh, int n, LookAt at) {
    m.push_back(sheet(kind, dir + file, fw, fh, n, std::move(at)));
  };
  // The early return also keeps `best_ss_0.png` and `get.png` from being added a second time under
  // the same paths further down.
  if (isEvolved(kind)) {
    // Evolved creatures only wait (state 10) and are collected.
    add("best_ss_0.png", 120, 129, 5, [](int i, int n) {
      Look l = look(Cook::Near, double(i) / n);
      l.sy = 1 - 0.025 * i, l.sx = 1 + 0.015 * i;
      l.eyes = Eyes::Sparkly, l.mouth = Mouth::Smile;
      return l;
    });
    add("get.png", 120, 180, 15, [](int i, int n) {
      Look l = look(Cook::Near, double(i) / n);
      l.eyes = Eyes::Happy, l.mouth = Mouth::Open;
      hop(l, i, 3, 10, 46);
      // Runs after `hop`, whose own squash falls on frames 2 and 11, so the two never touch the
      // same frame.
      if (i < 2) l.sy = 0.9, l.sx = 1.05;
      return l;
    });
    return;
  }
  add("put_ss.png", 120, 180, 10, [](int i, int) {
    Look l = look(Cook::Seed, i / 10.0);
    // Four falling frames, then the landing at frame 4. The taller 180 px frame leaves room for
    // the lift.
    static const double lift[] = {118, 90, 52, 12};
    if (i < 4)
      l.lift = lift[i], l.sy = 1.12, l.sx = 0.92, l.eyes = Eyes::Wide, l.mouth = Mouth::Open;
    // The four leading ones are fillers so that `i` indexes directly. Both tables are tied to this
    // sheet's frame count; more than 10 frames would read past the end.
    static const double sy[] = {1, 1, 1, 1, 0.62, 1.18, 0.88, 1.06, 0.97, 1.0};
    if (i >= 4) l.sy = sy[i], l.sx = 1 + (1 - sy[i]) * 0.8;
    return l;
  });
  add("moto_ss.png", 120, 128, 3, [](int i, int) {
    Look l = look(Cook::Seed, i / 3.0);
    l.sy = 1 - 0.05 * i, l.sx = 1 + 0.05 * i;
    return l;
  });
  add("mada_ss.png", 120, 128, 3, [](int i, int) {
    Look l = look(Cook::Raw, i / 3.0);
    l.sy = 1 - 0.03 * i, l.sx = 1 + 0.02 * i;
    l.zzz = 0.9 + 0.15 * i;
    return l;
  });
  add("mada_tap_ss.png", 120, 129, 8, [](int i, int) {
    Look l = look(Cook::Raw);
    squish(l, i);
    l.eyes = i < 5 ? Eyes::Squeeze : Eyes::Wide;
    l.mouth = i < 5 ? Mouth::Wavy : Mouth::Small;
    return l;
  });
  add("mada_rand_ss.png", 120, 129, 5, [](int i, int) {
    // A big yawn.
    Look l = look(Cook::Raw);
    l.sy = 1 + 0.04 * i, l.sx = 1 - 0.02 * i;
    l.eyes = i < 1 ? Eyes::Sleepy : Eyes::Closed;
    l.mouth = i < 1 ? Mouth::Small : Mouth::Open;
    l.tilt = 0.03 * i;
    return l;
  });
  add("good_ss.png", 120, 129, 5, [](int i, int n) {
    Look l = look(Cook::Good, double(i) / n);
    // One full sine over `n` frames, so the step from the last frame back to the first continues
    // the sway.
    l.tilt = 0.06 * std::sin(2 * kPi * i / n);
    if (i == 2) l.eyes = Eyes::Closed;
    return l;
  });
  add("good_tap_ss.png", 120, 129, 8, [](int i, int) {
    Look l = look(Cook::Good);
    squish(l, i);
    l.eyes = Eyes::Happy;
    l.mouth = Mouth::Open;
    return l;
  });
  add("good_rand_ss.png", 120, 129, 10, [](int i, int) {
    Look l = look(Cook::Good);
    hop(l, i, 2, 7, 24);
    // The happy eyes cover the same frames as the hop above; change both ranges together.
    l.eyes = i >= 2 && i <= 7 ? Eyes::Happy : Eyes::Dot;
    l.mouth = Mouth::Smile;
    return l;
  });
  add("best_ss_0.png", 120, 129, 5, [](int i, int n) {
    Look l = look(Cook::Near, double(i) / n);
    l.sy = 1 - 0.02 * i, l.sx = 1 + 0.012 * i;
    return l;
  });
  add("best_ss_1.png", 120, 129, 2, [](int i, int) {
    Look l = look(Cook::Best, i * 0.5);
    l.sy = i ? 1.03 : 1.0;
    return l;
  });
  add("best_ss_2.png", 120, 180, 10, [](int i, int n) {
    Look l = look(Cook::Best, double(i) / n);
    hop(l, i, 2, 7, 50);
    // Centred on the hop's midpoint, 4.5, so the lean goes -0.12, -0.04, 0.04, 0.12 and swaps
    // sides at the top.
    if (i >= 3 && i <= 6) l.tilt = (i - 4.5) * 0.08;
    return l;
  });
  add("nobose_ss.png", 120, 129, 5, [](int i, int n) {
    Look l = look(Cook::Over, double(i) / n);
    l.tilt = 0.1 * (i - 2) / 2.0;
    l.sy = 1 + 0.02 * (i % 2);
    return l;
  });
  add("get.png", 120, 180, 15, [](int i, int n) {
    Look l = look(Cook::Near, double(i) / n);
    l.eyes = Eyes::Happy, l.mouth = Mouth::Open;
    hop(l, i, 3, 10, 56);
    if (i < 2) l.sy = 0.9, l.sx = 1.06;
    if (i >= 5 && i <= 8) l.tilt = (i - 6.5) * 0.07;
    return l;
  });
  add("nobose_get.png", 120, 180, 15, [](int i, int n) {
    Look l = look(Cook::Over, double(i) / n);
    hop(l, i, 3, 9, 30);
    l.tilt = 0.12 * std::sin(i * 1.3);
    return l;
  });
  add("get_best.png", 120, 129, 10, [](int i, int n) {
    Look l = look(Cook::Best, double(i) / n);
    // A constant lift without a shadow makes it float instead of hop.
    l.lift = 6, l.sy = 1.05, l.sx = 0.96;
    l.tilt = 0.05 * std::sin(2 * kPi * i / n);
    l.shadow = false;
    return l;
  });
  m.push_back(sheet(kind, dir + "get_lose.png", 120, 129, 1, [](int, int) {
    Look l = look(Cook::Meh);
    l.eyes = Eyes::Dot, l.mouth = Mouth::Flat;
    l.shadow = false;
    return l;
  }));
}

// The burst: a swelling creature pops into a puff of smoke with sparks, looping.
void drawBurst(cairo_t* cr, int i) {
  // The 8 must match the frame count given for this sheet in `creaturePictures`.
  double cx = 60, cy = 78, t = i / 8.0;
  Rand r(40 + i);
  for (int k = 0; k < 7; ++k) {
    // Over the loop the ring turns by one gap between puffs, a seventh of a circle, so puff k ends
    // at the angle where puff k + 1 began.
    double a = k * 2 * kPi / 7 + t * 2 * kPi / 7;
    double d = 24 + 6 * std::sin(a * 3 + t * 6);
    double rr = 20 + 5 * std::sin(k + t * 2 * kPi);
    outlinedEllipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, rr, rr * 0.9,
                    k % 2 ? hex(0x9C9490) : hex(0xB9B2AE));
  }
  // Painted after the ring to cover the puffs' inner parts; the sparks and the word then go on
  // top.
  outlinedEllipse(cr, cx, cy, 30, 27, hex(0xD2CCC8));
  softHighlight(cr, cx - 12, cy - 12, 10, 5, 0.6);
  for (int k = 0; k < 6; ++k) {
    double a = r.range(0, 2 * kPi), d = r.range(36, 52);
    star(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.85, r.range(5, 9),
         k % 2 ? pal::ember : pal::kinako, 2);
  }
  TextStyle st;
  st.size = 26, st.fill = pal::ember, st.outline = 3, st.weight = 2;
  // The lettering pulses once per loop, from 26 up to about 28.1 at frame 2 and down to 23.9 at
  // frame 6.
  double s = 1 + 0.08 * std::sin(t * 2 * kPi);
  st.size *= s;
  text(cr, "ポン！", cx, cy + 2, st);
}

void drawSteam(cairo_t* cr) {
  for (int k = 0; k < 3; ++k) steamCurl(cr, 30 + k * 30, 92 - (k % 2) * 10, 70 - (k % 2) * 14, 0.9);
}

}  // namespace

void creaturePictures(Manifest& m) {
  // Kind 2 is the burnt one and has no grill sheets; its single picture is added below.
  for (int kind : allKinds())
    if (kind != 2) kindSheets(m, kind);
  m.push_back({"image/kurupon_com/haretsu_ss.png", 120, 129, 8, 0, true, drawBurst});
  m.push_back(sheet(2, "image/kurupon_com/koge.png", 120, 129, 1,
                    [](int, int) { return look(Cook::Burnt); }));
  m.push_back({"image/kurupon_com/yuge.png", 120, 100, 1, 0, true,
               [](cairo_t* cr, int) { drawSteam(cr); }});
  // This and the next entry must stay the last two pushed, because `hd` is set on them by position
  // from the end.
  m.push_back({"image/kurupon_com/aegi1.png", 48, 48, 1, 0, true,
               [](cairo_t* cr, int) { heart(cr, 24, 25, 17, pal::sakura); }});
  m.push_back({"image/kurupon_com/aegi2.png", 48, 48, 1, 0, true,
               [](cairo_t* cr, int) { star(cr, 24, 25, 19, pal::kinako); }});
  // The best collection's heart and star fly off growing to three times their size, from a slot
  // already drawn at 1.2 ×.
  m[m.size() - 2].hd = 4;
  // 3 × 1.2 is 3.6 times the drawn size, which 4 covers.
  m.back().hd = 4;
}

}  // namespace kp::gen
