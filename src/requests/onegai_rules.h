#pragma once
// The requests as plain values: which request comes at a drawing of the grill, what a request
// shows and wants, whether the stock holds it, and what its delivery takes and pays.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/keys.h"
#include "data/save_data.h"
#include "platform/clock.h"

namespace kp::onegai {

using Draw = platform::Draw;

// The request slots the game uses: 1 and 2 of `onegai` (the third stays empty).
inline constexpr int kSlots = 2;
constexpr data::SlotRange requestSlots() {
  return data::slotsUpTo(kSlots);
}
inline constexpr int kMainRequests = 7;
// The last `state` of the story: main request 7 has been posted.
inline constexpr int kLastStoryState = 10;
inline constexpr int kMainCount = 10;  // pieces every main request wants
inline constexpr int kMainQuality = 2;

// The wait after a random request was delivered, or after none could be made.
inline constexpr std::int64_t kWaitPlain = 3600;
inline constexpr std::int64_t kWaitStall2 = 1200;  // flag 8: stall level 2 bought
inline constexpr std::int64_t kWaitStall3 = 2400;  // flag 9, tested first: stall level 3 bought
inline constexpr int kSalesCountdown = 150;

// deroze's word when a request has come.
inline constexpr const char* kArrivalSpeech = "おねがいが来てるよ！";

// What one request wants: kind, quality and pieces.
struct Want {
  int kind = 0;
  int quality = 2;
  int count = 0;
  bool operator==(const Want&) const = default;
};

// The main request n (1..7) as the list and the detail show it.
struct MainRequest {
  const char* customer;  // shown once opened (1..4) or at once (5..7)
  const char* picture;   // under image/onegai/
  const char* text;      // the requirement
  int kind;              // wanted in quality 2, ten pieces
};
const MainRequest* mainRequest(int n);

// The name a request text gives a kind, or null for a kind no request asks for.
const char* kindName(int kind);
// The customer of a random request, 1..7, or null.
const char* customerName(int customer);

// What a slot holds wants, or nothing for an empty or unreadable slot.
std::optional<Want> wantOf(const data::OnegaiEntry& e);
// The name on the request's row of the list: "？？？" for main requests 1 to 4 until opened.
std::string listName(const data::OnegaiEntry& e);
// The picture under image/onegai/ without ".png": "main1", or "mob" + customer.
std::string pictureName(const data::OnegaiEntry& e);
// The requirement text of the detail window. A random request for an evolved kind names no
// quality, though the quality still counts.
std::string detailText(const data::OnegaiEntry& e);

// The first stock entry that alone holds what is wanted; entries are never added together.
std::optional<std::size_t> stockEntryFor(const data::List1<data::StockEntry>& stock,
                                         const Want& want);

// --- Generation, at every drawing of the grill.

struct Generated {
  int mainRequest = 0;       // the main request posted, 0 none
  bool random = false;       // a random request came
  bool noCandidate = false;  // a random one was due but nothing can be asked for
  bool came() const { return mainRequest != 0 || random; }
};
// Posts at most one main request by the story's progress, else a random request when the timer
// or the sales countdown allows and no random request waits. Changes `player` only.
Generated generate(data::SaveData& d, std::int64_t now, const Draw& draw);
// Slot 1 or 2 holds a request.
bool anyWaiting(const data::Player& p);

// --- Delivery.

// The wait until the next random request after a delivery.
std::int64_t randomWait(const data::Flags& flags);

struct Reward {
  enum class Kind { money, flavours, items };
  Kind kind = Kind::money;
  std::int64_t value = 0;                       // V
  std::int64_t money = 0;                       // money paid
  data::Array1<int, 6> flavours{};              // pieces of flavours 1..6
  data::Array1<int, data::kItemCount> items{};  // pieces of items 1..5
  const char* message() const;
};
// V = floor(price x count x 1.75), drawn at once into money (50 %), flavours the shop sells
// (35 %) or items (15 %).
Reward drawRandomReward(const data::SaveData& d, const Want& want, const Draw& draw);
// The flavours or items a reward gives, as (number, pieces) in number order, those it gives none
// of left out.
std::vector<std::pair<int, int>> rewardPieces(const Reward& reward);
// Money as the counter's reader says it: digits in groups of three, "12,345".
std::string amountText(std::int64_t money);

// What a delivery changed, for its one save unit.
struct Delivery {
  bool done = false;
  int mainRequest = 0;  // 1..7 for a main request
  Reward reward;        // a random request's reward
  data::KeySet keys;
};
// Takes the pieces from stock, empties the slot and pays: a random request its drawn reward
// with the timer reset, a main request its fixed reward and flags. Nothing happens when the
// stock does not hold the request.
Delivery deliver(data::SaveData& d, data::Slot slot, std::int64_t now, const Draw& draw);

}  // namespace kp::onegai
