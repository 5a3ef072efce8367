#pragma once
// What a second copy of the game on the same data folder says before it ends.
#include <filesystem>
#include <string>

namespace kp {

inline constexpr const char* kAlreadyRunningTitle = "くるぽん";
inline constexpr const char* kAlreadyRunningMessage =
    "くるぽんは もう起動しています。\n開いている画面で遊んでくださいね。";

inline std::string alreadyRunningLine(const std::filesystem::path& folder) {
  return "kurupon: the game is already running on " + folder.string() +
         "; this copy ends and changes nothing there";
}

}  // namespace kp
