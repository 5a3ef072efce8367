#pragma once
// The platform's dialogs and services: native alerts, the web pop-up and the purchase service.
// Each answers through a callback on the event thread, possibly frames later, and only while the
// Scope given with the callback lives: an answer that arrives after its owner has gone is
// dropped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scope.h"

namespace kp::platform {

class Alerts {
 public:
  virtual ~Alerts() = default;
  // Shows a dialog; onClose receives the 1-based index of the button chosen (0 when dismissed).
  // A dialog whose scope ends before it is answered is taken away unanswered.
  virtual void show(const std::string& title, const std::string& message,
                    const std::vector<std::string>& buttons, const Scope& scope,
                    std::function<void(int)> onClose) = 0;
  virtual bool isOpen() const = 0;
};

// The address in the platform's own scheme that a page asks for to close its web pop-up.
inline constexpr const char* kWebCloseAddress = "kurupon://close";

class WebPopup {
 public:
  virtual ~WebPopup() = default;
  // Opens the pop-up on a page. Before each address is loaded, shouldLoad is asked; false
  // stops that load (the page uses a special address to ask to be closed). The pop-up belongs
  // to scope: once that ends it counts as closed and loads nothing more.
  virtual void open(const std::string& url, const Scope& scope,
                    std::function<bool(const std::string&)> shouldLoad) = 0;
  virtual void load(const std::string& url) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual std::string url() const = 0;
  // Places the pop-up's top edge y content points below the content area's top (0 covers the
  // content area; its height puts it out of sight below). The pop-up is the content area's size.
  virtual void moveTo(float /*y*/) {}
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
  // Every purchase's outcome goes to listener while scope lives.
  virtual void init(const Scope& scope, TransactionListener listener) = 0;
  virtual void loadProducts(const std::vector<std::string>& ids, const Scope& scope,
                            std::function<void(const std::vector<Product>&)> done) = 0;
  virtual bool canMakePurchases() const = 0;
  virtual void purchase(const std::string& productId) = 0;
  // The purchase waiting for an answer, if any.
  virtual std::optional<std::string> pending() const = 0;
};

}  // namespace kp::platform
