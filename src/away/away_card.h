#pragma once
// deroze's card of the report on return: her name plate's paper, the report's lines and her
// happy face, sliding in near the top of the game screen. A tap anywhere closes it.
#include <string>

#include "frame/facilities.h"
#include "platform/display.h"
#include "platform/scope.h"

namespace kp::away {

// The card's text look and the room the text has on it, for the screen and the fitting test.
struct CardLayout {
  float scale;      // of the paper picture
  float textSize;   // points
  float textWidth;  // points, clear of deroze
  float textLeft;   // from the paper's left edge
  float textTop;    // the text's top above the card's centre, in paper heights
  float centreY;    // of the card, in content points
};
CardLayout cardLayout();

// Draws the card into parent, in front; the slide-in is bound to scope.
platform::GroupPtr drawAwayCard(const Facilities& fx, platform::Group& parent,
                                const std::string& text, const platform::Scope& scope);

}  // namespace kp::away
