// The little synth kit every sound of the game is built from: mono float buffers at the game's
// sample rate, a few oscillators and filters, a plucked string, and the WAV writer.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kp::gen::sound {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

int toSamples(double seconds);
double midiHz(double note);

// Seeded so that every build writes the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float white();                      // -1 to 1
  float uniform(float lo, float hi);  // lo to hi
 private:
  std::uint32_t state_;
};

// --- Envelopes (time in seconds from the onset).
double expDecay(double t, double attack, double decay);  // linear rise, then e^(-t/decay)
struct Adsr {
  double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.1;
  double value(double t, double noteOff) const;
};

// --- Oscillators with a phase that follows a changing frequency, so glides stay smooth.
class Phase {
 public:
  double step(double hz);  // returns the phase before the step, 0 to 1
 private:
  double phase_ = 0;
};
double polyBlep(double phase, double dt);
float sawBl(double phase, double dt);
float squareBl(double phase, double dt, double duty = 0.5);

// One mode of a struck object: a sine at ratio × base frequency with its own decay.
struct Mode {
  double ratio, gain, decay;
};
// A struck body made of modes; partials above the band limit are dropped.
Samples struck(double seconds, double hz, const std::vector<Mode>& modes, double attack = 0.001);

// --- Filters.
class OnePole {
 public:
  void setLowpass(double hz);
  float lowpass(float x);

 private:
  double a_ = 1, y_ = 0;
};

class Biquad {
 public:
  void lowpass(double hz, double q);
  void highpass(double hz, double q);
  void bandpass(double hz, double q);  // peak gain 1 at the centre
  float process(float x);

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// --- Plucked string (Karplus–Strong) with tuned fractional delay.
struct Pluck {
  double hz = 440;
  double seconds = 2;
  double brightness = 0.7;  // 0 dull, 1 bright: low-passes the excitation
  double decay = 3.0;       // seconds to fall by 60 dB at 440 Hz, scaled by pitch
  double pickPosition = 0.15;
  double noise = 1.0;    // share of noise in the excitation; the rest is a clean triangle
  double stretch = 0.5;  // loop-filter weight of the previous sample: lower keeps the highs ringing
  std::uint32_t seed = 1;
};
Samples pluck(const Pluck& p);

// --- Buffers.
// Adds src × gain into dst starting at seconds at; dst grows to fit.
void mixAt(Samples& dst, const Samples& src, double at, float gain = 1);
// Adds src × gain into a loop of dst.size() samples, wrapping whatever runs past the end.
void mixWrapped(Samples& dst, const Samples& src, std::size_t at, float gain = 1);
void fadeEdges(Samples& s, double inSeconds, double outSeconds);
// Fades out the end of a partial or a noise burst, so that it never stops dead inside a mix.
void fadeTail(Samples& s);
void normalise(Samples& s, double peakDb);
void removeDc(Samples& s);
float peak(const Samples& s);

// 16-bit mono PCM at kRate; false when the file cannot be written.
bool writeWav(const std::filesystem::path& path, const Samples& s);

}  // namespace kp::gen::sound
