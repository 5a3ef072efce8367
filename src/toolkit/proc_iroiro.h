#pragma once
// Drawing shared by every screen: the tap effects, numbers drawn with digit pictures, and the
// assistant's speech window.
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/scope.h"
#include "platform/sprite.h"

namespace kp {

class GameMaster;
class Scene;

// Makes the two tap effects into the master's clickGroup, hidden.
void clickImgInit(GameMaster& gm);

// A group of digit pictures for value (below 0 drawn as 0), right-aligned in a field of `places`
// digit widths, or centred when align is "center". colour: "white", "red", "brown", else the
// pounding set.
platform::GroupPtr numberDraw(platform::Stage& stage, long long value, float scale, int places,
                              const std::string& colour = "", const std::string& align = "");

// The assistant's speech window. masterGroup holds group (dimmer and window, hidden at first)
// and group2 (the pointing arrow, hidden at first).
class MessageWindow {
 public:
  MessageWindow(Scene& scene, platform::Group& parent);

  void textChange(const std::string& text);
  void windowPosChange(const std::string& position);
  void windowPosChange(float offset);
  void rectVisChange(bool flag);
  void allowVisChange(bool flag);
  void allowPosChange(float x, float y, float rotation);
  void allowMove();

  platform::GroupPtr masterGroup, group, windowGroup, group2;
  platform::RectPtr rect;
  platform::ImagePtr window;
  platform::SpritePtr navi, arrow;
  platform::TextPtr text;

 private:
  Scene& scene_;
  platform::Scope scope_;  // the arrow's movements end with the window
};

std::unique_ptr<MessageWindow> newMessageWindow(Scene& scene, platform::Group& parent);

}  // namespace kp
