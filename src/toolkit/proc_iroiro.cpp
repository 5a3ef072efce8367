/*
 * Draws numbers from digit pictures and runs a speech window with a dimmer and a pointing arrow.
 * The MessageWindow constructor builds the tree of groups up front; later calls move, show or
 * change its parts, apart from the panes that lightThrough makes and lightOff removes. The screen
 * is darkened either by the single rect or by the panes around a lit box, not by both. The arrow
 * hangs in its own group, so it can show while the window is hidden.
 */
#include "toolkit/proc_iroiro.h"

#include <algorithm>
#include <cmath>

#include "toolkit/extension_button.h"
#include "toolkit/extension_sprite_info.h"
#include "toolkit/text_styles.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;

namespace {
// Sizes below are written for a width of 640; a content width of 320 would give 0.5.
float scaleF() {
  return kContentWidth / 640.0f;
}
}  // namespace

platform::GroupPtr numberDraw(platform::Stage& stage, long long value, float scale, int places,
                              const std::string& colour, const std::string& align) {
  std::string folder = "image/ui/tsuki_num/";
  if (colour == "white") folder = "image/ui/white_num/";
  if (colour == "red") folder = "image/ui/red_num/";
  if (colour == "brown") folder = "image/ui/brown_num/";
  const std::string digits = std::to_string(value < 0 ? 0 : value);
  auto group = stage.newGroup();
  const float n = static_cast<float>(digits.size());
  const float p = static_cast<float>(places);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    auto img = stage.newImage(group.get(), folder + digits[i] + ".png");
    img->setScale(scale);
    const float w = img->width() * scale;
    // Unused places become space in front. With 42 in 5 places and digits 10 wide, the lead is 30,
    // or 15 when centred; a number longer than its field gets a negative lead and spreads to the
    // left.
    const float lead = align == "center" ? w * (p - n) / 2 : w * (p - n);
    img->x = lead + w * static_cast<float>(i);
    img->y = 0;
  }
  return group;
}

MessageWindow::MessageWindow(platform::Stage& stage, platform::Animator& anim,
                             SpriteRegistry& sprites, const std::string& font,
                             platform::Group& parent)
    : stage_(stage), anim_(anim) {
  const float f = scaleF();
  masterGroup = stage.newGroup(&parent);
  group = stage.newGroup(masterGroup.get());
  group2 = stage.newGroup(masterGroup.get());

  // Has to be the first child of group: lightThrough inserts its panes from index 2, between this
  // dimmer and windowGroup.
  rect = stage.newRect(group.get(), kContentWidth / 2, kContentHeight / 2, kContentWidth,
                       kContentHeight);
  rect->fill = {0, 0, 0, 1};
  rect->alpha = 200.0f / 255.0f;

  windowGroup = stage.newGroup(group.get());
  window = stage.newImage(windowGroup.get(), "image/ui/hwindow.png");
  window->setScale(f);
  window->x = kContentWidth / 2;
  window->y = kContentHeight / 2;
  const float ww = window->width() * f, wh = window->height() * f;

  auto& reg = sprites;
  reg.newSpriteSet("image/ui/navi/navi_ss.png", 170, 255, 1, 3);
  navi = reg.newSprite("image/ui/navi/navi_ss.png", "navi", 1, 3, 1000, 0);
  if (navi) {
    imgViewScale(navi.get(), ViewScale{170 * f, 255 * f});
    navi->x = window->x + ww / 2 - 170 * f / 2;
    navi->y = window->y - wh * 0.4f;
    windowGroup->insert(navi);
  }

  // Six tenths of the window as drawn, so the text stays clear of deroze on its right.
  text = stage.newText(windowGroup.get(),
                       text_style::speech(font, 32 * f, ww * 0.6f, "はじめまして！"));
  text->anchorX = 0;
  text->anchorY = 0;
  text->x = window->x - ww * 0.4f;
  text->y = window->y - wh * 0.3f;

  reg.newSpriteSet("image/ui/arrow_ss.png", 100, 160, 1, 3);
  arrow = reg.newSprite("image/ui/arrow_ss.png", "arrow", 1, 3, 500, 0);
  if (arrow) {
    imgViewScale(arrow.get(), ViewScale{100 * f, 160 * f});
    group2->insert(arrow);
    arrow->isVisible = false;
  }
  group->isVisible = false;
  masterGroup->toFront();
}

void MessageWindow::textChange(const std::string& t) {
  text->setText(t);
}

// Offsets are relative to the centred window. With a content height of 480 and h of 100, "top"
// gives -165, putting the centre at 75, and "bottom" gives 190, putting the lower edge at 480. Any
// other word centres the window.
void MessageWindow::windowPosChange(const std::string& position) {
  const float h = window->height() * window->yScale;
  if (position == "top")
    windowPosChange(-(kContentHeight / 2) + 0.75f * h);
  else if (position == "bottom")
    windowPosChange(kContentHeight / 2 - 0.5f * h);
  else
    windowPosChange(0.0f);
}

void MessageWindow::windowPosChange(float offset) {
  // Only windowGroup moves, so the dimmer keeps covering the whole screen.
  windowGroup->y = offset;
  masterGroup->toFront();
}

void MessageWindow::rectVisChange(bool flag) {
  dims_ = flag;
  rect->isVisible = flag && panes_.empty();
  for (const auto& pane : panes_) pane->isVisible = flag;
}

void MessageWindow::lightThrough(const platform::Bounds& box) {
  // Panes of an earlier call go first, so lit boxes don't add up; an empty box then leaves the
  // plain dimmer.
  lightOff();
  if (box.empty()) return;
  // Whole points, so the panes meet on whole pixels at every scale and leave no seam of light.
  const float left = std::clamp(std::floor(box.xMin), 0.0f, kContentWidth);
  // The lower bound is left, so a box beyond the right edge collapses to zero width instead of
  // turning inside out. A box from 10.4 to 20.2 becomes 10 to 21.
  const float right = std::clamp(std::ceil(box.xMax), left, kContentWidth);
  const float top = std::clamp(std::floor(box.yMin), 0.0f, kContentHeight);
  const float bottom = std::clamp(std::ceil(box.yMax), top, kContentHeight);
  // Above and below across the whole width, left and right beside the box.
  const platform::Bounds parts[4] = {{0, 0, kContentWidth, top},
                                     {0, bottom, kContentWidth, kContentHeight},
                                     {0, top, left, bottom},
                                     {right, top, kContentWidth, bottom}};
  std::size_t at = 2;  // right above the whole dimmer, under the window
  for (const auto& part : parts) {
    if (part.empty() || part.width() <= 0 || part.height() <= 0) continue;
    auto pane = stage_.newRect(group.get(), (part.xMin + part.xMax) / 2,
                               (part.yMin + part.yMax) / 2, part.width(), part.height());
    pane->fill = rect->fill;
    pane->alpha = rect->alpha;
    pane->isVisible = dims_;
    group->insertAt(at++, pane);
    panes_.push_back(std::move(pane));
  }
  rect->isVisible = false;
}

void MessageWindow::lightOff() {
  for (const auto& pane : panes_) pane->removeSelf();
  panes_.clear();
  // Returns to the last choice made through rectVisChange, which may be a hidden dimmer.
  rect->isVisible = dims_;
}

void MessageWindow::allowVisChange(bool flag) {
  if (!arrow) return;
  if (flag) {
    SpriteRegistry::play(*arrow);
    arrow->isVisible = true;
  } else {
    arrow->setSequence(arrow->id);
    arrow->setFrame(1);
    arrow->isVisible = false;
  }
}

void MessageWindow::allowPosChange(float x, float y, float rotation) {
  if (!arrow) return;
  arrow->x = x;
  arrow->y = y;
  arrow->rotation = rotation;
}

void MessageWindow::allowMove() {
  if (!arrow) return;
  auto& anim = anim_;
  auto hide = [](const platform::ObjectPtr& a) { a->isVisible = false; };
  // The first sweep starts wherever the arrow stands and does not show it itself. It ends hidden
  // at 500 ms, the arrow reappears higher up at 520, and the second sweep ends hidden at 1020.
  anim.to(arrow, {.y = kContentHeight * 0.65f}, scope_, {.time = 500, .onComplete = hide});
  anim.delay(arrow, 520, scope_, [](const platform::ObjectPtr& a) {
    a->y = kContentHeight * 0.35f;
    a->isVisible = true;
  });
  anim.to(arrow, {.y = kContentHeight * 0.65f}, scope_,
          {.time = 500, .delay = 520, .onComplete = hide});
}

}  // namespace kp
