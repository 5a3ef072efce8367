#pragma once
// A small scene of the foundation: the tap effects, the four digit sets and the speech window.
#include <memory>

#include "frame/extension_game_master.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

class ModeDemo : public Scene {
 public:
  explicit ModeDemo(GameMaster& master) : Scene(master, scene::demo) {}
  void init(const std::any& argument) override;
  void touch(const platform::TouchEvent& event) override;
  void play() override;
  void final() override;

 private:
  void drawCounter();
  platform::GroupPtr group_;
  platform::GroupPtr counter_;
  std::unique_ptr<MessageWindow> window_;
  int taps_ = 0;
};

}  // namespace kp
