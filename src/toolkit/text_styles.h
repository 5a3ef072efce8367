#pragma once
// The game's common text looks, so that a screen names the look instead of filling in a style.
#include <string>

#include "platform/textures.h"

namespace kp::text_style {

inline constexpr platform::Color kInk{0, 0, 0, 1};
inline constexpr platform::Color kOutlineBrown{0.29f, 0.18f, 0.12f, 1};

// A question or notice on the dialog panel: black and centred (16 points in most dialogs).
inline platform::TextStyle dialog(const std::string& font, float size, std::string text = {}) {
  return {.text = std::move(text), .font = font, .size = size, .align = 1, .color = kInk};
}
// deroze's speech and the help pages: black, left-aligned, wrapped in `boxWidth`.
inline platform::TextStyle speech(const std::string& font, float size, float boxWidth,
                                  std::string text = {}) {
  return {.text = std::move(text), .font = font, .size = size, .boxWidth = boxWidth, .color = kInk};
}
// deroze's balloons and the notebook's lines: the outline brown, centred.
inline platform::TextStyle balloon(const std::string& font, float size, std::string text = {}) {
  return {.text = std::move(text), .font = font, .size = size, .align = 1, .color = kOutlineBrown};
}

}  // namespace kp::text_style
