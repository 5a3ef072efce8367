#pragma once
// The pounding selection ("mochitsuki"): one base and up to two flavours, the pestle item, and
// the start that hands the pounding order to the pounding scene.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/facilities.h"
#include "game/areas.h"
#include "game/game_context.h"
#include "game/screen_state.h"
#include "pounding/proc_mochitsuki_rules.h"
#include "toolkit/extension_button.h"

namespace kp {

class MochitsukiScreen final : public GameScreenState, public MochitsukiArea {
 public:
  // A point of the layout.
  struct Place {
    float x = 0, y = 0;
  };

  MochitsukiScreen(const Facilities& fx, SaveUnits& saves, Talks& talks, StateSwitch& states,
                   StateLayers& layers)
      : fx_(fx), saves_(saves), talks_(talks), states_(states), layers_(layers) {}

  void enter(const StateEntry& mode) override;
  void touch(const platform::TouchEvent& touch, const std::string& id) override;
  void leave() override;
  void deactivate() override;
  void reactivate() override;
  void tsukiStart() override;
  void tsukiItemUseCheck();
  void tsukiItemUseClose(int k);
  void selectBaseZairyo(int slot);
  void selectAjiZairyo(int slot);
  int baseCount() const { return static_cast<int>(sel_.zBase.size()); }
  bool itemDialogOpen() const { return itemUseGroup_ && !itemUseGroup_->removed(); }
  void tsukiItemUseOffer() override;
  platform::Bounds startButtonBounds() const override {
    return startButton_ ? startButton_->contentBounds() : platform::Bounds{};
  }
  platform::Bounds pestleButtonBounds() const override {
    return pestleButton_ ? pestleButton_->contentBounds() : platform::Bounds{};
  }

 private:
  platform::ImagePtr image(platform::Group* parent, const std::string& file, float scale, Place at);
  void showMarks();
  void redrawPestleCount();
  void openDialog(const std::string& text, const std::vector<ButtonArgs>& buttons,
                  const std::vector<bool>& usable);
  void tsukiItemUse();
  void playCutin();
  bool canLeaveForPounding() const;

  Facilities fx_;
  SaveUnits& saves_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  mochitsuki::Selection sel_;
  platform::GroupPtr group_, marks_;
  ButtonPtr startButton_, pestleButton_;
  std::map<int, platform::ImagePtr> baseMarks_, ajiMarks_;  // by slot
  platform::GroupPtr megaNum_;
  platform::GroupPtr itemUseGroup_;
  std::vector<ButtonPtr> dialogButtons_;
  // The base buttons and the upper row of flavour buttons: what the home page lies over.
  std::vector<ButtonPtr> slotButtons_;
  bool started_ = false;
  // The callbacks of one drawing: opened anew by every drawing, ended when the state is left.
  platform::Scope scope_;
};

std::unique_ptr<GameScreenState> makeMochitsukiScreen(GameContext& ctx);

}  // namespace kp
