#pragma once
// The stock window's rules as plain values: pages of six places, the eat tray that units are
// dragged into, and feeding deroze with her levels and rewards. The window draws what they say.
#include <cstdint>
#include <vector>

#include "data/list1.h"
#include "data/records.h"

namespace kp::shukka {

inline constexpr int kPagePlaces = 6;
inline constexpr int kTrayPlaces = 3;

// Units eaten at which deroze's level v begins.
std::int64_t derozeThreshold(int v);

// Places the window has: the larger of the limit and the number of entries.
int capacity(const data::Player& player);
// More stock than the limit: the grill's stock-full dialog opens instead of what was asked.
bool overLimit(const data::Player& player);
// The last page (from 0) of a window of that capacity.
int lastPage(int capacity);
// Stock entry (1-based) shown at place i (1..6) of a page, and back.
constexpr int entryAt(int page, int place) {
  return kPagePlaces * page + place;
}
constexpr int pageOf(int entry) {
  return (entry - 1) / kPagePlaces;
}
constexpr int placeOf(int entry) {
  return (entry - 1) % kPagePlaces + 1;
}
// A frame of the page stands for a place the window has.
constexpr bool frameShown(int capacity, int page, int place) {
  return capacity >= entryAt(page, place);
}

// One place of the eat tray: units of one stock entry.
struct TrayPlace {
  int entry = 0;
  int units = 0;
  bool operator==(const TrayPlace&) const = default;
};
// At most three places, kept without gaps.
using Tray = data::List1<TrayPlace>;

// A unit of entry e dragged from the window's copy of the stock onto the tray: the place holding
// that entry gains it, else the first free place takes it. Returns the place, or 0 when all three
// hold other entries (then nothing changes).
int trayPut(Tray& tray, data::List1<data::StockEntry>& stockTmp, int entry);

// A unit of tray place p dragged back to the stock. Returns true when the place emptied and the
// later places moved up.
bool trayTake(Tray& tray, data::List1<data::StockEntry>& stockTmp, int place);

// What one feeding gave.
struct Feeding {
  int levels = 0;          // levels deroze gained
  int koban = 0;           // koban given for odd levels
  std::vector<int> items;  // item numbers given for even levels, in order
  bool itemsChanged() const { return !items.empty(); }
};
// The tray's units leave the real stock, one experience each; every threshold reached (up to
// level 40) is a level with its reward. Entries left at 0 stay for the caller to sweep.
Feeding feed(data::Player& player, data::Items& items, const Tray& tray);

// Entries whose count fell to 0 or below leave the stock.
void removeEmpty(data::List1<data::StockEntry>& stock);

}  // namespace kp::shukka
