// Measurements of a mono sound: loudness, the share of energy a small speaker can play, and the
// ticks a partial leaves when it stops dead. The generator levels by them and the suite checks
// every written file with them.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kp::sound_measure {

inline constexpr double kPiM = 3.14159265358979323846;

// A second-order section in direct form I; the designs below follow the usual cookbook forms.
struct Section {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  static Section normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
  }
  static Section highpass(double hz, double q, double rate) {
    const double w = 2 * kPiM * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
  }
  static Section highShelf(double hz, double q, double gainDb, double rate) {
    const double a = std::pow(10.0, gainDb / 40), w = 2 * kPiM * hz / rate, c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q), r = 2 * std::sqrt(a) * alpha;
    return normalised(a * ((a + 1) + (a - 1) * c + r), -2 * a * ((a - 1) + (a + 1) * c),
                      a * ((a + 1) + (a - 1) * c - r), (a + 1) - (a - 1) * c + r,
                      2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - r);
  }
};

inline std::vector<double> filtered(const std::vector<float>& s, std::vector<Section> chain) {
  std::vector<double> out(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    double v = s[i];
    for (Section& f : chain) v = f.run(v);
    out[i] = v;
  }
  return out;
}

// The ear's weighting for loudness: a shelf that lifts the presence range and a gentle cut of
// the deep bass.
inline std::vector<double> earWeighted(const std::vector<float>& s, double rate) {
  return filtered(
      s, {Section::highShelf(1681.974450955533, 0.7071752369554196, 3.999843853973347, rate),
          Section::highpass(38.13547087602444, 0.5003270373238773, rate)});
}

// A fourth-order high-pass: what a laptop or phone speaker roughly lets through above hz.
inline std::vector<float> speakerBand(const std::vector<float>& s, double rate, double hz) {
  const std::vector<double> d =
      filtered(s, {Section::highpass(hz, 0.5411961, rate), Section::highpass(hz, 1.3065630, rate)});
  return {d.begin(), d.end()};
}

inline double lufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200.0;
}

// The loudest 400 ms window of a one-shot sound (shorter sounds count their silence after),
// stepping by 10 ms: how loud a short effect strikes the ear.
inline double momentaryMax(const std::vector<float>& s, double rate) {
  const std::vector<double> w = earWeighted(s, rate);
  const auto window = static_cast<std::size_t>(0.4 * rate);
  const auto step = static_cast<std::size_t>(0.01 * rate);
  std::vector<double> sum(w.size() + 1, 0.0);
  for (std::size_t i = 0; i < w.size(); ++i) sum[i + 1] = sum[i] + w[i] * w[i];
  double best = 0;
  for (std::size_t at = 0; at == 0 || at + window <= w.size(); at += step) {
    const std::size_t end = std::min(w.size(), at + window);
    best = std::max(best, (sum[end] - sum[at]) / static_cast<double>(window));
  }
  return lufs(best);
}

// The gated loudness of a long sound (the music): 400 ms blocks every 100 ms, those under
// -70 and then those 10 LU under the mean left out.
inline double integrated(const std::vector<float>& s, double rate) {
  const std::vector<double> w = earWeighted(s, rate);
  const auto window = static_cast<std::size_t>(0.4 * rate);
  const auto step = static_cast<std::size_t>(0.1 * rate);
  std::vector<double> blocks;
  for (std::size_t at = 0; at + window <= w.size(); at += step) {
    double e = 0;
    for (std::size_t i = at; i < at + window; ++i) e += w[i] * w[i];
    blocks.push_back(e / static_cast<double>(window));
  }
  auto gatedMean = [&](double gate) {
    double total = 0;
    int n = 0;
    for (double b : blocks) {
      if (lufs(b) > gate) total += b, ++n;
    }
    return n > 0 ? total / n : 0.0;
  };
  const double relative = lufs(gatedMean(-70)) - 10;
  return lufs(gatedMean(relative));
}

inline double energy(const std::vector<float>& s) {
  double e = 0;
  for (float v : s) e += static_cast<double>(v) * v;
  return e;
}

// The share of a sound's energy above hz.
inline double shareAbove(const std::vector<float>& s, double rate, double hz) {
  const double all = energy(s);
  return all > 0 ? energy(speakerBand(s, rate, hz)) / all : 0.0;
}

inline float peakOf(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

inline double mean(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += v;
  return s.empty() ? 0.0 : sum / static_cast<double>(s.size());
}

inline double db(double amplitude) {
  return amplitude > 0 ? 20 * std::log10(amplitude) : -200.0;
}

// Times in seconds where a partial stops dead. Every partial of these sounds is a sine or a
// smooth noise that a short linear predictor follows closely, so a partial that stops leaves a
// spike in what the predictor cannot follow: one 1 ms frame standing well above the frames
// around it, while the sound as a whole gets no louder (which sets it apart from the onset of a
// new note or a struck click).
inline std::vector<double> ticks(const std::vector<float>& s, double rate) {
  constexpr int kOrder = 32;
  const auto block = static_cast<std::size_t>(0.02 * rate);
  std::vector<double> residual(s.size(), 0.0);
  std::vector<double> a(kOrder + 1, 0.0);
  for (std::size_t at = block; at < s.size(); at += block) {
    // The predictor is fitted on the block itself and the 10 ms either side: partials that
    // start in it are followed, a partial that stops in it is not.
    double r[kOrder + 1] = {};
    const std::size_t from = at - block / 2, to = std::min(s.size(), at + block + block / 2);
    for (int lag = 0; lag <= kOrder; ++lag) {
      for (std::size_t i = from + static_cast<std::size_t>(lag); i < to; ++i)
        r[lag] += static_cast<double>(s[i]) * s[i - static_cast<std::size_t>(lag)];
    }
    std::fill(a.begin(), a.end(), 0.0);
    a[0] = 1;
    double err = r[0] * (1 + 1e-9) + 1e-12;
    for (int m = 1; m <= kOrder; ++m) {
      double acc = r[m];
      for (int j = 1; j < m; ++j) acc += a[static_cast<std::size_t>(j)] * r[m - j];
      const double k = -acc / err;
      std::vector<double> prev = a;
      for (int j = 1; j < m; ++j)
        a[static_cast<std::size_t>(j)] += k * prev[static_cast<std::size_t>(m - j)];
      a[static_cast<std::size_t>(m)] = k;
      err *= 1 - k * k;
    }
    for (std::size_t i = at; i < std::min(s.size(), at + block); ++i) {
      double e = s[i];
      for (int j = 1; j <= kOrder; ++j)
        e += a[static_cast<std::size_t>(j)] * s[i - static_cast<std::size_t>(j)];
      residual[i] = e;
    }
  }
  const auto frame = static_cast<std::size_t>(0.001 * rate);
  const std::size_t n = s.size() / frame;
  std::vector<double> res(n, 0.0), all(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t i = k * frame; i < (k + 1) * frame; ++i) {
      res[k] += residual[i] * residual[i];
      all[k] += static_cast<double>(s[i]) * s[i];
    }
  }
  auto median = [&](std::size_t k, int from, int to, const std::vector<double>& v) {
    std::vector<double> near;
    for (int d = from; d <= to; ++d) {
      const auto j = static_cast<std::ptrdiff_t>(k) + d;
      if (j >= 0 && j < static_cast<std::ptrdiff_t>(n))
        near.push_back(v[static_cast<std::size_t>(j)]);
    }
    if (near.empty()) return 0.0;
    std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(near.size() / 2),
                     near.end());
    return near[near.size() / 2];
  };
  // Quantisation alone leaves a residual near -101 dBFS per sample; a tick must stand above it.
  const double floor = static_cast<double>(frame) * std::pow(10.0, -80.0 / 10);
  std::vector<double> out;
  const std::size_t first = 2 * block / frame;
  for (std::size_t k = first; k + 8 < n; ++k) {
    if (res[k] < floor) continue;
    const double around = std::max(median(k, -10, -2, res), median(k, 2, 10, res));
    const bool spike = res[k] > 14 * std::max(around, floor / 10);
    const bool louder = median(k, 1, 8, all) > 1.3 * median(k, -8, -1, all);
    const double at = static_cast<double>(k * frame) / rate;
    // One stop spreads over a frame or two: it is one tick.
    if (spike && !louder && (out.empty() || at - out.back() > 0.005)) out.push_back(at);
  }
  return out;
}

}  // namespace kp::sound_measure
