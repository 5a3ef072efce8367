#include "stall/yatai_rules.h"

#include <algorithm>
#include <string>

#include "data/data_kurupon.h"
#include "platform/log.h"

namespace kp::stall {

namespace {

// A damaged record can hold a slot with a count of zero or below, so presence alone is not enough.
bool holdsUnits(const std::optional<data::StockEntry>& slot) {
  return slot && slot->count > 0;
}

int slotCapacity(const data::Player& player) {
  return std::max(1, player.yataiNum2);
}

// Negative values become 0 before the cast; as an unsigned number, -1 would turn into an enormous
// slot count.
std::size_t slotCount(const data::Player& player) {
  return static_cast<std::size_t>(std::max(0, player.yataiNum));
}

// Puts n units of a kind and quality into the stock: entries of the same kind and quality with
// room first, then new entries of at most 20 units each.
void addToStock(data::Player& player, int kind, int quality, int n) {
  for (auto& e : player.stock) {
    if (n <= 0) return;
    if (e.kind != kind || e.quality != quality || e.count >= data::kStockCountMax) continue;
    // A negative count is taken as zero. With a limit of 20, an entry at 15 and n at 25, five
    // units go here and the other 20 into one new entry.
    const int take = std::min(n, data::kStockCountMax - std::max(0, e.count));
    e.count = std::max(0, e.count) + take;
    n -= take;
  }
  while (n > 0) {
    const int take = std::min(n, data::kStockCountMax);
    player.stock.push({kind, quality, take});
    n -= take;
  }
}

// An open stall's backlog is bounded, so a damaged nTime cannot make the catch-up run for ages.
bool boundBacklog(data::Yatai& yatai, std::int64_t now) {
  if (yatai.state == 1 && yatai.nTime < now - kLongestBacklogSeconds) {
    yatai.nTime = now - kLongestBacklogSeconds;
    return true;
  }
  return false;
}

}  // namespace

// The empty value is static because a reference to it is returned; a local one would be gone
// before the caller read it.
const std::optional<data::StockEntry>& stallSlot(const data::Yatai& yatai, std::size_t i) {
  static const std::optional<data::StockEntry> kEmpty;
  return yatai.kurupon.has1(i) ? yatai.kurupon.at1(i) : kEmpty;
}

int unitsOnStall(const data::Yatai& yatai) {
  int n = 0;
  for (const auto& slot : yatai.kurupon) {
    if (holdsUnits(slot)) n += slot->count;
  }
  return n;
}

std::int64_t unitPrice(const data::KpData& kp, int kind, int quality) {
  return data::kindPrice(kp, kind, quality);
}

NextTime yataiNextTime(StallRefs& s, std::int64_t now, const Draw& draw) {
  NextTime r;
  auto& y = s.yatai;
  if (y.nTime > now) return r;
  const int place = std::clamp(y.place, 1, 3);
  // Place 1 gives 7 to 9 seconds, place 2 gives 5 to 7 and place 3 gives 3 to 5. The megaphone
  // replaces the result below.
  int interval = (4 - place) * 2 + draw(1, 3);
  if (s.yobikomi) {
    if (now > s.player.yTime) {
      s.yobikomi = false;
      r.megaphoneEnded = true;
    } else {
      interval = kMegaphoneInterval;
    }
  }
  // With nTime 100, now 130 and an interval of 7, a closed stall gets 130 + 30 % 7 + 1 = 133,
  // while an open one gets 107 and stays due.
  if (y.state != 1 && now > y.nTime + interval) {
    // A closed stall builds no backlog.
    y.nTime = now + (now - y.nTime) % interval + 1;
  } else {
    // An open stall counts every missed arrival, one interval at a time.
    y.nTime += interval;
  }
  r.advanced = true;
  return r;
}

std::optional<Sale> yataiSellCheck(StallRefs& s, SellMode mode, const Draw& draw) {
  auto& y = s.yatai;
  if (y.state == 0) return std::nullopt;
  Sale sale;
  const int threshold = s.yobikomi ? 300 : 150;
  for (std::size_t i = 1; i <= y.kurupon.size(); ++i) {
    auto& slot = y.kurupon.at1(i);
    if (!holdsUnits(slot)) continue;
    // Draws of 1 to 149 sell, or 1 to 299 with the megaphone: 14.9 or 29.9 percent. Each slot with
    // units draws for itself and gives up one unit at most.
    if (draw(1, 1000) >= threshold) continue;
    sale.money += unitPrice(s.kpData, slot->kind, slot->quality);
    ++sale.units;
    --slot->count;
    // Drops once for each unit sold, not once for each check.
    if (s.player.rndOnegai) --s.player.rndOnegai->countdown;
    if (slot->count <= 0) {
      slot.reset();
      // Only a customer at the stall takes the emptied slot's creature off the counter at once.
      if (mode == SellMode::atStall) sale.emptied.push_back(static_cast<int>(i));
    }
  }
  s.player.money += sale.money;
  ++y.raikyaku;
  if (unitsOnStall(y) == 0) {
    y.state = 0;
    sale.closed = true;
  }
  if (sale.units > 0) {
    sale.sold = true;
    const std::size_t before = y.kurupon.size();
    // Removal waits until the loop is over, so the indexes in emptied still name the old slots. A
    // row of A, empty, B becomes A, B, and B moves from slot 3 to 2.
    y.kurupon.eraseIf([](const auto& slot) { return !holdsUnits(slot); });
    sale.closedUp = y.kurupon.size() != before;
  }
  return sale;
}

CatchUp catchUpArrivals(StallRefs& s, std::int64_t now, const Draw& draw) {
  CatchUp c;
  boundBacklog(s.yatai, now);
  // Each call moves nTime on by at least the megaphone's two seconds, so the loop ends.
  while (s.yatai.nTime < now) {
    c.megaphoneEnded |= yataiNextTime(s, now, draw).megaphoneEnded;
    ++c.arrivals;
    // Once the stall sells out, this returns nothing, and the closed branch of yataiNextTime takes
    // nTime to now or later, which ends the loop. Arrivals can therefore exceed checks.
    if (auto sale = yataiSellCheck(s, SellMode::catchUp, draw)) {
      ++c.checks;
      c.units += sale->units;
      c.money += sale->money;
      c.counterChanged |= sale->closedUp;
      c.closed |= sale->closed;
    }
  }
  return c;
}

bool boundNextArrival(data::Yatai& yatai, std::int64_t now) {
  if (yatai.nTime <= now + kLongestInterval) return false;
  yatai.nTime = now + kLongestInterval;
  return true;
}

std::optional<GrillArrival> settleGrillArrival(StallRefs& s, std::int64_t now, const Draw& draw) {
  if (s.yatai.state != 1 || s.yatai.nTime >= now) return std::nullopt;
  GrillArrival a;
  a.megaphoneEnded = yataiNextTime(s, now, draw).megaphoneEnded;
  if (draw(1, 1000) >= 851) {
    a.outcome = GrillArrival::Outcome::turnedBack;
  } else if (draw(1, 1000) <= (s.yobikomi ? 900 : 800)) {
    a.outcome = GrillArrival::Outcome::checked;
    a.sale = yataiSellCheck(s, SellMode::grill, draw);
  } else {
    a.outcome = GrillArrival::Outcome::passedBy;
  }
  a.unitsLeft = unitsOnStall(s.yatai);
  a.behind = s.yatai.state == 1 && s.yatai.nTime < now;
  return a;
}

Move moveToStall(data::Yatai& yatai, data::Player& player, std::size_t stockIndex,
                 std::int64_t now) {
  Move m;
  if (!player.stock.has1(stockIndex)) return m;
  auto& entry = player.stock.at1(stockIndex);
  if (entry.count <= 0) return m;
  const std::size_t slots = slotCount(player);
  const int cap = slotCapacity(player);
  for (std::size_t i = 1; i <= slots; ++i) {
    const auto& slot = stallSlot(yatai, i);
    if (!slot) {
      if (yatai.kurupon.size() < i) yatai.kurupon.resize(i);
      yatai.kurupon.at1(i) = data::StockEntry{entry.kind, entry.quality, 1};
      m.newSlot = true;
    } else if (slot->kind == entry.kind && slot->quality == entry.quality && slot->count < cap) {
      ++yatai.kurupon.at1(i)->count;
    } else {
      // An earlier empty slot always wins over a later slot of the same kind.
      continue;
    }
    m.moved = true;
    // The entry stays in the stock list at zero, and moveToStock can fill it again.
    --entry.count;
    break;
  }
  if (m.moved && yatai.state == 0) {
    yatai.state = 1;
    yatai.nTime = now + kOpeningDelaySeconds;
    m.opened = true;
  }
  return m;
}

Move moveToStock(data::Yatai& yatai, data::Player& player, std::size_t slotIndex) {
  Move m;
  if (!yatai.kurupon.has1(slotIndex)) return m;
  auto& slot = yatai.kurupon.at1(slotIndex);
  if (!holdsUnits(slot)) return m;
  // At least one pass, so that an empty stock still gets its new entry.
  const std::size_t n = std::max<std::size_t>(player.stock.size(), 1);
  for (std::size_t i = 1; i <= n; ++i) {
    if (player.stock.has1(i)) {
      auto& e = player.stock.at1(i);
      if (e.kind == slot->kind && e.quality == slot->quality && e.count < data::kStockCountMax) {
        e.count = std::max(0, e.count) + 1;
        m.moved = true;
        break;
      }
    }
    if (i == n || !player.stock.has1(i)) {
      player.stock.push({slot->kind, slot->quality, 1});
      m.moved = m.newEntry = true;
      break;
    }
  }
  // The slot stays in place when emptied; only a sale closes the list up.
  if (--slot->count <= 0) {
    slot.reset();
    m.newSlot = true;
  }
  if (unitsOnStall(yatai) == 0) {
    // Read before state is cleared, so closed is true only for a stall that was open.
    m.closed = yatai.state != 0;
    yatai.state = 0;
  }
  return m;
}

std::optional<std::size_t> findStallUnit(const data::Yatai& yatai, std::size_t liftedFrom, int kind,
                                         int quality) {
  const auto holds = [&](std::size_t i) {
    const auto& slot = stallSlot(yatai, i);
    return holdsUnits(slot) && slot->kind == kind && slot->quality == quality;
  };
  if (holds(liftedFrom)) return liftedFrom;
  for (std::size_t i = 1; i <= yatai.kurupon.size(); ++i) {
    if (holds(i)) return i;
  }
  return std::nullopt;
}

bool useMegaphone(StallRefs& s, data::Items& items, std::int64_t now, const Draw& draw) {
  auto& owned = items.at1(kMegaphoneItem);
  if (owned <= 0) return false;
  --owned;
  // Set before the schedule call, which drops the flag once now is past yTime. With now at 100,
  // nTime goes to 99 and then to 101.
  s.player.yTime = now + kMegaphoneSeconds;
  s.yobikomi = true;
  // Due at once: the scheduler then sets the next arrival to the megaphone's interval from now.
  s.yatai.nTime = now - 1;
  yataiNextTime(s, now, draw);
  return true;
}

bool lowerPlaceToLevel(data::Yatai& yatai, const data::Player& player) {
  const int level = std::clamp(player.equ.at1(1), 1, 3);
  if (yatai.place <= level) return false;
  yatai.place = level;
  return true;
}

namespace {
// Names a reason of a repair once, after those found before it.
void noteWhy(std::string& why, const char* what) {
  if (why.find(what) != std::string::npos) return;
  why += why.empty() ? "" : ", ";
  why += what;
}

// A stall slot made one the game can sell from: an empty or unknown one goes, and units past
// the stall's size (pastSize: the whole slot) or above the slot's go back to stock; returns them.
int settleSlot(std::optional<data::StockEntry>& slot, bool pastSize, int cap, data::Player& player,
               const data::KpData& kp, std::string& why) {
  if (slot->count <= 0) {
    slot.reset();
    noteWhy(why, "empty slot");
    return 0;
  }
  if (!data::isKnownKind(slot->kind) || unitPrice(kp, slot->kind, 1) <= 0) {
    // No catalogue record to draw or price it: it was never a creature of the game.
    slot.reset();
    noteWhy(why, "unknown kind");
    return 0;
  }
  if (slot->quality != 1 && slot->quality != 2) {
    slot->quality = 1;
    noteWhy(why, "quality");
  }
  if (pastSize) {
    const int returned = slot->count;
    addToStock(player, slot->kind, slot->quality, returned);
    slot.reset();
    noteWhy(why, "slots past the stall's size");
    return returned;
  }
  if (slot->count > cap) {
    const int returned = slot->count - cap;
    addToStock(player, slot->kind, slot->quality, returned);
    slot->count = cap;
    noteWhy(why, "count above the slot's size");
    return returned;
  }
  return 0;
}
}  // namespace

Repair normalizeYatai(data::Yatai& yatai, data::Player& player, const data::KpData& kp,
                      std::int64_t now) {
  Repair r;
  std::string why;
  auto note = [&](const char* what) { noteWhy(why, what); };
  int returned = 0;

  if (yatai.state != 0 && yatai.state != 1) {
    yatai.state = std::clamp(yatai.state, 0, 1);
    note("state");
  }
  if (yatai.place < 1 || yatai.place > 3) {
    yatai.place = std::clamp(yatai.place, 1, 3);
    note("place");
  }
  if (yatai.raikyaku < 0) {
    yatai.raikyaku = 0;
    note("sale count");
  }

  const int cap = slotCapacity(player);
  const std::size_t slots = slotCount(player);
  for (std::size_t i = 1; i <= yatai.kurupon.size(); ++i) {
    auto& slot = yatai.kurupon.at1(i);
    if (slot) returned += settleSlot(slot, i > slots, cap, player, kp, why);
  }
  if (yatai.kurupon.size() > slots) {
    yatai.kurupon.resize(slots);
    note("slots past the stall's size");
  }

  const bool hasUnits = unitsOnStall(yatai) > 0;
  if (yatai.state == 1 && !hasUnits) {
    yatai.state = 0;
    note("open with nothing on sale");
  } else if (yatai.state == 0 && hasUnits) {
    yatai.state = 1;
    yatai.nTime = now + kOpeningDelaySeconds;
    note("closed with units on sale");
  }
  if (boundNextArrival(yatai, now)) note("next customer far ahead");
  if (boundBacklog(yatai, now)) note("backlog far behind");

  r.player = returned > 0;
  r.yatai = !why.empty();
  if (r.any()) {
    platform::logLine("stall: repaired the stall record (" + why + "); " +
                      std::to_string(returned) + " units back to stock");
  }
  return r;
}

}  // namespace kp::stall
