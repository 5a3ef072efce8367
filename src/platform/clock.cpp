#include "platform/clock.h"

namespace kp::platform {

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
