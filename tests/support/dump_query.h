#pragma once
// Questions a driver test asks of a dump: how often a picture is shown, whether a text is shown.
#include <string>

#include <nlohmann/json.hpp>

namespace kp::test {

inline int countAsset(const nlohmann::json& dump, const std::string& asset) {
  int n = 0;
  for (const auto& i : dump["images"]) n += i["asset"] == asset ? 1 : 0;
  return n;
}

inline bool textShown(const nlohmann::json& dump, const std::string& text) {
  for (const auto& t : dump["texts"]) {
    if (t["text"] == text) return true;
  }
  return false;
}

}  // namespace kp::test
