#pragma once
// The web pop-up and the purchase service of the desktop build: no embedded browser and no
// real store, so pages open in the system browser and purchases are a plain yes/no test.
#include <functional>
#include <optional>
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

// A test store: every product exists (no price is known) and each purchase asks the player
// through an alert whether it succeeds.
class DesktopStore : public StoreService {
 public:
  explicit DesktopStore(Alerts& alerts) : alerts_(alerts) {}
  void init(const Scope& scope, TransactionListener listener) override {
    listener_ = {scope, std::move(listener)};
  }
  void loadProducts(const std::vector<std::string>& ids, const Scope& scope,
                    std::function<void(const std::vector<Product>&)> done) override;
  bool canMakePurchases() const override { return true; }
  void purchase(const std::string& productId) override;
  std::optional<std::string> pending() const override { return pending_; }

 private:
  Alerts& alerts_;
  Scoped<TransactionListener> listener_;
  std::optional<std::string> pending_;
  Scope scope_;  // the yes/no alerts it shows answer this store only while it exists
};

}  // namespace kp::platform
