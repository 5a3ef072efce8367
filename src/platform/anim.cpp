/*
 * Keeps tweens and delayed calls in one list, where a delayed call is an item of zero length that
 * moves nothing. The update fires what has fallen due, one item at a time in order of ending, then
 * places the tweens still running and erases the dead. Cancelling and firing just mark an item
 * dead, so size() still counts it until that erasing.
 */
#include "platform/anim.h"

#include <algorithm>
#include <limits>

namespace kp::platform {

namespace easing {
float linear(float t) {
  return t;
}
float inQuad(float t) {
  return t * t;
}
float outQuad(float t) {
  return -t * (t - 2);
}
// The halves meet in the middle: at t = 0.5 the second gives -1 + (4 - 1) * 0.5 = 0.5, as 2 * t *
// t would.
float inOutQuad(float t) {
  if (t < 0.5f) return 2 * t * t;
  return -1 + (4 - 2 * t) * t;
}
// Passes its goal and comes back: at t = 0.5 it gives about 1.09, so a tweened property goes
// beyond its end value for a while.
float outBack(float t) {
  const float s = 1.70158f;
  const float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
}  // namespace easing

namespace {
// The strong pointer it returns keeps the object alive while the caller moves it or runs its
// callback.
std::shared_ptr<DisplayObject> alive(const std::weak_ptr<DisplayObject>& w, const ScopeRef& scope) {
  if (!scope.alive()) return nullptr;
  auto p = w.lock();
  if (p && p->removed()) return nullptr;
  return p;
}
}  // namespace

void removeTarget(const ObjectPtr& target) {
  if (target) target->removeSelf();
}

AnimHandle Animator::add(const ObjectPtr& target, ScopeRef scope, bool isTween, double start,
                         double time, Easing ease, TweenTo to, Completion fn) {
  // Refused with handle 0, and the callback is dropped without running.
  if (!target || target->removed() || !scope.alive()) return 0;
  Item item;
  item.handle = next_++;
  item.target = target;
  item.scope = std::move(scope);
  item.isTween = isTween;
  item.start = start;
  item.time = time;
  // apply calls the easing unchecked, so a null one must be replaced here.
  item.ease = ease != nullptr ? ease : easing::linear;
  item.to = to;
  item.fn = std::move(fn);
  items_.push_back(std::move(item));
  return items_.back().handle;
}

AnimHandle Animator::to(const ObjectPtr& target, TweenTo to, const Scope& scope,
                        TweenOptions options) {
  return add(target, scope.ref(), true, now_ + std::max(0.0, options.delay),
             std::max(0.0, options.time), options.ease, to, std::move(options.onComplete));
}

AnimHandle Animator::delay(const ObjectPtr& owner, double ms, const Scope& scope, Completion fn) {
  return add(owner, scope.ref(), false, now_ + std::max(0.0, ms), 0, easing::linear, {},
             std::move(fn));
}

void Animator::cancel(AnimHandle handle) {
  for (auto& item : items_) {
    if (item.handle == handle) item.dead = true;
  }
}

// Items whose object has already been dropped are marked along the way, whatever the target.
void Animator::cancelAll(const DisplayObject* target) {
  for (auto& item : items_) {
    auto p = item.target.lock();
    if (!p || p.get() == target) item.dead = true;
  }
}

bool Animator::running(AnimHandle handle) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) {
    return i.handle == handle && !i.dead && i.scope.alive();
  });
}

// Reads the start values at the first movement rather than at creation, so a delayed tween sets
// off from wherever the object is by then. It fills just the properties set in item.to, the same
// ones apply reads back.
void Animator::begin(Item& item, DisplayObject& target) {
  item.begun = true;
  const TweenTo& t = item.to;
  if (t.x) item.from.x = target.x;
  if (t.y) item.from.y = target.y;
  if (t.xScale) item.from.xScale = target.xScale;
  if (t.yScale) item.from.yScale = target.yScale;
  if (t.alpha) item.from.alpha = target.alpha;
  if (t.rotation) item.from.rotation = target.rotation;
}

void Animator::apply(Item& item, DisplayObject& target, float progress) {
  const float e = item.ease(progress);
  auto mix = [e](float a, float b) { return a + (b - a) * e; };
  const TweenTo& t = item.to;
  const TweenTo& f = item.from;
  // The end value is written as given, free of rounding. Before that, x from 10 to 20 at progress
  // 0.5 is 15 with linear and 12.5 with inQuad.
  if (t.x) target.x = progress >= 1 ? *t.x : mix(*f.x, *t.x);
  if (t.y) target.y = progress >= 1 ? *t.y : mix(*f.y, *t.y);
  if (t.xScale) target.xScale = progress >= 1 ? *t.xScale : mix(*f.xScale, *t.xScale);
  if (t.yScale) target.yScale = progress >= 1 ? *t.yScale : mix(*f.yScale, *t.yScale);
  if (t.alpha) target.alpha = progress >= 1 ? *t.alpha : mix(*f.alpha, *t.alpha);
  if (t.rotation) target.rotation = progress >= 1 ? *t.rotation : mix(*f.rotation, *t.rotation);
}

std::size_t Animator::firstDue(double nowMs) const {
  std::size_t best = items_.size();
  double bestEnd = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (it.dead) continue;
    const double end = it.start + it.time;
    // The strict comparison lets the item added first win when two end at the same moment.
    if (end <= nowMs && end < bestEnd) best = i, bestEnd = end;
  }
  return best;
}

void Animator::fire(std::size_t index) {
  Item& item = items_[index];
  // Marked before the callback runs, so firstDue cannot pick it again and running() already
  // answers false inside it.
  item.dead = true;
  auto target = alive(item.target, item.scope);
  if (!target) return;  // its object or its owner is gone: end silently
  if (item.isTween) {
    if (!item.begun) begin(item, *target);
    apply(item, *target, 1);
  }
  const double end = item.start + item.time;
  auto fn = std::move(item.fn);  // items_ may grow inside the callback
  // With updates at 100 and 130, a tween ending at 110 runs its callback at 110, and a 50 ms tween
  // started there ends at 160, not 180.
  now_ = std::max(now_, end);
  if (fn) fn(target);
}

void Animator::moveRunning() {
  for (auto& item : items_) {
    if (item.dead || !item.isTween || item.start > now_) continue;
    auto target = alive(item.target, item.scope);
    if (!target) {
      item.dead = true;
      continue;
    }
    if (!item.begun) begin(item, *target);
    const float progress =
        item.time <= 0 ? 1.0f : static_cast<float>((now_ - item.start) / item.time);
    apply(item, *target, std::clamp(progress, 0.0f, 1.0f));
  }
}

// Items started by callbacks fire in the same call if they end by nowMs. A delayed call that keeps
// restarting itself therefore needs a length above 0, or the loop would not end.
void Animator::update(double nowMs) {
  // Fire what falls due up to nowMs in time order. While a callback runs, now() is the exact
  // moment its animation ended, so anything it starts is timed from there.
  for (std::size_t due = firstDue(nowMs); due != items_.size(); due = firstDue(nowMs)) {
    fire(due);
  }
  // Must come before moveRunning, which measures progress from now_. A reading earlier than the
  // last leaves the time where it was.
  now_ = std::max(now_, nowMs);
  moveRunning();
  // Owners that ended let go of their callbacks now, not when those would have fallen due.
  std::erase_if(items_, [](const Item& i) { return i.dead || !i.scope.alive(); });
}

}  // namespace kp::platform
