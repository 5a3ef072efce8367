#pragma once
// The lifetime of timed and deferred callbacks. Whatever registers a callback (a scene, a screen,
// a window, a talk) owns a Scope and hands it to the platform together with the callback: tweens,
// delayed calls, sprite listeners, alert buttons, web pop-up checks and store answers. While the
// scope lives its callbacks run; once it ends, none of them ever runs again, whatever the order
// in which the owner and the platform parts are torn down.
//
// A registrar keeps a ScopeRef next to the callback and asks alive() before each call; it may
// also drop the callback the first time it finds the scope gone.
#include <functional>
#include <memory>
#include <utility>

namespace kp::platform {

class ScopeRef {
 public:
  // Belongs to no scope, so it is never alive.
  ScopeRef() = default;

  bool alive() const { return !life_.expired(); }

 private:
  friend class Scope;
  explicit ScopeRef(std::weak_ptr<const void> life) : life_(std::move(life)) {}

  std::weak_ptr<const void> life_;
};

class Scope {
 public:
  Scope() : life_(std::make_shared<char>()) {}
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  // A move hands every registration over to the new owner; the old one is left ended.
  Scope(Scope&&) noexcept = default;
  Scope& operator=(Scope&& other) noexcept = default;
  ~Scope() = default;  // ends: the references held by the registrars expire with the life block

  // Cancels everything registered so far. Callbacks registered later never run either, until
  // reset(): an owner tearing itself down cannot start anything new by accident.
  void end() { life_.reset(); }
  // Cancels everything registered so far and opens a new generation for the owner's next state.
  void reset() { life_ = std::make_shared<char>(); }
  bool active() const { return life_ != nullptr; }

  ScopeRef ref() const { return ScopeRef(life_); }

  // Wraps fn so that it runs only while the current generation lives (for any API that takes a
  // plain callback). fn returns nothing.
  template <class F>
  auto guard(F fn) const {
    return [ref = ref(), fn = std::move(fn)](auto&&... args) mutable {
      if (ref.alive()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const void> life_;
};

// A callback kept together with the scope it was registered under, as registrars store them.
template <class Fn>
class Scoped {
 public:
  Scoped() = default;
  Scoped(const Scope& scope, Fn fn) : ref_(scope.ref()), fn_(std::move(fn)) {}

  // Whether there is a callback and its owner lives.
  explicit operator bool() const { return fn_ && ref_.alive(); }
  // Calls the callback when its owner lives; does nothing otherwise.
  template <class... Args>
  void operator()(Args&&... args) const {
    if (*this) fn_(std::forward<Args>(args)...);
  }
  const Fn& get() const { return fn_; }
  bool ownerAlive() const { return ref_.alive(); }

 private:
  ScopeRef ref_;
  Fn fn_;
};

}  // namespace kp::platform
