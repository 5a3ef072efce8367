#pragma once
// What the desktop window remembers between runs: where it stood and how big it was, and whether
// it filled the screen. Kept in a small text file of its own beside the save, never among the
// save's keys; a missing or damaged file gives the defaults. Mute, once kept here too, is in the
// player's settings (settings.h); a "muted" line of an earlier version is still read, once, to
// take it over.
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kp::platform {

struct WindowSettings {
  struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
  };
  std::optional<Place> place;  // the window when not full screen
  bool fullscreen = false;
  bool muted = false;  // the window's mute, told with the rest; not written to the file
  bool operator==(const WindowSettings&) const = default;
};

inline constexpr const char* kWindowSettingsFile = "window-settings.txt";

// Lines of "name values"; unknown lines are skipped, a bad line leaves its setting unset.
WindowSettings parseWindowSettings(std::string_view text);
std::string formatWindowSettings(const WindowSettings& settings);

WindowSettings loadWindowSettings(Files& files);
// Written whole and atomically; false when the write failed (the old file is kept).
bool saveWindowSettings(Files& files, const WindowSettings& settings);

}  // namespace kp::platform
