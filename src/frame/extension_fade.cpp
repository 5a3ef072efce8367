/*
 * Derives the cover's alpha from the clock time left at each fadePlay, which marks the fade
 * complete at zero; setFade starts one only when none is running, and fadeStop settles the cover
 * at its end value.
 */
#include "frame/extension_fade.h"

#include <algorithm>

namespace kp {

Fade::Fade(platform::Stage& stage, const platform::Clock& clock) : clock_(clock) {
  group = stage.newGroup();
  cover = stage.newRect(group.get(), platform::kContentWidth / 2, platform::kContentHeight / 2,
                        platform::kContentWidth, platform::kContentHeight);
  cover->fill = {1, 1, 1, 1};
  cover->alpha = 1;
}

void Fade::setFade(double start, double end, double duration) {
  if (cased == FadeState::fade || duration <= 0) return;
  cover->alpha = static_cast<float>(start);
  end_alpha = end;
  add_alpha = -(end - start) / duration;
  time = duration;
  start_t = clock_.timerMs();
  cased = FadeState::fade;
}

void Fade::fadePlay() {
  if (cased != FadeState::fade) return;
  const double left = std::max(0.0, time - (clock_.timerMs() - start_t));
  // Counts back from the end: a fade from 0 to 1 over 100 ms has add_alpha -0.01, so with 40 ms
  // left alpha is 1 - 0.4 = 0.6.
  cover->alpha = static_cast<float>(std::clamp(end_alpha + add_alpha * left, 0.0, 1.0));
  if (left == 0) cased = FadeState::complete;
}

void Fade::fadeStop() {
  if (cased == FadeState::stop) return;
  cased = FadeState::stop;
  cover->alpha = static_cast<float>(end_alpha);
  time = 0;
  start_t = 0;
}

}  // namespace kp
