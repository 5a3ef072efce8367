#pragma once
// The stall's rules as plain values: the arrival schedule, the sale check, the catch-up after an
// absence, the grill's one-arrival-per-frame selling, stocking and taking back, the megaphone, and
// the repair of a damaged stall record. The clock and the random source come in, the outcome goes
// out; the stall screen plays the sprites and sounds for it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/catalog.h"
#include "data/records.h"
#include "platform/clock.h"

namespace kp::stall {

// A uniform whole number from lo to hi, both included.
using Draw = platform::Draw;

// The first customer comes this long after a closed stall receives its first unit.
inline constexpr int kOpeningDelaySeconds = 3;
// The megaphone's effect lasts this long on the device clock.
inline constexpr int kMegaphoneSeconds = static_cast<int>(data::kMegaphoneSeconds);
inline constexpr int kMegaphoneInterval = 2;
// The longest arrival interval (place 1): nothing legitimate schedules a customer further ahead.
inline constexpr int kLongestInterval = 9;
// An open stall's backlog older than this comes from a damaged record or a clock far off.
inline constexpr std::int64_t kLongestBacklogSeconds = 30LL * 24 * 3600;
// The megaphone is item 4.
inline constexpr std::size_t kMegaphoneItem = 4;

// What the stall's rules read and change: the stall and player records, the catalogue prices and
// the controller's megaphone flag.
struct StallRefs {
  data::Yatai& yatai;
  data::Player& player;
  const data::KpData& kpData;
  bool& yobikomi;
};

// The stall slot i (1..): empty past the end of the list.
const std::optional<data::StockEntry>& stallSlot(const data::Yatai& yatai, std::size_t i);
// Units on sale over every slot.
int unitsOnStall(const data::Yatai& yatai);
// The value of one unit of that kind and quality; 0 when the catalogue has no price for it.
std::int64_t unitPrice(const data::KpData& kp, int kind, int quality);

// --- The arrival schedule (`yataiNextTime`).
struct NextTime {
  bool advanced = false;        // nTime moved on (it was not in the future)
  bool megaphoneEnded = false;  // the megaphone ran out on this call
};
NextTime yataiNextTime(StallRefs& s, std::int64_t now, const Draw& draw);

// --- The sale check (`yataiSellCheck`).
enum class SellMode {
  grill,    // an arrival settled on the grill screen
  atStall,  // "yatai": a customer standing at the stall
  catchUp,  // "yatai2": a missed arrival caught up on the stall screen
};
struct Sale {
  bool sold = false;
  int units = 0;
  std::int64_t money = 0;
  // Slots (1-based, numbered as before closing up) that were emptied by this check.
  std::vector<int> emptied;
  bool closedUp = false;  // empty slots were removed and later ones moved up
  bool closed = false;    // the stall sold out and closed
};
// Nothing when the stall is closed.
std::optional<Sale> yataiSellCheck(StallRefs& s, SellMode mode, const Draw& draw);

// --- The stall screen's catch-up: every missed arrival is a sale check, settled at once.
struct CatchUp {
  int arrivals = 0;
  int checks = 0;  // checks made on an open stall
  int units = 0;
  std::int64_t money = 0;
  bool counterChanged = false;  // the slot list closed up: the counter needs redrawing
  bool closed = false;
  bool megaphoneEnded = false;
};
CatchUp catchUpArrivals(StallRefs& s, std::int64_t now, const Draw& draw);

// An open stall's next customer is never further ahead than the longest interval: after the
// clock was set back, customers keep coming instead of waiting for the time it had reached.
// True when nTime was moved.
bool boundNextArrival(data::Yatai& yatai, std::int64_t now);

// --- The grill screen's selling: one due arrival per frame, filtered.
struct GrillArrival {
  enum class Outcome { turnedBack, passedBy, checked } outcome = Outcome::turnedBack;
  std::optional<Sale> sale;
  bool megaphoneEnded = false;
  int unitsLeft = 0;
  bool behind = false;  // more missed arrivals are due: the stall is still catching up
};
// Nothing when the stall is closed or no arrival is due.
std::optional<GrillArrival> settleGrillArrival(StallRefs& s, std::int64_t now, const Draw& draw);

// --- Stocking: one unit per drag.
struct Move {
  bool moved = false;
  bool newSlot = false;   // an empty slot received the unit: the counter needs redrawing
  bool opened = false;    // the stall was closed and opens now
  bool closed = false;    // the last unit was taken back
  bool newEntry = false;  // a stock entry was appended
};
// Stock entry `stockIndex` (1-based) onto the stall.
Move moveToStall(data::Yatai& yatai, data::Player& player, std::size_t stockIndex,
                 std::int64_t now);
// Stall slot `slotIndex` (1-based) back into the stock.
Move moveToStock(data::Yatai& yatai, data::Player& player, std::size_t slotIndex);
// Where a unit of that kind and quality lifted from stall slot `liftedFrom` lies now: there while
// that slot still holds such units, else in the first slot that does (a sale may have closed the
// row up meanwhile); nothing once the stall holds none.
std::optional<std::size_t> findStallUnit(const data::Yatai& yatai, std::size_t liftedFrom, int kind,
                                         int quality);

// --- The megaphone.
// Uses one megaphone: false (and nothing changes) when none is owned.
bool useMegaphone(StallRefs& s, data::Items& items, std::int64_t now, const Draw& draw);

// --- Places.
// A stall drawn at a place above the equipped stall level is lowered to it; true when it moved.
bool lowerPlaceToLevel(data::Yatai& yatai, const data::Player& player);

// --- Repair of a damaged record. Counts above `yataiNum2`, slots past `yataiNum`, kinds with no
// price, a place outside 1..3, an nTime far off, a state that disagrees with the units: each is
// brought into range, every valid unit kept (surplus goes back to the stock), with one log line.
struct Repair {
  bool yatai = false;   // the stall record changed
  bool player = false;  // units went back to the stock
  bool any() const { return yatai || player; }
};
Repair normalizeYatai(data::Yatai& yatai, data::Player& player, const data::KpData& kp,
                      std::int64_t now);

}  // namespace kp::stall
