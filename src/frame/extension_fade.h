#pragma once
// The white cover the scene master fades in and out over a scene switch, timed on the
// millisecond clock so a fade lasts the same at any frame rate.
#include <string>

#include "platform/clock.h"
#include "platform/stage.h"

namespace kp {

class Fade {
 public:
  Fade(platform::Stage& stage, const platform::Clock& clock);

  void setFade(double start, double end, double duration);
  void fadePlay();
  void fadeStop();
  void fadeOn() { group->isVisible = true; }

  platform::GroupPtr group;
  platform::RectPtr cover;
  std::string cased = "stop";
  double end_alpha = 1;
  double add_alpha = 0;
  double time = 0;
  double start_t = 0;

 private:
  const platform::Clock& clock_;
};

}  // namespace kp
