/*
 * Works out what a touch on a grill slot does and applies the results of a collection to the
 * caller's records. tapOutcome gives the quality, price grade and notebook form that addToStock,
 * gainExpStep and recordCollection take as arguments. discoveryGift reads the notebook, so it sees
 * a new kind only after recordCollection has entered it. Nothing is remembered here between calls:
 * all state lives in the arguments.
 */
#include "grill/collect_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/data_kurupon.h"
#include "grill/grill_rules.h"

namespace kp::grill {

TapOutcome tapOutcome(int kind, int state) {
  using K = TapOutcome::Kind;
  switch (state) {
    case kSeed:
      return {K::seedReaction};
    case kMada:
    case kGood:
      return {K::tapReaction};
    case kNearlyBest:
      return {K::collect, 1, 1, NoteForm::ordinary, "get.png", Flight::plain};
    case kBest:
      // Plain rice cake has no fine form in the stock, though the notebook counts it as fine.
      return {K::collect, kind == 0 ? 1 : 2, 2, NoteForm::fine, "get.png", Flight::peak};
    case kNobose:
      return {K::collect, 1, 1, NoteForm::ordinary, "nobose_get.png", Flight::plain};
    case kKoge:
      return {K::clearBurnt, 0, 3};
    case kEvolved:
      return {K::collect, 2, 1, NoteForm::evolved, "get.png", Flight::evolved};
    // The bursting and collected states land here, so a touch on them does nothing.
    default:
      return {};
  }
}

// y grows downward and the edges do not count. A 100 x 100 sprite at (200, 300) is hit for x
// between 167 and 233 and y between 200 and 300, or from 250 for a seed.
bool touchHitsSlot(float x, float y, float w, float h, int state, float touchX, float touchY) {
  const float top = state == kSeed ? y - 0.5f * h : y - h;
  return touchX > x - 0.33f * w && touchX < x + 0.33f * w && touchY > top && touchY < y;
}

// A countdown of 1 or less sounds at once and restarts at 20, so the next 19 calls are silent.
bool touchSoundTick(int& countdown) {
  --countdown;
  if (countdown > 0) return false;
  countdown = 20;
  return true;
}

// Full entries are passed over, so one kind and quality can fill several entries.
void addToStock(data::List1<data::StockEntry>& stock, int kind, int quality) {
  for (data::StockEntry& e : stock) {
    if (e.kind == kind && e.quality == quality && e.count < data::kStockCountMax) {
      ++e.count;
      return;
    }
  }
  stock.push({kind, quality, 1});
}

// In an entry, num 1 counts fine or evolved finds and num 2 ordinary ones; state is 1 for fine
// only, 2 for ordinary only, 3 for both.
bool recordCollection(data::Note& note, data::Flags& flags, int kind, NoteForm form) {
  const auto it = note.find(kind);
  const auto clearMark = [&] {
    // A flag list too short to hold this mark is left alone instead of being indexed past its end.
    if (flags.has1(static_cast<std::size_t>(newMarkFlag(kind))))
      flags.at1(static_cast<std::size_t>(newMarkFlag(kind))) = false;
  };
  switch (form) {
    case NoteForm::ordinary:
      if (it == note.end()) {
        note[kind] = {{0, 1}, 2};
        clearMark();
        return true;
      }
      // The other form was known first: counts {4, 0} in state 1 become {4, 1} in state 3.
      if (it->second.state == 1) {
        it->second.num.at1(2) = 1;
        it->second.state = 3;
        clearMark();
        return true;
      }
      ++it->second.num.at1(2);
      return false;
    case NoteForm::fine:
      if (it == note.end()) {
        note[kind] = {{1, 0}, 1};
        clearMark();
        return true;
      }
      if (it->second.state == 2) {
        it->second.num.at1(1) = 1;
        it->second.state = 3;
        clearMark();
        return true;
      }
      ++it->second.num.at1(1);
      return false;
    case NoteForm::evolved:
      // The evolved kinds' marks start false and are never set back.
      if (it == note.end()) {
        note[kind] = {{1, 0}, 1};
        return true;
      }
      ++it->second.num.at1(1);
      return false;
    case NoteForm::none:
      return false;
  }
  return false;
}

std::string discoveryPicture(const Discovery& found) {
  return "image/note/" + std::to_string(found.kind) +
         (found.form == NoteForm::ordinary ? "/bad.png" : "/normal.png");
}

void recordBurnt(data::Note& note) {
  auto it = note.find(2);
  // The new entry starts at zero because the increment below counts this creature too.
  if (it == note.end()) it = note.emplace(2, data::NoteEntry{{0, 0}, 1}).first;
  ++it->second.num.at1(1);
}

// Each gift's flag keeps it from being given twice. With kinds 4, 5 and 8 all found and no flag
// set, one call gives the rice flour and the next the new goods.
DiscoveryGift discoveryGift(const data::Note& note, data::Flags& flags, data::Zairyo& zairyo) {
  const auto has = [&](int kind) { return note.count(kind) > 0; };
  if (!flags.at1(47) && has(4) && has(5)) {
    flags.at1(47) = true;
    zairyo.base[2] = 1;
    return DiscoveryGift::riceFlour;
  }
  if (!flags.at1(32) && has(8)) {
    flags.at1(32) = flags.at1(37) = flags.at1(42) = true;
    return DiscoveryGift::newGoods;
  }
  if (!flags.at1(55) && has(10)) {
    flags.at1(55) = true;
    return DiscoveryGift::newGoods;
  }
  return DiscoveryGift::none;
}

namespace {
constexpr std::int64_t kUnreachable = std::numeric_limits<std::int64_t>::max();
// The last level whose threshold fits in 64 bits; the ones after it are out of reach.
constexpr int kLastComputableLevel = 55107;
}  // namespace

// Level 1 begins at 24 and level 2 at 96; negative levels count as 0. The limit is tested before
// multiplying, so the product cannot overflow.
std::int64_t levelExp(int level) {
  if (level > kLastComputableLevel) return kUnreachable;
  const std::int64_t l = std::max(level, 0);
  return l * l * l * l + 2 * l * l * l + 11 * l * l + 10 * l;
}

double gaugeFraction(std::int64_t exp, int lv) {
  const std::int64_t from = levelExp(lv);
  const std::int64_t to = levelExp(lv + 1);
  // Past the last computable level both thresholds are equal, which would otherwise divide by
  // zero.
  if (to <= from) return 1.0;
  const double f = (static_cast<double>(exp) - static_cast<double>(from)) /
                   (static_cast<double>(to) - static_cast<double>(from));
  // Experience past the next threshold waits for the next collection's level; the bar stays full.
  // Less than the level's own start (a save edited by hand) draws as just begun.
  const double bounded = std::clamp(f, 0.0, 1.0);
  return bounded == 0 ? 0.0001 : bounded;
}

ExpGain gainExpStep(data::Player& player, data::Items& items, const data::KpData& kp, int kind,
                    int grade, double expMag) {
  ExpGain g;
  g.gained = static_cast<std::int64_t>(
      std::floor(static_cast<double>(data::kindPrice(kp, kind, grade)) * expMag));
  // Comparing with the room left, rather than adding first, keeps the sum from overflowing;
  // experience stops at the maximum.
  player.exp = g.gained > kUnreachable - player.exp ? kUnreachable : player.exp + g.gained;
  // Only one threshold is tested per call. At level 0 with 100 experience the player reaches level
  // 1, and level 2 (96) waits for the next call.
  const std::int64_t next = levelExp(player.lv + 1);
  if (next == kUnreachable || player.exp < next) return g;
  ++player.lv;
  g.levelUp = true;
  if (player.lv % 2 == 1) {
    g.koban = 1;
    ++player.koban;
  } else {
    // Even levels give an item chosen by the level's last digit.
    static constexpr int kItemByLastDigit[10] = {2, 0, 4, 0, 1, 0, 5, 0, 3, 0};
    // Level 12 reads index 2 and gives item 4; level 20 reads index 0 and gives item 2. The zeros
    // sit at odd digits, which the koban branch takes.
    g.item = kItemByLastDigit[player.lv % 10];
    if (g.item > 0) ++items.at1(static_cast<std::size_t>(g.item));
  }
  return g;
}

}  // namespace kp::grill
