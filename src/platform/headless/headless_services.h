#pragma once
// The platform's dialogs without a screen: each records what the game asked for and answers
// only when the automation (or a test) answers for the player.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kp::platform {

class HeadlessAlerts : public Alerts {
 public:
  struct OpenAlert {
    std::string title, message;
    std::vector<std::string> buttons;
    Scoped<std::function<void(int)>> onClose;
  };

  // A second alert shown while one is open waits behind it, as native dialogs stack. One whose
  // owner has gone is taken away unanswered.
  void show(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons, const Scope& scope,
            std::function<void(int)> onClose) override;
  bool isOpen() const override { return open() != nullptr; }
  // The alert the player sees, or null.
  const OpenAlert* open() const;
  // Closes the open alert with a 1-based button (0: dismissed) and calls its callback; false
  // when no alert is open or the button does not exist.
  bool answer(int button);

 private:
  // Takes away the alerts at the front whose owners have gone.
  void prune() const;
  mutable std::deque<OpenAlert> queue_;
};

class HeadlessWeb : public WebPopup {
 public:
  void open(const std::string& url, const Scope& scope,
            std::function<bool(const std::string&)> shouldLoad) override;
  void load(const std::string& url) override;
  void close() override { open_ = false; }
  bool isOpen() const override { return open_ && shouldLoad_.ownerAlive(); }
  std::string url() const override { return url_; }
  void moveTo(float y) override { y_ = y; }
  // Where the pop-up's top edge is, in content points below the content area's top.
  float y() const { return y_; }
  // Every address the pop-up loaded, in order (refused ones left out).
  const std::vector<std::string>& history() const { return history_; }

 private:
  bool open_ = false;
  float y_ = 0;
  std::string url_;
  Scoped<std::function<bool(const std::string&)>> shouldLoad_;
  std::vector<std::string> history_;
};

}  // namespace kp::platform
