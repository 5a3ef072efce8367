#pragma once
// The pounding scene: deroze turns the pounding order into seeds while the player watches, then
// the result leads back to the grill, the shop or another pounding.
#include <memory>

#include "frame/extension_game_master.h"
#include "pounding/proc_tsuki.h"

namespace kp {

class ModeTsuki : public Scene {
 public:
  explicit ModeTsuki(GameMaster& master) : Scene(master, "mode_tsuki") {}
  void init(const std::any& argument) override;
  void touch(const platform::TouchEvent& event) override;
  void final() override;

  TsukiStateManager* controller() const { return controller_.get(); }

 private:
  platform::GroupPtr group_;
  std::unique_ptr<TsukiStateManager> controller_;
};

}  // namespace kp
