/*
 * Shows the store's pending purchase as a dialog and turns the pressed button into its answer. The
 * dialog only mirrors pending(): it is rebuilt from it on a new stage and dropped before an answer
 * is passed on.
 */
#include "platform/desktop/test_store.h"

namespace kp::platform {

namespace {
// The dialog's buttons, in order.
constexpr PurchaseState kAnswers[] = {PurchaseState::purchased, PurchaseState::cancelled,
                                      PurchaseState::failed};
}  // namespace

void TestStore::attach(Stage* stage) {
  dialog_.reset();
  stage_ = stage;
  if (pending()) show();
}

void TestStore::purchase(const std::string& productId) {
  HeadlessStore::purchase(productId);
  if (pending()) show();
}

bool TestStore::answer(PurchaseState state) {
  dialog_.reset();
  return HeadlessStore::answer(state);
}

void TestStore::show() {
  dialog_.reset();
  if (stage_ == nullptr || !pending()) return;
  const Product* p = product(*pending());
  // An unknown product is shown by its id, with an empty price line.
  const std::string name = p != nullptr ? p->title : *pending();
  const std::string price = p != nullptr ? p->price : "";
  dialog_ = std::make_unique<DrawnDialog>(
      *stage_, "テストストア", name + "\n" + price + "\n（テスト用：お金はかかりません）",
      std::vector<std::string>{"購入する", "キャンセル", "失敗させる"});
}

bool TestStore::touch(const TouchEvent& t) {
  if (!dialog_) return false;
  // Buttons count from 1, so button 2 gives kAnswers[1], cancelled; 0 leaves the dialog up.
  if (const int button = dialog_->touch(t); button >= 1) answer(kAnswers[button - 1]);
  return true;
}

}  // namespace kp::platform
