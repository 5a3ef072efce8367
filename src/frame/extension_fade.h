#pragma once
// The white cover the scene master fades in and out over a scene switch, timed on the
// millisecond clock so a fade lasts the same at any frame rate.
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/stage.h"

namespace kp {

// `cased`: no fade, a fade running, or a fade just ended and waiting to be stopped.
enum class FadeState { stop, fade, complete };

// The dump reports the state by its name.
NLOHMANN_JSON_SERIALIZE_ENUM(FadeState, {{FadeState::stop, "stop"},
                                         {FadeState::fade, "fade"},
                                         {FadeState::complete, "complete"}})

class Fade {
 public:
  Fade(platform::Stage& stage, const platform::Clock& clock);

  void setFade(double start, double end, double duration);
  void fadePlay();
  void fadeStop();
  void fadeOn() { group->isVisible = true; }

  platform::GroupPtr group;
  platform::RectPtr cover;
  FadeState cased = FadeState::stop;
  double end_alpha = 1;
  double add_alpha = 0;
  double time = 0;
  double start_t = 0;

 private:
  const platform::Clock& clock_;
};

}  // namespace kp
