#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "sounds.h"

namespace kp::gen::sound {
namespace {

constexpr double kBpm = 80;
constexpr double kEighth = 30.0 / kBpm;
constexpr int kBars = 16;
constexpr int kEighthsPerBar = 8;

// The tune in the yo scale on D (D E G A B), one bar per string, "note/eighths", "-" a rest.
const char* const kMelody[kBars] = {
    "D5/2 B4/1 A4/1 B4/4",           "A4/2 G4/1 E4/1 G4/2 A4/2",
    "B4/2 D5/2 E5/2 D5/1 B4/1",      "A4/6 -/2",
    "D5/2 B4/1 A4/1 B4/2 D5/2",      "E5/2 G5/1 E5/1 D5/4",
    "B4/2 A4/1 G4/1 A4/2 B4/1 A4/1", "G4/2 E4/2 D4/4",
    "G5/3 E5/1 D5/2 E5/2",           "D5/2 B4/2 A4/4",
    "B4/2 D5/1 E5/1 G5/2 E5/2",      "D5/6 -/2",
    "E5/2 D5/1 B4/1 A4/2 B4/2",      "D5/2 B4/1 A4/1 G4/4",
    "A4/2 B4/1 A4/1 G4/2 E4/2",      "D4/6 -/2",
};
// The low string of each bar: it plays root, fifth, octave, fifth, all inside the scale.
const char* const kRoots[kBars] = {"D3", "E3", "G3", "D3", "D3", "G3", "E3", "D3",
                                   "G3", "D3", "E3", "G3", "A3", "G3", "E3", "D3"};

int parseNote(const std::string& name) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semis = kSemis[name[0] - 'A'];
  int octave = name[1] - '0';
  return 12 * (octave + 1) + semis;
}

struct Note {
  int midi, eighth, length;
};

std::vector<Note> melody() {
  std::vector<Note> notes;
  for (int bar = 0; bar < kBars; ++bar) {
    std::istringstream in(kMelody[bar]);
    std::string token;
    int at = bar * kEighthsPerBar;
    while (in >> token) {
      std::size_t slash = token.find('/');
      int len = std::stoi(token.substr(slash + 1));
      if (token[0] != '-') notes.push_back({parseNote(token.substr(0, slash)), at, len});
      at += len;
    }
  }
  return notes;
}

std::size_t onset(int eighth) {
  return static_cast<std::size_t>(std::lround(eighth * kEighth * kRate));
}

// A silk string plucked near its bridge: bright and ringing for the tune, duller for the low part.
Samples koto(int midi, double seconds, bool low, std::uint32_t seed) {
  Pluck p;
  p.hz = midiHz(midi);
  p.seconds = seconds;
  p.brightness = low ? 0.45 : 0.75;
  p.decay = low ? 3.0 : 4.5;
  p.stretch = low ? 0.3 : 0.12;
  p.pickPosition = 0.11;
  p.noise = low ? 0.2 : 0.3;
  p.seed = seed;
  return pluck(p);
}

Samples shake(float accent, std::uint32_t seed) {
  Samples s(toSamples(0.16));
  Noise noise(seed);
  Biquad band, high;
  band.bandpass(6200, 0.9);
  high.highpass(3200, 0.7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    s[i] = high.process(band.process(noise.white())) * accent *
           static_cast<float>(expDecay(t, 0.012, 0.03));
  }
  return s;
}

}  // namespace

Samples bgm() {
  // Everything is mixed into one loop of exactly the tune's length; what rings past the end
  // wraps onto the start, so the last sample runs straight into the first.
  const std::size_t loop = onset(kBars * kEighthsPerBar);
  Samples strings(loop, 0.0f), shaker(loop, 0.0f);
  Noise feel(2024);
  std::uint32_t seed = 100;

  for (const Note& n : melody()) {
    double ring = n.length * kEighth + 2.2;
    auto lag = static_cast<std::size_t>(feel.uniform(0, 0.008f) * kRate);
    mixWrapped(strings, koto(n.midi, ring, false, ++seed), onset(n.eighth) + lag,
               feel.uniform(0.85f, 1.0f));
  }
  for (int bar = 0; bar < kBars; ++bar) {
    int root = parseNote(kRoots[bar]);
    bool phraseEnd = bar % 4 == 3;
    // Phrase ends breathe: root and octave as half notes instead of the walking figure.
    const int walk[] = {0, 7, 12, 7};
    const int rest[] = {0, 12};
    int count = phraseEnd ? 2 : 4;
    for (int k = 0; k < count; ++k) {
      int interval = phraseEnd ? rest[k] : walk[k];
      int at = bar * kEighthsPerBar + k * (phraseEnd ? 4 : 2);
      mixWrapped(strings, koto(root + interval, 2.6, true, ++seed), onset(at),
                 0.42f * feel.uniform(0.9f, 1.0f));
    }
  }
  // Off-beats lean forward, as a hand shaker does.
  for (int e = 0; e < kBars * kEighthsPerBar; ++e) {
    float accent = (e % 2 ? 0.8f : 0.45f) * feel.uniform(0.85f, 1.0f);
    mixWrapped(shaker, shake(accent, ++seed), onset(e));
  }

  // A few wrapped echoes give the strings a small room without breaking the loop.
  Samples out = strings;
  const double taps[][2] = {{0.19, 0.22}, {0.37, 0.12}, {0.61, 0.06}};
  for (const auto& tap : taps)
    mixWrapped(out, strings, static_cast<std::size_t>(toSamples(tap[0])),
               static_cast<float>(tap[1]));
  mixWrapped(out, shaker, 0, 0.5f);
  removeDc(out);
  return out;
}

}  // namespace kp::gen::sound
