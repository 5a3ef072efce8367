#include "platform/desktop/desktop_services.h"

namespace kp::platform {

void DesktopWeb::open(const std::string& url, std::function<bool(const std::string&)> shouldLoad) {
  shouldLoad_ = std::move(shouldLoad);
  load(url);
}

void DesktopWeb::load(const std::string& url) {
  auto check = shouldLoad_;
  if (check && !check(url)) return;
  url_ = url;
  if (openInBrowser_) openInBrowser_(url);
}

void DesktopStore::loadProducts(const std::vector<std::string>& ids,
                                std::function<void(const std::vector<Product>&)> done) {
  std::vector<Product> products;
  for (const auto& id : ids) products.push_back({id, id, ""});
  if (done) done(products);
}

void DesktopStore::purchase(const std::string& productId) {
  if (pending_) {
    if (listener_) listener_(productId, PurchaseState::failed);
    return;
  }
  pending_ = productId;
  alerts_.show(productId, "購入しますか？", {"はい", "いいえ"}, [this](int button) {
    const std::string id = pending_.value_or("");
    pending_.reset();
    if (listener_) listener_(id, button == 1 ? PurchaseState::purchased : PurchaseState::cancelled);
  });
}

}  // namespace kp::platform
