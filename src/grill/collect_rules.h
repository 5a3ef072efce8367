#pragma once
// Tapping and collecting as plain values: what a touch does to a slot, the stock entry a unit
// joins, the notebook record and flags of a collection, the gifts at the end of a flight, and
// the experience and level of the player.
#include <cstdint>
#include <string>

#include "data/catalog.h"
#include "data/records.h"

namespace kp::grill {

// The notebook form a collection records.
enum class NoteForm { none, ordinary, fine, evolved };
// The flight a collected creature takes to the stock.
enum class Flight { none, plain, peak, evolved };

struct TapOutcome {
  enum class Kind { none, seedReaction, tapReaction, collect, clearBurnt };
  Kind kind = Kind::none;
  int quality = 0;  // stock quality of a collection
  int grade = 0;    // price grade for the experience: 1 ordinary, 2 fine, 3 burnt
  NoteForm form = NoteForm::none;
  const char* getSheet = nullptr;  // the kind folder's get sheet
  Flight flight = Flight::none;
};

// What a touch does to an occupied slot of a kind in a state.
TapOutcome tapOutcome(int kind, int state);

// Whether a touch hits a slot whose main sprite is anchored (bottom centre) at (x, y) and drawn
// w x h. Only the lower half of a seed counts.
bool touchHitsSlot(float x, float y, float w, float h, int state, float touchX, float touchY);

// One touch event on a slot in state 0, 1 or 2: true when "kp_touch" sounds (the first touch,
// then every twentieth).
bool touchSoundTick(int& countdown);

// A unit joins the first entry of its kind and quality that is not full, else a new entry at the
// end (even past `stockNum`).
void addToStock(data::List1<data::StockEntry>& stock, int kind, int quality);

// The notebook's "new" mark of kinds 0..11: false while the entry is unseen.
constexpr int newMarkFlag(int kind) {
  return kind + 60;
}

// Records a collection in the notebook; true when it is a discovery (a new kind or form).
bool recordCollection(data::Note& note, data::Flags& flags, int kind, NoteForm form);
// A burnt creature cleared: counted on the burnt kind's entry whatever its own kind.
void recordBurnt(data::Note& note);

// A discovery, as the cut-in shows it: the kind and the form found.
struct Discovery {
  int kind = 0;
  NoteForm form = NoteForm::none;
};
// The notebook's portrait of the form found: the ordinary one for an ordinary form, else the fine.
std::string discoveryPicture(const Discovery& found);
// The kind's name on the cut-in's band, in content points: its size, and the width a wider name
// is shrunk to so that it stays on the band's paper.
inline constexpr float kCutInNameSize = 14;
inline constexpr float kCutInNameWidth = 118;

// What the end of a flight after a discovery gives, at most one thing.
enum class DiscoveryGift { none, riceFlour, newGoods };
// Sets the flags (and base ingredient 2 for the rice flour) of the first gift that applies.
DiscoveryGift discoveryGift(const data::Note& note, data::Flags& flags, data::Zairyo& zairyo);

// Total experience at which player level L begins.
std::int64_t levelExp(int level);
// The share of the current level done, as the gauge draws it: 0 is drawn as 0.0001, and
// experience already past the next threshold as a full bar.
double gaugeFraction(std::int64_t exp, int lv);

struct ExpGain {
  std::int64_t gained = 0;
  bool levelUp = false;
  int koban = 0;  // koban given by the level-up
  int item = 0;   // item number given by the level-up, 0 none
};
// One collected creature's experience: floor(price of the grade x multiplier), then at most one
// level with its reward.
ExpGain gainExpStep(data::Player& player, data::Items& items, const data::KpData& kp, int kind,
                    int grade, double expMag);

}  // namespace kp::grill
