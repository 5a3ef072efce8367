#pragma once
// A state of the game screen ("yaki", "yatai", "mochitsuki", and the shop, the notebook and the
// help pages to come), and the list of the states in the game. The controller draws one of them
// at a time and gives it the touches that pass the screen's shared rules and its share of the
// frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/game_state.h"
#include "game/state_entry.h"
#include "platform/platform.h"

namespace kp {

class GameContext;

class GameScreenState {
 public:
  virtual ~GameScreenState() = default;

  // Draws the state from nothing into the state layer. `mode` is how it is entered
  // (ShopEntry::packs opens the shop on its koban packs); plain for most.
  virtual void enter(const StateEntry& mode) = 0;
  // A touch that no shared rule of the screen took, with the button it ended on ("" when none).
  virtual void touch(const platform::TouchEvent& touch, const std::string& id) = 0;
  // The state's share of the frame; `now` in wall-clock seconds.
  virtual void frame(std::int64_t now) { (void)now; }
  // Called before the state's drawing is deleted for another state. A screen ends the scope of
  // its drawing's callbacks here (and opens a new one in enter), so none of them runs later.
  virtual void leave() {}
  // Puts right what is still on its way before a suspend or the scene's end may kill the game.
  virtual void settle() {}
  // While the home page lies over the state its buttons stop answering, and answer again after.
  virtual void deactivate() {}
  virtual void reactivate() {}
};

using StateFactory = std::unique_ptr<GameScreenState> (*)(GameContext&);

struct StateRegistration {
  GameState id;
  StateFactory make;
};

// Every state in the game, one line each in game_screens.cpp.
std::span<const StateRegistration> gameScreens();

}  // namespace kp
