#include <algorithm>
#include <cmath>

#include "sounds.h"

namespace kp::gen::sound {
namespace {

// Noise shaped by a low-pass and a decay: the thud or slap part of a hit.
Samples burst(double seconds, double lowpassHz, double attack, double decay, std::uint32_t seed) {
  Samples out(toSamples(seconds));
  Noise noise(seed);
  Biquad lp;
  lp.lowpass(lowpassHz, 0.7);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    out[i] = lp.process(noise.white()) * static_cast<float>(expDecay(t, attack, decay));
  }
  fadeTail(out);
  return out;
}

// A low tone whose pitch falls from f0 towards f1 just after the hit, with its second and third
// harmonics: a small speaker cannot play the fundamental of a thump, but hears its weight in them.
struct Overtones {
  double fundamental, second, third;
};
Samples body(double seconds, double f0, double f1, double fall, double decay, Overtones h) {
  Samples out(toSamples(seconds));
  Phase ph;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = 2 * kPi * ph.step(f1 + (f0 - f1) * std::exp(-t / fall));
    // The overtones die sooner than the fundamental, as in any struck, damped body.
    const double v = h.fundamental * std::sin(p) +
                     h.second * std::exp(-t / (0.6 * decay)) * std::sin(2 * p) +
                     h.third * std::exp(-t / (0.4 * decay)) * std::sin(3 * p);
    out[i] = static_cast<float>(v * expDecay(t, 0.002, decay));
  }
  fadeTail(out);
  return out;
}

// A wooden mallet into soft rice: a low falling thump under a sticky slap, and the mortar's wood
// answering in the middle; weight 0 to 1.
Samples thump(double weight, std::uint32_t seed) {
  double seconds = 0.3 + 0.3 * weight;
  double f0 = 200 - 85 * weight, f1 = 120 - 55 * weight;
  double decay = 0.055 + 0.1 * weight;
  Samples s = body(seconds, f0, f1, 0.025, decay, {0.5, 0.9, 0.7});
  Samples slap(toSamples(0.08));
  Noise noise(seed);
  Biquad band;
  band.bandpass(950 - 300 * weight, 1.3);
  for (std::size_t i = 0; i < slap.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    slap[i] =
        band.process(noise.white()) * static_cast<float>(expDecay(t, 0.001, 0.012 + 0.01 * weight));
  }
  fadeTail(slap);
  mixAt(s, slap, 0, static_cast<float>(0.9 + 0.5 * weight));
  mixAt(s,
        struck(0.12 + 0.1 * weight, 430 - 90 * weight,
               {{1.0, 1.0, 0.03 + 0.02 * weight}, {2.3, 0.3, 0.01}}, 0.001),
        0, static_cast<float>(0.3 + 0.5 * weight));
  return s;
}

// Noise through a band around hz: the skin's slap, which a small speaker still plays.
Samples slapNoise(double seconds, double hz, double q, double decay, std::uint32_t seed) {
  Samples out(toSamples(seconds));
  Noise noise(seed);
  Biquad band;
  band.bandpass(hz, q);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = band.process(noise.white()) * static_cast<float>(expDecay(t, 0.0008, decay));
  }
  fadeTail(out);
  return out;
}

// A big drum: the skin drops in pitch just after the hit, its upper modes die first. Its boom
// lies under what a phone speaker plays, so the skin's upper modes and its slap carry the hit
// there, ringing with the boom.
Samples taiko(double hz, double ring, std::uint32_t seed) {
  double seconds = ring * 3 + 0.2;
  Samples s = body(seconds, 1.35 * hz, hz, 0.04, ring, {0.55, 0.8, 0.5});
  mixAt(s,
        struck(seconds, hz,
               {{1.59, 0.6, ring * 0.4},
                {2.14, 0.45, ring * 0.25},
                {2.3, 0.3, ring * 0.18},
                {3.4, 0.6, ring * 0.35},
                {4.6, 0.7, ring * 0.4},
                {5.9, 0.5, ring * 0.3},
                {7.3, 0.3, ring * 0.2},
                {8.8, 0.15, ring * 0.14}},
               0.002),
        0);
  mixAt(s, burst(0.3, 320, 0.003, 0.07, seed), 0, 1.2f);          // the air in the barrel
  mixAt(s, slapNoise(0.3, 700, 1.4, 0.06, seed + 2), 0, 1.8f);    // the skin's slap
  mixAt(s, burst(0.05, 2200, 0.0005, 0.007, seed + 1), 0, 0.6f);  // the stick on the skin
  return s;
}

// A soft toy horn: a bright buzz whose low-pass opens on each note, with a late vibrato.
Samples horn(double hz, double seconds) {
  Samples s(toSamples(seconds + 0.12));
  Phase ph;
  Biquad lp;
  Adsr env{0.02, 0.08, 0.75, 0.1};
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f =
        hz * (1 + 0.012 * std::sin(2 * kPi * 5.5 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0));
    if (i % 32 == 0) lp.lowpass(1300 + 2200 * std::exp(-t / 0.06), 0.9);
    double p = ph.step(f);
    double buzz = 0.6 * sawBl(p, f / kRate) + 0.4 * squareBl(p, f / kRate, 0.3);
    s[i] = lp.process(static_cast<float>(buzz * env.value(t, seconds)));
  }
  // The uneven square carries a constant offset; a gentle high-pass takes it out.
  Biquad dc;
  dc.highpass(30, 0.7);
  for (float& v : s) v = dc.process(v);
  return s;
}

}  // namespace

Samples tsuki1() {
  return thump(0.0, 71);
}
Samples tsuki2() {
  return thump(0.5, 72);
}
Samples tsuki3() {
  return thump(1.0, 73);
}

Samples tsukiStart() {
  return taiko(96, 0.3, 81);
}
Samples tsukiEnd() {
  return taiko(80, 0.42, 82);
}

Samples tsukiResult() {
  // Ta-ta-ta, taa, ta-ta, taaa: D D D A G A D, with a drum under the last note.
  struct Note {
    double midi, at, len;
  };
  const Note tune[] = {{74, 0.0, 0.08},  {74, 0.11, 0.08}, {74, 0.22, 0.08}, {81, 0.33, 0.26},
                       {79, 0.62, 0.09}, {81, 0.74, 0.09}, {86, 0.86, 0.62}};
  Samples s;
  for (const Note& n : tune) mixAt(s, horn(midiHz(n.midi), n.len), n.at, 0.7f);
  mixAt(s, horn(midiHz(81), 0.62), 0.86, 0.35f);  // the fifth below the last note
  mixAt(s, taiko(110, 0.2, 83), 0.86, 0.8f);
  return s;
}

}  // namespace kp::gen::sound
