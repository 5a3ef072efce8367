#pragma once
// The pounding scene: deroze turns the pounding order into seeds while the player watches, then
// the result leads back to the grill, the shop or another pounding.
#include <memory>

#include "frame/extension_game_master.h"
#include "pounding/proc_tsuki.h"
#include "pounding/tsuki_order.h"

namespace kp {

class ModeTsuki : public SceneOf<ToTsuki> {
 public:
  explicit ModeTsuki(GameMaster& master) : SceneOf(master, scene::tsuki) {}
  void start(const ToTsuki& entry) override;
  void touch(const platform::TouchEvent& event) override;
  void final() override;

  TsukiStateManager* controller() const { return controller_.get(); }
  // The entry of the latest visit, kept until the next.
  const ToTsuki& entry() const { return entry_; }

 private:
  ToTsuki entry_;
  platform::GroupPtr group_;
  std::unique_ptr<TsukiStateManager> controller_;
};

}  // namespace kp
