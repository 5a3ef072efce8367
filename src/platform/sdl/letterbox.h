#pragma once
// The content area fitted into a surface of any size: one uniform scale, centred, with bars
// where the aspect ratios differ. Nothing is clipped to the content area: the frame picture on
// top is bigger than it and covers the bars.
#include "platform/geometry.h"
#include "platform/stage.h"

namespace kp::platform {

struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;  // where content (0,0) lands, in surface units

  static Letterbox fit(float surfaceWidth, float surfaceHeight) {
    Letterbox box;
    if (surfaceWidth <= 0 || surfaceHeight <= 0) return box;
    box.scale = std::min(surfaceWidth / kContentWidth, surfaceHeight / kContentHeight);
    box.offsetX = (surfaceWidth - kContentWidth * box.scale) / 2;
    box.offsetY = (surfaceHeight - kContentHeight * box.scale) / 2;
    return box;
  }

  Point toSurface(Point content) const {
    return {content.x * scale + offsetX, content.y * scale + offsetY};
  }
  // Points in the bars map outside 0..320 x 0..480; they are not clamped.
  Point toContent(Point surface) const {
    return {(surface.x - offsetX) / scale, (surface.y - offsetY) / scale};
  }
  Affine transform() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
};

}  // namespace kp::platform
