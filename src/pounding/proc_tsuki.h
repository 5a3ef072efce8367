#pragma once
// `tsukiStateManager`: the controller of the pounding scene. It shows the pounding: the
// opening, deroze pounding with an onomatopoeia per pound, the closing; then the result with its
// three buttons and, on the first run, deroze's remarks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/save_data.h"
#include "frame/extension_game_master.h"
#include "platform/display.h"
#include "pounding/tsuki_order.h"
#include "pounding/tsuki_rules.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

// What the pounding scene shows.
enum class TsukiState { pounding, result };

class TsukiStateManager {
 public:
  // Draws into `root`, the scene's display group, which the scene removes when it ends; pounds
  // the order of `entry`, which the scene keeps for the visit.
  TsukiStateManager(Scene& scene, platform::Group& root, ToTsuki& entry);
  ~TsukiStateManager();
  TsukiStateManager(const TsukiStateManager&) = delete;
  TsukiStateManager& operator=(const TsukiStateManager&) = delete;

  void initDraw(TsukiState state);
  void tsukiStart();
  void gionAdd();
  void helpWindowNext();
  TsukiState getState() const { return state; }

  TsukiState state = TsukiState::pounding;
  int tsukiNum = 0;
  int bonus = 0;
  int helpWindowFlag = 0;
  int period = 0;  // one loop of the pounding animation, ms
  struct Effect {
    int id;
    platform::ImagePtr image;
  };
  std::vector<Effect> effects;  // onomatopoeia on screen, oldest first
  int helpStep = 0;
  std::unique_ptr<MessageWindow> naviCom;

  // The order being pounded (checked) and its plan; onomatopoeia shown so far.
  TsukiOrder order;
  tsuki::PoundPlan plan;
  int gionCount = 0;
  platform::SpritePtr tsukiSprite;

 private:
  void drawTsuki();
  void drawResult();
  void buildOpening();
  void buildClosing();
  void runClosing();
  void dropEffect(int id);
  void takeOrder();
  void onSpriteEvent(platform::SpritePhase phase);

  data::SaveData& saveData();
  platform::ImagePtr put(platform::Group* parent, const std::string& asset, float x, float y,
                         float scale = 0);

  Scene& scene_;
  GameMaster& gm_;
  platform::Group& root_;
  ToTsuki& entry_;
  platform::GroupPtr view_;  // everything of the state shown; cleared on each drawing
  platform::GroupPtr opening_, closing_, effectGroup_;
  struct ClosingParts {
    platform::ImagePtr band, light, label, cloudLeft, cloudRight;
  } closingParts_;
  // The callbacks of one drawing: opened anew by every drawing, ended with the controller.
  platform::Scope scope_;
  int framesSincePound_ = 0;
  int nextEffectId_ = 0;
};

}  // namespace kp
