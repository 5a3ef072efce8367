#pragma once
// `data_shop`: the built-in shop catalogue `shopData` and its lookups.
#include <optional>
#include <string>

#include "data/catalog.h"

namespace kp::data {

class SaveStore;

inline constexpr int kShopDataVersion = 100;

ShopData buildShopData();
int shopDataVarCheck();
// Replaces the stored catalogue with the built-in one and writes "shopData".
void shopDataCreate(SaveStore& store);

const ShopCategory* shopCategory(const ShopData& shop, int category);

// One item of a category, with the fields the category lacks left empty.
struct ShopItem {
  int price = 0;                // money for categories 1 to 4, koban for 5 to 7
  int picture = 0;              // "image/shop/" + category + "/" + picture + ".png"
  std::optional<int> lockFlag;  // the flag that must be true to buy it (categories 1 to 4)
  std::string name;
  std::string comment;
  std::optional<int> gives;  // `num2`: money for category 7, koban for category 8
};
std::optional<ShopItem> shopItem(const ShopData& shop, int category, int item);

}  // namespace kp::data
