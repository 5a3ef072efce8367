#pragma once
// The platform's dialogs and services: native alerts, the web pop-up and the purchase service.
// Each answers through a callback on the event thread, possibly frames later.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kp::platform {

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Shows a dialog; onClose receives the 1-based index of the button chosen (0 when dismissed).
  virtual void show(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, std::function<void(int)> onClose) = 0;
  virtual bool isOpen() const = 0;
};

class WebPopup {
 public:
  virtual ~WebPopup() = default;
  // Opens the pop-up on a page. Before each address is loaded, shouldLoad is asked; false
  // stops that load (the page uses a special address to ask to be closed).
  virtual void open(const std::string& url, std::function<bool(const std::string&)> shouldLoad) = 0;
  virtual void load(const std::string& url) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual std::string url() const = 0;
};

enum class PurchaseState { purchased, restored, cancelled, failed };

struct Product {
  std::string id;
  std::string title;
  std::string price;
};

class StoreService {
 public:
  virtual ~StoreService() = default;
  using TransactionListener = std::function<void(const std::string& productId, PurchaseState)>;
  virtual void init(TransactionListener listener) = 0;
  virtual void loadProducts(const std::vector<std::string>& ids,
                            std::function<void(const std::vector<Product>&)> done) = 0;
  virtual bool canMakePurchases() const = 0;
  virtual void purchase(const std::string& productId) = 0;
  // The purchase waiting for an answer, if any.
  virtual std::optional<std::string> pending() const = 0;
};

}  // namespace kp::platform
