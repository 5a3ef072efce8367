/*
 * Lays out an alert's panel, texts and buttons, builds them as display objects in the stage's
 * overlay, and turns touches into button numbers. layOutDialog() does the arithmetic without
 * creating any objects; the constructor draws from its result and buttonAt() tests against the
 * same boxes, so what is seen and what can be pressed agree. The pictures and labels live under
 * one group, which the destructor removes.
 */
#include "platform/drawn_dialog.h"

#include <algorithm>

namespace kp::platform {

namespace {

// The panel's pictures are authored at twice the content size (tools/pictures/ui.cpp): a top
// and a bottom cap of 60 pixels and a middle band of 8 that stretches between them.
constexpr float kPicture = 0.5f;
// In content points: 60 and 8 pixels at the picture scale of 0.5.
constexpr float kCap = 30, kBand = 4;
// The 280-point paper's body lies a little left of the picture's middle, its shadow on the right.
constexpr float kPanelShift = 1.5f;
constexpr float kTextW = 240, kTop = 22, kTitleGap = 8, kButtonGap = 16, kBottom = 24;
constexpr float kButtonW = 110, kButtonH = 40, kRowGap = 12, kStackGap = 8;
constexpr float kTitleSize = 16, kMessageSize = 14, kLabelSize = 15;
// The label sits on the plaque's face, which stands on its shadow; pressed, it goes down a point.
constexpr float kLabelLift = 1, kPressedDrop = 1;
constexpr Color kInk{0.29f, 0.18f, 0.12f, 1};
constexpr Color kDim{0.18f, 0.23f, 0.42f, 0.55f};

TextStyle textStyle(const std::string& text, float size, float boxWidth) {
  return {.text = text,
          .font = kDialogFont,
          .size = size,
          .boxWidth = boxWidth,
          .align = 1,
          .color = kInk};
}

float heightOf(Textures& textures, const TextStyle& style) {
  // An empty text takes no room and is not measured.
  return style.text.empty() ? 0 : textures.measureText(style).height;
}

ImagePtr picture(Stage& stage, Group* parent, const std::string& asset, float x, float y) {
  auto image = stage.newImage(parent, asset);
  image->setScale(kPicture);
  image->x = x;
  image->y = y;
  return image;
}

}  // namespace

// Heights are summed from the top down and the panel is then centred. With a title 20 high, a
// message 40 high and two buttons, the text takes 20 + 8 + 40 = 68 and the panel 22 + 68 + 16 + 40
// + 24 = 170; in a content height of 480 its top is at 155, the title's middle at 187 and the
// message's at 225.
DialogLayout layOutDialog(Textures& textures, const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons) {
  DialogLayout l;
  l.title = textStyle(title, kTitleSize, kTextW);
  l.message = textStyle(message, kMessageSize, kTextW);
  const float titleH = heightOf(textures, l.title);
  const float messageH = heightOf(textures, l.message);
  // Up to two buttons stand side by side, and more are stacked. Three take 3 * 40 + 2 * 8 = 136
  // points of height; an empty list still reserves one row.
  const bool row = buttons.size() <= 2;
  const float rows = row ? 1 : static_cast<float>(buttons.size());
  const float buttonsH = rows * kButtonH + (rows - 1) * kStackGap;
  // The gap counts only when both texts are there, so a lone title or message adds no stray space.
  const float textH = titleH + (titleH > 0 && messageH > 0 ? kTitleGap : 0) + messageH;
  l.height = std::max(2 * kCap, kTop + textH + kButtonGap + buttonsH + kBottom);
  l.top = (kContentHeight - l.height) / 2;
  l.titleY = l.top + kTop + titleH / 2;
  l.messageY = l.top + kTop + textH - messageH / 2;

  const float cx = kContentWidth / 2;
  // Measured up from the panel's lower edge, so the buttons keep the same bottom margin whatever
  // the text's height.
  float y = l.top + l.height - kBottom - buttonsH;
  const auto n = static_cast<float>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Two buttons span 2 * 110 + 12 = 232 points, so around the middle of a 320-point width they
    // start at 44 and 166; a stacked one starts at 105.
    const float left = row ? cx - (n * kButtonW + (n - 1) * kRowGap) / 2 +
                                 static_cast<float>(i) * (kButtonW + kRowGap)
                           : cx - kButtonW / 2;
    Bounds b;
    b.add(Point{left, y});
    b.add(Point{left + kButtonW, y + kButtonH});
    l.buttons.push_back(b);
    if (!row) y += kButtonH + kStackGap;
  }
  return l;
}

DrawnDialog::DrawnDialog(Stage& stage, const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons)
    : layout_(layOutDialog(stage.textures(), title, message, buttons)) {
  group_ = stage.newGroup(&stage.overlay());
  auto dim = stage.newRect(group_.get(), kContentWidth / 2, kContentHeight / 2, kContentWidth,
                           kContentHeight);
  dim->fill = kDim;

  const float px = kContentWidth / 2 + kPanelShift, top = layout_.top, h = layout_.height;
  picture(stage, group_.get(), "image/ui/dialog_top.png", px, top + kCap / 2);
  if (const float band = h - 2 * kCap; band > 0) {
    auto middle = picture(stage, group_.get(), "image/ui/dialog_middle.png", px, top + h / 2);
    // Stretches the band to fill exactly what the caps leave. A panel 170 high leaves 110, so the
    // scale is 0.5 * 110 / 4 = 13.75, and 8 pixels times that is 110.
    middle->yScale = kPicture * band / kBand;
  }
  picture(stage, group_.get(), "image/ui/dialog_bottom.png", px, top + h - kCap / 2);

  // The texts first, title and message, then each button's label: in the order they are read.
  for (const auto& [style, y] :
       {std::pair{layout_.title, layout_.titleY}, std::pair{layout_.message, layout_.messageY}}) {
    if (style.text.empty()) continue;
    auto text = stage.newText(group_.get(), style);
    text->x = kContentWidth / 2;
    text->y = y;
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Bounds& b = layout_.buttons[i];
    const float bx = (b.xMin + b.xMax) / 2, by = (b.yMin + b.yMax) / 2;
    // The first button is the one Enter picks: it stands out in the festival's gold.
    const std::string face = i == 0 ? "image/ui/dialog_button1" : "image/ui/dialog_button2";
    Face f;
    f.up = picture(stage, group_.get(), face + ".png", bx, by);
    // Both faces are made at once in the same place; press() only switches which one is visible.
    f.down = picture(stage, group_.get(), face + "_hit.png", bx, by);
    f.down->isVisible = false;
    f.labelY = by - kLabelLift;
    f.label = stage.newText(group_.get(), textStyle(buttons[i], kLabelSize, 0));
    f.label->x = bx;
    f.label->y = f.labelY;
    faces_.push_back(std::move(f));
  }
}

DrawnDialog::~DrawnDialog() {
  // Marks the whole subtree as removed, which also lets the images release their pictures.
  group_->removeSelf();
}

int DrawnDialog::buttonAt(float x, float y) const {
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
    const Bounds& b = layout_.buttons[i];
    // The edges count as inside; the gaps between buttons give 0.
    if (x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The button is decided by where the touch ends, not where it began: a finger may slide from one
// button to another, or off them all to choose nothing. A cancelled touch releases the pressed
// look and returns 0.
int DrawnDialog::touch(const TouchEvent& t) {
  const int under = buttonAt(t.x, t.y);
  const bool down = t.phase == TouchPhase::began || t.phase == TouchPhase::moved;
  press(down ? under : 0);
  return t.phase == TouchPhase::ended ? under : 0;
}

void DrawnDialog::press(int button) {
  // Moves within the same button change nothing.
  if (button == pressed_) return;
  pressed_ = button;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    const bool down = static_cast<int>(i) + 1 == button;
    faces_[i].up->isVisible = !down;
    faces_[i].down->isVisible = down;
    // Set from the resting height instead of moved by a step, so repeated presses cannot make the
    // label drift.
    faces_[i].label->y = faces_[i].labelY + (down ? kPressedDrop : 0);
  }
}

}  // namespace kp::platform
