#pragma once
// Timed property animations (tweens) and delayed calls on the millisecond clock.
//
// Every tween and delayed call is bound to a display object: when that object is removed (or
// dropped), the animation ends silently and its callback never runs. A callback therefore cannot
// reach an object that has left the display list. Chained animations started from a completion
// callback begin at the exact moment the previous one ended, so chains do not drift.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"

namespace kp::platform {

using Easing = float (*)(float);
namespace easing {
float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float outBack(float t);
}  // namespace easing

// The properties a tween moves; unset ones are left alone.
struct TweenTo {
  std::optional<float> x{}, y{}, xScale{}, yScale{}, alpha{}, rotation{};
};

struct TweenOptions {
  double time = 500;  // milliseconds
  double delay = 0;
  Easing ease = easing::linear;
  std::function<void()> onComplete{};
};

// Identifies one tween or delayed call; 0 is "none".
using AnimHandle = std::uint64_t;

class Animator {
 public:
  explicit Animator(double nowMs = 0) : now_(nowMs) {}

  AnimHandle to(const ObjectPtr& target, TweenTo to, TweenOptions options);
  // Calls fn after ms milliseconds, unless owner has been removed or dropped by then.
  AnimHandle delay(const ObjectPtr& owner, double ms, std::function<void()> fn);
  void cancel(AnimHandle handle);
  void cancelAll(const DisplayObject* target);
  bool running(AnimHandle handle) const;
  std::size_t size() const { return items_.size(); }

  // Advances everything to the clock reading, firing completions in time order.
  void update(double nowMs);
  double now() const { return now_; }

 private:
  struct Item {
    AnimHandle handle;
    std::weak_ptr<DisplayObject> target;
    bool isTween;
    double start;  // when the delay ends and movement begins
    double time;
    Easing ease;
    TweenTo to;
    TweenTo from;  // filled when the movement begins
    bool begun = false;
    std::function<void()> fn;
    bool dead = false;
  };
  void begin(Item& item, DisplayObject& target);
  static void apply(Item& item, DisplayObject& target, float progress);

  std::vector<Item> items_;
  double now_;
  AnimHandle next_ = 1;
};

}  // namespace kp::platform
