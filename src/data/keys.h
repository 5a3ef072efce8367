#pragma once
// The top-level save keys; each is one file in the documents directory named as the key.
#include <array>
#include <string_view>

namespace kp::data {

enum class Key {
  player,
  flags,
  note,
  kurupon,
  yatai,
  moto,
  yaki,
  zairyo,
  item,
  kpData,
  shopData,
  tsukiData
};

inline constexpr std::array<Key, 12> kAllKeys{
    Key::player, Key::flags,  Key::note, Key::kurupon, Key::yatai,    Key::moto,
    Key::yaki,   Key::zairyo, Key::item, Key::kpData,  Key::shopData, Key::tsukiData};

// The first-run marker: created empty at the first check, "OK" once the first run is written.
inline constexpr std::string_view kMarkerFile = "savedata.txt";

constexpr std::string_view keyName(Key key) {
  switch (key) {
    case Key::player:
      return "player";
    case Key::flags:
      return "flags";
    case Key::note:
      return "note";
    case Key::kurupon:
      return "kurupon";
    case Key::yatai:
      return "yatai";
    case Key::moto:
      return "moto";
    case Key::yaki:
      return "yaki";
    case Key::zairyo:
      return "zairyo";
    case Key::item:
      return "item";
    case Key::kpData:
      return "kpData";
    case Key::shopData:
      return "shopData";
    case Key::tsukiData:
      return "tsukiData";
  }
  return "";
}

constexpr bool isCatalogue(Key key) {
  return key == Key::kpData || key == Key::shopData || key == Key::tsukiData;
}

}  // namespace kp::data
