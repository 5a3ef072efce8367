#include "platform/window_settings.h"

#include <cstdlib>
#include <sstream>

namespace kp::platform {

namespace {
// Sizes beyond any screen come from a damaged file.
constexpr int kMaxExtent = 100000;
}  // namespace

WindowSettings parseWindowSettings(std::string_view text) {
  WindowSettings s;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    words >> name;
    if (name == "window") {
      WindowSettings::Place p;
      std::string rest;
      if (words >> p.x >> p.y >> p.width >> p.height && !(words >> rest) && p.width > 0 &&
          p.height > 0 && p.width <= kMaxExtent && p.height <= kMaxExtent &&
          std::abs(p.x) <= kMaxExtent && std::abs(p.y) <= kMaxExtent)
        s.place = p;
    } else if (name == "fullscreen" || name == "muted") {
      int v = 0;
      if (words >> v && (v == 0 || v == 1)) (name == "muted" ? s.muted : s.fullscreen) = v == 1;
    }
  }
  return s;
}

std::string formatWindowSettings(const WindowSettings& s) {
  std::ostringstream out;
  if (s.place) {
    out << "window " << s.place->x << ' ' << s.place->y << ' ' << s.place->width << ' '
        << s.place->height << '\n';
  }
  out << "fullscreen " << (s.fullscreen ? 1 : 0) << '\n';
  return out.str();
}

WindowSettings loadWindowSettings(Files& files) {
  const auto text = files.read(Dir::documents, kWindowSettingsFile);
  return text ? parseWindowSettings(*text) : WindowSettings{};
}

bool saveWindowSettings(Files& files, const WindowSettings& settings) {
  return files.write(Dir::documents, kWindowSettingsFile, formatWindowSettings(settings));
}

}  // namespace kp::platform
