#pragma once
// The notices without a desktop: each one shown is kept in a list, as the automation dump and the
// tests read it, and a click is answered by the driver the way a player's would be.
#include <string>
#include <vector>

#include "platform/notices.h"

namespace kp::platform {

class HeadlessNotifier final : public TimedNotifier {
 public:
  // Every notice shown so far, in order, taken away or not.
  const std::vector<Notice>& posted() const { return posted_; }
  // How often a click brought the game to the front.
  int raised() const { return raised_; }
  // The player clicks the notice on screen with that id; false when none is.
  bool click(const std::string& id);

 protected:
  void show(const Notice& notice) override { posted_.push_back(notice); }
  void hide(const Notice& /*notice*/) override {}

 private:
  std::vector<Notice> posted_;
  int raised_ = 0;
};

}  // namespace kp::platform
