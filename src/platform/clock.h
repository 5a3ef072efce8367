#pragma once
// The three clocks the game uses, never mixed, and the one random source.
#include <cstdint>
#include <functional>
#include <random>

namespace kp::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Wall-clock whole seconds since the epoch (everything saved).
  virtual std::int64_t wallSeconds() const = 0;
  // Milliseconds since start (fades, animations).
  virtual double timerMs() const = 0;
  // Display frames since start (waits counted in frames).
  virtual std::int64_t frames() const = 0;
};

// A clock the owner moves by hand: the headless backend and tests.
class ManualClock : public Clock {
 public:
  std::int64_t wallSeconds() const override { return wall_; }
  double timerMs() const override { return ms_; }
  std::int64_t frames() const override { return frames_; }

  void setWall(std::int64_t s) { wall_ = s; }
  void setTimer(double ms) { ms_ = ms; }
  void setFrames(std::int64_t f) { frames_ = f; }

 private:
  std::int64_t wall_ = 1800000000;
  double ms_ = 0;
  std::int64_t frames_ = 0;
};

// The system's own clocks, which the window reads every frame; tests give a fake.
class RealTime {
 public:
  virtual ~RealTime() = default;
  // The system's wall clock, whole seconds since the epoch.
  virtual std::int64_t wallSeconds() const = 0;
  // A monotonic clock in microseconds from any fixed point.
  virtual std::int64_t monotonicUs() const = 0;
};

class SystemTime : public RealTime {
 public:
  std::int64_t wallSeconds() const override;
  std::int64_t monotonicUs() const override;
};

// What one frame moves the clocks by: the millisecond timer by stepUs microseconds, and the wall
// clock to wall. Recorded, it replays a session's time exactly.
struct ClockStep {
  std::int64_t stepUs = 0;
  std::int64_t wall = 0;
};

// A frame's step from the real clocks: the timer follows the monotonic clock while the game
// runs, the wall clock is the system's, so a slow frame rate or a machine that sleeps without
// telling anyone still keeps the game on the calendar.
class RealFrameClock {
 public:
  explicit RealFrameClock(const RealTime& time) : time_(time), last_(time.monotonicUs()) {}
  // The step from the previous frame (or from the start, or from restart()) to now.
  ClockStep next();
  // The time until the next frame does not count on the timer (the game was away).
  void restart() { last_ = time_.monotonicUs(); }
  std::int64_t wallSeconds() const { return time_.wallSeconds(); }

 private:
  const RealTime& time_;
  std::int64_t last_;
};

// Uniform whole numbers over inclusive ranges, from one seedable generator.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  // A whole number from lo to hi, both included (hi < lo gives lo).
  int range(int lo, int hi);

 private:
  std::mt19937_64 engine_;
};

// A draw of a whole number from lo to hi, both included, as the rules take it: the game passes
// the random source, tests a script.
using Draw = std::function<int(int lo, int hi)>;
inline Draw drawFrom(Random& random) {
  return [&random](int lo, int hi) { return random.range(lo, hi); };
}

}  // namespace kp::platform
