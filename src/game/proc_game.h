#pragma once
// `gameStateManager`: the controller of the game screen. It shows one state at a time and owns
// what every state shares: the menu button, the speech window, the money bar with its rolling
// counters, the purchase shade, experience and levels, the save units, and the talks. The states
// reach it through the facets it implements (game/facets.h), each screen through those it
// takes; it asks them what GameScreenState asks.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "game/areas.h"
#include "game/game_context.h"
#include "game/screen_layout.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

class ModeGame;
class TopPage;

class GameStateManager final : public SaveUnits,
                               public Wallet,
                               public Levels,
                               public Talks,
                               public StateSwitch,
                               public StateLayers {
 public:
  // With the states of the registration list, or with the given ones (tests).
  explicit GameStateManager(ModeGame& scene);
  GameStateManager(ModeGame& scene, std::span<const StateRegistration> states);
  ~GameStateManager();
  GameStateManager(const GameStateManager&) = delete;
  GameStateManager& operator=(const GameStateManager&) = delete;

  // Draws the first state. Later changes go through changeState.
  void initDraw(GameState state, const StateEntry& mode = {});
  // Leaves the current state and draws another now; callers inside the screen use changeState,
  // which waits until the touch, frame or callback in progress has returned.
  void showState(GameState state, const StateEntry& mode = {});
  bool drawn() const { return current_ != nullptr; }
  // The number the current state reports for the window open over it (0 none), for the dump.
  int openWindowNumber() const { return current_ != nullptr ? current_->openWindowNumber() : 0; }

  // The touch routing and the frame step.
  void touch(const platform::TouchEvent& touch);
  void play();
  // Writes what the scene's end writes: the grill, the player, the stall and the seeds.
  void saveAll();
  // Puts another talk in place of the game's own (tests).
  void useTalk(std::unique_ptr<TalkArea> talk) { talk_ = std::move(talk); }
  bool kobanRolling() const { return kobanFlag_; }
  TopPage& top() { return *top_; }
  bool purchaseShadeShown() const { return buyRect_ && buyRect_->isVisible; }

  // What a state's factory is handed.
  GameContext& context() { return context_; }

  // SaveUnits.
  data::SaveData& records() override { return gm_.saveStore->data; }
  void commit(data::KeySet keys) override;
  // StateSwitch and StateLayers.
  GameState state() const override { return state_; }
  bool hasState(GameState state) const override { return screens_.contains(state); }
  void changeState(GameState state, const StateEntry& mode = {}) override;
  GameScreenState* screen(GameState state) override;
  platform::Group* stateLayer() override { return stateGroup_.get(); }
  platform::Group* sceneLayer() override;
  void loadStateSheet(const std::string& file, int w, int h, int frames) override;
  void listStateSheet(const std::string& file) override;
  void unlistStateSheet(const std::string& file) override;
  Button* menuButton() override { return menuButton_.get(); }
  platform::Group* topLayer() override { return topGroup_.get(); }
  void holdTouches(bool held) override { moveEndFlag_ = !held; }
  bool touchesHeld() const override { return !moveEndFlag_; }
  // Wallet.
  platform::Group& drawMoneyBar(float centreY) override;
  float moneyBarHeight() const override;
  void raiseMoneyBar() override;
  void rollMoney() override { moneyFlag_ = true; }
  void rollKoban() override { kobanFlag_ = true; }
  std::int64_t shownKoban() const override { return dispKoban_; }
  void showPurchaseShade(bool shown) override;
  PurchaseCallbacks purchaseCallbacks() override;
  // Talks.
  MessageWindow* speech() override { return naviCom_.get(); }
  bool speaking() const override { return naviComFlag_; }
  void speak(const std::string& text, const std::string& position) override;
  void setSmallWindow(const std::string& text, float atY = 0.25f) override;
  void shopNew(int kind) override;
  TalkArea* talk() override { return talk_.get(); }
  bool itemTutorial() const override { return itemTutorial_; }
  void setItemTutorial(bool runs) override { itemTutorial_ = runs; }
  away::AwayReport* awayTally() override { return gm_.away.gathering(); }
  // Levels.
  data::KeySet gainExp(int kind, int grade) override;
  double expMag() const override { return expMag_; }
  void setExpMag(double mag) override;
  void levelUpBanner(platform::Group& layer, const std::string& picture) override;
  bool showLevelUp() override;

 private:
  // Touches, frames and drawings run inside a dispatch. changeState only notes the state asked
  // for; it is drawn when the outermost dispatch has returned. One asked for outside any (from a
  // tween's end, a delayed call, or an answer of a dialog, the store or the web pop-up) is drawn
  // before the next touch or frame reaches a state.
  template <class F>
  void dispatchEvent(F&& body) {
    if (dispatchDepth_ == 0) applyRequest();
    dispatch(std::forward<F>(body));
  }
  template <class F>
  void dispatch(F&& body) {
    struct Depth {
      int& depth;
      explicit Depth(int& d) : depth(d) { ++depth; }
      ~Depth() { --depth; }
      Depth(const Depth&) = delete;
      Depth& operator=(const Depth&) = delete;
    };
    {
      const Depth inside(dispatchDepth_);
      body();
    }
    if (dispatchDepth_ == 0) applyRequest();
  }
  void routeTouch(const platform::TouchEvent& touch);
  void drawState(GameState state, const StateEntry& mode);

  struct StateRequest {
    GameState state;
    StateEntry mode;
  };

  bool talkTakesTouch(const platform::TouchEvent& touch);
  void applyRequest();
  void naviComClose();
  // The speech window shown in front with the text, until the next finished touch.
  void showSpeech(const std::string& text);
  void moneyDraw();
  void kobanDraw();
  // The changes the states have marked and not written yet.
  data::KeySet markedKeys() const;
  void redrawMoney();
  void redrawKoban();
  // A purchase's outcome: its alert, and the shade gone once the alert is closed.
  void purchaseOutcome(const std::string& title, const std::string& message);
  // The report on return: shown once the catch-up is through and nothing else is in front
  // (a talk, the tutorial, deroze's speech, a window or the home page), taken back when a talk
  // starts over it, and closed by a tap.
  bool awayCardFree();
  void awayFrame();
  void closeAwayCard();

  ModeGame& parent_;
  GameMaster& gm_;
  GameContext context_;

  GameState state_ = GameState::yaki;
  GameScreenState* current_ = nullptr;
  std::map<GameState, std::unique_ptr<GameScreenState>> screens_;
  int dispatchDepth_ = 0;
  std::optional<StateRequest> request_;

  bool moveEndFlag_ = true;
  std::unique_ptr<MessageWindow> naviCom_;
  bool naviComFlag_ = false;
  platform::RectPtr buyRect_;
  std::int64_t dispMoney_ = 0, dispKoban_ = 0;
  bool moneyFlag_ = false, kobanFlag_ = false;
  double expMag_ = 0.1;
  bool itemTutorial_ = false;
  bool lvupFlag_ = false;

  // The state's drawing: deleted whole by a change of state. Menu and speech window live in it.
  platform::GroupPtr stateGroup_;
  // The home page's layer; the page lies over every state.
  platform::GroupPtr topGroup_;
  ButtonPtr menuButton_;
  platform::GroupPtr moneyBar_;
  platform::GroupPtr moneyDigits_, kobanDigits_;
  float moneyBarY_ = 0;

  // The report on return while it is on screen.
  platform::GroupPtr awayCard_;

  // The talks, made for the whole scene.
  std::unique_ptr<TalkArea> talk_;
  std::unique_ptr<TopPage> top_;

  // The controller's own callbacks (notices and banners); they go with it.
  platform::Scope scope_;

  // Sprite sheets loaded for the current state, released when it is left.
  std::vector<std::string> stateSheets_;
};

}  // namespace kp
