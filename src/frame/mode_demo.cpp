/*
 * Shows sample numbers, a tap counter and a speech window in one group. Each finished touch raises
 * the count and redraws it, and every fifth one also calls the window's allowMove.
 */
#include "frame/mode_demo.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;

void ModeDemo::init(const std::any&) {
  auto& stage = gm.stage();
  group_ = stage.newGroup(&camera());
  auto sky = stage.newRect(group_.get(), kContentWidth / 2, kContentHeight / 2, kContentWidth,
                           kContentHeight);
  sky->fill = {0.18f, 0.23f, 0.42f, 1};
  const char* colours[] = {"white", "red", "brown", "gold"};
  for (int i = 0; i < 4; ++i) {
    // Multiplication and remainder run left to right, so the rows show 34567, 69134, 3701 and
    // 38268, at y 40, 76, 112 and 148.
    auto digits = numberDraw(stage, 1234567 * (i + 1) % 100000, 0.5f, 6, colours[i]);
    digits->x = 60;
    digits->y = 40 + 36.0f * static_cast<float>(i);
    group_->insert(digits);
  }
  taps_ = 0;
  drawCounter();
  window_ = newMessageWindow(*this, *group_);
  window_->group->isVisible = true;
  window_->rectVisChange(false);
  window_->windowPosChange("bottom");
  window_->textChange("はじめまして！\nどこでもタッチしてみてね");
  window_->allowPosChange(kContentWidth * 0.7f, kContentHeight * 0.35f, 180);
  window_->allowVisChange(true);
  if (window_->navi) SpriteRegistry::play(*window_->navi);
}

void ModeDemo::drawCounter() {
  // The digits are rebuilt for each value, so the old group goes first or the numbers would pile
  // up.
  if (counter_) counter_->removeSelf();
  counter_ = numberDraw(gm.stage(), taps_, 0.6f, 3, "red", "center");
  counter_->x = kContentWidth / 2 - 30;
  counter_->y = 210;
  group_->insert(counter_);
}

void ModeDemo::touch(const platform::TouchEvent& event) {
  if (event.phase != platform::TouchPhase::ended) return;
  ++taps_;
  drawCounter();
  gm.se->play("sound/kp_touch.wav");
  if (taps_ % 5 == 0) window_->allowMove();
}

void ModeDemo::play() {}

void ModeDemo::final() {
  // The window was built on group_, so it is released before that group is removed.
  window_.reset();
  if (group_) group_->removeSelf();
  group_.reset();
  counter_.reset();
}

}  // namespace kp
