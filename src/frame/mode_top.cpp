/*
 * Draws the title picture, the logo and a turning start label, with one or two buttons over them,
 * all scaled by the factor init derives first. A touch in any phase is offered to the buttons
 * before a finished one can count as a tap to start, so a touch a button answers does not start
 * the game.
 */
#include "frame/mode_top.h"

#include "data/progress.h"
#include "data/save_store.h"
#include "platform/log.h"
#include "services/extension_recommended.h"
#include "settings/settings_page.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;
namespace easing = platform::easing;

void ModeTop::init(const std::any&) {
  auto& stage = gm.stage();
  topGroup_ = stage.newGroup(&camera());
  auto title = stage.newImage(topGroup_.get(), "image/ui/title.png");
  // Fits the title to the content width: a picture twice as wide as the content gives 0.5, which
  // is also the fallback when the width is zero and could not be divided by.
  s_ = title->width() > 0 ? kContentWidth / title->width() : 0.5f;
  title->setScale(s_);
  title->x = kContentWidth / 2;
  title->y = kContentHeight / 2;

  auto logo = stage.newImage(topGroup_.get(), "image/ui/logo.png");
  logo->setScale(s_);
  logo->x = kContentWidth / 2;
  logo->y = kContentHeight * 0.2f;

  auto label = stage.newImage(topGroup_.get(), "image/ui/start.png");
  label->setScale(s_);
  label->x = kContentWidth / 2;
  label->y = kContentHeight * 0.7f;
  turn(label, 1, 20000);

  const float w = 252 * s_, h = 226 * s_;
  navi_ = newButton({.normal = "image/ui/tderoze.png",
                     .id = "bt_title_navi",
                     .w = w,
                     .h = h,
                     .x = kContentWidth - w / 2,
                     .y = kContentHeight - h / 2},
                    topGroup_.get());
  // The way to the settings: the bottom left corner, which nothing else of the title takes.
  if (gm.hasScene(scene::settings)) {
    // Reached only when the settings scene exists, so touch asks for it without checking again. At
    // s_ 0.5 the button is 75 by 32, centred at x 45.5, which leaves a margin of 8.
    const float sw = 150 * s_, sh = 64 * s_;
    settings_ = newButton({.normal = "image/settings/open.png",
                           .id = std::string(settings_page::kOpenFromTitle),
                           .w = sw,
                           .h = sh,
                           .x = sw / 2 + 8,
                           .y = kContentHeight - sh / 2 - 8},
                          topGroup_.get());
  }
}

// The start label turns over like a card for as long as the title shows: each turn starts the
// next from its completion, which is handed the label rather than keeping it.
void ModeTop::turn(const platform::ObjectPtr& label, int step, double delay) {
  auto& anim = gm.anim();
  const float s = s_;
  auto next = [this](int n, double d) {
    return [this, n, d](const platform::ObjectPtr& target) { turn(target, n, d); };
  };
  // The steps narrow the label, widen it mirrored, narrow it again and widen it upright, then go
  // back to step 1 with a delay of 250. One round takes 4 * 1500 + 250 = 6250; the first call from
  // init waits 20000.
  switch (step) {
    case 1:
      anim.to(label, {.xScale = 0.01f}, scope(),
              {.time = 1500, .delay = delay, .ease = easing::inQuad, .onComplete = next(2, 0)});
      break;
    case 2:
      // Jumps from 0.01 to -0.01, so the label flips while it is almost a line and its scale is
      // never set to zero.
      label->xScale = -0.01f;
      anim.to(label, {.xScale = -s}, scope(),
              {.time = 1500, .ease = easing::outQuad, .onComplete = next(3, 0)});
      break;
    case 3:
      anim.to(label, {.xScale = -0.01f}, scope(),
              {.time = 1500, .ease = easing::inQuad, .onComplete = next(4, 0)});
      break;
    case 4:
      label->xScale = 0.01f;
      anim.to(label, {.xScale = s}, scope(),
              {.time = 1500, .ease = easing::outQuad, .onComplete = next(1, 250)});
      break;
  }
}

void ModeTop::touch(const platform::TouchEvent& event) {
  const std::string id = bt().check(platform::phaseName(event.phase), event.x, event.y);
  if (id == "bt_title_navi") {
    gm.ra->showRecomApp();
    return;
  }
  if (id == settings_page::kOpenFromTitle) {
    se().play("sound/select.wav");
    gm.setView(scene::settings);
    return;
  }
  if (event.phase != platform::TouchPhase::ended) return;
  // Without a save store the player counts as returning and is sent to the game scene.
  const bool newPlayer = gm.saveStore && data::firstPoundingAhead(gm.saveStore->data.player);
  // Asked for by name, the story starts from the prologue and the game on the grill.
  const SceneName target = newPlayer ? scene::mission : scene::game;
  if (!gm.hasScene(target)) {
    platform::logLine("title: " + std::string(target.text) + " is not in the game yet");
    return;
  }
  gm.setView(target);
  se().play("sound/start.wav");
}

void ModeTop::final() {
  if (topGroup_) topGroup_->removeSelf();
  topGroup_.reset();
  navi_.reset();
  settings_.reset();
}

}  // namespace kp
