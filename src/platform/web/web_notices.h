#pragma once
// The browser's notices (web/kurupon_notices.js): shown through the page's Notifications API
// while the game is away, by the page's own timers (a hidden tab runs no frames) and by the
// game's clock when it moves. The page asks for the permission only when the game asks it to.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/notices.h"

namespace kp::platform {

class WebNotifier final : public Notifier {
 public:
  // now: the game's wall clock, from which the page counts its timers.
  explicit WebNotifier(std::function<std::int64_t()> now);
  ~WebNotifier() override;
  WebNotifier(const WebNotifier&) = delete;
  WebNotifier& operator=(const WebNotifier&) = delete;

  void plan(std::vector<Notice> notices) override;
  void clear() override;
  void onClick(const Scope& scope, std::function<void(const std::string&)> listener) override;
  bool asksPermission() const override;
  void askPermission(const Scope& scope, std::function<void(bool)> done) override;

  // The game's clock reached now, the game in front or away.
  void tick(std::int64_t now, bool inFront);

  const std::vector<Notice>& pending() const { return pending_; }
  const std::vector<std::string>& shownIds() const { return shown_; }
  int clicks() const { return clicks_; }

  // What the page tells: a notice shown or clicked, the permission's answer.
  void pageShown(const std::string& id);
  void pageClicked(const std::string& id);
  void pageAnswered(bool granted);

 private:
  std::function<std::int64_t()> now_;
  std::vector<Notice> pending_;
  std::vector<std::string> shown_;
  int clicks_ = 0;
  Scoped<std::function<void(const std::string&)>> listener_;
  std::vector<Scoped<std::function<void(bool)>>> answers_;
};

}  // namespace kp::platform
