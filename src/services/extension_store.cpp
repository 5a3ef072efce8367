/*
 * Sells koban packs through the device's store and credits each purchased transaction to the save.
 * A touch on a PurchaseButton leads to purchaseProc, which keeps the callbacks in kept_ and asks
 * the platform service; the answer returns through transactionCallback. A purchased transaction is
 * credited, then waits in finishing_ until frame finds its commit on disk and reports it finished;
 * one that arrives before the save exists waits in waiting_ first. initProduct has to run before
 * updateValidProduct, and frame has to keep being called for purchased transactions to be
 * finished.
 */
#include "services/extension_store.h"

#include <algorithm>

#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "platform/log.h"
#include "services/store_settings.h"

namespace kp {

namespace {

constexpr const char* kNoticeTitle = "お知らせ";
constexpr const char* kAgeNotice =
    "年齢制限などにより、購入が禁止されている可能性がございます。"
    "20歳未満の方はご両親の許可の下、購入頂きますようお願い申し上げます。";

std::vector<std::string> listOf(const std::array<std::string_view, 3>& ids) {
  return {ids.begin(), ids.end()};
}

}  // namespace

PurchaseButton::PurchaseButton(StoreInfo& store, platform::ObjectPtr picture, int pack,
                               PurchaseCallbacks callbacks, const platform::Scope& scope)
    : store_(store),
      picture_(std::move(picture)),
      pack_(pack),
      callbacks_(std::move(callbacks)),
      owner_(scope.ref()) {}

bool PurchaseButton::touchFunction(const platform::TouchEvent& touch) {
  if (touch.phase != platform::TouchPhase::ended || !picture_ || !picture_->shownOnStage())
    return false;
  const platform::Bounds b = picture_->contentBounds();
  if (touch.x < b.xMin || touch.x > b.xMax || touch.y < b.yMin || touch.y > b.yMax) return false;
  platform::logLine("touch");
  // A busy store still takes the touch: true tells the caller that the picture was hit, but
  // neither start nor a second purchase runs.
  if (store_.allIsProc()) return true;
  // start comes first because purchaseProc can call miss before it returns, and the screen would
  // then see the outcome ahead of the beginning.
  if (callbacks_.start) callbacks_.start();
  store_.purchaseProc(pack_, callbacks_, owner_);
  return true;
}

std::unique_ptr<PurchaseButton> StoreInfo::extendPurchaseButtonMethod(
    platform::ObjectPtr picture, int pack, PurchaseCallbacks callbacks,
    const platform::Scope& scope) {
  return std::make_unique<PurchaseButton>(*this, std::move(picture), pack, std::move(callbacks),
                                          scope);
}

StoreInfo::StoreInfo(GameMaster& gm, platform::StoreService* service)
    : appleProductList(listOf(store_settings::kAppleProductList)),
      googleProductList(listOf(store_settings::kGoogleProductList)),
      gm_(gm),
      service_(service) {}

StoreInfo::~StoreInfo() = default;

std::unique_ptr<StoreInfo> createStoreInfo(GameMaster& gm, platform::StoreService* service) {
  return std::make_unique<StoreInfo>(gm, service);
}

// The kind and the product list are set before the service is initialised, because kobanOf values
// any transaction delivered from then on by that list. With no store available kind_ stays empty,
// and updateValidProduct and productFor give up early.
void StoreInfo::initProduct() {
  if (service_ == nullptr) return;
  using platform::StoreKind;
  if (service_->available(StoreKind::apple)) {
    kind_ = StoreKind::apple;
    currentProductList = appleProductList;
  } else if (service_->available(StoreKind::google)) {
    kind_ = StoreKind::google;
    currentProductList = googleProductList;
  } else {
    return;
  }
  service_->init(*kind_, scope_,
                 [this](const platform::Transaction& t) { transactionCallback(t); });
}

void StoreInfo::updateValidProduct() {
  if (service_ == nullptr || !kind_ || !service_->canLoadProducts()) return;
  // Raised before the request because loadProductCallback lowers it: an answer given inside the
  // call would otherwise leave the store busy.
  updateValidProduct_isProc = true;
  service_->loadProducts(currentProductList, scope_,
                         [this](const platform::ProductList& list) { loadProductCallback(list); });
}

void StoreInfo::loadProductCallback(const platform::ProductList& list) {
  validProductList = list.valid;
  invalidProductList = list.invalid;
  updateValidProduct_isProc = false;
}

bool StoreInfo::canPurchase() const {
  return service_ != nullptr && service_->canMakePurchases();
}

// Packs count from 1 and the lists from 0, so pack 2 reads place 1. For apple the place is looked
// up in validProductList, so there is no product until loadProductCallback has filled it; for
// google the configured identifiers serve without loading.
std::string StoreInfo::productFor(int pack) const {
  if (!kind_ || pack < 1) return {};
  const auto at = static_cast<std::size_t>(pack - 1);
  if (*kind_ == platform::StoreKind::apple)
    return at < validProductList.size() ? validProductList[at].id : std::string();
  return at < currentProductList.size() ? currentProductList[at] : std::string();
}

// Pairs an identifier with its koban by place: the second identifier gives kPackKoban[1], which is
// 6. The google list stands in while no store has been chosen.
int StoreInfo::kobanOf(const std::string& productId) const {
  const auto& ids = currentProductList.empty() ? googleProductList : currentProductList;
  for (std::size_t i = 0; i < ids.size() && i < store_settings::kPackKoban.size(); ++i)
    if (ids[i] == productId) return store_settings::kPackKoban[i];
  return 0;
}

void StoreInfo::purchaseProc(int pack, const PurchaseCallbacks& callbacks,
                             platform::ScopeRef owner) {
  auto miss = [&] {
    if (callbacks.miss && owner.alive()) callbacks.miss(platform::Transaction{});
  };
  if (!canPurchase()) {
    miss();
    if (gm_.pf.alerts != nullptr)
      gm_.pf.alerts->show(kNoticeTitle, kAgeNotice, {"OK"}, scope_, [](int) {});
    return;
  }
  const std::string product = productFor(pack);
  if (product.empty()) {
    // No store on the device, or no product information at this pack's place: the purchase
    // cannot start, and the player hears so at once.
    platform::logLine("store: no product for pack " + std::to_string(pack));
    miss();
    return;
  }
  // Both are set before the service is asked: transactionCallback compares the product with kept_,
  // so an outcome delivered inside the call would otherwise reach no callback.
  purchase_isProc = true;
  kept_ = Kept{callbacks, owner, product};
  service_->purchase(product);
}

void StoreInfo::transactionCallback(const platform::Transaction& t) {
  using platform::PurchaseState;
  // Only the outcome of the purchase in progress reaches its callbacks; a transaction of
  // another product (one delivered again) is settled on its own.
  const bool ours = purchase_isProc && kept_ && kept_->product == t.productId;
  switch (t.state) {
    case PurchaseState::purchased:
      purchased(t);
      return;  // finished once its credit is on disk
    case PurchaseState::cancelled:
      if (ours) {
        purchase_isProc = false;
        // kept_ is emptied before the callback runs, so a callback that starts another purchase
        // does not have its new entry wiped afterwards.
        const Kept k = *std::exchange(kept_, std::nullopt);
        if (k.callbacks.cancel && k.owner.alive()) k.callbacks.cancel(t);
      }
      break;
    case PurchaseState::failed:
      if (ours) {
        const Kept k = *std::exchange(kept_, std::nullopt);
        if (k.callbacks.miss && k.owner.alive()) k.callbacks.miss(t);
      }
      if (ours || !purchase_isProc) {
        purchase_isProc = false;
        updateValidProduct_isProc = false;
      }
      break;
    case PurchaseState::restored:
    case PurchaseState::refunded:
      break;  // nothing is credited
  }
  if (service_ != nullptr) service_->finish(t.id);
}

void StoreInfo::purchased(const platform::Transaction& t) {
  if (!gm_.saveStore) {
    // Before the save is loaded (a delivery at start): credited once it is.
    waiting_.push_back(t);
    return;
  }
  const int koban = credit(t);
  // Queued even when credit gave 0, because an unknown product or a repeated delivery still has to
  // be reported finished. It follows credit so that the mark is taken after the commit.
  finishWhenSaved(t.id);
  if (purchase_isProc && kept_ && kept_->product == t.productId) {
    purchase_isProc = false;
    const Kept k = *std::exchange(kept_, std::nullopt);
    if (k.callbacks.success && k.owner.alive()) k.callbacks.success(t, koban);
    return;
  }
  if (koban == 0) return;
  credited_();
  // A purchase that ended outside the game, or in a session that was cut short.
  if (gm_.pf.alerts != nullptr) {
    gm_.pf.alerts->show("購入完了", "小判" + std::to_string(koban) + "枚を購入しました", {"ＯＫ"},
                        scope_, [](int) {});
  }
}

int StoreInfo::credit(const platform::Transaction& t) {
  auto& save = *gm_.saveStore;
  auto& d = save.data;
  // A delivery repeated after a kill is recognised by its identifier and adds nothing.
  if (std::find(d.credited.begin(), d.credited.end(), t.id) != d.credited.end()) return 0;
  const int koban = kobanOf(t.productId);
  if (koban == 0) {
    platform::logLine("store: transaction " + t.id + " is for " + t.productId +
                      ", which the game does not sell");
    return 0;
  }
  d.player.koban += koban;
  d.credited.push_back(t.id);
  if (d.credited.size() > data::kCreditedKept) d.credited.erase(d.credited.begin());
  // The koban and the identifier are one unit: after any kill both are there or neither.
  save.commit({data::Key::player, data::Key::credited});
  return koban;
}

void StoreInfo::finishWhenSaved(const std::string& transactionId) {
  finishing_.push_back({transactionId, gm_.saveStore->commitMark()});
}

// Never in the frame of the commit itself: a kill between the two is always possible, and so it
// comes out the same however fast the disk is.
void StoreInfo::finishSaved() {
  if (!gm_.saveStore) return;
  std::vector<std::string> done;
  std::erase_if(finishing_, [&](const Finishing& f) {
    if (f.fresh || !gm_.saveStore->onDisk(f.mark)) return false;
    done.push_back(f.id);
    return true;
  });
  if (service_ == nullptr) return;
  for (const auto& id : done) service_->finish(id);
}

// The order gives each credit at least one frame's wait: a transaction taken from waiting_ now is
// still fresh when finishSaved runs, loses that mark in the last loop, and can be finished from
// the next frame on if its commit is on disk by then.
void StoreInfo::frame() {
  if (!gm_.saveStore) return;
  if (!waiting_.empty()) {
    auto arrived = std::move(waiting_);
    waiting_.clear();
    for (const auto& t : arrived) purchased(t);
  }
  finishSaved();
  for (auto& f : finishing_) f.fresh = false;
}

}  // namespace kp
