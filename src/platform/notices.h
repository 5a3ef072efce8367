#pragma once
// Notices shown by the desktop or the browser while the game is away (minimised, unfocused, its
// tab hidden): the game plans them when it goes away, each with the moment it is due, and the
// platform shows each once when that moment comes, never while the game is in front.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/notice_kind.h"
#include "platform/scope.h"

namespace kp::platform {

struct Notice {
  // The same moment of the same kind always has the same identifier, so that planning it again
  // never shows it twice.
  std::string id;
  NoticeKind kind = NoticeKind::best;
  std::int64_t at = 0;  // wall-clock seconds
  std::string title;
  std::string body;
  bool operator==(const Notice&) const = default;
};

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Replaces every notice still waiting for its moment by these.
  virtual void plan(std::vector<Notice> notices) = 0;
  // Takes away every notice on screen and every one waiting (the game closes).
  virtual void clear() = 0;
  // The player clicked a notice: the game's window or tab has been brought to the front, and
  // listener hears the notice's id, on the event thread, while scope lives.
  virtual void onClick(const Scope& scope, std::function<void(const std::string&)> listener) = 0;
  // Whether the player must allow notices first (the browser asks; the desktop does not).
  virtual bool asksPermission() const { return false; }
  // Asks for that permission (only ever when the player turns notices on); done hears whether
  // notices may be shown, later, while scope lives.
  virtual void askPermission(const Scope& scope, std::function<void(bool)> done) = 0;
};

// A notifier that keeps the plan itself and is told the time: the desktop's and the headless
// one. Backends only show and take away.
class TimedNotifier : public Notifier {
 public:
  void plan(std::vector<Notice> notices) override;
  void clear() override;
  void onClick(const Scope& scope, std::function<void(const std::string&)> listener) override;
  void askPermission(const Scope& scope, std::function<void(bool)> done) override;

  // The clock reached now: a due notice is shown when the game is away, and dropped when it is
  // in front (it never comes later). In front, the notices on screen are taken away: what they
  // told is on the screen itself.
  void tick(std::int64_t now, bool inFront);
  const std::vector<Notice>& pending() const { return pending_; }
  const std::vector<Notice>& shown() const { return shown_; }

 protected:
  virtual void show(const Notice& notice) = 0;
  virtual void hide(const Notice& notice) = 0;
  // A backend heard the click on a shown notice.
  void clicked(const std::string& id);

 private:
  void hideAll();

  std::vector<Notice> pending_;  // in the order of their moments
  std::vector<Notice> shown_;
  std::set<std::string> done_;  // shown or dropped in this run
  Scoped<std::function<void(const std::string&)>> listener_;
  std::vector<Scoped<std::function<void(bool)>>> pendingAnswers_;
};

}  // namespace kp::platform
