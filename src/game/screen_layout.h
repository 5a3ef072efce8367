#pragma once
// The game screen's size and scale, and the button the grill's neighbouring screens share.
#include "frame/facilities.h"
#include "platform/platform.h"
#include "toolkit/extension_button.h"

namespace kp {

// Scale factor: content width / 640; layout is written in authoring pixels, twice the content
// size.
namespace metrics {
inline constexpr float s = platform::kContentWidth / 640.0f;
inline constexpr float W = platform::kContentWidth;
inline constexpr float H = platform::kContentHeight;
constexpr float px(float v) {
  return v * s;
}
}  // namespace metrics

// The "やきばへ" button the grill's neighbouring screens draw at their top left.
ButtonPtr newYakiheButton(const Facilities& fx, platform::Group* parent);

}  // namespace kp
