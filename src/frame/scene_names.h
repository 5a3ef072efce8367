#pragma once
// The scenes of the game by name. The master finds a scene by its name, the command line's
// `--scene` and the dumps spell it so; the names are written here only.
#include <string_view>

namespace kp {

struct SceneName {
  std::string_view text;
  friend bool operator==(SceneName, SceneName) = default;
};

namespace scene {
inline constexpr SceneName logo{"mode_logo"};
inline constexpr SceneName top{"mode_top"};
inline constexpr SceneName demo{"mode_demo"};
inline constexpr SceneName game{"mode_game"};
inline constexpr SceneName mission{"mode_mission"};
inline constexpr SceneName tsuki{"mode_tsuki"};
inline constexpr SceneName settings{"mode_settings"};
}  // namespace scene

}  // namespace kp
