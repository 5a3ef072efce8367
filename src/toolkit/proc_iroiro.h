#pragma once
// Drawing shared by every screen: the tap effects, numbers drawn with digit pictures, and the
// assistant's speech window.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim.h"
#include "platform/display.h"
#include "platform/geometry.h"
#include "platform/scope.h"
#include "platform/sprite.h"
#include "platform/stage.h"

namespace kp {

class SpriteRegistry;

// A group of digit pictures for value (below 0 drawn as 0), right-aligned in a field of `places`
// digit widths, or centred when align is "center". colour: "white", "red", "brown", else the
// pounding set.
platform::GroupPtr numberDraw(platform::Stage& stage, long long value, float scale, int places,
                              const std::string& colour = "", const std::string& align = "");

// The assistant's speech window. masterGroup holds group (dimmer and window, hidden at first)
// and group2 (the pointing arrow, hidden at first). A scene makes one with newMessageWindow.
class MessageWindow {
 public:
  MessageWindow(platform::Stage& stage, platform::Animator& anim, SpriteRegistry& sprites,
                const std::string& font, platform::Group& parent);

  void textChange(const std::string& text);
  void windowPosChange(const std::string& position);
  void windowPosChange(float offset);
  void rectVisChange(bool flag);
  void allowVisChange(bool flag);
  void allowPosChange(float x, float y, float rotation);
  void allowMove();
  // Keeps `box` (content coordinates) lit through the dimmer: the dimmer gives way to four panes
  // around it until lightOff, so what a talk is about stays in view.
  void lightThrough(const platform::Bounds& box);
  void lightOff();

  platform::GroupPtr masterGroup, group, windowGroup, group2;
  platform::RectPtr rect;
  platform::ImagePtr window;
  platform::SpritePtr navi, arrow;
  platform::TextPtr text;

 private:
  platform::Stage& stage_;
  platform::Animator& anim_;
  std::vector<platform::RectPtr> panes_;
  bool dims_ = true;       // rectVisChange's choice, kept while the panes stand in for the dimmer
  platform::Scope scope_;  // the arrow's movements end with the window
};

}  // namespace kp
