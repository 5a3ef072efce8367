/*
 * Keeps a queue of alerts and at most one dialog, which belongs to the alert in front. frame()
 * makes the dialog match the front by comparing serials, touch() only reports the button chosen,
 * and answer() is what closes an alert and calls back.
 */
#include "platform/drawn_alerts.h"

namespace kp::platform {

void DrawnAlerts::show(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, const Scope& scope,
                       std::function<void(int)> onClose) {
  // Serials start at 1, so the initial dialogFor_ of 0 matches no alert.
  queue_.push_back({title, message, buttons, {scope, std::move(onClose)}, next_++});
}

// Stops at the first alert with a living owner; one further back whose owner has gone stays queued
// until it reaches the front.
void DrawnAlerts::prune() const {
  while (!queue_.empty() && !queue_.front().onClose.ownerAlive()) queue_.pop_front();
}

const DrawnAlerts::OpenAlert* DrawnAlerts::open() const {
  prune();
  return queue_.empty() ? nullptr : &queue_.front();
}

bool DrawnAlerts::answer(int button) {
  prune();
  if (queue_.empty()) return false;
  // Buttons count from 1 and 0 means dismissed, so an alert with two buttons takes 0, 1 and 2.
  if (button < 0 || button > static_cast<int>(queue_.front().buttons.size())) return false;
  // Closed before the callback runs, so the callback may show the next alert.
  if (dialogFor_ == queue_.front().serial) dialog_.reset();
  // Moved out first, because pop_front() destroys the entry that holds it.
  auto onClose = std::move(queue_.front().onClose);
  queue_.pop_front();
  onClose(button);
  return true;
}

void DrawnAlerts::attach(Stage* stage) {
  // An alert still queued gets a new dialog on the new stage at the next frame().
  dialog_.reset();
  stage_ = stage;
}

void DrawnAlerts::frame() {
  const OpenAlert* front = open();
  if (front != nullptr && dialog_ && dialogFor_ == front->serial) return;
  dialog_.reset();
  if (front == nullptr || stage_ == nullptr) return;
  dialog_ = std::make_unique<DrawnDialog>(*stage_, front->title, front->message, front->buttons);
  dialogFor_ = front->serial;
}

bool DrawnAlerts::shown() const {
  // A dialog whose owner went in the meantime is no longer the alert to answer.
  const OpenAlert* front = open();
  return dialog_ && front != nullptr && dialogFor_ == front->serial;
}

bool DrawnAlerts::touch(const TouchEvent& t, int& chosen) {
  chosen = 0;
  if (t.phase == TouchPhase::began) touchTaken_ = shown();
  if (!touchTaken_) return false;
  if (t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled) touchTaken_ = false;
  // If the dialog went during the touch, the rest of it is still taken, but with no button chosen.
  if (shown()) chosen = dialog_->touch(t);
  return true;
}

int DrawnAlerts::firstButton() const {
  return shown() && !queue_.front().buttons.empty() ? 1 : 0;
}

int DrawnAlerts::lastButton() const {
  return shown() ? static_cast<int>(queue_.front().buttons.size()) : 0;
}

}  // namespace kp::platform
