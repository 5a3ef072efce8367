#pragma once
// The first scene: picks the font, builds or loads the save data, shows the studio logo for
// about a second and moves on to the title.
#include "frame/extension_game_master.h"

namespace kp {

class ModeLogo : public Scene {
 public:
  explicit ModeLogo(GameMaster& master) : Scene(master, scene::logo) {}
  void init(const std::any& argument) override;
  void touch(const platform::TouchEvent& event) override;
  void play() override;
  void final() override;

  int wait = 0;

 private:
  platform::GroupPtr logoGroup_;
};

}  // namespace kp
