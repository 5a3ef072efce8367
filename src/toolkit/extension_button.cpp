#include "toolkit/extension_button.h"

#include <cmath>

#include "platform/stage.h"

namespace kp {

namespace {
// A button may lack some of its looks; a missing one is skipped.
void show(const platform::ImagePtr& img, bool visible) {
  if (img) img->isVisible = visible;
}
}  // namespace

void Button::showInactive() {
  active(false);
  alpha = 0.6f;
}

void Button::active(bool flag) {
  active_flg = flag;
  if (flag) {
    show(normal, true);
    show(hit, false);
    show(none, false);
  } else {
    show(normal, false);
    show(hit, false);
    show(none, true);
  }
}

// The hiding comes first in both branches, so a button using one picture for both looks stays
// visible.
void Button::showPressed(bool pressed) {
  if (pressed) {
    show(normal, false);
    show(hit, true);
  } else {
    show(hit, false);
    show(normal, true);
  }
}

// The edges count as hits: a width of 100 centred on 200 covers 150 to 250.
bool Button::hitCheck(float px, float py) const {
  return std::abs(px - x) <= w / 2 && std::abs(py - y) <= h / 2;
}

void ButtonRegistry::setButton(const ButtonPtr& button) {
  if (!button) return;
  button->active_flg = true;
  // A hit box set beforehand is kept; only when both sides are 0 is the group's own size taken.
  if (button->w == 0 && button->h == 0) {
    button->w = button->width();
    button->h = button->height();
  }
  button->hit_check = false;
  stack_.push_back(button);
}

namespace {
// A button taken off the display list no longer has a place on screen to be hit.
bool usable(const ButtonPtr& b) {
  return b->active_flg && !b->removed();
}

// A touch begins: every button under it looks pressed.
void pressUnder(const std::vector<ButtonPtr>& buttons, float x, float y) {
  for (const auto& b : buttons) {
    if (usable(b) && b->hitCheck(x, y)) {
      b->showPressed(true);
      b->hit_check = true;
    }
  }
}

// A touch moves: a button looks pressed while the touch is on it.
void followTouch(const std::vector<ButtonPtr>& buttons, float x, float y) {
  for (const auto& b : buttons) {
    if (!usable(b)) continue;
    const bool in = b->hitCheck(x, y);
    b->showPressed(in);
    b->hit_check = in;
  }
}

// A touch ends: the last registered button under it is the one tapped, and none looks pressed.
std::string release(const std::vector<ButtonPtr>& buttons, float x, float y) {
  std::string result;
  for (const auto& b : buttons) {
    if (usable(b) && b->hitCheck(x, y)) result = b->id;
  }
  for (const auto& b : buttons) {
    if (usable(b)) b->showPressed(false);
  }
  return result;
}
}  // namespace

std::string ButtonRegistry::check(const std::string& phase, float x, float y) {
  if (phase == "began") pressUnder(stack_, x, y);
  if (phase == "moved") followTouch(stack_, x, y);
  if (phase == "ended") return release(stack_, x, y);
  return "";
}

void imgViewScale(platform::DisplayObject* object, const ViewScale& args) {
  if (object == nullptr) return;
  const float width = object->width(), height = object->height();
  const float sx = width > 0 ? args.w / width : 1;
  const float sy = height > 0 ? args.h / height : 1;
  object->setScale(sx * args.xScale, sy * args.yScale);
  if (auto* button = dynamic_cast<Button*>(object)) {
    button->w = args.w;
    button->h = args.h;
  }
}

std::unique_ptr<ButtonRegistry> createButton() {
  return std::make_unique<ButtonRegistry>();
}

int idNumber(const std::string& id, const std::string& prefix) {
  if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return -1;
  int n = 0;
  for (std::size_t i = prefix.size(); i < id.size(); ++i) {
    // Testing n before it grows keeps it at 1000009 or less, well within an int.
    if (id[i] < '0' || id[i] > '9' || n > 100000) return -1;
    n = n * 10 + (id[i] - '0');
  }
  return n;
}

YesNo yesNoButtons(const std::string& yesId, const std::string& noId, float yesX, float noX,
                   float y) {
  // 172 x 88 authoring pixels, drawn at half size like every picture.
  constexpr float w = 172 * platform::kContentWidth / 640, h = 88 * platform::kContentWidth / 640;
  return {.yes = {.normal = "image/ui/yes.png", .id = yesId, .w = w, .h = h, .x = yesX, .y = y},
          .no = {.normal = "image/ui/no.png", .id = noId, .w = w, .h = h, .x = noX, .y = y}};
}

}  // namespace kp
