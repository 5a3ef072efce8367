#pragma once
// `save_data`: the whole lasting state of the game, one typed record per save key.
#include <cstdint>

#include "data/catalog.h"
#include "data/records.h"

namespace kp::data {

struct SaveData {
  Player player;
  Flags flags;
  Note note = defaultNote();
  Grill kurupon;
  Yatai yatai;
  Moto moto = defaultMoto();
  Yaki yaki = defaultYaki();
  Zairyo zairyo;
  Items item;
  KpData kpData;
  ShopData shopData;
  TsukiData tsukiData;
  Credited credited;
  bool operator==(const SaveData&) const = default;
};

}  // namespace kp::data
