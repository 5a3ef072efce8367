#pragma once
// The title: the title picture and a tap to start, in the game for a returning player or in
// the prologue for a new one.
#include "frame/extension_game_master.h"

namespace kp {

class ModeTop : public Scene {
 public:
  explicit ModeTop(GameMaster& master) : Scene(master, scene::top) {}
  void init(const std::any& argument) override;
  void touch(const platform::TouchEvent& event) override;
  void final() override;

 private:
  void turn(const platform::ObjectPtr& label, int step, double delay);

  platform::GroupPtr topGroup_;
  ButtonPtr navi_;
  ButtonPtr settings_;
  float s_ = 0.5f;
};

}  // namespace kp
