/*
 * Turns the entry variant into a short name: a shop page has its own word, the grill entry one
 * more, and a plain entry falls through to "".
 */
#include "game/state_entry.h"

namespace kp {

std::string_view entryName(const StateEntry& entry) {
  if (const auto* shop = std::get_if<ShopEntry>(&entry)) {
    switch (*shop) {
      case ShopEntry::stall:
        return "stall";
      case ShopEntry::slots:
        return "waku";
      case ShopEntry::itemsPage2:
        return "item2";
      case ShopEntry::packs:
        return "koban";
      case ShopEntry::exchange:
        return "koukan";
    }
  }
  if (std::holds_alternative<GrillEntry>(entry)) return "shukka";
  return "";
}

}  // namespace kp
