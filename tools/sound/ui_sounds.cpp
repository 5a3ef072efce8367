#include <cmath>
#include <vector>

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

// Noise through a band whose centre glides from hz0 to hz1, swelling towards its end: the rush
// of air before a burst.
Samples rush(double seconds, double hz0, double hz1, std::uint32_t seed) {
  Samples out(toSamples(seconds));
  Noise noise(seed);
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, k = t / seconds;
    if (i % 32 == 0) band.bandpass(hz0 * std::pow(hz1 / hz0, k), 2.5);
    out[i] = band.process(noise.white()) * static_cast<float>(k * k);
  }
  fadeEdges(out, 0.01, 0.03);
  return out;
}

// Small high chimes scattered after a moment: the sparkle around a new picture. They swell in
// over a few milliseconds, glinting over the ringing notes rather than striking.
void sparkle(Samples& s, double at, const std::vector<double>& notes, double step, float gain) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const Samples glint =
        struck(0.42, midiHz(notes[i]), {{1.0, 1.0, 0.12}, {2.0, 0.3, 0.06}}, 0.008);
    mixAt(s, glint, at + step * static_cast<double>(i), gain);
  }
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

Samples evolve() {
  // Air rushing up into the burst, then the whole major chord rung at once, sparkling on.
  Samples s;
  mixAt(s, rush(0.42, 500, 3200, 91), 0, 0.5f);
  for (const double note : {67.0, 71.0, 74.0, 79.0})
    mixAt(s, bell(midiHz(note), 1.4, 0.45), 0.4, note == 79.0 ? 0.7f : 0.5f);
  sparkle(s, 0.5, {91, 95, 98, 103}, 0.07, 0.3f);
  return s;
}

Samples discovery() {
  // A bright "ta-da": a grace note up to a ringing fifth, then a little run above it.
  Samples s;
  mixAt(s, chimeNote(midiHz(81), 0.08), 0, 0.6f);
  mixAt(s, chimeNote(midiHz(88), 0.3), 0.09, 0.9f);
  mixAt(s, chimeNote(midiHz(81), 0.3), 0.09, 0.4f);
  sparkle(s, 0.3, {93, 96, 100}, 0.06, 0.3f);
  return s;
}

Samples achieve() {
  // The seal pressed down with a wooden knock, then the reward's coins.
  Samples s = struck(0.2, 420, {{1.0, 1.0, 0.035}, {2.2, 0.4, 0.015}, {3.6, 0.15, 0.008}}, 0.0008);
  mixAt(s, click(0.03, 1800, 1.0, 0.004, 101), 0, 0.5f);
  mixAt(s, coin(1760, 102), 0.2, 0.7f);
  mixAt(s, coin(2350, 103), 0.28, 0.6f);
  mixAt(s, coin(2637, 104), 0.36, 0.55f);
  return s;
}

Samples reward() {
  // A soft two-note call that something came, and a glint of the gift.
  Samples s;
  mixAt(s, bell(midiHz(81), 1.1, 0.3), 0, 0.7f);
  mixAt(s, bell(midiHz(88), 1.3, 0.4), 0.14, 0.7f);
  mixAt(s, coin(2637, 111), 0.3, 0.35f);
  return s;
}

}  // namespace kp::gen::sound
