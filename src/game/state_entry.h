#pragma once
// How a state of the game screen is entered. Most states are entered plainly; the shop may open
// on one of its pages, and the grill with its stock window open over it (sent back from the
// stock-full dialog elsewhere).
#include <string_view>
#include <variant>

namespace kp {

enum class ShopEntry {
  stall,       // the first tab, the stall's equipment (a plain entry opens here too)
  slots,       // the stock slots
  itemsPage2,  // the second page of the items
  packs,       // the koban packs
  exchange,    // the exchange of koban
};

enum class GrillEntry { stockWindow };

using StateEntry = std::variant<std::monostate, ShopEntry, GrillEntry>;

// The game's own short names of the entries ("" for a plain one), for the logs and the tests;
// written here only.
std::string_view entryName(const StateEntry& entry);

}  // namespace kp
