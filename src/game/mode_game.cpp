#include "game/mode_game.h"

namespace kp {

void ModeGame::init(const std::any&) {
  group = gm.stage().newGroup(&camera());
  std::string first = gm.gameState.value_or("yaki");
  if (gm.saveStore->data.player.state == 0) first = "mochitsuki";
  gm.gameState = first;
  controller = std::make_unique<GameStateManager>(*this);
  GameState state = stateFromName(first).value_or(GameState::yaki);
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

void ModeGame::final() {
  if (controller) controller->saveAll();
  controller.reset();
  gm.sprite->allDelete();
  clickImgInit(gm);
  gm.gameState.reset();
  if (group) group->removeSelf();
  group.reset();
}

std::optional<std::pair<std::string, int>> ModeGame::gameStateForDump() const {
  if (!controller || !controller->drawn()) return std::nullopt;
  return std::make_pair(std::string(stateName(controller->state())),
                        controller->openWindowNumber());
}

}  // namespace kp
