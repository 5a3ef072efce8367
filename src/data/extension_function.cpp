/*
 * Passes whole-file reads and writes to the platform's file layer and splits text at a separator.
 * Loading is not a pure read, since it can create the file it failed to find.
 */
#include "data/extension_function.h"

namespace kp::data {

namespace {

std::optional<std::string> loadOrCreate(platform::Files& files, platform::Dir dir,
                                        const std::string& name) {
  if (auto text = files.read(dir, name)) return text;
  // Only a file that truly is not there is created: an unreadable one must not be emptied.
  if (!files.exists(dir, name)) files.write(dir, name, "");
  return std::nullopt;
}

}  // namespace

bool dataSaveSys(platform::Files& files, const std::string& name, const std::string& text) {
  return files.write(platform::Dir::documents, name, text);
}

std::optional<std::string> dataLoadSys(platform::Files& files, const std::string& name) {
  return loadOrCreate(files, platform::Dir::documents, name);
}

std::vector<std::string> explode(std::string_view separator, std::string_view text) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    // Continues after the whole separator, so matches never overlap.
    start = at + separator.size();
  }
  // The tail is added even when empty: "2_" split at "_" gives "2" and "".
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace kp::data
