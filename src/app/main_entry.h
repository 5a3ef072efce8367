#pragma once
// The entry: creates the scene master, the tap effects and the backdrop, opens the first scene
// and answers the platform's touch, frame and system events.
#include <functional>
#include <memory>

#include "frame/extension_game_master.h"
#include "platform/platform.h"

namespace kp {

// Registers every scene of the game with the master.
void registerScenes(GameMaster& gm);

class GameEntry : public platform::App {
 public:
  explicit GameEntry(platform::Platform& platform,
                     const std::string& firstScene = std::string(scene::logo.text));
  ~GameEntry() override;

  void onTouch(const platform::TouchEvent& touch) override;
  void onFrame() override;
  void onSystem(platform::SystemEvent event) override;
  bool onBackKey() override;

  GameMaster& master() { return *gm_; }
  bool ended() const { return ended_; }

 private:
  void monitorMem();

  platform::Platform& pf_;
  std::unique_ptr<GameMaster> gm_;
  platform::GroupPtr backdrop_;
  platform::RectPtr shadeRect_;
  platform::GroupPtr memGroup_;
  platform::TextPtr memLine1_, memLine2_;
  bool ended_ = false;
};

}  // namespace kp
