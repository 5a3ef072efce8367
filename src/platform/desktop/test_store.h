#pragma once
// The desktop's test store: the simulated phone store with its confirmation drawn in the game,
// as the stores' own test modes show one: the product, its price, and buy, cancel or fail. While
// the dialog is up it takes every touch; the driver's `store` command answers it as well.
#include <memory>
#include <string>

#include "platform/drawn_dialog.h"
#include "platform/headless/headless_store.h"
#include "platform/platform.h"

namespace kp::platform {

class TestStore : public HeadlessStore {
 public:
  using HeadlessStore::HeadlessStore;

  // The stage the dialog is drawn on; null before the stage goes.
  void attach(Stage* stage);
  void purchase(const std::string& productId) override;
  bool answer(PurchaseState state) override;
  // A touch for the dialog: true when it took it (every touch while it is up).
  bool touch(const TouchEvent& touch);
  bool dialogShown() const { return dialog_ != nullptr; }

 private:
  void show();

  Stage* stage_ = nullptr;
  std::unique_ptr<DrawnDialog> dialog_;
};

}  // namespace kp::platform
