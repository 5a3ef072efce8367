#pragma once
// The help ("help"): an index of seven topics, each opening a page of pictures and text that
// scrolls vertically by dragging. It changes nothing in the save data.
#include <optional>
#include <string>

#include "game/game_context.h"
#include "game/screen_state.h"
#include "help/help_rules.h"
#include "toolkit/extension_button.h"

namespace kp {

class HelpScreen final : public GameScreenState {
 public:
  HelpScreen(const Facilities& fx, StateSwitch& states, StateLayers& layers)
      : fx_(fx), states_(states), layers_(layers) {}

  void enter(const StateEntry& mode) override;
  void touch(const platform::TouchEvent& touch, const std::string& id) override;
  void leave() override;
  void deactivate() override;
  void reactivate() override;

  // `helpPage`: 0 on the index, else the topic shown.
  int helpPage() const { return helpPage_; }
  // The shown page's scroll offset (0 at the top) and height.
  float offset() const { return helpGroup_ ? helpGroup_->y : 0; }
  float pageHeight() const { return pageHeight_; }

 private:
  struct Page {
    platform::GroupPtr group;
    float height = 0;
  };

  void helpButton(const platform::TouchEvent& touch);
  void helpScrollCheck(const platform::TouchEvent& touch);
  Page createHelpPage(int topic);

  Facilities fx_;
  StateSwitch& states_;
  StateLayers& layers_;
  int helpPage_ = 0;
  platform::GroupPtr layer_;
  platform::ImagePtr indexBg_;
  platform::GroupPtr helpGroup_;
  float pageHeight_ = 0;
  std::optional<float> helpPoint_;
  ButtonPtr yakihe_, back_;
};

std::unique_ptr<GameScreenState> makeHelpScreen(GameContext& ctx);

}  // namespace kp
