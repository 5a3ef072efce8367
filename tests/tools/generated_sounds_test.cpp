// Measures every sound the build generated, as a player's ears and small speakers would meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../../tools/sound/measure.h"

namespace {

namespace m = kp::sound_measure;
constexpr double kRate = 22050;

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<float> samples;
};

std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Walks the chunks, so a file with extra chunks reads as well as a bare one.
Wav readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  Wav w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                         b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::size_t size = le(b, at + 4, 4), body = at + 8;
    if (body + size > b.size()) break;
    if (id == "fmt ") {
      w.format = static_cast<int>(le(b, body, 2));
      w.channels = static_cast<int>(le(b, body + 2, 2));
      w.rate = static_cast<int>(le(b, body + 4, 4));
      w.bits = static_cast<int>(le(b, body + 14, 2));
    } else if (id == "data" && w.bits == 16) {
      for (std::size_t i = body; i + 1 < body + size; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)) / 32768.0f);
    }
    at = body + size + (size & 1);
  }
  return w;
}

const std::vector<std::string> kEffects = {
    "select", "buy",    "start",  "lvup",        "evolve",    "discovery",   "achieve",
    "reward", "get1",   "get2",   "pon",         "kp_touch",  "a-n",         "oh-",
    "tsuki1", "tsuki2", "tsuki3", "tsuki_start", "tsuki_end", "tsuki_result"};
// Sung voices: their glottal pulses are what a predictor cannot follow, so the tick measure
// does not apply to them.
const std::vector<std::string> kVoices = {"a-n", "oh-"};
constexpr double kMusicVolume = 0.5;

const std::map<std::string, std::vector<float>>& sounds() {
  static const auto all = [] {
    std::map<std::string, std::vector<float>> out;
    for (const std::string& name : kEffects)
      out[name] =
          readWav(std::filesystem::path(KP_DEFAULT_ASSETS) / "sound" / (name + ".wav")).samples;
    out["bgm"] = readWav(std::filesystem::path(KP_DEFAULT_ASSETS) / "sound/bgm.wav").samples;
    return out;
  }();
  return all;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double e = 0;
  for (std::size_t i = from; i < to; ++i) e += static_cast<double>(s[i]) * s[i];
  return std::sqrt(e / static_cast<double>(std::max<std::size_t>(1, to - from)));
}

TEST(GeneratedSounds, EveryFileIsSixteenBitMonoAtTheGamesRate) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KP_DEFAULT_ASSETS) / "sound")) {
    SCOPED_TRACE(entry.path().filename().string());
    const Wav w = readWav(entry.path());
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GT(w.samples.size(), 1000u);
  }
  EXPECT_EQ(sounds().size(), kEffects.size() + 1);
}

TEST(GeneratedSounds, EachEffectStaysUnderFullScaleWithoutOffsetAndFadesInAndOut) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    const std::vector<float>& s = sounds().at(name);
    ASSERT_FALSE(s.empty());
    EXPECT_LE(m::db(m::peakOf(s)), -1.0);
    EXPECT_LT(m::db(std::fabs(m::mean(s))), -60.0);
    EXPECT_LT(std::fabs(s.front()), 1e-3);
    EXPECT_LT(std::fabs(s.back()), 1e-3);
    // The last 5 ms is the tail of a fade, not the middle of a note.
    EXPECT_LT(m::db(rms(s, s.size() - static_cast<std::size_t>(0.005 * kRate), s.size())), -45.0);
    if (std::find(kVoices.begin(), kVoices.end(), name) == kVoices.end()) {
      EXPECT_EQ(m::ticks(s, kRate), std::vector<double>{}) << "a partial stops dead";
    }
  }
}

TEST(GeneratedSounds, TheTickMeasureFindsAPartialStoppedDeadAndPassesOneThatFades) {
  // Two bell partials; one stops at 0.3 s at a tenth of its start, the other rings on.
  auto bell = [](bool fadeFirst) {
    std::vector<float> s(static_cast<std::size_t>(0.6 * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      double first = t < 0.3 ? std::exp(-t / 0.13) : 0.0;
      if (fadeFirst) first = std::exp(-t / 0.13) * std::clamp((0.3 - t) / 0.06, 0.0, 1.0);
      s[i] = static_cast<float>(0.3 * first * std::sin(2 * m::kPiM * 1760 * t) +
                                0.3 * std::exp(-t / 0.3) * std::sin(2 * m::kPiM * 2350 * t));
    }
    return s;
  };
  const std::vector<double> found = m::ticks(bell(false), kRate);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NEAR(found[0], 0.3, 0.002);
  EXPECT_TRUE(m::ticks(bell(true), kRate).empty());
}

TEST(GeneratedSounds, EffectsStrikeTheEarAlikeAndTheMusicSitsUnderThemAtItsVolume) {
  std::vector<double> loud;
  for (const std::string& name : kEffects)
    loud.push_back(m::momentaryMax(sounds().at(name), kRate));
  const auto [lo, hi] = std::minmax_element(loud.begin(), loud.end());
  EXPECT_LE(*hi - *lo, 6.0) << "loudest " << *hi << ", quietest " << *lo;
  std::sort(loud.begin(), loud.end());
  const double median = loud[loud.size() / 2];
  const double music = m::integrated(sounds().at("bgm"), kRate) + m::db(kMusicVolume);
  EXPECT_GE(median - music, 3.0);
  EXPECT_LE(median - music, 9.0);
}

TEST(GeneratedSounds, PoundsAndDrumsReachASmallSpeakerAndKeepTheirRisingWeight) {
  for (const char* name : {"tsuki1", "tsuki2", "tsuki3", "tsuki_start", "tsuki_end"}) {
    SCOPED_TRACE(name);
    EXPECT_GE(m::shareAbove(sounds().at(name), kRate, 150), 0.4);
  }
  auto onSpeaker = [](const char* name) {
    return m::momentaryMax(m::speakerBand(sounds().at(name), kRate, 150), kRate);
  };
  EXPECT_LT(onSpeaker("tsuki1") + 0.5, onSpeaker("tsuki2"));
  EXPECT_LT(onSpeaker("tsuki2") + 0.5, onSpeaker("tsuki3"));
  EXPECT_LT(m::momentaryMax(sounds().at("tsuki1"), kRate) + 0.5,
            m::momentaryMax(sounds().at("tsuki3"), kRate));
}

// A phone speaker plays little under 300 Hz: no effect may rest its strike on what lies below.
TEST(GeneratedSounds, EveryEffectKeepsItsLoudnessOnAPhoneSpeaker) {
  for (const std::string& name : kEffects) {
    SCOPED_TRACE(name);
    const std::vector<float>& s = sounds().at(name);
    EXPECT_LE(m::momentaryMax(s, kRate) - m::momentaryMax(m::speakerBand(s, kRate, 300), kRate),
              6.0);
  }
}

TEST(GeneratedSounds, TheMusicLoopsWithoutASeam) {
  const std::vector<float>& s = sounds().at("bgm");
  ASSERT_GT(s.size(), 4u * 22050);
  EXPECT_LE(m::db(m::peakOf(s)), -1.0);
  EXPECT_LT(m::db(std::fabs(m::mean(s))), -60.0);
  // The step from the last sample to the first is one the music takes anyway.
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(),
                   steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                   steps.end());
  EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
}

// Sounds the game starts together or close together, with their offsets in seconds; each
// pair is tried over 50 ms of frame jitter. The buys are the grill's backlog at its fastest.
TEST(GeneratedSounds, SoundsPlayedTogetherStayUnderFullScale) {
  struct Part {
    std::string name;
    double at;
  };
  const std::vector<std::vector<Part>> together = {
      {{"get2", 0}, {"a-n", 0}},   // a collection at the best moment
      {{"oh-", 0}, {"lvup", 0}},   // feeding that levels deroze up
      {{"get1", 0}, {"lvup", 0}},  // a collection that levels up
      {{"lvup", 0}, {"get2", 1.0}, {"a-n", 1.0}},
      {{"get1", 0}, {"pon", 0.4}},
      // A collection's end: the level-up and a new kind's cut-in in one frame, and an
      // evolution's burst with the level it brings.
      {{"lvup", 0}, {"discovery", 0}},
      {{"evolve", 0}, {"lvup", 0}, {"discovery", 0}},
      {{"achieve", 0}, {"select", 0}},  // a request handed in with its button
      {{"select", 0}, {"buy", 0}},      // a purchase in the shop
      {{"buy", 0}, {"buy", 0.25}, {"buy", 0.5}},
      // The heaviest pound at deroze's fastest pace: a pound lands on the sixth frame of the
      // pounding sheet's loop, so at 60 frames a second they come at most every 100 ms.
      {{"tsuki3", 0}, {"tsuki3", 0.1}, {"tsuki3", 0.2}, {"tsuki3", 0.3}, {"tsuki3", 0.4}},
      {{"tsuki2", 0}, {"tsuki3", 0.1}, {"tsuki1", 0.2}, {"tsuki3", 0.3}},
  };
  for (const auto& parts : together) {
    std::string label;
    for (const Part& p : parts) label += p.name + " ";
    SCOPED_TRACE(label);
    float worst = 0;
    for (int jitterMs = 0; jitterMs <= 50; ++jitterMs) {
      std::vector<float> mix;
      for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::vector<float>& s = sounds().at(parts[k].name);
        const auto at = static_cast<std::size_t>(
            std::lround((parts[k].at + (k > 0 ? jitterMs / 1000.0 : 0.0)) * kRate));
        if (mix.size() < at + s.size()) mix.resize(at + s.size(), 0.0f);
        for (std::size_t i = 0; i < s.size(); ++i) mix[at + i] += s[i];
      }
      worst = std::max(worst, m::peakOf(mix));
    }
    EXPECT_LE(m::db(worst), -1.0);
  }
  // The buttons and the reward notices of a story scene over its music: even peak on peak,
  // nothing clips.
  for (const char* name : {"select", "reward"}) {
    EXPECT_LT(m::db(kMusicVolume * m::peakOf(sounds().at("bgm")) + m::peakOf(sounds().at(name))),
              0.0)
        << name;
  }
}

}  // namespace
