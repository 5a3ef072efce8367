#pragma once
// Helpers shared by the codec files: reading numbers and texts out of JSON without trusting
// their type or range, and the decimal-text keys of the numeric maps.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/codec.h"

namespace kp::data::codec {

using nlohmann::json;

inline constexpr std::int64_t kBig = 1'000'000'000'000'000;  // far beyond any real count or time

// A whole number, if the value is a finite number; a fraction is dropped.
inline std::optional<std::int64_t> asInt(const json& j) {
  if (j.is_number_unsigned())
    return static_cast<std::int64_t>(std::min<std::uint64_t>(j.get<std::uint64_t>(), kBig));
  if (j.is_number_integer()) return std::clamp<std::int64_t>(j.get<std::int64_t>(), -kBig, kBig);
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<std::int64_t>(std::floor(std::clamp<double>(d, -1e18, 1e18)));
  }
  return std::nullopt;
}

// A whole number in lo..hi: a missing or non-numeric value gives `def`, an out-of-range one is
// clamped; either counts as a repair.
inline std::int64_t intIn(const json& j, std::int64_t def, std::int64_t lo, std::int64_t hi,
                          Repairs& r) {
  const auto v = asInt(j);
  if (!v) {
    r.note();
    return def;
  }
  if (j.is_number_float() && std::floor(j.get<double>()) != j.get<double>()) r.note();
  // Read as clamped to the far limit, so the number itself was changed.
  if (*v == kBig || *v == -kBig) {
    const bool beyond = j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t{kBig}
                        : j.is_number_integer()
                            ? j.get<std::int64_t>() > kBig || j.get<std::int64_t>() < -kBig
                            : std::fabs(j.get<double>()) > double(kBig);
    if (beyond) r.note();
  }
  if (*v < lo || *v > hi) {
    r.note();
    return std::clamp(*v, lo, hi);
  }
  return *v;
}

inline std::int64_t fieldIn(const json& obj, const char* key, std::int64_t def, std::int64_t lo,
                            std::int64_t hi, Repairs& r) {
  const auto it = obj.find(key);
  if (it == obj.end()) {
    r.note();
    return def;
  }
  return intIn(*it, def, lo, hi, r);
}

// The decimal text of a map key, and back; only the canonical text ("7", not "07") is a key.
inline std::string keyText(std::int64_t n) {
  return std::to_string(n);
}
inline std::optional<int> parseKey(const std::string& text) {
  int n = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [p, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || p != last || std::to_string(n) != text) return std::nullopt;
  return n;
}

// A number with hundredths, as the grill's times carry them; whole values are written as integers.
inline double hundredths(double v) {
  return std::round(v * 100.0) / 100.0;
}
inline json timeJson(double v) {
  if (std::floor(v) == v && std::fabs(v) < 9e15) return static_cast<std::int64_t>(v);
  return v;
}

// [kind, quality, count] of the stock (count up to 20) or of a stall slot (up to 10). Decoding
// gives nothing for an unknown kind or quality or a count of 0 or less; a count over the
// limit is lowered to it.
json stockJson(const StockEntry& e);
std::optional<StockEntry> stockFrom(const json& j, int countMax, Repairs& r);

}  // namespace kp::data::codec
