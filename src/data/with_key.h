#pragma once
// The record of one save key inside the whole save.
#include "data/keys.h"
#include "data/save_data.h"

namespace kp::data {

// Calls `f` with the record of `key`.
template <class Data, class F>
decltype(auto) withKey(Data& d, Key key, F&& f) {
  switch (key) {
    case Key::player:
      return f(d.player);
    case Key::flags:
      return f(d.flags);
    case Key::note:
      return f(d.note);
    case Key::kurupon:
      return f(d.kurupon);
    case Key::yatai:
      return f(d.yatai);
    case Key::moto:
      return f(d.moto);
    case Key::yaki:
      return f(d.yaki);
    case Key::zairyo:
      return f(d.zairyo);
    case Key::item:
      return f(d.item);
    case Key::kpData:
      return f(d.kpData);
    case Key::shopData:
      return f(d.shopData);
    case Key::tsukiData:
      return f(d.tsukiData);
    case Key::credited:
      return f(d.credited);
  }
  return f(d.player);
}

}  // namespace kp::data
