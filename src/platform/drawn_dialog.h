#pragma once
// The platform's own dialog, drawn on the stage's overlay in the game's look: the screen dimmed,
// the dialog panel's paper with a title, a message and plaques for the buttons, each label in the
// game's font. The alerts and the test store ask with it in the window, the page and the
// headless driver alike; one layout places its parts for the drawing and for the taps.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/stage.h"

namespace kp::platform {

// The name the text backends give the game's own face.
inline constexpr const char* kDialogFont = "TanukiMagic";

// Where a dialog's parts go, in content coordinates. The panel is centred on the content area.
struct DialogLayout {
  float top = 0, height = 0;       // the panel's paper, its shadow included
  TextStyle title, message;        // an empty one takes no room
  float titleY = 0, messageY = 0;  // their centres
  // Up to two side by side; more stand one above the other.
  std::vector<Bounds> buttons;
};

DialogLayout layOutDialog(Textures& textures, const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons);

class DrawnDialog {
 public:
  // Drawn at once on the stage's overlay; gone with the object.
  DrawnDialog(Stage& stage, const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons);
  ~DrawnDialog();
  DrawnDialog(const DrawnDialog&) = delete;
  DrawnDialog& operator=(const DrawnDialog&) = delete;

  const DialogLayout& layout() const { return layout_; }
  // The 1-based button under a point, or 0.
  int buttonAt(float x, float y) const;
  // Follows a touch: the button under the finger looks pressed while it is down. Returns the
  // button the touch ended on, or 0.
  int touch(const TouchEvent& touch);

 private:
  void press(int button);

  struct Face {
    ImagePtr up, down;
    TextPtr label;
    float labelY = 0;
  };
  DialogLayout layout_;
  GroupPtr group_;
  std::vector<Face> faces_;
  int pressed_ = 0;
};

}  // namespace kp::platform
