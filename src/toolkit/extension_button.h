#pragma once
// The button registry: screens give buttons no handlers; they ask the registry which button a
// finished touch hit and act on its identifier.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace kp {

// A button is a group holding its three looks; its position is the centre of its hit box.
class Button : public platform::Group {
 public:
  std::string id;
  float w = 0, h = 0;  // hit box, centred on x, y
  platform::ImagePtr normal, hit, none;
  bool active_flg = true;
  bool hit_check = false;

  // Shows the active or the inactive look; the three looks are switched in the order
  // normal, hit, none, so when they are one picture the last switch decides.
  void active(bool flag = true);
  // Inactive and faded: how a button whose destination is not there yet is drawn.
  void showInactive();
  void showPressed(bool pressed);
  bool hitCheck(float px, float py) const;
};

using ButtonPtr = std::shared_ptr<Button>;

// What the scene master's newButton reads; x and y are copied onto the button.
struct ButtonArgs {
  std::string normal{}, hit{}, none{};  // hit and none default to normal
  std::string id{};
  float w = 0, h = 0;
  float xScale = 1, yScale = 1;
  float x = 0, y = 0;
};

// The yes and no buttons of a question, side by side at their common size, centred at height y.
struct YesNo {
  ButtonArgs yes, no;
};
YesNo yesNoButtons(const std::string& yesId, const std::string& noId, float yesX, float noX,
                   float y);

class ButtonRegistry {
 public:
  void setButton(const ButtonPtr& button);
  // Forgets every button; they stay on screen but stop answering.
  void unsetButton() { stack_.clear(); }
  // Updates the pressed looks and, for "ended", returns the identifier of the most recently
  // registered active button under the point (else "").
  std::string check(const std::string& phase, float x, float y);
  const std::vector<ButtonPtr>& stack() const { return stack_; }

 private:
  std::vector<ButtonPtr> stack_;
};

// The number after a prefix of a button identifier ("bt_w2_12" with "bt_w2_" gives 12), or -1
// when the identifier does not go on with digits alone.
int idNumber(const std::string& id, const std::string& prefix);

struct ViewScale {
  float w = 0, h = 0;
  float xScale = 1, yScale = 1;
};

// Scales an object to w x h times the extra factors; a button also takes w and h as its hit box.
void imgViewScale(platform::DisplayObject* object, const ViewScale& args);

// The registry as the scene master makes it.
std::unique_ptr<ButtonRegistry> createButton();

}  // namespace kp
