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
  return out;
}

// A wooden mallet into soft rice: a low falling thump under a sticky slap; weight 0 to 1.
Samples thump(double weight, std::uint32_t seed) {
  double seconds = 0.3 + 0.3 * weight;
  double f0 = 200 - 85 * weight, f1 = 120 - 55 * weight;
  double decay = 0.055 + 0.1 * weight;
  Samples s = glideSine(
      seconds, [=](double t) { return f1 + (f0 - f1) * std::exp(-t / 0.025); },
      [=](double t) { return expDecay(t, 0.002, decay); });
  Samples slap(toSamples(0.08));
  Noise noise(seed);
  Biquad band;
  band.bandpass(950 - 300 * weight, 1.3);
  for (std::size_t i = 0; i < slap.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    slap[i] =
        band.process(noise.white()) * static_cast<float>(expDecay(t, 0.001, 0.012 + 0.01 * weight));
  }
  mixAt(s, slap, 0, 0.9f);
  mixAt(s, struck(0.12, 430, {{1.0, 1.0, 0.03}, {2.3, 0.3, 0.01}}, 0.001), 0,
        static_cast<float>(0.3 * weight));
  return s;
}

// A big drum: the skin drops in pitch just after the hit, its upper modes die first.
Samples taiko(double hz, double ring, std::uint32_t seed) {
  double seconds = ring * 3 + 0.2;
  Samples s = glideSine(
      seconds, [=](double t) { return hz * (1 + 0.35 * std::exp(-t / 0.04)); },
      [=](double t) { return expDecay(t, 0.002, ring); });
  mixAt(
      s,
      struck(seconds, hz,
             {{1.59, 0.35, ring * 0.4}, {2.14, 0.2, ring * 0.25}, {2.3, 0.12, ring * 0.18}}, 0.002),
      0);
  mixAt(s, burst(0.3, 320, 0.003, 0.07, seed), 0, 1.2f);           // the air in the barrel
  mixAt(s, burst(0.05, 2200, 0.0005, 0.007, seed + 1), 0, 0.35f);  // the stick on the skin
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
