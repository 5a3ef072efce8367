#pragma once
// A state of the game screen ("yaki", "yatai", "mochitsuki", and the shop, the notebook and the
// help pages to come), and the list of the states in the game. The controller draws one of them
// at a time and gives it the touches that pass the screen's shared rules and its share of the
// frame.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "data/keys.h"
#include "game/game_state.h"
#include "game/state_entry.h"
#include "platform/platform.h"

namespace kp {

struct GameContext;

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
  // Asked of the shown state only: the speech window closed, and the number the dump reports for
  // the window open over the state (0 none).
  virtual void speechClosed() {}
  virtual int openWindowNumber() const { return 0; }

  // --- Asked of every state, shown or not: a screen's parts may outlive its drawing and show
  // over another state (the grill's stock-full dialog over the shop).
  // A dialog of the screen's that is open takes every touch: true when it took this one.
  virtual bool dialogTakesTouch(const std::string& id) {
    (void)id;
    return false;
  }
  // The menu button was touched in `shown`: true when the screen shows something first instead
  // (the stock-full dialog), and the menu stays shut.
  virtual bool holdsMenu(GameState shown) {
    (void)shown;
    return false;
  }
  // The shown state's drawing went for another's.
  virtual void drawingGone() {}
  // Changes the screen marked for the save schedule and not written yet; they are written
  // whenever the state changes.
  virtual data::KeySet marked() const { return {}; }
  // A unit is about to be written: the screen adds the marked changes that go with its keys, and
  // forgets the marks of what the unit now writes.
  virtual void joinUnit(data::KeySet& unit) { (void)unit; }
};

using StateFactory = std::unique_ptr<GameScreenState> (*)(GameContext&);

struct StateRegistration {
  GameState id;
  StateFactory make;
};

// Every state in the game, one line each in game_screens.cpp.
std::span<const StateRegistration> gameScreens();

}  // namespace kp
