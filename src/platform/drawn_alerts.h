#pragma once
// The platform's alerts, drawn in the game (drawn_dialog) on the stage they are attached to, in
// the window, the page and the headless driver alike. show() only queues: the alert in front
// appears at the start of the next frame, over a game that goes on running behind it, and its
// answer comes from the player's input between frames (a tap on a button, Enter, Escape) or from
// the driver's `alert N`, never from inside show(). A second alert waits behind the first, as
// native dialogs stack; one whose owner has gone is taken away unanswered and never shown.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawn_dialog.h"
#include "platform/services.h"

namespace kp::platform {

class DrawnAlerts : public Alerts {
 public:
  struct OpenAlert {
    std::string title, message;
    std::vector<std::string> buttons;
    Scoped<std::function<void(int)>> onClose;
    std::uint64_t serial = 0;
  };

  void show(const std::string& title, const std::string& message,
            const std::vector<std::string>& buttons, const Scope& scope,
            std::function<void(int)> onClose) override;
  bool isOpen() const override { return open() != nullptr; }
  // The alert in front (shown, or to be shown at the next frame), or null.
  const OpenAlert* open() const;
  // Closes the alert in front with a 1-based button (0: dismissed) and calls its callback, its
  // dialog already gone; false when no alert is open or the button does not exist.
  bool answer(int button);

  // The stage the dialogs are drawn on (null: none is drawn; the queue still answers).
  void attach(Stage* stage);
  // At the start of a frame: the alert in front is drawn, or the dialog goes when none is left.
  void frame();
  // Whether a dialog is on the screen.
  bool shown() const;
  // A touch while a dialog is on the screen is the dialog's, from its beginning to its end (one
  // begun before the dialog appeared stays the game's): true when the dialog takes it. `chosen`
  // is the button it ended on, or 0.
  bool touch(const TouchEvent& touch, int& chosen);
  // The buttons Enter and Escape pick on the dialog on the screen, the first and the last; 0
  // when none is shown.
  int firstButton() const;
  int lastButton() const;
  const DrawnDialog* dialog() const { return shown() ? dialog_.get() : nullptr; }

 private:
  // Takes away the alerts at the front whose owners have gone.
  void prune() const;
  mutable std::deque<OpenAlert> queue_;
  std::uint64_t next_ = 1;
  Stage* stage_ = nullptr;
  std::unique_ptr<DrawnDialog> dialog_;
  std::uint64_t dialogFor_ = 0;  // the serial of the alert the dialog shows
  bool touchTaken_ = false;      // the touch in progress is the dialog's
};

}  // namespace kp::platform
