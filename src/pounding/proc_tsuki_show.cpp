// The pounding's opening and closing flourishes.
#include "pounding/proc_tsuki.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;
namespace easing = platform::easing;

namespace {
// Brings sizes authored for a 640 wide layout to the content width; the tweens below use it as the
// resting scale of the band and the closing label.
constexpr float kScale = kContentWidth / 640.0f;
constexpr float kCx = kContentWidth / 2, kCy = kContentHeight / 2;
}  // namespace

// Puts every part into `opening_`, so a single fade and a single removal end them all. The light
// turns for the whole of kOpeningMs, which is also when the fade is over: 1200 ms of delay plus
// 300 ms.
void TsukiStateManager::buildOpening() {
  auto& anim = gm_.anim();
  opening_ = gm_.stage().newGroup(view_.get());

  auto light = put(opening_.get(), "image/mochitsuki/light.png", kCx, kCy);
  anim.to(light, {.rotation = 120.0f}, scope_, {.time = tsuki::kOpeningMs});

  auto band = put(opening_.get(), "image/mochitsuki/obi.png", kCx, kCy);
  band->xScale = 0.01f;
  anim.to(band, {.xScale = kScale}, scope_, {.time = 800, .ease = easing::outQuad});

  // Side -1 is the upper left cloud, 1 the lower right one; both slide outwards from 30 to 115 off
  // the centre.
  for (int side : {-1, 1}) {
    auto cloud = put(
        opening_.get(), side < 0 ? "image/mochitsuki/cloud1.png" : "image/mochitsuki/cloud2.png",
        kCx + 30.0f * static_cast<float>(side), kCy + 70.0f * static_cast<float>(side));
    cloud->alpha = 0;
    anim.to(cloud, {.x = kCx + 115.0f * static_cast<float>(side)}, scope_,
            {.time = 800, .ease = easing::outQuad});
    anim.to(cloud, {.alpha = 1.0f}, scope_, {.time = 200});
  }

  // The label drops in, bounces once and lands at 1000 ms with the taiko. It starts on the
  // band's upper edge, so the band never shows bare.
  auto label = put(opening_.get(), "image/mochitsuki/start.png", kCx, kCy - 70);
  auto land = [this] { gm_.se->play("sound/tsuki_start.wav"); };
  // The steps of the bounce are defined last first, because each lambda copies the one that
  // follows it: 700 ms down, 150 up, 150 down.
  auto fall = [this, land](const platform::ObjectPtr& target) {
    gm_.anim().to(target, {.y = kCy}, scope_,
                  {.time = 150, .ease = easing::inQuad, .onComplete = land});
  };
  auto rise = [this, fall](const platform::ObjectPtr& target) {
    gm_.anim().to(target, {.y = kCy - 28}, scope_,
                  {.time = 150, .ease = easing::outQuad, .onComplete = fall});
  };
  anim.to(label, {.y = kCy}, scope_, {.time = 700, .ease = easing::inQuad, .onComplete = rise});

  // The fade waits 200 ms after the label has landed. Its end starts the pounding, so changing
  // this delay or duration moves the start of the pounding too.
  anim.to(opening_, {.alpha = 0.0f}, scope_, {.time = 300, .delay = 1200, .onComplete = [this] {
                                                opening_->removeSelf();
                                                opening_.reset();
                                                tsukiStart();
                                              }});
}

// Builds the closing hidden and in its starting pose. It has to run before runClosing, which uses
// `closing_` and the parts without checking them.
void TsukiStateManager::buildClosing() {
  auto& stage = gm_.stage();
  closing_ = stage.newGroup(view_.get());
  closing_->isVisible = false;
  auto& p = closingParts_;
  p.light = put(closing_.get(), "image/mochitsuki/light2.png", kCx, kCy);
  p.light->alpha = 0;
  p.band = put(closing_.get(), "image/mochitsuki/obi.png", kCx, kCy);
  // A fifth of the full height; runClosing opens the band from here.
  p.band->yScale = kScale / 5;
  p.cloudLeft = put(closing_.get(), "image/mochitsuki/cloud3.png", kCx - 30, kCy - 70);
  p.cloudRight = put(closing_.get(), "image/mochitsuki/cloud3.png", kCx + 30, kCy + 70);
  // Both clouds share one picture; the negative scale mirrors the right one.
  p.cloudRight->xScale = -kScale;
  p.cloudLeft->alpha = p.cloudRight->alpha = 0;
  p.label = put(closing_.get(), "image/mochitsuki/fin.png", kCx, kCy - 150);
  p.label->alpha = 0;
}

// Stops the sprite and clears its listener first, so no further sprite event arrives while the
// closing plays, then moves the prepared parts from their starting pose.
void TsukiStateManager::runClosing() {
  if (tsukiSprite) {
    tsukiSprite->pause();
    tsukiSprite->clearListener();
  }
  auto& anim = gm_.anim();
  auto& p = closingParts_;
  closing_->isVisible = true;
  // The order matters: the message window is raised after the closing and so stays above it.
  closing_->toFront();
  naviCom->masterGroup->toFront();

  anim.to(p.band, {.yScale = kScale}, scope_, {.time = 500, .ease = easing::outQuad});

  // The label shows at 350 ms, drops onto the band, squashes at 700 ms with the taiko and has
  // settled by 1050 ms.
  auto label = p.label;
  // Becomes visible at the moment its fall begins, so it is never seen hanging still above the
  // band.
  anim.delay(label, 350, scope_, [](const platform::ObjectPtr& target) { target->alpha = 1; });
  auto thump = [this] { gm_.se->play("sound/tsuki_end.wav"); };
  anim.to(label, {.y = kCy}, scope_,
          {.time = 350,
           .delay = 350,
           .ease = easing::inQuad,
           .onComplete = [this, thump](const platform::ObjectPtr& target) {
             target->setScale(kScale * 1.3f, kScale * 0.7f);
             thump();
             gm_.anim().to(target, {.xScale = kScale, .yScale = kScale}, scope_,
                           {.time = 350, .ease = easing::outBack});
           }});

  // Waits until the label has settled, and is fully lit at 1400 ms, 200 ms before the result is
  // drawn.
  anim.to(p.light, {.alpha = 1.0f}, scope_, {.time = 200, .delay = 1200});
  for (const auto& [cloud, side] : {std::pair{p.cloudLeft, -1.0f}, std::pair{p.cloudRight, 1.0f}}) {
    anim.to(cloud, {.x = kCx + 115 * side}, scope_, {.time = 500, .ease = easing::outQuad});
    anim.to(cloud, {.alpha = 1.0f}, scope_, {.time = 150});
  }

  anim.delay(closing_, tsuki::kClosingMs, scope_, [this] { initDraw(TsukiState::result); });
}

}  // namespace kp
