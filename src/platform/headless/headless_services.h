#pragma once
// The web pop-up without a screen: it records what the game asked for and answers only when the
// automation (or a test) answers for the player.
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kp::platform {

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
