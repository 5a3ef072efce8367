#pragma once
// The home page: the menu laid over whatever state the game screen shows, opened by the menu
// button every state carries. It leads to each state, to the shop's koban pages and to the
// recommended-apps page, and shows the money, the koban and deroze with a comment.
#include <array>
#include <string>
#include <vector>

#include "frame/facilities.h"
#include "game/facets.h"
#include "platform/platform.h"
#include "toolkit/extension_button.h"

namespace kp {

namespace top {

// The menu buttons "bt01" to "bt07", 1-based.
inline constexpr int kButtons = 7;
std::string buttonId(int n);

struct Comment {
  int frame;  // deroze's frame: 1 normal, 2 happy, 3 sad
  const char* text;
};
// The comment for a draw r from 1 to 600.
const Comment& commentFor(int r);

// Where a touch in the bottom strip (below 93 % of the height) leads: the koban packs right of
// 63 % of the width, the koban exchange left of 61 %, nothing in between or above the strip.
enum class Strip { none, koban, koukan };
Strip stripAt(float x, float y);

}  // namespace top

class TopPage {
 public:
  TopPage(const Facilities& fx, SaveUnits& saves, Wallet& wallet, StateSwitch& states,
          StateLayers& layers);
  ~TopPage();
  TopPage(const TopPage&) = delete;
  TopPage& operator=(const TopPage&) = delete;

  // `topFlag`: the page is open and takes every touch.
  bool isOpen() const { return topFlag_; }
  void topPageOpen();
  void topPageClose();
  // A touch while the page is open, with the button it ended on.
  void touch(const platform::TouchEvent& touch, const std::string& id);
  // The state's drawing went, and the page with it.
  void forget();

 private:
  void drawMoney(platform::Group& layer);
  void drawDeroze(platform::Group& layer);
  void drawButtons(platform::Group& layer);
  void animateIn();
  // Whether the destination of menu button n is in the game (else it is drawn inactive).
  bool leadsSomewhere(int n) const;

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  StateSwitch& states_;
  StateLayers& layers_;
  bool topFlag_ = false;
  platform::GroupPtr page_;
  platform::RectPtr shade_;
  platform::GroupPtr money_;
  platform::ImagePtr image_;
  platform::GroupPtr navi_;
  platform::SpritePtr deroze_;
  std::array<ButtonPtr, top::kButtons> buttons_{};
  ButtonPtr back_;
  ButtonPtr settings_;  // the way to the settings page, at the top left
  // The page's animations and the pop-up it opens end with it.
  platform::Scope scope_;
};

}  // namespace kp
