#pragma once
// The game screen with a store: the simulated phone store on files of its own, the platform's
// alerts answered by the test, and the store wrapper connected as the scene master makes it.
#include <memory>
#include <string>

#include "app/test_store_setup.h"
#include "game_screen_fixture.h"
#include "platform/drawn_alerts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/headless_store.h"

namespace kp::test {

struct StoreFixture : GameScreenFixture {
  platform::DrawnAlerts alerts;
  platform::MemFiles ledger;  // the store's own file, apart from the save
  std::unique_ptr<platform::HeadlessStore> service;

  explicit StoreFixture(platform::StoreSettings settings = testStoreSettings("Android", true)) {
    t.pf.alerts = &alerts;
    connect(std::move(settings));
  }
  // A new session's store over the same ledger (a start after a kill). Whatever holds the old
  // wrapper (a controller, a pack picture) must be made again after it.
  void connect(platform::StoreSettings settings) {
    gm->store.reset();
    service = std::make_unique<platform::HeadlessStore>(ledger, "ledger", std::move(settings));
    t.pf.store = service.get();
    gm->store = createStoreInfo(*gm, service.get());
    gm->store->initProduct();
    gm->store->updateValidProduct();
    deliver();
  }
  // What the platform and the scene master do for the store in a frame.
  void deliver() {
    service->deliver();
    gm->store->frame();
  }
  // The frame after: what was credited and is on disk is finished.
  void settle() {
    deliver();
    deliver();
  }
  StoreInfo& store() { return *gm->store; }
};

}  // namespace kp::test
