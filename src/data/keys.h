#pragma once
// The top-level save keys; each is one file in the documents directory named as the key.
#include <array>
#include <cstdint>
#include <initializer_list>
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
  tsukiData,
  credited
};

inline constexpr std::array<Key, 13> kAllKeys{
    Key::player, Key::flags, Key::note,   Key::kurupon,  Key::yatai,     Key::moto,    Key::yaki,
    Key::zairyo, Key::item,  Key::kpData, Key::shopData, Key::tsukiData, Key::credited};

// Keys saved together as one unit: `store.commit({Key::yatai, Key::player})`.
class KeySet {
 public:
  constexpr KeySet() = default;
  constexpr KeySet(std::initializer_list<Key> keys) {
    for (Key k : keys) add(k);
  }
  constexpr KeySet& add(Key key) {
    bits_ |= bit(key);
    return *this;
  }
  constexpr KeySet& add(KeySet keys) {
    bits_ |= keys.bits_;
    return *this;
  }
  constexpr bool contains(Key key) const { return (bits_ & bit(key)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  friend constexpr bool operator==(KeySet, KeySet) = default;

 private:
  static constexpr std::uint16_t bit(Key key) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(key));
  }
  std::uint16_t bits_ = 0;
};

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
    case Key::credited:
      return "credited";
  }
  return "";
}

constexpr bool isCatalogue(Key key) {
  return key == Key::kpData || key == Key::shopData || key == Key::tsukiData;
}

}  // namespace kp::data
