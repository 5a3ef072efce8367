/*
 * Builds a modal panel from ordinary stage objects gathered in one group. The constructor makes
 * the texts first, because their measured heights set the panel's height, then places everything
 * downwards from the panel's top edge. Each button's rectangle is stored as it is drawn, and hit
 * testing reads only those stored bounds, not the stage.
 */
#include "platform/desktop/drawn_dialog.h"

#include <algorithm>

namespace kp::platform {

namespace {

constexpr float kPanelW = 264, kPad = 14, kButtonH = 34, kGap = 8;
constexpr Color kInk{0.16f, 0.12f, 0.10f, 1};
constexpr Color kPaper{0.99f, 0.97f, 0.93f, 1};
constexpr Color kButton{0.86f, 0.36f, 0.22f, 1};

TextPtr label(Stage& stage, Group* parent, const std::string& font, const std::string& text,
              float size, float boxWidth, Color color) {
  TextStyle style;
  style.text = text;
  style.font = font;
  style.size = size;
  style.boxWidth = boxWidth;
  style.align = 1;
  style.color = color;
  return stage.newText(parent, style);
}

}  // namespace

DrawnDialog::DrawnDialog(Stage& stage, const std::string& font, const std::string& title,
                         const std::string& message, const std::vector<std::string>& buttons) {
  group_ = stage.newGroup(&stage.root());
  auto dim = stage.newRect(group_.get(), kContentWidth / 2, kContentHeight / 2, kContentWidth,
                           kContentHeight);
  dim->fill = {0, 0, 0, 0.45f};

  const float textW = kPanelW - 2 * kPad;
  auto heading = label(stage, group_.get(), font, title, 17, textW, kInk);
  auto body = label(stage, group_.get(), font, message, 14, textW, kInk);
  // At least 1, so an empty list still reserves one button row and the division by n below stays
  // defined.
  const auto n = static_cast<float>(std::max<std::size_t>(buttons.size(), 1));
  // Up to two buttons side by side; more stand one above the other.
  const bool row = buttons.size() <= 2;
  const float rows = row ? 1 : n;
  const float panelH = kPad + heading->height() + kGap + body->height() + kGap * 2 +
                       rows * kButtonH + (rows - 1) * kGap + kPad;
  const float cx = kContentWidth / 2, top = kContentHeight / 2 - panelH / 2;

  auto border = stage.newRect(group_.get(), cx, kContentHeight / 2, kPanelW + 4, panelH + 4);
  border->fill = kInk;
  auto panel = stage.newRect(group_.get(), cx, kContentHeight / 2, kPanelW, panelH);
  panel->fill = kPaper;
  // The texts were created before the border and the panel, which would otherwise cover them.
  heading->toFront();
  body->toFront();
  heading->x = cx;
  heading->y = top + kPad + heading->height() / 2;
  body->x = cx;
  body->y = top + kPad + heading->height() + kGap + body->height() / 2;

  float y = top + kPad + heading->height() + kGap + body->height() + kGap * 2 + kButtonH / 2;
  // textW is 264 - 28 = 236, so two buttons are (236 - 8) / 2 = 114 wide, centred 61 left and
  // right of cx.
  const float rowW = row ? (textW - (n - 1) * kGap) / n : textW;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const float bx = row ? cx - textW / 2 + rowW / 2 + static_cast<float>(i) * (rowW + kGap) : cx;
    auto face = stage.newRect(group_.get(), bx, y, rowW, kButtonH);
    face->fill = kButton;
    auto text = label(stage, group_.get(), font, buttons[i], 14, rowW, kPaper);
    text->x = bx;
    text->y = y;
    buttons_.push_back(face->contentBounds());
    if (!row) y += kButtonH + kGap;
  }
}

// The stage's root also holds the group, so releasing group_ alone would leave the dialog on
// screen.
DrawnDialog::~DrawnDialog() {
  group_->removeSelf();
}

// Edges count as hits; a point in the 8-point gap between buttons gives 0.
int DrawnDialog::buttonAt(float x, float y) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const Bounds& b = buttons_[i];
    if (x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace kp::platform
