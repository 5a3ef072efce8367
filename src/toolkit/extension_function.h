#pragma once
// The stateless utility functions of `extension_function`: whole-file text storage,
// `explode`, `arrayCopy` and `var_dump`. The display and platform helpers live elsewhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files.h"

namespace kp::toolkit {

// Replaces the whole file `name` in the documents directory with `text`. Returns whether the
// write succeeded (the game itself ignores it; the save store uses it to report failures once).
bool dataSaveSys(platform::Files& files, const std::string& name, const std::string& text);
// The whole content of `name`, or nullopt when it did not exist, in which case the file has
// now been created empty (so a second call returns ""). An existing file that cannot be read
// also gives nullopt, and is left as it is.
std::optional<std::string> dataLoadSys(platform::Files& files, const std::string& name);

// The same pair for the read-only resource directory and for the temporary directory.
bool resourceSaveSys(platform::Files& files, const std::string& name, const std::string& text);
std::optional<std::string> resourceLoadSys(platform::Files& files, const std::string& name);
bool tempSaveSys(platform::Files& files, const std::string& name, const std::string& text);
std::optional<std::string> tempLoadSys(platform::Files& files, const std::string& name);

// Splits `text` at every literal occurrence of `separator`, keeping empty pieces. An empty
// separator gives the whole text as the only piece.
std::vector<std::string> explode(std::string_view separator, std::string_view text);

// A deep copy. The game's records own all their parts by value, so a copy is already deep;
// the function exists so call sites read as the rest of the game does.
template <class T>
T arrayCopy(const T& value) {
  return value;
}

// A readable, nested dump of a JSON value, as text and as diagnostic lines.
std::string varDumpText(const nlohmann::json& value);
void var_dump(const nlohmann::json& value);

}  // namespace kp::toolkit
