#pragma once
// The grill items and the speech bubbles as plain values: what each item does to the slots'
// times, what the item dialog asks, and the bubble list with its rotation.
#include <cstdint>
#include <optional>

#include "data/list1.h"
#include "data/records.h"

namespace kp::item {

inline constexpr int kFan = 1;
inline constexpr int kSauce = 2;
inline constexpr int kBooster = 3;
inline constexpr int kWindowItems = 3;  // the item window offers items 1 to 3

inline constexpr double kSauceSeconds = 10800;
inline constexpr std::int64_t kBoosterSeconds = data::kBoosterSeconds;

// The sauce puts every occupied slot's burst off by three hours: an evolved creature's own
// burst time when it has one, else the move into bursting.
void applySauce(data::Grill& grill);
// The fan: every occupied slot up to best (seeds included) is nearly best with its best moment
// just passed, so the next frame makes it best; it stays best 300 s and overheated 300 s more.
// Returns whether any slot changed.
bool applyFan(data::Grill& grill, std::int64_t now);
// The booster: full experience for thirty minutes.
void applyBooster(data::Player& player, std::int64_t now);

// What the dialog asks when an item is touched.
enum class Ask {
  use,         // "アイテムを使用しますか？" with yes and no
  noCreature,  // the fan with nothing on the grill: only a button that closes
  inUse,       // the booster while it still works: only a button that closes
};
Ask ask(int n, bool creatureOnGrill, std::int64_t now, std::int64_t vTime);
const char* askText(Ask a);

// The bubbles: 1 the stall is empty, 2 nearly empty, 3 no seeds and nothing cooking, 4 no stock
// and nothing cooking, 5 creatures are cooking.
inline constexpr int kBubbles = 5;

// The list of bubbles waiting to be shown (a number may be listed twice) and the position of the
// shown one, 1-based.
class FukiList {
 public:
  // What a step did: the bubble to hide (0 none) and the bubble to show (0 none).
  struct Step {
    int hide = 0;
    int show = 0;
  };

  const data::List1<int>& list() const { return list_; }
  int now() const { return now_; }
  bool listed(int n) const;
  void add(int n) { list_.push(n); }
  void clear() {
    list_.clear();
    now_ = 1;
  }
  // Hides the shown bubble, takes the last n (0: none) off the list, and moves on to the next.
  // Taking off the shown bubble moves on to the one that came after it.
  Step draw(int n);

 private:
  data::List1<int> list_;
  int now_ = 1;
};

// What a grill drawing lists, in order. units: the stall's units in all its slots.
struct GrillView {
  bool stallSeen = false;  // flag 2: the stall has been opened before
  std::int64_t stallUnits = 0;
  bool anyOccupied = false;
  std::int64_t seeds = 0;
  bool stockEmpty = true;
};
void build(FukiList& fuki, const GrillView& view);

std::int64_t stallUnits(const data::Yatai& yatai);
std::int64_t seedsHeld(const data::Moto& moto);
bool anyOccupied(const data::Grill& grill);

// The rotation: every eight seconds the next bubble, when more than one is listed.
inline constexpr std::int64_t kRotateSeconds = 8;

}  // namespace kp::item
