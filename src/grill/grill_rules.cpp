#include "grill/grill_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "grill/revo_rules.h"

namespace kp::grill {

SlotPlace slotPlace(int slot, float screenW, float grillCentreY, float grillHeight) {
  const float w = screenW / 4.5f;
  const int c = columnOf(slot);
  static constexpr float kRowDepth[3] = {0.37f, 0.27f, 0.17f};
  const int row = rowOf(slot);
  // The middle row sits half a slot further right, between the slots of the other rows. The rows
  // are drawn in a tenth toward the middle of the screen, so that the outer slots (the middle
  // row's last one at the right edge) stand on the net instead of hanging past it.
  constexpr float kSpread = 0.9f;
  const float x = row == 1 ? static_cast<float>(c) * w + w : static_cast<float>(c) * w + w / 2;
  return {screenW / 2 + (x - screenW / 2) * kSpread, grillCentreY - kRowDepth[row] * grillHeight,
          w};
}

std::optional<int> firstFreeSlot(const data::Grill& grill, const std::function<bool(int)>& busy) {
  for (int slot : kPlacingOrder) {
    if (grill.at1(static_cast<std::size_t>(slot)).flg) continue;
    if (busy && busy(slot)) continue;
    return slot;
  }
  return std::nullopt;
}

void placeSeed(data::GrillSlot& slot, int kind, const data::KindRecord& record, std::int64_t now,
               const Draw& draw) {
  slot.type = kind;
  slot.name = data::SlotName::folder(record.name);
  slot.time.clear();
  slot.time[0] = static_cast<double>(now);
  for (std::size_t n = 1; n <= 6; ++n) {
    const int t = record.time.has1(n) ? record.time.at1(n) : 0;
    const int r = record.rand.has1(n) ? record.rand.at1(n) : 0;
    // A draw from 1 to 100 r, centred: with r = 3 the offset runs from -1.50 to +1.49 seconds.
    const int drawn = r > 0 ? draw(1, 100 * r) : 50 * r + 1;
    slot.time[static_cast<int>(n)] =
        static_cast<double>(now) + t + static_cast<double>(drawn - 50 * r - 1) / 100.0;
  }
  slot.flg = true;
  slot.state = kSeed;
}

std::optional<double> stateTime(const data::GrillSlot& slot, int k) {
  const auto it = slot.time.find(k);
  if (it == slot.time.end()) return std::nullopt;
  return it->second;
}

namespace {

bool passed(const data::GrillSlot& slot, int k, std::int64_t now) {
  const auto t = stateTime(slot, k);
  return t && *t < static_cast<double>(now);
}

}  // namespace

Transition advanceSlot(data::Grill& grill, int slotNo, std::int64_t now, const data::Flags& flags,
                       const Draw& draw) {
  data::GrillSlot& slot = grill.at1(static_cast<std::size_t>(slotNo));
  Transition t{slot.state, slot.state};
  if (!slot.flg) return t;
  const int s = slot.state;
  if (s == kEvolved) {
    if (passed(slot, 7, now)) t.to = slot.state = kEvolvedBursting;
    return t;
  }
  if (s >= kBursting || !passed(slot, s + 1, now)) return t;
  if (s == kGood || s == kNearlyBest) {
    const RevoResult r = revo(grill, slotNo, flags, draw);
    if (r.happens) {
      slot.type = r.newKind;
      slot.name = data::SlotName::kind(r.newKind);
      slot.state = kEvolved;
      slot.time[7] = static_cast<double>(now + kEvolvedLifeSeconds);
      grill.at1(static_cast<std::size_t>(r.partner)).flg = false;
      t.to = kEvolved;
      t.evolved = true;
      t.partner = r.partner;
      t.newKind = r.newKind;
      t.label = r.label;
      return t;
    }
  }
  t.to = slot.state = s + 1;
  return t;
}

void Reached::count(int from, int to) {
  if (to == kBest || to == kEvolved) ++best;
  // Left during a burst (6 to 7), it had burst before the absence.
  if (to == kBursting || to == kEvolvedBursting || (to == kKoge && from == kEvolved)) ++burnt;
}

bool due(const data::GrillSlot& slot, std::int64_t now) {
  if (!slot.flg) return false;
  if (slot.state == kEvolved) return passed(slot, 7, now);
  return slot.state < kBursting && passed(slot, slot.state + 1, now);
}

int settleFrames(data::Grill& grill, std::int64_t now, const data::Flags& flags, const Draw& draw,
                 SettledGrill& slots, int atLeast) {
  const auto anyDue = [&] {
    return std::any_of(grill.begin(), grill.end(), [now](const auto& g) { return due(g, now); });
  };
  int passes = 0;
  // A pass in which nothing moved leaves nothing due at the same second.
  bool moved = atLeast > 0 || anyDue();
  while (passes < atLeast || (moved && anyDue())) {
    ++passes;
    moved = false;
    for (const data::Slot slot : data::grillSlots()) {
      const data::GrillSlot& g = grill.at(slot);
      if (!g.flg) continue;
      SettledSlot& s = slots.at(slot);
      const Transition t = advanceSlot(grill, slot.number(), now, flags, draw);
      if (t.moved()) {
        moved = true;
        ++s.moves;
        s.reached.count(t.from, t.to);
        s.last = t;
        s.idleStarted = false;
        s.mainShown = true;
        s.canIdle = hasIdleSprite(g.state);
      }
      if (!g.flg) continue;
      if (s.canIdle && idleStarts(g.state, s.mainShown, draw)) {
        s.idleStarted = true;
        s.mainShown = false;
      }
    }
  }
  return passes;
}

void finishBurst(data::GrillSlot& slot) {
  slot.state = kKoge;
}

bool idleStarts(int state, bool mainVisible, const Draw& draw) {
  if (state != kMada && state != kGood && state != kBest) return false;
  if (!mainVisible) return false;
  return draw(1, 10000) < 30;
}

namespace {

// Why nothing on the slot could ever cook or be taken off, or nullptr when it can.
const char* beyondRepair(const data::GrillSlot& slot) {
  if (slot.state == kCollected) return "collected but still marked as occupied";
  if (!data::isKnownSlotState(slot.state)) return "unknown state";
  if (!data::isKnownKind(slot.type)) return "unknown kind";
  if (data::isEvolvedKind(slot.type) && slot.state < kKoge) return "evolved kind before its best";
  if (slot.state <= kNobose) {
    for (int k = slot.state + 1; k <= 6; ++k) {
      if (!slot.time.contains(k)) return "a cooking time is missing";
    }
  }
  return nullptr;
}

// The latest moment the slot's state shows has already come: the start of its state.
double stateStart(const data::GrillSlot& slot) {
  int last = 0;
  if (slot.state <= kBursting) last = slot.state;
  // An evolution leaves state 2 or 3, so at least the moments up to 2 had come.
  if (slot.state == kEvolved || slot.state == kEvolvedBursting) last = kGood;
  double start = -std::numeric_limits<double>::infinity();
  for (int k = 0; k <= last; ++k) {
    if (const auto t = stateTime(slot, k)) start = std::max(start, *t);
  }
  return start;
}

void note(SlotRepair& r, SlotRepair::Step step, const std::string& what) {
  r.steps |= step;
  if (!r.line.empty()) r.line += "; ";
  r.line += what;
}

std::string seconds(double s) {
  return std::to_string(static_cast<long long>(std::llround(std::min(s, 9e15)))) + " s";
}

}  // namespace

SlotRepair repairSlot(data::GrillSlot& slot, std::int64_t now) {
  SlotRepair r;
  if (!slot.flg) return r;
  if (const char* why = beyondRepair(slot)) {
    slot.flg = false;
    note(r, SlotRepair::kFreed, std::string("emptied (") + why + ")");
    return r;
  }
  const double at = static_cast<double>(now);
  if (const auto placed = stateTime(slot, 0); placed && *placed > at + kClockSlackSeconds) {
    // The clock went back, or the file was edited: the slot resumes its state now, keeping the
    // gaps between its moments.
    const double by = at - stateStart(slot);
    for (auto& [k, t] : slot.time) t += by;
    note(r, SlotRepair::kShifted,
         "placed " + seconds(*placed - at) + " ahead of the clock, moved back");
  }
  if (slot.state == kEvolved && !slot.time.contains(7)) {
    slot.time[7] = at + kEvolvedLifeSeconds;
    note(r, SlotRepair::kBurstTimeSet, "burst time missing, set to 5 minutes from now");
  }
  if (slot.state <= kNobose) {
    std::vector<double> coming;
    for (int k = slot.state + 1; k <= 6; ++k) coming.push_back(slot.time.at(k));
    if (!std::is_sorted(coming.begin(), coming.end())) {
      std::sort(coming.begin(), coming.end());
      for (int k = slot.state + 1; k <= 6; ++k)
        slot.time[k] = coming[static_cast<std::size_t>(k - slot.state - 1)];
      note(r, SlotRepair::kReordered, "cooking times out of order, sorted");
    }
  }
  if (slot.state < kNearlyBest && slot.time.at(slot.state + 1) > at + kLongestStepSeconds) {
    const double next = slot.time.at(slot.state + 1);
    const double by = at - next;
    for (int k = slot.state + 1; k <= 6; ++k) slot.time[k] += by;
    note(r, SlotRepair::kBroughtIn,
         "next state " + seconds(next - at) + " away, brought in to now");
  }
  return r;
}

bool catchUp(data::GrillSlot& slot, std::int64_t now) {
  if (!slot.flg) return false;
  if (slot.state == kEvolved) {
    if (!passed(slot, 7, now)) return false;
    slot.state = kKoge;
    return true;
  }
  if (slot.state == kBursting || slot.state == kEvolvedBursting) {
    // The grill was left during the burst, before its end could make it burnt.
    slot.state = kKoge;
    return true;
  }
  for (int i = 1; i <= 6; ++i) {
    if (i > slot.state && passed(slot, i, now)) {
      slot.state = i;
      return true;
    }
  }
  return false;
}

}  // namespace kp::grill
