#pragma once
// The request object of the grill (`onegai`): generation at every drawing, the list window that
// slides in from the left, the detail window from the right, and delivery with its achievement
// sheet. The rules it follows are in onegai_rules.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/game_context.h"
#include "platform/display.h"
#include "platform/scope.h"
#include "platform/sprite.h"
#include "requests/onegai_rules.h"
#include "toolkit/extension_button.h"

namespace kp {

class RequestWindows {
 public:
  RequestWindows(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Talks& talks,
                 StateSwitch& states, StateLayers& layers);
  ~RequestWindows();
  RequestWindows(const RequestWindows&) = delete;
  RequestWindows& operator=(const RequestWindows&) = delete;

  // `onegaiStart`: runs generation, tells of what came, starts the request talk when due, and
  // builds the hidden list into `layer`. True when slot 1 or 2 holds a request (`flag`).
  bool onegaiStart(platform::Group& layer);
  // The grill's own close (its buttons and bubbles answer again), which the object asks for
  // after a random delivery.
  std::function<void()> closeAll;

  void onegaiWindowOpen();
  void onegaiDWindowOpen(int slot);
  void onegaiFin(int slot);
  void onegaiClose();
  // The home page silences the close button while it lies over the list.
  void onegaiBackFalse();
  void onegaiBackTrue();
  // `onegaiWindowFlag`: the windows own the touches.
  bool windowOpen() const { return windowFlag_; }
  // A touch while the windows own them: only their buttons answer.
  void touch(const platform::TouchEvent& touch, const std::string& id);
  // The grill's drawing went; none of its callbacks runs later.
  void leave();
  // deroze's word on a reward closed: what was shown with it goes.
  void rewardClosed();

 private:
  struct Row {
    platform::GroupPtr group;
    ButtonPtr detail;
  };
  data::Player& player() { return saves_.records().player; }
  void announce(const onegai::Generated& g);
  void buildList(platform::Group& layer);
  void buildRow(data::Slot slot, float y);
  void clearDetail();
  void buildDetail(data::Slot slot);
  void finishRandom(const onegai::Reward& reward);
  void showReward(const onegai::Reward& reward);
  void openStory(int phase, int request);

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  platform::Scope scope_;
  platform::GroupPtr list_, detail_;
  ButtonPtr back_, deliver_;
  data::Array1<Row, onegai::kSlots> rows_{};
  platform::SpritePtr sheet_;
  platform::GroupPtr reward_;  // what a random request paid, under deroze's word on it
  bool windowFlag_ = false;
};

}  // namespace kp
