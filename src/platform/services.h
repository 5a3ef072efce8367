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

enum class PurchaseState { purchased, restored, refunded, cancelled, failed };

// The outcome of a purchase as the store reports it. A transaction stays unfinished, and is
// delivered again at every start, until the game reports it finished.
struct Transaction {
  std::string id;
  std::string productId;
  PurchaseState state = PurchaseState::failed;
};

struct Product {
  std::string id;
  std::string title;
  std::string price;
};

// What a product request returned: the products the store knows, in its order, and the
// identifiers it does not know.
struct ProductList {
  std::vector<Product> valid;
  std::vector<std::string> invalid;
};

// The two stores a phone may offer.
enum class StoreKind { apple, google };

class StoreService {
 public:
  virtual ~StoreService() = default;
  using TransactionListener = std::function<void(const Transaction&)>;
  // Whether the device offers that store.
  virtual bool available(StoreKind kind) const = 0;
  // Connects to the store: every transaction goes to listener while scope lives, beginning with
  // the unfinished ones of earlier sessions. Transactions arrive on the event thread, never
  // inside the call that caused them.
  virtual void init(StoreKind kind, const Scope& scope, TransactionListener listener) = 0;
  // Whether the store in use tells the products' information before a purchase.
  virtual bool canLoadProducts() const = 0;
  virtual void loadProducts(const std::vector<std::string>& ids, const Scope& scope,
                            std::function<void(const ProductList&)> done) = 0;
  // The device's own answer: false where purchases are forbidden (age restrictions and the like).
  virtual bool canMakePurchases() const = 0;
  // Asks the player to buy; the answer comes later as a transaction.
  virtual void purchase(const std::string& productId) = 0;
  // The game has kept what the transaction gave: the store stops delivering it.
  virtual void finish(const std::string& transactionId) = 0;
  // The purchase waiting for the player's answer, if any.
  virtual std::optional<std::string> pending() const = 0;
};

}  // namespace kp::platform
