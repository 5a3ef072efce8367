#include "voice.h"

#include <cmath>

namespace kp::gen::sound {

Vowel mixVowel(const Vowel& a, const Vowel& b, double t) {
  Vowel v;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Formant centres move on a log scale, as the ear hears them.
    v[i].hz = a[i].hz * std::pow(b[i].hz / a[i].hz, t);
    v[i].q = a[i].q + (b[i].q - a[i].q) * t;
    v[i].gain = a[i].gain + (b[i].gain - a[i].gain) * t;
  }
  return v;
}

Samples sing(const Voice& v) {
  Samples out(toSamples(v.seconds));
  Phase phase;
  Noise noise(v.seed);
  OnePole tilt;  // a glottal buzz falls off towards the highs
  tilt.setLowpass(2400);
  std::array<Biquad, 3> filters;
  Vowel now{};
  constexpr std::size_t kBlock = 32;  // formant glides are slow; retune every 1.5 ms
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (i % kBlock == 0) {
      now = v.vowel(t);
      for (std::size_t k = 0; k < filters.size(); ++k) filters[k].bandpass(now[k].hz, now[k].q);
    }
    double hz = v.pitch(t);
    double p = phase.step(hz);
    float src = tilt.lowpass(sawBl(p, hz / kRate)) * static_cast<float>(1.0 - v.breath) +
                noise.white() * static_cast<float>(v.breath);
    double y = 0;
    for (std::size_t k = 0; k < filters.size(); ++k) y += now[k].gain * filters[k].process(src);
    out[i] = static_cast<float>(y * v.level(t));
  }
  return out;
}

}  // namespace kp::gen::sound
