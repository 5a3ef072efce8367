/*
 * Turns tabs, pages and goods into one another by arithmetic, and reads or changes the save data
 * passed in, keeping no state of its own. A tap goes through answerFor, which looks the good up in
 * the catalogue and weighs ownership, lock and purse; its offer then calls for buy or equip. Those
 * two change the records in memory only, so the caller has to save them, for a purchase from the
 * returned keys.
 */
#include "shop/shop_rules.h"

#include "data/data_shop.h"

namespace kp::shop {

namespace {

// The names deroze uses for the three kinds of equipment.
const char* equipmentLabel(int category) {
  switch (category) {
    case 1:
      return "屋台";
    case 2:
      return "しちりん";
    default:
      return "箱セット";
  }
}

// Stall levels that open later parts of the game when bought.
constexpr int kStallLevel2Flag = 8;
constexpr int kStallLevel3Flag = 9;

// has1 is asked first, so a flag number the record lacks reads as not set and never reaches at1.
bool flagSet(const data::SaveData& d, int flag) {
  return d.flags.has1(static_cast<std::size_t>(flag)) &&
         d.flags.at1(static_cast<std::size_t>(flag));
}

}  // namespace

int categoryOfBigTab(int bigTab) {
  switch (bigTab) {
    case 2:
      return kFlavours;
    case 3:
      return kItems;
    case 4:
      return kSlots;
    default:
      return kStall;
  }
}

// Small tabs 4 to 6 skip the flavours and items, which have none: tab 4 gives category 6, tab 6
// gives 8. smallTabOf takes the 2 off again.
int categoryOfSmallTab(int smallTab) {
  return smallTab >= 4 ? smallTab + 2 : smallTab;
}

int bigTabOf(int category) {
  if (isEquipment(category)) return 1;
  if (category == kFlavours) return 2;
  if (category == kItems) return 3;
  return 4;
}

int smallTabOf(int category) {
  if (isEquipment(category)) return category;
  if (category >= kSlots) return category - 2;
  return 0;
}

int goodsIn(const data::SaveData& d, int category) {
  const data::ShopCategory* c = data::shopCategory(d.shopData, category);
  return c ? c->num : 0;
}

// Rounds up: 7 goods give (7 + 2) / 3 = 3 pages, and an empty category gives 0.
int pageCount(const data::SaveData& d, int category) {
  return (goodsIn(d, category) + kPerPage - 1) / kPerPage;
}

// Goods count from 1 but pages from 0, so good 4 is on page 1, in column 1.
int pageOf(int good) {
  return (good - 1) / kPerPage;
}

int columnOf(int good) {
  return (good - 1) % kPerPage + 1;
}

Place entryPlace(ShopEntry mode) {
  switch (mode) {
    case ShopEntry::slots:
      return {kSlots, 0};
    case ShopEntry::itemsPage2:
      return {kItems, 1};
    case ShopEntry::packs:
      return {kPacks, 0};
    case ShopEntry::exchange:
      return {kExchange, 0};
    case ShopEntry::stall:
      break;
  }
  return {kStall, 0};
}

std::string greeting(int draw) {
  if (draw < 300) return "何を買いましょうか？";
  if (draw < 600) return "迷っちゃいますね！";
  return "おさいふと相談ですよ！";
}

int price(const data::SaveData& d, int category, int good) {
  const auto item = data::shopItem(d.shopData, category, good);
  return item ? item->price : 0;
}

// A good without a lock flag is open from the start; one the catalogue lacks also reads as not
// locked.
bool locked(const data::SaveData& d, int category, int good) {
  const auto item = data::shopItem(d.shopData, category, good);
  return item && item->lockFlag && !flagSet(d, *item->lockFlag);
}

bool owned(const data::SaveData& d, int category, int level) {
  const auto c = d.yaki.find(category);
  if (c == d.yaki.end()) return false;
  const auto l = c->second.find(level);
  return l != c->second.end() && l->second;
}

bool inUse(const data::SaveData& d, int category, int level) {
  return isEquipment(category) && d.player.equ.at1(static_cast<std::size_t>(category)) == level;
}

bool ownedMark(const data::SaveData& d, int category, int level) {
  return isEquipment(category) && owned(d, category, level) && !locked(d, category, level) &&
         !inUse(d, category, level);
}

Answer answerFor(const data::SaveData& d, int category, int good) {
  const auto item = data::shopItem(d.shopData, category, good);
  if (!item) return {};
  const std::int64_t cost = item->price;
  if (isEquipment(category)) {
    const std::string label = equipmentLabel(category);
    // Ownership comes before lock and price, so a level already owned is never offered for sale
    // again.
    if (owned(d, category, good)) {
      if (inUse(d, category, good)) return {"この" + label + "を設置中です。", Offer::none};
      return {label + "を変更しますか？", Offer::change};
    }
    if (locked(d, category, good)) return {"まだ買えません。", Offer::none};
    // An exact match is enough: a price of 500 with 500 in the purse is offered.
    if (cost <= d.player.money) return {label + "を購入しますか？", Offer::buy};
    return {"お金が足りません。", Offer::none};
  }
  if (category == kFlavours) {
    if (locked(d, category, good)) return {"まだ買えません。", Offer::none};
    if (cost <= d.player.money) return {item->comment, Offer::buy};
    return {item->comment + "\nお金が足りません。", Offer::none};
  }
  if (pricedInKoban(category)) {
    if (cost <= d.player.koban) return {item->comment, Offer::buy};
    return {item->comment + "\n小判が足りません。", Offer::none};
  }
  return {};
}

std::optional<Purchase> buy(data::SaveData& d, int category, int good) {
  const auto item = data::shopItem(d.shopData, category, good);
  // Both refusals come before the first change, so an empty result means the save data is
  // untouched.
  if (!item || category == kPacks) return std::nullopt;
  auto& player = d.player;
  Purchase p;
  p.keys.add(data::Key::player);
  if (pricedInMoney(category)) {
    player.money -= item->price;
    p.moneyRolls = true;
  } else {
    player.koban -= item->price;
    p.kobanRolls = true;
  }
  if (isEquipment(category)) {
    d.yaki[category][good] = true;
    auto& equ = player.equ.at1(static_cast<std::size_t>(category));
    // The old level has to be noted before the next line overwrites it.
    p.unequipped = equ;
    equ = good;
    p.keys.add(data::Key::yaki);
    if (category == kStall && (good == 2 || good == 3)) {
      d.flags.at1(good == 2 ? kStallLevel2Flag : kStallLevel3Flag) = true;
      p.keys.add(data::Key::flags);
    }
  } else if (category == kFlavours) {
    // A flavour never held before starts at one.
    ++d.zairyo.aji[good];
    p.keys.add(data::Key::zairyo);
  } else if (category == kItems) {
    ++d.item.at1(static_cast<std::size_t>(good));
    p.keys.add(data::Key::item);
  } else if (category == kSlots) {
    // Both limits are part of the player record, whose key is already in the set.
    ++(good == 1 ? player.stockNum : player.yataiNum);
  } else if (category == kExchange) {
    // The koban were taken above, so an exchange rolls both counters.
    player.money += item->gives.value_or(0);
    p.moneyRolls = true;
  }
  return p;
}

std::optional<int> equip(data::SaveData& d, int category, int level) {
  // Refusing the level in use means a returned level always differs from the new one.
  if (!isEquipment(category) || !owned(d, category, level) || inUse(d, category, level))
    return std::nullopt;
  auto& equ = d.player.equ.at1(static_cast<std::size_t>(category));
  const int before = equ;
  equ = level;
  return before;
}

}  // namespace kp::shop
