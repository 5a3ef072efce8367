#pragma once
// The shop's plain rules: which category each tab shows, the pages of three goods, the price,
// the lock and the ownership of each good, deroze's answer to a tap, and what a purchase or a
// change of equipment does to the save data. The screen turns the outcomes into sounds and
// pictures.
#include <optional>
#include <string>

#include "data/keys.h"
#include "data/save_data.h"
#include "game/state_entry.h"

namespace kp::shop {

inline constexpr int kCategories = 8;
inline constexpr int kBigTabs = 4;
inline constexpr int kSmallTabs = 6;
inline constexpr int kPerPage = 3;
// Categories 1 to 3 are equipment levels; 1 to 4 are priced in money, 5 to 7 in koban; 8 are
// the koban packs of the store.
inline constexpr int kStall = 1;
inline constexpr int kFlavours = 4;
inline constexpr int kItems = 5;
inline constexpr int kSlots = 6;
inline constexpr int kExchange = 7;
inline constexpr int kPacks = 8;

constexpr bool isEquipment(int category) {
  return category >= 1 && category <= 3;
}
constexpr bool pricedInMoney(int category) {
  return category >= 1 && category <= 4;
}
constexpr bool pricedInKoban(int category) {
  return category >= 5 && category <= 7;
}

// Tabs: big tab 1 holds small tabs 1 to 3 (categories 1 to 3), big tab 4 small tabs 4 to 6
// (categories 6 to 8); big tabs 2 and 3 are the flavours and the items alone.
int categoryOfBigTab(int bigTab);
int categoryOfSmallTab(int smallTab);
int bigTabOf(int category);
// 0 for a category without small tabs.
int smallTabOf(int category);

// Number of goods of a category (0 for one the catalogue lacks) and its pages of three.
int goodsIn(const data::SaveData& d, int category);
int pageCount(const data::SaveData& d, int category);
int pageOf(int good);
int columnOf(int good);  // 1..3 on its page

// Where an entry mode opens the shop.
struct Place {
  int category = 1;
  int page = 0;
};
Place entryPlace(ShopEntry mode);

// The widest text deroze's balloon holds, in content points: its body without the rounded
// corners. A wider answer is drawn smaller.
inline constexpr float kBalloonTextWidth = (383 - 2 * 24) * (320.0f / 640);

// The greeting for a draw of 1..1000.
std::string greeting(int draw);

int price(const data::SaveData& d, int category, int good);
bool locked(const data::SaveData& d, int category, int good);
bool owned(const data::SaveData& d, int category, int level);
bool inUse(const data::SaveData& d, int category, int level);
// Owned, not locked and not in use: the good carries the owned mark.
bool ownedMark(const data::SaveData& d, int category, int level);

// Deroze's answer to a tap on a good, and what she offers.
enum class Offer { none, buy, change };
struct Answer {
  std::string text;
  Offer offer = Offer::none;
  // She looks pleased where the good can be bought or changed, sad otherwise.
  bool pleased() const { return offer != Offer::none; }
};
Answer answerFor(const data::SaveData& d, int category, int good);

// What a purchase changed: the keys to write as one unit and the counters to roll.
struct Purchase {
  data::KeySet keys;
  bool moneyRolls = false;
  bool kobanRolls = false;
  // Equipment: the level that was in use until now.
  int unequipped = 0;
};
// Buys the good with no test of its price (the tap that offered it did that).
std::optional<Purchase> buy(data::SaveData& d, int category, int good);
// Puts an owned level of equipment in use; the level that was in use, or nothing when the level
// is not owned or already in use.
std::optional<int> equip(data::SaveData& d, int category, int level);

}  // namespace kp::shop
