#pragma once
// A dialog drawn on the stage itself, above everything the game shows: a dimmed screen, a panel
// with a title, a message and a row of buttons. The test store asks with it, and the headless
// screenshots show the platform's open alert with it.
#include <string>
#include <vector>

#include "platform/stage.h"

namespace kp::platform {

class DrawnDialog {
 public:
  // Drawn at once on top of the stage's root; gone with the object.
  DrawnDialog(Stage& stage, const std::string& font, const std::string& title,
              const std::string& message, const std::vector<std::string>& buttons);
  ~DrawnDialog();
  DrawnDialog(const DrawnDialog&) = delete;
  DrawnDialog& operator=(const DrawnDialog&) = delete;

  // The 1-based button under a point in content coordinates, or 0.
  int buttonAt(float x, float y) const;

 private:
  GroupPtr group_;
  std::vector<Bounds> buttons_;
};

}  // namespace kp::platform
