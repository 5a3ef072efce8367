#pragma once
// The web pop-up of the desktop build: no embedded browser, so pages open in the system browser.
// Its purchase service is the test store (test_store.h).
#include <functional>
#include <string>

#include "platform/services.h"

namespace kp::platform {

// Hands every address the game lets load to the system browser; the pop-up itself closes at
// once, since the page lives outside the game.
class DesktopWeb : public WebPopup {
 public:
  explicit DesktopWeb(std::function<void(const std::string&)> openInBrowser)
      : openInBrowser_(std::move(openInBrowser)) {}
  void open(const std::string& url, const Scope& scope,
            std::function<bool(const std::string&)> shouldLoad) override;
  void load(const std::string& url) override;
  void close() override {}
  bool isOpen() const override { return false; }
  std::string url() const override { return url_; }

 private:
  std::function<void(const std::string&)> openInBrowser_;
  Scoped<std::function<bool(const std::string&)>> shouldLoad_;
  std::string url_;
};

}  // namespace kp::platform
