#pragma once
// A save that has been played a little, so that every key differs from its default, and the
// changes play makes to each key.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/save_store.h"
#include "platform/files.h"

namespace kp::reliability {

inline constexpr std::int64_t kNow = 1'800'000'000;

inline void quiet(std::string_view) {}

using Change = std::function<void(data::SaveData&)>;

// One change per key the game writes in play (the catalogues are only ever rebuilt).
inline const std::map<data::Key, Change>& changes() {
  using data::Key;
  static const std::map<Key, Change> c{
      {Key::player,
       [](data::SaveData& d) {
         d.player.money += 123;
         d.player.exp += 4;
         d.player.stock.push({3, 1, 2});
       }},
      {Key::flags, [](data::SaveData& d) { d.flags.at1(1) = !d.flags.at1(1); }},
      {Key::note,
       [](data::SaveData& d) {
         d.note[5] = data::NoteEntry{{2, 1}, 3};
       }},
      {Key::kurupon, [](data::SaveData& d) { d.kurupon.at1(3).time[0] = kNow + 9; }},
      {Key::yatai,
       [](data::SaveData& d) {
         d.yatai.raikyaku += 2;
         d.yatai.nTime = kNow + 30;
       }},
      {Key::moto, [](data::SaveData& d) { d.moto[1].num += 3; }},
      {Key::yaki, [](data::SaveData& d) { d.yaki[1][2] = true; }},
      {Key::zairyo, [](data::SaveData& d) { d.zairyo.aji[2] += 5; }},
      {Key::item, [](data::SaveData& d) { d.item.at1(1) += 1; }},
  };
  return c;
}

// A first run at `now`, then one unit of every change, on `files`.
inline data::SaveData playInto(platform::Files& files, std::int64_t now = kNow) {
  {
    data::SaveStore first(files, quiet);
    first.traceSaves = false;
    first.startUp(now);
  }
  data::SaveStore store(files, quiet);
  store.traceSaves = false;
  store.startUp(now + 1);
  data::KeySet all;
  for (const auto& [key, change] : changes()) {
    change(store.data);
    all.add(key);
  }
  store.commit(all);
  return store.data;
}

}  // namespace kp::reliability
