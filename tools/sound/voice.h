// A tiny sung voice: a buzzing source through three formant filters whose centres glide, so a
// sound can move from one vowel to another ("a" to "n", "o" to "u").
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "synth.h"

namespace kp::gen::sound {

struct Formant {
  double hz, q, gain;
};
using Vowel = std::array<Formant, 3>;

Vowel mixVowel(const Vowel& a, const Vowel& b, double t);

struct Voice {
  double seconds = 0.5;
  std::function<double(double)> pitch;  // Hz at time t
  std::function<Vowel(double)> vowel;   // formants at time t
  std::function<double(double)> level;  // loudness at time t
  double breath = 0.04;                 // share of noise in the source
  std::uint32_t seed = 7;
};
Samples sing(const Voice& v);

}  // namespace kp::gen::sound
