/*
 * Builds the yakihe button inside the given group, its size and position scaled by px from a
 * 640-wide layout to the content width.
 */
#include "game/screen_layout.h"

namespace kp {

using metrics::px;

ButtonPtr newYakiheButton(const Facilities& fx, platform::Group* parent) {
  return fx.newButton({.normal = "image/ui/yakihe.png",
                       .id = "bt_yakihe",
                       .w = px(189),
                       .h = px(71),
                       .x = px(110),
                       .y = px(50)},
                      parent);
}

}  // namespace kp
