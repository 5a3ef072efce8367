/*
 * Turns the desktop window's place and full-screen choice into lines of text and back. Loading
 * reads the text from the documents folder and parses it line by line, each accepted line filling
 * one setting of a default WindowSettings; saving formats the struct and hands it to Files in one
 * write. Parsing reports no errors: a line it can't use is passed over.
 */
#include "platform/window_settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace kp::platform {

namespace {
// Sizes beyond any screen come from a damaged file.
constexpr int kMaxExtent = 100000;

// The words of a line; numbers are read and written the same in every locale.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t begin = line.find_first_not_of(" \t\r", at);
    if (begin == std::string_view::npos) break;
    const std::size_t stop = std::min(line.find_first_of(" \t\r", begin), line.size());
    out.push_back(line.substr(begin, stop - begin));
    at = stop;
  }
  return out;
}
// The whole word must be a number that fits an int: "12px" fails because parsing stops before its
// end. By then out already holds 12, so callers parse into a local and copy it only on success.
bool integer(std::string_view word, int& out) {
  const auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && p == word.data() + word.size();
}
}  // namespace

WindowSettings parseWindowSettings(std::string_view text) {
  WindowSettings s;
  // The <= gives an empty last line a harmless turn and still ends: on the last line end is
  // text.size(), so at becomes one more than that.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const auto words = wordsOf(text.substr(at, end - at));
    at = end + 1;
    if (words.empty()) continue;
    if (words[0] == "window" && words.size() == 5) {
      // A later good line replaces an earlier one; a later bad line leaves the earlier place
      // standing.
      WindowSettings::Place p;
      if (integer(words[1], p.x) && integer(words[2], p.y) && integer(words[3], p.width) &&
          integer(words[4], p.height) && p.width > 0 && p.height > 0 && p.width <= kMaxExtent &&
          p.height <= kMaxExtent && std::abs(p.x) <= kMaxExtent && std::abs(p.y) <= kMaxExtent)
        s.place = p;
    } else if ((words[0] == "fullscreen" || words[0] == "muted") && words.size() >= 2) {
      int v = 0;
      if (integer(words[1], v) && (v == 0 || v == 1))
        (words[0] == "muted" ? s.muted : s.fullscreen) = v == 1;
    }
  }
  return s;
}

std::string formatWindowSettings(const WindowSettings& s) {
  std::string out;
  if (s.place) {
    out += "window " + std::to_string(s.place->x) + ' ' + std::to_string(s.place->y) + ' ' +
           std::to_string(s.place->width) + ' ' + std::to_string(s.place->height) + '\n';
  }
  out += std::string("fullscreen ") + (s.fullscreen ? "1" : "0") + '\n';
  return out;
}

WindowSettings loadWindowSettings(Files& files) {
  const auto text = files.read(Dir::documents, kWindowSettingsFile);
  return text ? parseWindowSettings(*text) : WindowSettings{};
}

bool saveWindowSettings(Files& files, const WindowSettings& settings) {
  return files.write(Dir::documents, kWindowSettingsFile, formatWindowSettings(settings));
}

}  // namespace kp::platform
