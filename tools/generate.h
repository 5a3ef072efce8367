#pragma once
#include <filesystem>

namespace kp::gen {
// Each writes its files under out (e.g. out / "image/ui/click1.png"); false on any failure.
bool generatePictures(const std::filesystem::path& out);
bool generateSounds(const std::filesystem::path& out);
// The browser page's own pictures (its home-screen icons), apart from the game's.
bool generatePagePictures(const std::filesystem::path& out);
}  // namespace kp::gen
