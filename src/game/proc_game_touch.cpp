// The game screen's shared touch rules: the first rule whose condition holds decides, and no
// later rule sees the touch. What no shared rule takes goes to the current state, which parses
// its own buttons. Rows for the requests join with their screen.
#include <algorithm>

#include "game/mode_game.h"
#include "game/proc_game.h"
#include "home/proc_top_page.h"

namespace kp {

void GameStateManager::touch(const platform::TouchEvent& touch) {
  dispatchEvent([&] { routeTouch(touch); });
}

void GameStateManager::routeTouch(const platform::TouchEvent& touch) {
  const std::string id = gm_.bt->check(platform::phaseName(touch.phase), touch.x, touch.y);
  const bool ended = touch.phase == platform::TouchPhase::ended;

  // Nothing while a window slides in or a purchase runs.
  if (!moveEndFlag_ || (buyRect_ && buyRect_->isVisible)) return;
  if (talkTakesTouch(touch)) return;
  // The report on return takes every touch; a finished one closes it.
  if (awayCard_) {
    if (ended) closeAwayCard();
    return;
  }
  // The home page takes every touch while it is open.
  if (top_ && top_->isOpen()) {
    top_->touch(touch, id);
    return;
  }

  // A dialog of a state's that is open (the grill's stock-full and item dialogs) takes every
  // touch.
  for (auto& [state, screen] : screens_) {
    if (screen->dialogTakesTouch(id)) return;
  }
  if (id == "bt_top_page") {
    // A state may show something first instead (the stock-full dialog on the grill and the shop).
    const bool held = std::any_of(screens_.begin(), screens_.end(), [this](const auto& entry) {
      return entry.second->holdsMenu(state_);
    });
    if (!held && ended && top_) {
      gm_.se->play("sound/select.wav");
      top_->topPageOpen();
    }
    return;
  }
  // While the assistant speaks, a finished touch anywhere closes her speech and does no more.
  if (naviComFlag_) {
    if (ended) naviComClose();
    return;
  }

  if (current_ != nullptr) current_->touch(touch, id);
  if (ended && id == "bt_yakihe") {
    gm_.se->play("sound/select.wav");
    changeState(GameState::yaki);
  }
}

// While a talk waits for the player it takes every touch; only a finished one in the place the
// talk points at moves it on.
bool GameStateManager::talkTakesTouch(const platform::TouchEvent& touch) {
  const talk::Input input = talk_ ? talk_->input() : talk::kNone;
  if (input == talk::kNone) return false;
  if (touch.phase != platform::TouchPhase::ended) return true;
  const auto zone = talk::zoneOf(input);
  const bool advance = input == talk::kAnyTouch || (zone && zone->contains(touch.x, touch.y));
  if (advance) talk_->helpWindowNext();
  return true;
}

}  // namespace kp
