#pragma once
// The store wrapper `store`: connects to whichever store the device offers, loads the products'
// information where the store tells it, runs one purchase at a time, and passes each
// transaction's outcome to the callbacks of the purchase in progress.
//
// The koban of a purchased transaction are credited here, not by the screen that started it: a
// transaction may arrive with no purchase in progress (delivered again at a start after a kill,
// or completed outside the game). The koban and the transaction's identifier land on disk as one
// unit, and only then is the transaction reported finished, so that whatever stops the game, a
// purchase is credited exactly once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kp {

class GameMaster;

// What a screen does around a purchase: before it, and after each of its outcomes. success
// gets the koban the transaction credited (0 for a product the game does not sell, or one
// already credited); miss gets an empty transaction when the purchase never started.
struct PurchaseCallbacks {
  std::function<void()> start;
  std::function<void(const platform::Transaction&, int koban)> success;
  std::function<void(const platform::Transaction&)> cancel, miss;
};

class StoreInfo;

// A pack picture that answers its own touches (not through the button registry).
class PurchaseButton {
 public:
  PurchaseButton(StoreInfo& store, platform::ObjectPtr picture, int pack,
                 PurchaseCallbacks callbacks, const platform::Scope& scope);
  // A touch that ends on the picture starts the purchase of its pack, unless the store is busy.
  // True when the touch was on the picture.
  bool touchFunction(const platform::TouchEvent& touch);
  int pack() const { return pack_; }

 private:
  StoreInfo& store_;
  platform::ObjectPtr picture_;
  int pack_;
  PurchaseCallbacks callbacks_;
  platform::ScopeRef owner_;
};

class StoreInfo {
 public:
  StoreInfo(GameMaster& gm, platform::StoreService* service);
  ~StoreInfo();
  StoreInfo(const StoreInfo&) = delete;
  StoreInfo& operator=(const StoreInfo&) = delete;

  std::vector<std::string> appleProductList, googleProductList;
  std::vector<std::string> currentProductList;  // empty until initialised
  std::vector<platform::Product> validProductList;
  std::vector<std::string> invalidProductList;
  bool updateValidProduct_isProc = false;
  bool purchase_isProc = false;

  void initProduct();
  void updateValidProduct();
  bool allIsProc() const { return purchase_isProc || updateValidProduct_isProc; }
  bool canPurchase() const;
  // pack 1..3. The callbacks run only while their owner lives.
  void purchaseProc(int pack, const PurchaseCallbacks& callbacks, platform::ScopeRef owner);
  void transactionCallback(const platform::Transaction& transaction);
  std::unique_ptr<PurchaseButton> extendPurchaseButtonMethod(platform::ObjectPtr picture, int pack,
                                                             PurchaseCallbacks callbacks,
                                                             const platform::Scope& scope);
  // Once a frame: credits what arrived before the save was loaded, and reports finished every
  // transaction whose credit, committed in an earlier frame, is on disk.
  void frame();

  // Told after koban were credited outside a purchase in progress, while scope lives.
  void onCredited(const platform::Scope& scope, std::function<void()> told) {
    credited_ = {scope, std::move(told)};
  }
  // The store in use, if the device offers one.
  std::optional<platform::StoreKind> kind() const { return kind_; }
  // The koban of the pack with that identifier, 0 for any other.
  int kobanOf(const std::string& productId) const;
  // Transactions received and not yet reported finished.
  std::size_t unfinished() const { return waiting_.size() + finishing_.size(); }

 private:
  void loadProductCallback(const platform::ProductList& list);
  // The product a purchase of pack 1..3 asks for; empty when there is none.
  std::string productFor(int pack) const;
  // Adds the koban of a purchased transaction once and commits them with its identifier.
  int credit(const platform::Transaction& t);
  void purchased(const platform::Transaction& t);
  void finishWhenSaved(const std::string& transactionId);
  void finishSaved();

  struct Kept {
    PurchaseCallbacks callbacks;
    platform::ScopeRef owner;
    std::string product;
  };

  GameMaster& gm_;
  platform::StoreService* service_;
  std::optional<platform::StoreKind> kind_;
  std::optional<Kept> kept_;
  // Purchased transactions that came before the save was loaded.
  std::vector<platform::Transaction> waiting_;
  // Credited (or already credited) transactions, finished once their unit is on disk.
  struct Finishing {
    std::string id;
    std::uint64_t mark;
    bool fresh = true;  // committed since the last frame: finished at a frame after this one
  };
  std::vector<Finishing> finishing_;
  platform::Scoped<std::function<void()>> credited_;
  // The wrapper's own answers and notices; they go with it.
  platform::Scope scope_;
};

std::unique_ptr<StoreInfo> createStoreInfo(GameMaster& gm, platform::StoreService* service);

}  // namespace kp
