#include "platform/clock.h"

#include <algorithm>
#include <chrono>

namespace kp::platform {

std::int64_t SystemTime::wallSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t SystemTime::monotonicUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

ClockStep RealFrameClock::next() {
  const std::int64_t now = time_.monotonicUs();
  // A monotonic clock never goes back; a fake one that does moves nothing.
  const ClockStep step{std::max<std::int64_t>(0, now - last_), time_.wallSeconds()};
  last_ = now;
  return step;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Rejection sampling keeps every value equally likely and the sequence the same on every
  // standard library, which a library distribution does not promise.
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
  const std::uint64_t limit = engine_.max() - engine_.max() % span;
  std::uint64_t v;
  do {
    v = engine_();
  } while (v >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(v % span));
}

}  // namespace kp::platform
