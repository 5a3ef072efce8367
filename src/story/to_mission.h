#pragma once
// What a scene hands the story scene as it asks for it.
#include <array>
#include <optional>

#include "frame/scene_names.h"
#include "story/story_scripts.h"

namespace kp {

struct ToMission {
  static constexpr SceneName kScene = scene::mission;
  // [phase, main request] of the story's table: [0, 0] the prologue, [1, N] and [2, N] the
  // opening and closing scenes of main request N.
  std::array<int, 2> onegaiNum{0, 0};
  // A scene of its own to play instead (tests and the shots).
  std::optional<story::StoryScene> scene{};
};

}  // namespace kp
