#pragma once
// Where the player's documents live when no directory is given.
#include <filesystem>

namespace kp::platform {
// The per-user data directory of the game (created if needed); empty when none can be had.
std::filesystem::path defaultDocumentsDir();
}  // namespace kp::platform
