/*
 * Makes mono sound buffers at one fixed rate, kRate, and writes them out as 16-bit WAV. Noise,
 * Phase and the filters carry state from one call to the next, so each stream needs its own
 * object, stepped once per sample. The struck and plucked notes are built from these parts, the
 * two mixers layer buffers, and the fades and levelling work on a buffer in place. Writing comes
 * last, since it clips and rounds.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace kp::gen::sound {

int toSamples(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A xorshift generator: the same seed gives the same noise on every run. A state of zero would
// stay zero and return -1 for ever.
float Noise::white() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

float Noise::uniform(float lo, float hi) {
  return lo + (hi - lo) * 0.5f * (white() + 1.0f);
}

double expDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// The release starts from the level really reached at noteOff, found by asking again with an
// endless note. With an attack of 0.1 s and noteOff at 0.05 s it falls from 0.5, not from the
// sustain level.
double Adsr::value(double t, double noteOff) const {
  if (t < 0) return 0;
  if (t >= noteOff) {
    double held = value(noteOff, std::numeric_limits<double>::infinity());
    return release > 0 ? held * std::max(0.0, 1.0 - (t - noteOff) / release) : 0.0;
  }
  if (t < attack) return t / attack;
  if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
  return sustain;
}

// Phase counts cycles from 0 to 1. The value before the advance is returned, so a fresh oscillator
// starts exactly at its stored phase.
double Phase::step(double hz) {
  double p = phase_;
  phase_ += hz / kRate;
  phase_ -= std::floor(phase_);
  return p;
}

// Smooths the jump of a naive wave over the sample either side of it, which keeps the
// aliasing of bright waves low enough at this modest sample rate.
double polyBlep(double t, double dt) {
  // t is the phase and dt the phase step per sample. The correction climbs from 0 to 1 just before
  // the wrap and from -1 back to 0 just after it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float sawBl(double phase, double dt) {
  return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt));
}

float squareBl(double phase, double dt, double duty) {
  double v = phase < duty ? 1.0 : -1.0;
  // The wave jumps up at phase 0 and down at duty, so the second correction has the opposite sign
  // and a phase measured from duty.
  v += polyBlep(phase, dt);
  double shifted = phase - duty;
  if (shifted < 0) shifted += 1.0;
  v -= polyBlep(shifted, dt);
  return static_cast<float>(v);
}

Samples struck(double seconds, double hz, const std::vector<Mode>& modes, double attack) {
  Samples out(toSamples(seconds), 0.0f);
  for (const Mode& m : modes) {
    double f = hz * m.ratio;
    // Modes this close to half the sample rate are left out; above it they would fold back as
    // false lower tones.
    if (f >= 0.45 * kRate) continue;
    double w = 2.0 * kPi * f / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      out[i] += static_cast<float>(m.gain * std::sin(w * static_cast<double>(i)) *
                                   expDecay(t, attack, m.decay));
    }
  }
  fadeTail(out);
  return out;
}

void OnePole::setLowpass(double hz) {
  a_ = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
}

float OnePole::lowpass(float x) {
  y_ += a_ * (x - y_);
  return static_cast<float>(y_);
}

// Only the coefficients change here, not the filter's history, so a sweep can retune the filter in
// the middle of a sound.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q) {
  // Beyond half the sample rate the sine, and with it alpha, would turn negative and the filter
  // would blow up.
  double w = 2.0 * kPi * std::min(hz, 0.49 * kRate) / kRate;
  double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
  double w = 2.0 * kPi * std::min(hz, 0.49 * kRate) / kRate;
  double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
  double w = 2.0 * kPi * std::min(hz, 0.49 * kRate) / kRate;
  double c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

Samples pluck(const Pluck& p) {
  // The loop is the delay line, a two-point low-pass (stretch samples of delay) and an all-pass
  // that supplies the fraction, so high notes stay in tune even with short lines.
  double period = kRate / p.hz;
  // Whole samples go to the line, the rest to the all-pass. A period of 50.15 with stretch 0.12
  // leaves 50.03: n becomes 49 and frac 1.03, because a tiny frac puts c near 1 and makes the
  // all-pass ring.
  int n = static_cast<int>(std::floor(period - p.stretch));
  double frac = period - p.stretch - n;
  if (frac < 0.1) {
    --n;
    frac += 1.0;
  }
  double c = (1.0 - frac) / (1.0 + frac);
  double t60 = p.decay * std::sqrt(440.0 / p.hz);
  // The gain per trip round the loop that brings the string down 60 dB in t60 seconds: 440 Hz with
  // a decay of 4.5 s makes 1980 trips at about 0.9965 each.
  double loss = std::pow(0.001, 1.0 / (p.hz * t60));

  // The string starts bent into a triangle at the pick point, roughened by a little noise;
  // the pick-point comb on the noise removes the harmonics with a node there, as on a real string.
  Noise noise(p.seed);
  OnePole tone;
  tone.setLowpass(300.0 + 9000.0 * p.brightness * p.brightness);
  std::vector<double> rough(n);
  for (double& v : rough) v = tone.lowpass(noise.white());
  int pick = std::clamp(static_cast<int>(std::lround(p.pickPosition * n)), 1, n - 1);
  std::vector<double> line(n);
  for (int i = 0; i < n; ++i) {
    double bend =
        i < pick ? static_cast<double>(i) / pick : static_cast<double>(n - i) / (n - pick);
    double grain = rough[i] - (i >= pick ? rough[i - pick] : 0.0);
    line[i] = (1.0 - p.noise) * bend + p.noise * grain;
  }
  // The loop's filters pass a constant offset unchanged, so it would fade only through loss and
  // linger under the note.
  double mean = 0;
  for (double v : line) mean += v;
  mean /= n;
  for (double& v : line) v -= mean;

  Samples out(toSamples(p.seconds));
  double prev = 0, apIn = 0, apOut = 0;
  int idx = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double cur = line[idx];
    double lossy = ((1.0 - p.stretch) * cur + p.stretch * prev) * loss;
    prev = cur;
    double ap = c * lossy + apIn - c * apOut;
    apIn = lossy;
    apOut = ap;
    // The filtered sample goes back into the slot just read and is heard again n steps later.
    line[idx] = ap;
    out[i] = static_cast<float>(cur);
    if (++idx == n) idx = 0;
  }
  fadeEdges(out, 0.0015, 0.03);
  return out;
}

// Grows dst as needed, so mixing can start from an empty buffer; a negative time counts as 0.
void mixAt(Samples& dst, const Samples& src, double at, float gain) {
  std::size_t start = static_cast<std::size_t>(std::max(0, toSamples(at)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

// Keeps the length of dst, which must be set beforehand: in a loop of 10, four samples placed at 8
// land on 8, 9, 0 and 1.
void mixWrapped(Samples& dst, const Samples& src, std::size_t at, float gain) {
  if (dst.empty()) return;
  for (std::size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

void fadeEdges(Samples& s, double inSeconds, double outSeconds) {
  std::size_t in = std::min(s.size(), static_cast<std::size_t>(toSamples(inSeconds)));
  std::size_t out = std::min(s.size(), static_cast<std::size_t>(toSamples(outSeconds)));
  // Half-cosine ramps that reach exactly 0 on the first and the last sample.
  for (std::size_t i = 0; i < in; ++i)
    s[i] *= static_cast<float>(
        0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in)));
  for (std::size_t i = 0; i < out; ++i) {
    s[s.size() - 1 - i] *= static_cast<float>(
        0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out)));
  }
}

void fadeTail(Samples& s) {
  // A quarter of the buffer, at most 120 ms: long enough that a ringing partial dies away
  // instead of stopping, short enough to leave the decay the sound was made with.
  const double seconds = std::min(0.12, 0.25 * static_cast<double>(s.size()) / kRate);
  // No fade-in, so the attack stays as made. A 0.3 s sound fades over its last 75 ms.
  fadeEdges(s, 0, seconds);
}

float peak(const Samples& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

void normalise(Samples& s, double peakDb) {
  float m = peak(s);
  if (m <= 0) return;
  float g = static_cast<float>(std::pow(10.0, peakDb / 20.0) / m);
  for (float& v : s) v *= g;
}

// Shifting the whole buffer can move its ends off zero, so edge fades belong after this step.
void removeDc(Samples& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  float mean = static_cast<float>(sum / static_cast<double>(s.size()));
  for (float& v : s) v -= mean;
}

namespace {
void put16(std::ofstream& f, std::uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v & 0xffff));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool writeWav(const std::filesystem::path& path, const Samples& s) {
  std::error_code ec;
  // An error here is not reported by itself: if the folder is absent, opening the file fails and
  // returns false.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  f.write("RIFF", 4);
  // 36 is the header after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // chunk's head.
  put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, kRate);
  put32(f, kRate * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, dataBytes);
  for (float v : s) {
    // Without the clamp, a sample beyond full scale would wrap to the opposite sign.
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return static_cast<bool>(f);
}

}  // namespace kp::gen::sound
