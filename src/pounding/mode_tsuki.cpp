/*
 * Runs one visit to the pounding scene. Starting keeps the entry, makes sure a save store exists
 * and builds a controller that draws the pounding. Touches have no effect until the controller
 * shows help or the result; then they move the help on or open the game screen in the pressed
 * button's state. Leaving takes down what the start built.
 */
#include "pounding/mode_tsuki.h"

#include "data/save_store.h"
#include "game/to_game.h"
#include "platform/log.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace {
// Each result button leads to the game screen in its own state.
struct ResultButton {
  const char* id;
  GameState state;
};
// The ids must match those TsukiStateManager::drawResult gives its buttons.
constexpr ResultButton kResultButtons[] = {{"bt_oyakiba", GameState::yaki},
                                           {"bt_shop", GameState::shop},
                                           {"bt_replay", GameState::mochitsuki}};
}  // namespace

std::unique_ptr<Scene> newModeTsuki(GameMaster& gm) {
  return std::make_unique<ModeTsuki>(gm);
}

void ModeTsuki::start(const ToTsuki& entry) {
  entry_ = entry;
  if (!gm.saveStore) {
    // Only a developer opening this scene first gets here: load the save as the logo would.
    platform::logLine("pounding: opened before the save was loaded; loading it now");
    gm.saveStore = std::make_shared<data::SaveStore>(*gm.pf.files);
    gm.saveStore->startUp(gm.clock().wallSeconds());
  }
  group_ = gm.stage().newGroup(&camera());
  controller_ = std::make_unique<TsukiStateManager>(*this, *group_, entry_);
  controller_->initDraw(TsukiState::pounding);
}

void ModeTsuki::touch(const platform::TouchEvent& event) {
  if (!controller_) return;
  auto& c = *controller_;
  const bool ended = event.phase == platform::TouchPhase::ended;
  // While help is on, no touch reaches the result buttons. With flag 1 the end of a touch anywhere
  // moves the help on; with flag 2 it must end inside the grill box.
  if (c.helpWindowFlag != 0) {
    if (!ended) return;
    if (c.helpWindowFlag == 1 || (c.helpWindowFlag == 2 && tsuki::toGrillBoxHit(event.x, event.y)))
      c.helpWindowNext();
    return;
  }
  if (c.getState() != TsukiState::result) return;
  const std::string id = bt().check(platform::phaseName(event.phase), event.x, event.y);
  for (const auto& b : kResultButtons) {
    if (id != b.id) continue;
    se().play("sound/select.wav");
    gm.setView(ToGame{.first = b.state, .itemTutorial = entry_.itemTutorial});
    return;
  }
}

void ModeTsuki::final() {
  // The controller goes first: its destructor still removes its view, which lies inside this
  // group.
  controller_.reset();
  if (group_) group_->removeSelf();
  group_.reset();
  sprite().allDelete();
  clickImgInit(gm);
}

}  // namespace kp
