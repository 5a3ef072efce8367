/*
 * Moves units between a working copy of the stock and the tray, then applies the tray to the
 * player's real stock. trayPut and trayTake shift one unit per call between the copy and the tray,
 * while feed charges the real stock and pays out levels. Tray places hold 1-based stock positions,
 * so removeEmpty must wait until feed is done with them.
 */
#include "grill/proc_game_shukka_rules.h"

#include <algorithm>

namespace kp::shukka {

std::int64_t derozeThreshold(int v) {
  const std::int64_t x = v;
  // Level 1 begins at 126 / 60 = 2 units, level 2 at 390 / 60 = 6; the division drops the
  // remainder.
  return (2 * x * x * x + 63 * x * x + 61 * x) / 60;
}

int capacity(const data::Player& player) {
  return std::max(player.stockNum, static_cast<int>(player.stock.size()));
}

bool overLimit(const data::Player& player) {
  return static_cast<int>(player.stock.size()) > player.stockNum;
}

int lastPage(int cap) {
  // Subtracting 1 keeps a full page from adding an empty one: 6 places give page 0, 7 give page 1.
  return cap <= 0 ? 0 : (cap - 1) / kPagePlaces;
}

int trayPut(Tray& tray, data::List1<data::StockEntry>& stockTmp, int entry) {
  if (!stockTmp.has1(static_cast<std::size_t>(entry))) return 0;
  auto& source = stockTmp.at1(static_cast<std::size_t>(entry));
  if (source.count <= 0) return 0;
  int place = 0;
  for (std::size_t p = 1; p <= tray.size(); ++p) {
    if (tray.at1(p).entry == entry) {
      place = static_cast<int>(p);
      break;
    }
  }
  // Places count from 1, so 0 means no place holds this entry yet.
  if (place == 0) {
    if (tray.size() >= kTrayPlaces) return 0;
    tray.push({entry, 0});
    place = static_cast<int>(tray.size());
  }
  ++tray.at1(static_cast<std::size_t>(place)).units;
  --source.count;
  return place;
}

// False covers both a refused take and a place that still holds units.
bool trayTake(Tray& tray, data::List1<data::StockEntry>& stockTmp, int place) {
  if (!tray.has1(static_cast<std::size_t>(place))) return false;
  auto& held = tray.at1(static_cast<std::size_t>(place));
  if (held.units <= 0) return false;
  if (stockTmp.has1(static_cast<std::size_t>(held.entry)))
    ++stockTmp.at1(static_cast<std::size_t>(held.entry)).count;
  if (--held.units > 0) return false;
  tray.erase1(static_cast<std::size_t>(place));
  return true;
}

Feeding feed(data::Player& player, data::Items& items, const Tray& tray) {
  Feeding result;
  for (const TrayPlace& place : tray) {
    if (!player.stock.has1(static_cast<std::size_t>(place.entry))) continue;
    player.stock.at1(static_cast<std::size_t>(place.entry)).count -= place.units;
    for (int unit = 0; unit < place.units; ++unit) {
      ++player.derozeExp;
      const int v = player.derozeLv + 1;
      // One unit raises at most one level, as the next threshold is tested once per unit.
      if (v > data::kDerozeLvMax || derozeThreshold(v) > player.derozeExp) continue;
      player.derozeLv = v;
      ++result.levels;
      if (v % 2 == 1) {
        ++player.koban;
        ++result.koban;
      } else {
        // Indexed by the level's remainder; even levels 2, 4 and 6 give items 1, 3 and 2, and the
        // odd positions are not reached.
        static constexpr int kItemByRest[6] = {2, 0, 1, 0, 3, 0};
        const int itemNo = kItemByRest[v % 6];
        ++items.at1(static_cast<std::size_t>(itemNo));
        result.items.push_back(itemNo);
      }
    }
  }
  return result;
}

void removeEmpty(data::List1<data::StockEntry>& stock) {
  stock.eraseIf([](const data::StockEntry& e) { return e.count <= 0; });
}

}  // namespace kp::shukka
