#pragma once
// The grill's rules as plain values: the slot layout, placing, the cooking state machine and the
// catch-up after an absence. The clock and the random source come in, the outcome goes out; the
// grill screen plays the sprites for it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/catalog.h"
#include "data/records.h"
#include "platform/clock.h"

namespace kp::grill {

// A uniform whole number from lo to hi, both included.
using Draw = platform::Draw;

// Cooking states of a slot.
enum SlotState : int {
  kSeed = 0,
  kMada = 1,
  kGood = 2,
  kNearlyBest = 3,
  kBest = 4,
  kNobose = 5,
  kBursting = 6,
  kKoge = 7,
  kCollected = 9,
  kEvolved = 10,
  kEvolvedBursting = 11,
};

// The middle row from its centre outward, then the back row, then the front row.
inline constexpr std::array<int, data::kGrillSlots> kPlacingOrder{6, 7, 5, 8,  1,  2,
                                                                  3, 4, 9, 10, 11, 12};
// An evolved creature bursts this long after evolving.
inline constexpr int kEvolvedLifeSeconds = 300;
// Where the tutorial's demonstration seed lands and burns: the first place of an empty grill.
inline constexpr data::Slot kDemonstrationSlot = data::Slot::fromOneBased(kPlacingOrder[0]);

// Rows 0 back (slots 1-4), 1 middle (5-8), 2 front (9-12); columns 0..3.
constexpr int rowOf(int slot) {
  return (slot - 1) / 4;
}
constexpr int columnOf(int slot) {
  return (slot - 1) % 4;
}
// Neighbours within the slot's own row.
constexpr std::optional<int> leftNeighbour(int slot) {
  return columnOf(slot) == 0 ? std::nullopt : std::optional<int>(slot - 1);
}
constexpr std::optional<int> rightNeighbour(int slot) {
  return columnOf(slot) == 3 ? std::nullopt : std::optional<int>(slot + 1);
}

// Where a slot's creature stands: its bottom centre and its drawn width.
struct SlotPlace {
  float x = 0, bottom = 0, width = 0;
};
// screenW: content width; grillCentreY and grillHeight: the drawn grill image.
SlotPlace slotPlace(int slot, float screenW, float grillCentreY, float grillHeight);

// The first free slot in the placing order. A slot is free when it is unoccupied and `busy` (a
// collection flight still on the grill) does not claim it.
std::optional<int> firstFreeSlot(const data::Grill& grill, const std::function<bool(int)>& busy);

// Puts a seed of `kind` into the slot at `now`: the six jittered state times, state 0, occupied.
// The caller takes the seed from "moto".
void placeSeed(data::GrillSlot& slot, int kind, const data::KindRecord& record, std::int64_t now,
               const Draw& draw);

// The moment state k (1..6, or 7 the evolved burst) begins, if the slot has it.
std::optional<double> stateTime(const data::GrillSlot& slot, int k);

// What one frame's step did to a slot.
struct Transition {
  int from = 0;
  int to = 0;            // the state after the step; equal to `from` when nothing moved
  bool evolved = false;  // the slot became an evolved kind (state 10)
  int partner = 0;       // the slot used up by the evolution
  int newKind = 0;
  const char* label = nullptr;  // the evolution's diagnostic line
  bool moved() const { return to != from; }
};

// One frame of a slot's cooking: at most one state. Tries evolution on 2 -> 3 and 3 -> 4; on
// success the slot takes the new kind, state 10 and its burst time, and the partner is emptied.
Transition advanceSlot(data::Grill& grill, int slot, std::int64_t now, const data::Flags& flags,
                       const Draw& draw);

// Whether the next frame's step moves the slot on (or evolves it).
bool due(const data::GrillSlot& slot, std::int64_t now);

// Whether the slot's state shows an idle sprite beside its main one (states 1, 2 and 4).
constexpr bool hasIdleSprite(int state) {
  return state == kMada || state == kGood || state == kBest;
}

// What a catch-up brought creatures to, for the report on return: their best (or an
// evolution), and a burst.
struct Reached {
  int best = 0;
  int burnt = 0;
  // A slot moved from one state to another.
  void count(int from, int to);
  Reached& operator+=(const Reached& o) {
    best += o.best;
    burnt += o.burnt;
    return *this;
  }
};

// What the frames of a catch-up did to one slot, so that only the state it ends in is drawn.
struct SettledSlot {
  // Given: the slot shows a main and an idle sprite, and its main sprite is visible. Kept up to
  // date as the frames run, as the sprites of each state would be.
  bool canIdle = false;
  bool mainShown = false;
  int moves = 0;
  Transition last;           // the last move, when there was one
  bool idleStarted = false;  // an idle animation began in the state the slot ends in
  Reached reached;
};
using SettledGrill = data::Array1<SettledSlot, data::kGrillSlots>;

// Runs the grill's frame step `atLeast` times, then again while any slot is due, all at the
// same second: in each, every occupied slot in slot order moves at most one state with its
// evolution tries, then draws for its idle animation, exactly as that many frames would. Every
// pass moves each due slot on and no state is ever left for an earlier one, so the passes end.
// Returns how many ran.
int settleFrames(data::Grill& grill, std::int64_t now, const data::Flags& flags, const Draw& draw,
                 SettledGrill& slots, int atLeast);

// The end of a burst (states 6 and 11): the slot is burnt.
void finishBurst(data::GrillSlot& slot);

// An idle animation starts in states 1, 2 and 4 with a visible main sprite, 29 times in 10000
// frames. Draws only when the slot is eligible.
bool idleStarts(int state, bool mainVisible, const Draw& draw);

// What `repairSlot` put right on a slot read from a damaged or hand-edited save.
struct SlotRepair {
  enum Step : unsigned {
    kFreed = 1,         // nothing on it could ever cook or be taken off: the slot is emptied
    kBurstTimeSet = 2,  // an evolved creature without its burst time bursts 5 minutes from now
    kShifted = 4,       // placed in the future: its times move back so it resumes now
    kReordered = 8,     // the moments still to come were out of order
    kBroughtIn = 16,    // a seed, raw or good creature waited past any cooking step for its next
  };
  unsigned steps = 0;
  std::string line;  // what was done, in words for the log
  bool changed() const { return steps != 0; }
  bool did(Step s) const { return (steps & s) != 0; }
};

// Placing times this far ahead of the clock are taken as a clock that went back.
inline constexpr double kClockSlackSeconds = 60;
// No cooking step lasts this long: a seed, raw or good creature (which cannot be taken off) whose
// next moment lies further ahead would wait for ever.
inline constexpr double kLongestStepSeconds = 86400;

// Puts a damaged slot right before the catch-up, so no slot is stuck for ever: see the steps
// above. Times far in the past need nothing; the catch-up and the frames burn them through.
SlotRepair repairSlot(data::GrillSlot& slot, std::int64_t now);

// The catch-up when the grill is drawn: one state only; settleFrames then plays the rest with
// its evolution tries. Returns whether the slot changed.
bool catchUp(data::GrillSlot& slot, std::int64_t now);

}  // namespace kp::grill
