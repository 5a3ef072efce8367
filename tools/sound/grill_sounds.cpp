#include <algorithm>
#include <cmath>

#include "sounds.h"
#include "voice.h"

namespace kp::gen::sound {
namespace {

// A bubble-like pop: the pitch rises fast from f0 to f1, then the tone dies away.
Samples pop(double f0, double f1, double rise, double decay, double body) {
  double seconds = rise + decay * 4.5;
  Samples out(toSamples(seconds));
  Phase ph;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double k = std::min(t / rise, 1.0);
    double hz = f0 * std::pow(f1 / f0, 1.0 - (1.0 - k) * (1.0 - k));
    double p = ph.step(hz);
    double v = std::sin(2 * kPi * p) + body * std::sin(4 * kPi * p);
    out[i] = static_cast<float>(v * expDecay(t, 0.003, decay));
  }
  fadeTail(out);
  return out;
}

double glide(double t, double t0, double v0, double t1, double v1) {
  if (t <= t0) return v0;
  if (t >= t1) return v1;
  double k = (t - t0) / (t1 - t0);
  k = k * k * (3 - 2 * k);
  return v0 + (v1 - v0) * k;
}

}  // namespace

Samples get1() {
  return pop(330, 990, 0.06, 0.045, 0.2);
}

Samples get2() {
  // Two pops, the second higher: a little "pop-pip" of delight.
  Samples s;
  mixAt(s, pop(440, 1320, 0.045, 0.035, 0.15), 0);
  mixAt(s, pop(620, 1860, 0.045, 0.05, 0.12), 0.075, 0.85f);
  return s;
}

Samples pon() {
  // Lower and rounder than the get pops, with a breath of air as the cork leaves.
  Samples s = pop(230, 560, 0.035, 0.07, 0.35);
  Noise noise(31);
  OnePole lp;
  lp.setLowpass(1400);
  Samples air(toSamples(0.04));
  for (std::size_t i = 0; i < air.size(); ++i) {
    air[i] = lp.lowpass(noise.white()) *
             static_cast<float>(0.5 * expDecay(static_cast<double>(i) / kRate, 0.001, 0.008));
  }
  fadeTail(air);
  mixAt(s, air, 0);
  return s;
}

Samples kpTouch() {
  // Wet, squashy noise whose resonance sinks, over a soft wobbling body.
  const double seconds = 0.3;
  Samples s(toSamples(seconds));
  Noise noise(41);
  Biquad band;
  OnePole soft;
  soft.setLowpass(2600);
  Phase ph;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (i % 32 == 0) band.bandpass(1700 * std::pow(450.0 / 1700.0, std::min(t / 0.22, 1.0)), 3.5);
    double wet = band.process(noise.white()) * expDecay(t, 0.018, 0.05);
    double hz = (250 - 75 * t / seconds) * (1 + 0.07 * std::sin(2 * kPi * 17 * t));
    double body = std::sin(2 * kPi * ph.step(hz)) * expDecay(t, 0.012, 0.06);
    s[i] = soft.lowpass(static_cast<float>(1.4 * wet + 0.55 * body));
  }
  return s;
}

Samples aaN() {
  // A small bright voice: "aa" that rises, then closes into a hummed "n" as it falls.
  const Vowel a{{{1000, 6, 1.0}, {1550, 8, 0.55}, {3300, 10, 0.18}}};
  const Vowel n{{{450, 3, 0.18}, {1750, 10, 0.05}, {2700, 12, 0.03}}};
  Voice v;
  v.seconds = 0.62;
  v.pitch = [](double t) {
    double base = t < 0.14 ? glide(t, 0, 540, 0.14, 700) : glide(t, 0.14, 700, 0.6, 430);
    return base * (1 + 0.018 * std::sin(2 * kPi * 6.5 * t) * std::min(1.0, t / 0.2));
  };
  v.vowel = [a, n](double t) { return mixVowel(a, n, glide(t, 0.3, 0, 0.45, 1)); };
  v.level = [](double t) { return glide(t, 0, 0, 0.03, 1) * glide(t, 0.4, 1, 0.62, 0); };
  v.seed = 51;
  return sing(v);
}

Samples oh() {
  // A low "oh!" that jumps up in surprise and settles towards "u".
  const Vowel o{{{520, 6, 1.0}, {880, 8, 0.5}, {2600, 10, 0.12}}};
  const Vowel u{{{380, 6, 1.0}, {760, 8, 0.3}, {2500, 10, 0.06}}};
  Voice v;
  v.seconds = 0.6;
  v.pitch = [](double t) {
    double base = t < 0.1 ? glide(t, 0, 175, 0.1, 250) : glide(t, 0.1, 250, 0.6, 205);
    return base * (1 + 0.015 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25));
  };
  v.vowel = [o, u](double t) { return mixVowel(o, u, glide(t, 0.25, 0, 0.6, 1)); };
  v.level = [](double t) { return glide(t, 0, 0, 0.025, 1) * glide(t, 0.35, 1, 0.6, 0); };
  v.breath = 0.06;
  v.seed = 61;
  return sing(v);
}

}  // namespace kp::gen::sound
