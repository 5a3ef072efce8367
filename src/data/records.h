#pragma once
// The typed records of the player's save keys. Each key's JSON form is produced and
// read in one place (codec.h); the rest of the game only sees these fields.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/list1.h"

namespace kp::data {

// Limits the records are brought into on load.
inline constexpr int kStockCountMax = 20;  // units in one stock entry
inline constexpr int kStallCountMax = 10;  // units in one stall slot (`yataiNum2`)
// The most units one damaged entry is believed to hold; anything beyond is taken as garbage.
inline constexpr int kUnitsCap = 10000;
inline constexpr int kGrillSlots = 12;
constexpr SlotRange grillSlots() {
  return slotsUpTo(kGrillSlots);
}
inline constexpr int kFlagCount = 90;
inline constexpr int kItemCount = 5;
inline constexpr int kDerozeLvMax = 40;
// The highest player level a save is believed to hold: beyond any play, and the experience of
// the level after it still fits in 64 bits.
inline constexpr int kLvMax = 50000;

// Kind numbers that have a catalogue record: 0..11 and the evolved 21..29.
constexpr bool isKnownKind(int kind) {
  return (kind >= 0 && kind <= 11) || (kind >= 21 && kind <= 29);
}
constexpr bool isEvolvedKind(int kind) {
  return kind > 20;
}

// [kind, quality, count]: an entry of the stock (count 1..20) or a stall slot (count 1..10).
struct StockEntry {
  int kind = 0;
  int quality = 1;  // 1 ordinary, 2 fine
  int count = 1;
  bool operator==(const StockEntry&) const = default;
};

// One request slot of `onegai`, in one of its three forms: [0, 0], [n, seen] or
// [100, [customer, wanted, count]].
struct OnegaiEntry {
  static constexpr int kRandom = 100;
  int num = 0;         // 0 empty, 1..7 main request, 100 random request
  int seen = 0;        // main request: 1 once its opening scene has played
  int customer = 0;    // random request: 1..7
  std::string wanted;  // random request: kind + "_2" or "_1"
  int count = 0;       // random request: 1..10 units

  static OnegaiEntry none() { return {}; }
  static OnegaiEntry mainRequest(int n, int seen = 0) { return {n, seen, 0, {}, 0}; }
  static OnegaiEntry random(int customer, std::string wanted, int count) {
    return {kRandom, 0, customer, std::move(wanted), count};
  }
  bool isEmpty() const { return num == 0; }
  bool isMain() const { return num >= 1 && num <= 7; }
  bool isRandom() const { return num == kRandom; }
  bool operator==(const OnegaiEntry&) const = default;
};

// The wanted text of a random request: kind 4 in quality 2 is "4_2".
std::string wantedText(int kind, int quality);
struct Wanted {
  int kind = 0;
  int quality = 1;
  bool operator==(const Wanted&) const = default;
};
std::optional<Wanted> parseWanted(const std::string& text);

struct RndOnegai {
  std::int64_t time = 0;  // a random request may come once the clock has passed this
  int countdown = 150;    // lowered per unit sold; a request may come once it reaches 0
  bool operator==(const RndOnegai&) const = default;
};

// Key "player".
struct Player {
  int state = 0;
  std::int64_t money = 0;
  std::int64_t koban = 0;
  int lv = 0;
  std::int64_t exp = 0;
  Array1<int, 4> equ{1, 1, 1, 1};  // equipped level of stall, grill, box set; 4th never read
  List1<StockEntry> stock;
  int stockNum = 3;
  Array1<OnegaiEntry, 3> onegai;
  int yataiNum = 2;
  int yataiNum2 = kStallCountMax;
  int derozeLv = 0;
  std::int64_t derozeExp = 0;
  std::int64_t derozeBonus = 0;
  std::int64_t vTime = 0;
  std::int64_t yTime = 0;
  std::optional<RndOnegai> rndOnegai;  // absent in old saves; start-up fills it in
  // The latest wall clock the game has seen (clock_back.h); absent in old saves, and then the
  // clock at start-up.
  std::optional<std::int64_t> seenTime;
  bool operator==(const Player&) const = default;
};
Player defaultPlayer(std::int64_t nowSeconds);

// How long the experience booster (`vTime`) and the megaphone (`yTime`) last.
inline constexpr std::int64_t kBoosterSeconds = 1800;
inline constexpr std::int64_t kMegaphoneSeconds = 180;
// A timer set while the clock ran ahead ends no later than a use made now would: otherwise
// putting the clock back keeps an item in force for as long as the clock was wrong. Returns
// whether either timer moved.
bool boundItemTimers(Player& p, std::int64_t nowSeconds);

// Key "flags": 90 progress flags, at1(1..90).
class Flags : public Array1<bool, kFlagCount> {
 public:
  Flags();  // the defaults: 31, 36, 41, 46, 50, 51, 52 and 62 true
  static bool defaultValue(std::size_t index);
};

// Key "note": one entry per kind collected.
struct NoteEntry {
  Array1<std::int64_t, 2> num{0, 0};  // 1: units collected in quality 2; 2: in quality 1
  int state = 1;                      // 1 only quality 2 seen, 2 only quality 1, 3 both
  bool operator==(const NoteEntry&) const = default;
};
using Note = std::map<int, NoteEntry>;  // keyed by kind
Note defaultNote();

// The name of a grill slot's image folder: the catalogue's text name, or for an evolved kind
// the kind number itself, which the save file keeps as a JSON number.
struct SlotName {
  std::string text;
  bool isNumber = false;
  static SlotName folder(std::string name) { return {std::move(name), false}; }
  static SlotName kind(int kind) { return {std::to_string(kind), true}; }
  bool operator==(const SlotName&) const = default;
};

// One of the 12 slots of key "kurupon".
struct GrillSlot {
  bool flg = false;
  int type = 0;
  SlotName name;
  int state = 0;
  // Wall-clock seconds with hundredths, keyed 0..7: 0 placing, 1..6 the start of states 1..6,
  // 7 the burst of an evolved creature (present only while one waits).
  std::map<int, double> time{{0, 0.0}, {1, 0.0}, {2, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.0}};
  bool operator==(const GrillSlot&) const = default;
};
using Grill = Array1<GrillSlot, kGrillSlots>;
constexpr bool isKnownSlotState(int s) {
  return (s >= 0 && s <= 7) || (s >= 9 && s <= 11);
}

// Key "yatai".
struct Yatai {
  int state = 0;  // 0 closed, 1 open
  int place = 1;  // 1..3
  std::int64_t nTime = 0;
  List1<std::optional<StockEntry>> kurupon;  // stall slots; empty positions allowed anywhere
  std::int64_t raikyaku = 0;
  bool operator==(const Yatai&) const = default;
};

// Key "moto": seeds held, keyed by kind.
struct MotoEntry {
  int type = 0;
  std::int64_t num = 0;
  bool operator==(const MotoEntry&) const = default;
};
using Moto = std::map<int, MotoEntry>;
Moto defaultMoto();

// Key "yaki": owned levels, keyed by equipment category (1 stall, 2 grill, 3 box set, 4 unread)
// then by level 1..3.
using Yaki = std::map<int, std::map<int, bool>>;
Yaki defaultYaki();

// Key "zairyo".
struct Zairyo {
  std::map<int, int> base{{1, 1}};          // "1": base ingredient -> 1 when owned
  std::map<int, std::int64_t> aji{{1, 1}};  // "2": flavour 1..6 -> count held
  bool operator==(const Zairyo&) const = default;
};

// Key "item": counts of the five items.
using Items = Array1<std::int64_t, kItemCount>;

// Key "credited": the store transactions whose koban are in `player`, oldest first. A store
// delivers a transaction again until the game reports it finished; this list keeps such a
// delivery from crediting twice. Absent in saves older than the store, and then empty.
using Credited = std::vector<std::string>;
// The most identifiers kept: only the newest few can still be unfinished at the store.
inline constexpr std::size_t kCreditedKept = 200;

}  // namespace kp::data
