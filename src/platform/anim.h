#pragma once
// Timed property animations (tweens) and delayed calls on the millisecond clock.
//
// Every tween and delayed call is bound to a display object and to the Scope of its owner: when
// that object is removed (or dropped) or that scope ends, the animation ends silently and its
// callback never runs. A callback therefore cannot reach an object that has left the display
// list, nor an owner that has gone. Chained animations started from a completion callback begin
// at the exact moment the previous one ended, so chains do not drift.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/display.h"
#include "platform/scope.h"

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

namespace detail {
template <class F>
concept PlainCall = std::invocable<F&> && !std::is_same_v<std::decay_t<F>, std::function<void()>>;
template <class F>
concept CallOnTarget = std::invocable<F&, const ObjectPtr&> && !std::invocable<F&>;
}  // namespace detail

// What runs when a tween ends or a delayed call falls due. It may take the tween's target (the
// delayed call's owner), so that it never has to capture the object it animates, which would
// keep that object alive through its own animation.
class Completion {
 public:
  using Fn = std::function<void(const ObjectPtr& target)>;
  Completion() = default;
  Completion(std::nullptr_t) {}
  Completion(std::function<void()> fn) {
    if (fn) fn_ = [fn = std::move(fn)](const ObjectPtr&) { fn(); };
  }
  template <detail::PlainCall F>
  Completion(F fn) : fn_([fn = std::move(fn)](const ObjectPtr&) mutable { fn(); }) {}
  template <detail::CallOnTarget F>
  Completion(F fn) : fn_(std::move(fn)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(const ObjectPtr& target) const { fn_(target); }

 private:
  Fn fn_;
};

// A completion that takes the finished object off the display list.
void removeTarget(const ObjectPtr& target);

struct TweenOptions {
  double time = 500;  // milliseconds
  double delay = 0;
  Easing ease = easing::linear;
  Completion onComplete{};
};

// Identifies one tween or delayed call; 0 is "none".
using AnimHandle = std::uint64_t;

class Animator {
 public:
  explicit Animator(double nowMs = 0) : now_(nowMs) {}

  // Moves target's properties; cancelled when target is removed or scope ends.
  AnimHandle to(const ObjectPtr& target, TweenTo to, const Scope& scope, TweenOptions options);
  // Calls fn after ms milliseconds, unless owner has been removed or dropped, or scope has
  // ended, by then. fn may take owner, like a tween's completion its target.
  AnimHandle delay(const ObjectPtr& owner, double ms, const Scope& scope, Completion fn);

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
    ScopeRef scope;
    bool isTween;
    double start;  // when the delay ends and movement begins
    double time;
    Easing ease;
    TweenTo to;
    TweenTo from;  // filled when the movement begins
    bool begun = false;
    Completion fn;
    bool dead = false;
  };
  AnimHandle add(const ObjectPtr& target, ScopeRef scope, bool isTween, double start, double time,
                 Easing ease, TweenTo to, Completion fn);
  void begin(Item& item, DisplayObject& target);
  static void apply(Item& item, DisplayObject& target, float progress);
  // The live item that ends first at or before nowMs, or items_.size() when none does.
  std::size_t firstDue(double nowMs) const;
  // Ends a due item: a tween at its end, then its callback at the moment it ended.
  void fire(std::size_t index);
  // Moves each running tween to where it is at now().
  void moveRunning();

  std::vector<Item> items_;
  double now_;
  AnimHandle next_ = 1;
};

}  // namespace kp::platform
