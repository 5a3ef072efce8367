#pragma once
// The facets of the game screen's controller, one concern each. A screen takes those it uses,
// and the facilities, as its constructor's parameters; its factory unpacks them from the
// GameContext bundle (game_context.h).
#include <cstdint>
#include <string>

#include "away/away_report.h"
#include "data/keys.h"
#include "data/save_data.h"
#include "game/game_state.h"
#include "game/state_entry.h"
#include "platform/platform.h"
#include "services/extension_store.h"
#include "toolkit/extension_button.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

class GameScreenState;
class TalkArea;

// The save records and the save schedule.
class SaveUnits {
 public:
  // The player's records; the same ones until the scene ends.
  virtual data::SaveData& records() = 0;
  // Writes the keys of one action as one unit, after all of the action's changes in memory. The
  // states add to it the changes they marked that go with its keys (GameScreenState::joinUnit).
  virtual void commit(data::KeySet keys) = 0;
  void save(data::Key key) { commit(data::KeySet{key}); }

 protected:
  ~SaveUnits() = default;
};

// The money bar with its rolling counters, and the purchase of koban.
class Wallet {
 public:
  // The money bar with both counters, into the state layer; its group, for placing.
  virtual platform::Group& drawMoneyBar(float centreY) = 0;
  virtual float moneyBarHeight() const = 0;
  // The money bar above what was drawn since (a window opened over the state).
  virtual void raiseMoneyBar() = 0;
  // The counters roll toward the player's money and koban.
  virtual void rollMoney() = 0;
  virtual void rollKoban() = 0;
  // The koban the counter shows.
  virtual std::int64_t shownKoban() const = 0;
  // The shade over the whole screen while a purchase runs; no touch answers meanwhile.
  virtual void showPurchaseShade(bool shown) = 0;
  // What the screen does around a koban purchase: the shade, then the outcome's alert, whose
  // closing takes the shade away.
  virtual PurchaseCallbacks purchaseCallbacks() = 0;

 protected:
  ~Wallet() = default;
};

// Experience and levels.
class Levels {
 public:
  // Adds one collected creature's experience; returns the keys it changed (the player, and the
  // items on a level-up that gives one) for the collection's unit.
  [[nodiscard]] virtual data::KeySet gainExp(int kind, int grade) = 0;
  // The share of a creature's experience gained (raised while a drink works).
  virtual double expMag() const = 0;
  virtual void setExpMag(double mag) = 0;
  virtual void levelUpBanner(platform::Group& layer, const std::string& picture) = 0;
  // Shows a waiting level-up on the grill: its banner and the notice of its reward. True when
  // it did.
  virtual bool showLevelUp() = 0;

 protected:
  ~Levels() = default;
};

// How long a notice of `Talks::setSmallWindow` stays, in milliseconds.
inline constexpr double kNoticeMs = 2500;

// What deroze says: the speech window, the notices, and the tutorial's talks every state may
// start.
class Talks {
 public:
  virtual MessageWindow* speech() = 0;
  // A speech that the next finished touch closes.
  virtual bool speaking() const = 0;
  // deroze says text in the speech window at "top", "middle" or "bottom"; the next finished
  // touch closes it.
  virtual void speak(const std::string& text, const std::string& position) = 0;
  // A notice that rises in and goes after kNoticeMs, centred at atY of the screen height.
  virtual void setSmallWindow(const std::string& text, float atY = 0.25f) = 0;
  // deroze tells of new goods in the shop (0) or of the rice flour a customer gave (1).
  virtual void shopNew(int kind) = 0;
  virtual TalkArea* talk() = 0;
  // The item tutorial runs: set by the request tutorial, handed through the pounding scene and
  // back, and cleared by the grill's item talk; never saved.
  virtual bool itemTutorial() const = 0;
  virtual void setItemTutorial(bool runs) = 0;
  // The report on return being gathered, which a catch-up adds its counts to; null at any other
  // time.
  virtual away::AwayReport* awayTally() = 0;

 protected:
  ~Talks() = default;
};

// Which state is shown, a change to another, the other states' screens, and the touches held.
class StateSwitch {
 public:
  virtual GameState state() const = 0;
  virtual bool hasState(GameState state) const = 0;
  // Asks for another state. It is drawn once the touch, frame or callback in progress has
  // returned, so the caller goes on with its own drawing still in place.
  virtual void changeState(GameState state, const StateEntry& mode = {}) = 0;
  // A state's screen, whether shown or not; null when that state is not in the game.
  virtual GameScreenState* screen(GameState state) = 0;
  template <class T>
  T* screenAs(GameState state) {
    return dynamic_cast<T*>(screen(state));
  }
  // Touches are held while a window slides in or deroze eats.
  virtual void holdTouches(bool held) = 0;
  virtual bool touchesHeld() const = 0;

 protected:
  ~StateSwitch() = default;
};

// The layers a state draws into, the menu button in them, and the sprite sheets it loads.
class StateLayers {
 public:
  // The current state's drawing, deleted whole when the state is left; null before the first.
  virtual platform::Group* stateLayer() = 0;
  // The game scene's own layer, which lives as long as the controller.
  virtual platform::Group* sceneLayer() = 0;
  // The home page's layer in the state's drawing.
  virtual platform::Group* topLayer() = 0;
  virtual Button* menuButton() = 0;
  // Sprite sheets released when the state is left.
  virtual void loadStateSheet(const std::string& file, int w, int h, int frames) = 0;
  virtual void listStateSheet(const std::string& file) = 0;
  virtual void unlistStateSheet(const std::string& file) = 0;

 protected:
  ~StateLayers() = default;
};

}  // namespace kp
