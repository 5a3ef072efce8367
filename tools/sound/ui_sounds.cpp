#include <cmath>

#include "sounds.h"

namespace kp::gen::sound {
namespace {

// A short bright burst of noise: the contact of wood on wood or metal on metal.
Samples click(double seconds, double hz, double q, double decay, std::uint32_t seed) {
  Samples out(toSamples(seconds));
  Noise noise(seed);
  Biquad band;
  band.bandpass(hz, q);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = band.process(noise.white()) * static_cast<float>(expDecay(t, 0.0004, decay));
  }
  fadeTail(out);
  return out;
}

Samples coin(double hz, std::uint32_t seed) {
  Samples s = struck(0.6, hz, {{1.0, 1.0, 0.16}, {2.76, 0.45, 0.08}, {5.40, 0.2, 0.04}}, 0.0006);
  mixAt(s, click(0.02, 6500, 1.2, 0.004, seed), 0, 0.6f);
  return s;
}

// A glassy tubular bell: near-harmonic partials that die away from the top down.
Samples bell(double hz, double seconds, double ring) {
  return struck(seconds, hz,
                {{1.0, 1.0, ring},
                 {2.0, 0.4, ring * 0.55},
                 {3.01, 0.18, ring * 0.33},
                 {4.23, 0.08, ring * 0.2},
                 {0.5, 0.12, ring * 1.2}},
                0.002);
}

Samples chimeNote(double hz, double ring) {
  return struck(
      ring * 3.5, hz,
      {{1.0, 1.0, ring}, {2.0, 0.32, ring * 0.5}, {3.0, 0.15, ring * 0.3}, {4.0, 0.06, ring * 0.2}},
      0.0015);
}

}  // namespace

Samples select() {
  // A small hardwood block: a high, quickly damped body and a dry tap on top.
  Samples s =
      struck(0.16, 1040, {{1.0, 1.0, 0.028}, {2.47, 0.35, 0.011}, {3.93, 0.15, 0.006}}, 0.0008);
  mixAt(s, click(0.02, 2600, 1.0, 0.0025, 11), 0, 0.35f);
  OnePole soft;
  soft.setLowpass(5000);
  for (float& v : s) v = soft.lowpass(v);
  return s;
}

Samples buy() {
  Samples s;
  mixAt(s, coin(1760, 21), 0.0);
  mixAt(s, coin(2350, 22), 0.075, 0.85f);
  mixAt(s, coin(2093, 23), 0.15, 0.7f);
  return s;
}

Samples start() {
  // Rising A, D, A of the game's scale, the last one left to ring.
  Samples s;
  mixAt(s, bell(880.0, 1.6, 0.35), 0.0, 0.8f);
  mixAt(s, bell(1174.66, 1.6, 0.35), 0.16, 0.8f);
  mixAt(s, bell(1760.0, 2.3, 0.55), 0.32, 0.75f);
  mixAt(s, bell(880.0, 2.3, 0.55), 0.32, 0.35f);
  return s;
}

Samples lvup() {
  const double notes[] = {79, 83, 86, 91};  // G, B, D, G: a bright major climb
  Samples s;
  for (int i = 0; i < 4; ++i) {
    double ring = i == 3 ? 0.3 : 0.12;
    mixAt(s, chimeNote(midiHz(notes[i]), ring), 0.075 * i, i == 3 ? 1.0f : 0.8f);
  }
  mixAt(s, chimeNote(midiHz(notes[3] + 12), 0.2), 0.225, 0.25f);  // a sparkle an octave up
  return s;
}

}  // namespace kp::gen::sound
