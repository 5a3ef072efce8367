#pragma once
// A phone store without a phone, as the stores offer developers for testing: it sells the
// products of its table, asks whoever plays (the driver, or the desktop's dialog) how each
// purchase ends, and keeps every transaction in a file of its own, apart from the save, until
// the game reports it finished. Unfinished transactions are delivered again at every start, as
// a phone's store does after the game was killed.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"

namespace kp::platform {

struct StoreSettings {
  // The device: "iOS" offers the apple store, which tells its products before a purchase;
  // "Android" the google one, which buys configured identifiers directly; anything else neither.
  std::string agent = "Android";
  std::vector<Product> products;  // what the store sells
  bool purchasesAllowed = true;   // false: the device forbids purchases (age restrictions)
};

class HeadlessStore : public StoreService {
 public:
  // The transactions live in `ledger` in the documents directory of `files`.
  HeadlessStore(Files& files, std::string ledger, StoreSettings settings);

  bool available(StoreKind kind) const override;
  // Reads the file again, as a fresh process would: the purchase a killed session left waiting
  // is gone, and every unfinished transaction is delivered (at the next `deliver`).
  void init(StoreKind kind, const Scope& scope, TransactionListener listener) override;
  bool canLoadProducts() const override { return kind_ == StoreKind::apple; }
  // Answers at the next `deliver` with the products of the table among those asked for.
  void loadProducts(const std::vector<std::string>& ids, const Scope& scope,
                    std::function<void(const ProductList&)> done) override;
  bool canMakePurchases() const override { return settings_.purchasesAllowed; }
  // Keeps the purchase waiting for an answer; one asked for while another waits fails, as a
  // store refuses overlapping payments, and so does one of a product the store does not sell.
  void purchase(const std::string& productId) override;
  void finish(const std::string& transactionId) override;
  std::optional<std::string> pending() const override { return pending_; }

  // Ends the waiting purchase as the player chose: its transaction is on file before the game
  // hears of it (at the next `deliver`). False when no purchase waits.
  virtual bool answer(PurchaseState state);
  // Hands out what the store has to say; the host calls it once a frame, before the game's.
  void deliver();
  void setPurchasesAllowed(bool allowed) { settings_.purchasesAllowed = allowed; }
  // The product the store sells under that identifier, if any.
  const Product* product(const std::string& id) const;
  // The transactions on file that the game has not finished, oldest first.
  std::vector<Transaction> unfinished() const { return ledger_; }
  bool connected() const { return connected_; }

 private:
  void load();
  bool store();
  void record(Transaction t);

  Files& files_;
  std::string ledgerName_;
  StoreSettings settings_;
  bool connected_ = false;
  StoreKind kind_ = StoreKind::google;
  Scoped<TransactionListener> listener_;
  std::optional<std::string> pending_;
  std::vector<Transaction> ledger_;
  long long next_ = 1;
  std::deque<std::function<void()>> outbox_;
};

// "purchased", "restored", "refunded", "cancelled" or "failed".
const char* stateName(PurchaseState state);
std::optional<PurchaseState> stateNamed(const std::string& name);

}  // namespace kp::platform
