#include "platform/desktop/desktop_services.h"

namespace kp::platform {

void DesktopWeb::open(const std::string& url, const Scope& scope,
                      std::function<bool(const std::string&)> shouldLoad) {
  shouldLoad_ = {scope, std::move(shouldLoad)};
  load(url);
}

void DesktopWeb::load(const std::string& url) {
  // A page whose opener has gone is not shown any more.
  if (!shouldLoad_.ownerAlive()) return;
  auto check = shouldLoad_;
  if (check && !check.get()(url)) return;
  url_ = url;
  if (openInBrowser_) openInBrowser_(url);
}

void DesktopStore::loadProducts(const std::vector<std::string>& ids, const Scope& scope,
                                std::function<void(const std::vector<Product>&)> done) {
  std::vector<Product> products;
  products.reserve(ids.size());
  for (const auto& id : ids) products.push_back({id, id, ""});
  Scoped<std::function<void(const std::vector<Product>&)>>(scope, std::move(done))(products);
}

void DesktopStore::purchase(const std::string& productId) {
  if (pending_) {
    listener_(productId, PurchaseState::failed);
    return;
  }
  pending_ = productId;
  alerts_.show(productId, "購入しますか？", {"はい", "いいえ"}, scope_, [this](int button) {
    const std::string id = pending_.value_or("");
    pending_.reset();
    listener_(id, button == 1 ? PurchaseState::purchased : PurchaseState::cancelled);
  });
}

}  // namespace kp::platform
