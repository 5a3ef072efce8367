/*
 * Runs the pounding scene around a state manager that draws into the scene's own group. Touches go
 * first to an open help window and otherwise count only in the result state, where a button
 * chooses the state in which the game screen opens. The manager exists from init() to final(), and
 * touches outside that time are dropped.
 */
#include "pounding/mode_tsuki.h"

#include "data/save_store.h"
#include "platform/log.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace {
// Each result button leads to the game screen in its own state.
struct ResultButton {
  const char* id;
  const char* gameState;
};
constexpr ResultButton kResultButtons[] = {
    {"bt_oyakiba", "yaki"}, {"bt_shop", "shop"}, {"bt_replay", "mochitsuki"}};
}  // namespace

std::unique_ptr<Scene> newModeTsuki(GameMaster& gm) {
  return std::make_unique<ModeTsuki>(gm);
}

void ModeTsuki::init(const std::any&) {
  if (!gm.saveStore) {
    // Only a developer opening this scene first gets here: load the save as the logo would.
    platform::logLine("pounding: opened before the save was loaded; loading it now");
    gm.saveStore = std::make_shared<data::SaveStore>(*gm.pf.files);
    const std::int64_t now = gm.clock().wallSeconds();
    gm.saveStore->startUp(now);
    // The player's data is written back only when bounding the timers changed it.
    if (data::boundItemTimers(gm.saveStore->data.player, now))
      gm.saveStore->save(data::Key::player);
  }
  group_ = gm.stage().newGroup(&camera());
  controller_ = std::make_unique<TsukiStateManager>(*this, *group_);
  controller_->initDraw("tsuki");
}

void ModeTsuki::touch(const platform::TouchEvent& event) {
  if (!controller_) return;
  auto& c = *controller_;
  const bool ended = event.phase == platform::TouchPhase::ended;
  // An open help window swallows every touch. With flag 1 a touch ending anywhere moves it on,
  // with flag 2 only one ending in the grill box.
  if (c.helpWindowFlag != 0) {
    if (!ended) return;
    if (c.helpWindowFlag == 1 || (c.helpWindowFlag == 2 && tsuki::toGrillBoxHit(event.x, event.y)))
      c.helpWindowNext();
    return;
  }
  if (c.getState() != "result") return;
  const std::string id = bt().check(platform::phaseName(event.phase), event.x, event.y);
  for (const auto& b : kResultButtons) {
    if (id != b.id) continue;
    se().play("sound/select.wav");
    gm.gameState = b.gameState;
    gm.setView("mode_game");
    return;
  }
}

// The manager goes before the group it was built on, so it never holds a group already removed.
void ModeTsuki::final() {
  controller_.reset();
  if (group_) group_->removeSelf();
  group_.reset();
  sprite().allDelete();
  clickImgInit(gm);
}

}  // namespace kp
