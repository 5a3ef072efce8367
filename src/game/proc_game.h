#pragma once
// `gameStateManager`: the controller of the game screen. It shows one state at a time, opens at
// most one of three windows over the grill, and owns what every state shares: the menu button,
// the speech window, the money bar with its rolling counters, the purchase shade, experience and
// levels, and the schedule by which changed save data is written.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "game/areas.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

class ModeGame;

class GameStateManager {
 public:
  explicit GameStateManager(ModeGame& scene);
  ~GameStateManager();
  GameStateManager(const GameStateManager&) = delete;
  GameStateManager& operator=(const GameStateManager&) = delete;

  ModeGame& parent;
  GameMaster& gm;
  data::SaveData& save_data();
  void save(data::Key key);

  // States and windows.
  void initDraw(const std::string& state, const std::string& option = "");
  void changeState(const std::string& state, const std::string& option = "");
  void changeWindow(const std::string& name, const std::string& mode = "");
  bool openWindowCheck(const platform::TouchEvent& touch);
  bool closeWindowCheck(const platform::TouchEvent& touch);
  void windowClose(int n, const platform::TouchEvent* touch = nullptr);
  void changeWindowPage(const std::string& direction);
  const std::string& getState() const { return state; }
  int getWindow() const { return window; }
  // Whether a state can be drawn now (its part is in the game).
  bool hasState(const std::string& state) const;

  // Shared drawing.
  void moneyDraw();
  void kobanDraw();
  void naviComClose();
  void setSmallWindow(const std::string& text);
  void shopNew(int kind);
  void gainExp(int kind, int grade);
  void showLevelUp();
  // The level-up banner at the gauge: stretches, drops, rises wide and fades.
  void levelUpBanner(platform::Group& layer, const std::string& picture);
  // Draws the money bar with both counters into the state's group; on the grill along the bottom.
  void drawMoneyBar(float centreY);
  float moneyBarHeight() const;
  void saveCheck();
  // Stock check: over the limit opens the stock-full dialog and returns false.
  bool stockCheck();
  bool stockOverLimit() const;

  // The touch routing and the frame step.
  void touch(const platform::TouchEvent& touch);
  void play();
  // Writes what the scene's end writes: the grill, the player, the stall and the seeds.
  void saveAll();

  // --- Fields shared by the parts of the screen.
  std::string state;
  int window = 0;
  bool windowFlag = false;
  bool moveEndFlag = true;
  bool topFlag = false;
  int helpWindowFlag = 0;
  double helpNow = 0;
  std::unique_ptr<MessageWindow> naviCom;
  bool naviComFlag = false;
  platform::RectPtr buyRect;
  std::int64_t dispMoney = 0, dispKoban = 0;
  bool moneyFlag = false, kobanFlag = false;
  bool kpSaveFlag = false, motoSaveFlag = false, playerSaveFlag = false;
  std::int64_t saveTimeLog = 0;
  double expMag = 0.1;
  bool yobikomi = false;
  std::int64_t nowLvExp = 0, nextExp = 0;
  bool lvupFlag = false;
  platform::ImagePtr lvgaji, expup;
  platform::GroupPtr lvNum;
  std::array<int, 2> yataiSelect{0, 0};  // drag in progress: source (0 none) and index
  bool stockOverFlag = false;
  bool itemUseFlag = false;
  bool onegaiWindowFlag = false;
  bool onegaiFlag = false;
  int tutorialFrames = 0;  // shared by both tutorial waits of the frame step

  // The state's drawing: deleted whole by changeState. Menu and speech window live in it too.
  platform::GroupPtr stateGroup;
  // The home-page layer (the home page itself comes with its own screen).
  platform::GroupPtr topGroup;
  ButtonPtr menuButton;
  platform::GroupPtr moneyBar;
  platform::GroupPtr moneyDigits, kobanDigits;
  float moneyBarY = 0;

  // The parts, made for the whole scene.
  std::unique_ptr<GrillArea> grill;
  std::unique_ptr<StockArea> stock;
  std::unique_ptr<ItemArea> item;
  std::unique_ptr<TalkArea> talk;
  std::unique_ptr<StallArea> stall;
  std::unique_ptr<MochitsukiArea> mochitsuki;

  // Sprite sheets loaded for the current state, released when it is left.
  std::vector<std::string> stateSheets;
  void loadStateSheet(const std::string& file, int w, int h, int frames);

  // Scale factor: content width / 640.
  static constexpr float s = platform::kContentWidth / 640.0f;
  static constexpr float W = platform::kContentWidth;
  static constexpr float H = platform::kContentHeight;

 private:
  void routeButtons(const std::string& id, const platform::TouchEvent& touch);
  void routeGrillEnded(const std::string& id, const platform::TouchEvent& touch);
  void drawState(const std::string& option);
  void redrawMoney();
  void redrawKoban();
};

}  // namespace kp
