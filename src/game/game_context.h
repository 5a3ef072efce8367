#pragma once
// What the game screen's controller offers its states: the facilities, the save data and its
// units, the state layer, the shared drawing (money bar, speech window, notices, level-up
// banner), experience, the stock limit, and the tutorial's talks every state may start.
#include <cstdint>
#include <string>

#include "data/keys.h"
#include "data/save_data.h"
#include "game/game_state.h"
#include "game/screen_state.h"
#include "platform/platform.h"
#include "services/extension_store.h"
#include "toolkit/extension_button.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

class GameMaster;
class TalkArea;

class GameContext {
 public:
  // Scale factor: content width / 640.
  static constexpr float s = platform::kContentWidth / 640.0f;
  static constexpr float W = platform::kContentWidth;
  static constexpr float H = platform::kContentHeight;
  // Layout is written in authoring pixels, twice the content size.
  static constexpr float px(float v) { return v * s; }

  virtual GameMaster& gm() = 0;
  virtual data::SaveData& data() = 0;
  // Writes the keys of one action as one unit, after all of the action's changes in memory. The
  // states add to it the changes they marked that go with its keys (GameScreenState::joinUnit).
  virtual void commit(data::KeySet keys) = 0;
  void save(data::Key key) { commit(data::KeySet{key}); }

  // The "やきばへ" button the grill's neighbouring screens draw at their top left.
  ButtonPtr newYakiheButton(platform::Group* parent);

  // --- States.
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
  // The current state's drawing, deleted whole when the state is left; null before the first.
  virtual platform::Group* stateLayer() = 0;
  // The game scene's own layer, which lives as long as the controller.
  virtual platform::Group* sceneLayer() = 0;
  // Sprite sheets released when the state is left.
  virtual void loadStateSheet(const std::string& file, int w, int h, int frames) = 0;
  virtual void listStateSheet(const std::string& file) = 0;
  virtual void unlistStateSheet(const std::string& file) = 0;

  // --- Touches: held while a window slides in or deroze eats.
  virtual void holdTouches(bool held) = 0;
  virtual bool touchesHeld() const = 0;

  // --- Shared drawing.
  // The money bar with both counters, into the state layer; its group, for placing.
  virtual platform::Group& drawMoneyBar(float centreY) = 0;
  virtual float moneyBarHeight() const = 0;
  // The money bar above what was drawn since (a window opened over the state).
  virtual void raiseMoneyBar() = 0;
  // The counters roll toward the player's money and koban.
  virtual void rollMoney() = 0;
  virtual void rollKoban() = 0;
  virtual Button* menuButton() = 0;
  // The home page's layer in the state's drawing, and the koban the counter shows.
  virtual platform::Group* topLayer() = 0;
  virtual std::int64_t shownKoban() const = 0;
  // The shade over the whole screen while a purchase runs; no touch answers meanwhile.
  virtual void showPurchaseShade(bool shown) = 0;
  // What the screen does around a koban purchase: the shade, then the outcome's alert, whose
  // closing takes the shade away.
  virtual PurchaseCallbacks purchaseCallbacks() = 0;
  virtual MessageWindow* speech() = 0;
  // A speech that the next finished touch closes.
  virtual bool speaking() const = 0;
  // deroze says text in the speech window at "top", "middle" or "bottom"; the next finished
  // touch closes it.
  virtual void speak(const std::string& text, const std::string& position) = 0;
  // A notice that rises in and goes after 2.5 s, centred at atY of the screen height.
  virtual void setSmallWindow(const std::string& text, float atY = 0.25f) = 0;
  virtual void shopNew(int kind) = 0;
  virtual void levelUpBanner(platform::Group& layer, const std::string& picture) = 0;
  virtual void showLevelUp() = 0;

  // --- Experience.
  // Adds one collected creature's experience; returns the keys it changed (the player, and the
  // items on a level-up that gives one) for the collection's unit.
  [[nodiscard]] virtual data::KeySet gainExp(int kind, int grade) = 0;
  virtual double expMag() const = 0;
  virtual void setExpMag(double mag) = 0;
  // The megaphone's effect on the customers, for the whole scene.
  virtual bool& yobikomi() = 0;

  // --- The stock limit: over it, the grill's stock-full dialog opens instead of what was asked.
  virtual bool stockOverLimit() const = 0;

  // --- The tutorial's talks, which every state may start.
  virtual TalkArea* talk() = 0;
  // The item tutorial runs: set by the request tutorial, handed through the pounding scene and
  // back, and cleared by the grill's item talk; never saved.
  virtual bool itemTutorial() const = 0;
  virtual void setItemTutorial(bool runs) = 0;

 protected:
  ~GameContext() = default;
};

}  // namespace kp
