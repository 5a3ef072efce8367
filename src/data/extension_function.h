#pragma once
// The stateless utility functions of `extension_function`: whole-file text storage in the
// documents directory and `explode`. The display and platform helpers live elsewhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kp::data {

// Replaces the whole file `name` in the documents directory with `text`. Returns whether the
// write succeeded (the game itself ignores it; the save store uses it to report failures once).
bool dataSaveSys(platform::Files& files, const std::string& name, const std::string& text);
// The whole content of `name`, or nullopt when it did not exist, in which case the file has
// now been created empty (so a second call returns ""). An existing file that cannot be read
// also gives nullopt, and is left as it is.
std::optional<std::string> dataLoadSys(platform::Files& files, const std::string& name);

// Splits `text` at every literal occurrence of `separator`, keeping empty pieces. An empty
// separator gives the whole text as the only piece.
std::vector<std::string> explode(std::string_view separator, std::string_view text);

}  // namespace kp::data
