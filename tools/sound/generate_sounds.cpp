// Synthesises every sound of the game and writes it under "sound/", levelled by loudness.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "../generate.h"
#include "measure.h"
#include "sounds.h"

namespace kp::gen {

namespace {

// Every effect strikes the ear at about this loudness (the loudest 400 ms), give or take its
// own trim; the level leaves room for the sounds the game plays together.
constexpr double kEffectLoudness = -20.0;
// The story music plays at half volume (-6 dB) under the buttons: it sits this far under the
// effects there, loud enough to carry the scene, quiet enough to leave the taps in front.
constexpr double kMusicUnderEffects = 6.0;
constexpr double kMusicVolumeDb = -6.02;
// No file comes nearer full scale than this.
constexpr double kCeilingDb = -1.0;

void gain(sound::Samples& s, double db) {
  const auto g = static_cast<float>(std::pow(10.0, db / 20));
  for (float& v : s) v *= g;
}

// A gentle limiter for the first few milliseconds of a hit and the plucked onsets of the music,
// which stand far above the body of the sound: peaks above the knee are bent smoothly towards
// the ceiling instead of being turned down with the rest.
void softLimit(sound::Samples& s, float knee, float ceiling) {
  for (float& v : s) {
    const float a = std::fabs(v);
    if (a <= knee) continue;
    const float room = ceiling - knee;
    v = std::copysign(knee + room * std::tanh((a - knee) / room), v);
  }
}

}  // namespace

bool generateSounds(const std::filesystem::path& out) {
  using namespace sound;
  namespace m = sound_measure;
  struct Entry {
    const char* path;
    Samples (*make)();
    double trim;  // LU against the common effect loudness; the music has its own level
    bool loop;
  };
  // The trims: a button tap is the most frequent sound and stays in the back; the pounds rise
  // in weight from the first to the third, and sit a little back since they come in quick
  // succession, overlapping.
  const Entry entries[] = {
      {"sound/select.wav", select, -4, false},
      {"sound/buy.wav", buy, -1, false},
      {"sound/start.wav", start, 0, false},
      {"sound/lvup.wav", lvup, 0, false},
      {"sound/evolve.wav", evolve, 0, false},
      {"sound/discovery.wav", discovery, 0, false},
      {"sound/achieve.wav", achieve, 0, false},
      {"sound/reward.wav", reward, -1, false},
      {"sound/get1.wav", get1, -2, false},
      {"sound/get2.wav", get2, -1, false},
      {"sound/pon.wav", pon, -2, false},
      {"sound/kp_touch.wav", kpTouch, -3, false},
      {"sound/a-n.wav", aaN, -1, false},
      {"sound/oh-.wav", oh, -1, false},
      {"sound/tsuki1.wav", tsuki1, -4.5, false},
      {"sound/tsuki2.wav", tsuki2, -3, false},
      {"sound/tsuki3.wav", tsuki3, -1.5, false},
      {"sound/tsuki_start.wav", tsukiStart, 0, false},
      {"sound/tsuki_end.wav", tsukiEnd, 0, false},
      {"sound/tsuki_result.wav", tsukiResult, 0, false},
      {"sound/bgm.wav", bgm, 0, true},
  };
  for (const Entry& e : entries) {
    Samples s = e.make();
    if (s.empty()) {
      std::fprintf(stderr, "gen_assets: %s came out empty\n", e.path);
      return false;
    }
    removeDc(s);
    if (e.loop) {
      // The music must not fade: its ends meet when it loops.
      const double target = kEffectLoudness - kMusicUnderEffects - kMusicVolumeDb;
      gain(s, target - m::integrated(s, kRate));
    } else {
      fadeEdges(s, 0.002, 0.015);
      gain(s, kEffectLoudness + e.trim - m::momentaryMax(s, kRate));
    }
    softLimit(s, 0.5f, static_cast<float>(std::pow(10.0, kCeilingDb / 20)));
    if (m::db(m::peakOf(s)) > kCeilingDb) {
      std::fprintf(stderr, "gen_assets: %s peaks at %.1f dBFS at its loudness\n", e.path,
                   m::db(m::peakOf(s)));
      return false;
    }
    if (!writeWav(out / e.path, s)) {
      std::fprintf(stderr, "gen_assets: cannot write %s\n", (out / e.path).string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace kp::gen
