/*
 * Runs the game screen through a controller that exists from start to final; touches, frames and
 * suspends are passed on only while it exists.
 */
#include "game/mode_game.h"

#include "data/progress.h"

namespace kp {

void ModeGame::start(const ToGame& entry) {
  group = gm.stage().newGroup(&camera());
  GameState state = entry.first;
  // A player whose first pounding is still ahead goes there whatever the entry asked; a state that
  // is not registered then falls back to yaki, if that one is.
  if (data::firstPoundingAhead(gm.saveStore->data.player)) state = GameState::mochitsuki;
  controller = std::make_unique<GameStateManager>(*this);
  // Set before initDraw, so the flag is in place when the first state is drawn.
  controller->setItemTutorial(entry.itemTutorial);
  if (!controller->hasState(state) && controller->hasState(GameState::yaki))
    state = GameState::yaki;
  controller->initDraw(state);
}

void ModeGame::touch(const platform::TouchEvent& event) {
  if (controller) controller->touch(event);
}

void ModeGame::play() {
  if (controller) controller->play();
}

void ModeGame::system(platform::SystemEvent event) {
  // A phone may kill a suspended app without an exit event: write now what the end writes.
  if (event == platform::SystemEvent::suspend && controller) controller->saveAll();
}

void ModeGame::commitUnit(data::KeySet keys) {
  if (controller) {
    controller->commit(keys);
  } else {
    SceneOf::commitUnit(keys);
  }
}

void ModeGame::final() {
  // Saving needs the live controller, so it comes before the reset.
  if (controller) controller->saveAll();
  controller.reset();
  gm.sprite->allDelete();
  clickImgInit(gm);
  if (group) group->removeSelf();
  group.reset();
}

std::optional<std::pair<std::string, int>> ModeGame::gameStateForDump() const {
  if (!controller || !controller->drawn()) return std::nullopt;
  return std::make_pair(std::string(stateName(controller->state())),
                        controller->openWindowNumber());
}

}  // namespace kp
