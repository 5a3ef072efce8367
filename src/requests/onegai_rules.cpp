/*
 * Runs the customers' requests on the save data: posting them, describing them and paying for
 * them. generate first looks for a main request the story allows and otherwise may make a random
 * one from what the notebook has seen. wantOf reduces either sort to kind, quality and count,
 * which the texts, the stock search and deliver all rely on. deliver takes the goods, pays, frees
 * the slot and, after a random request, restarts the timer; the flags a main request sets are what
 * let the story post the next one.
 */
#include "requests/onegai_rules.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/clock_back.h"
#include "data/data_kurupon.h"
#include "data/data_shop.h"

namespace kp::onegai {

namespace {

// A timer beyond the longest wait is brought back to it (a clock that ran ahead).
static_assert(kWaitPlain <= data::kRequestWaitLongest && kWaitStall2 <= data::kRequestWaitLongest &&
              kWaitStall3 <= data::kRequestWaitLongest);

using data::OnegaiEntry;

// Ordered by request number, starting at 1, like the reward rows in payMain. The texts spell out
// the amount, so they must agree with kMainCount, which is what delivery really takes.
constexpr MainRequest kMain[kMainRequests] = {
    {"職人さん", "main1", "完璧なくるぽんを10個", 1},
    {"おねえさん", "main2", "大人で上品な\nくるぽんを10個", 7},
    {"眼鏡さん", "main3", "ひとつで2度おいしい\nくるぽんを10個", 11},
    {"ダンサーさん", "main4", "麗しく香り立つ\nアタシのような\nくるぽんを10個", 24},
    {"厳内さん", "main1", "英雄が持っていた\nという伝説の\nくるぽんを10個", 26},
    {"お蓉さん", "main2", "癒してくれる\nくるぽんを10個", 27},
    {"カオルさん", "main4", "ダンスで火照った体を\n冷やしてくれる、\n乙女向きくるぽんを10個", 25},
};
// Main requests up to this one keep their customer's name hidden until opened.
constexpr int kLastHiddenName = 4;

constexpr const char* kCustomers[] = {"おじいさん", "おばあさん", "おんなのこ", "おとこのこ",
                                      "マダム",     "お侍さん",   "町娘さん"};

bool flag(const data::Flags& f, int n) {
  return f.at1(static_cast<std::size_t>(n));
}

// The main request the story's progress posts now, 0 none: in `state` 3 to 9, once its condition
// holds, request `state` - 2. The 5 % draw is made only where it counts.
int progressPosts(const data::SaveData& d, const Draw& draw) {
  // From state 4 on, the first flag of each condition is one that payMain sets for the previous
  // request, so a main request cannot be posted before the one ahead of it is delivered.
  const auto& f = d.flags;
  switch (d.player.state) {
    case 3:
      return d.player.money >= 100 ? 1 : 0;
    case 4:
      return flag(f, 21) && flag(f, 47) ? 2 : 0;
    case 5:
      return flag(f, 22) && flag(f, 55) ? 3 : 0;
    case 6:
      return flag(f, 23) && flag(f, 10) ? 4 : 0;
    case 7:
      return flag(f, 24) && flag(f, 8) ? 5 : 0;
    case 8:
      // The flag is tested first, so no draw is used up while request 5 is still open.
      return flag(f, 25) && draw(1, 100) <= 5 ? 6 : 0;
    case 9:
      return flag(f, 26) && flag(f, 9) ? 7 : 0;
    default:
      return 0;
  }
}

bool randomWaiting(const data::Player& p) {
  for (const data::Slot slot : requestSlots())
    if (p.onegai.at(slot).isRandom()) return true;
  return false;
}

// Without a timer nothing is due. Otherwise either limit is enough: the time must be strictly
// past, or the sales countdown used up.
bool timerDue(const data::Player& p, std::int64_t now) {
  return p.rndOnegai && (p.rndOnegai->time < now || p.rndOnegai->countdown <= 0);
}

// Restarts both limits together, so a countdown that has run out does not make the next request
// due at once.
void resetTimer(data::Player& p, std::int64_t now, std::int64_t wait) {
  p.rndOnegai = data::RndOnegai{now + wait, kSalesCountdown};
}

// Every kind and quality the notebook has seen, but the burnt one.
std::vector<Want> candidates(const data::Note& note) {
  std::vector<Want> out;
  // The notebook's first counter stands for quality 2 and its second for quality 1, so one kind
  // can give two candidates. The count stays 0 until makeRandom draws it.
  for (const auto& [kind, entry] : note) {
    if (kind == 2 || kindName(kind) == nullptr) continue;
    if (entry.num.at1(1) > 0) out.push_back({kind, 2, 0});
    if (entry.num.at1(2) > 0) out.push_back({kind, 1, 0});
  }
  return out;
}

// The slot a new random request takes: 1 when empty, else 2.
std::optional<data::Slot> freeSlot(const data::Player& p) {
  for (const data::Slot slot : requestSlots())
    if (p.onegai.at(slot).isEmpty()) return slot;
  return std::nullopt;
}

// Restarts the timer only when there is no candidate, which puts off the next try. In the other
// cases the timer stays due: randomWaiting then holds back further requests, and deliver restarts
// it.
bool makeRandom(data::Player& p, const data::Note& note, std::int64_t now, const Draw& draw,
                Generated& g) {
  const int customer = draw(1, 7);
  const std::vector<Want> list = candidates(note);
  if (list.empty()) {
    resetTimer(p, now, kWaitPlain);
    g.noCandidate = true;
    return false;
  }
  Want want = list[static_cast<std::size_t>(draw(1, static_cast<int>(list.size())) - 1)];
  want.count = draw(2, 10);
  // Evolved kinds are asked for in half the number, 1 to 5. The draw starts at 2, so halving never
  // gives 0.
  if (data::isEvolvedKind(want.kind)) want.count /= 2;
  const auto slot = freeSlot(p);
  if (!slot) return false;
  p.onegai.at(*slot) =
      OnegaiEntry::random(customer, data::wantedText(want.kind, want.quality), want.count);
  return true;
}

bool& flagRef(data::Flags& f, int n) {
  return f.at1(static_cast<std::size_t>(n));
}

// A main request's fixed reward and the flags it sets; returns the keys beyond `player`.
data::KeySet payMain(data::SaveData& d, int n) {
  struct Row {
    std::int64_t money;
    int flavour;  // set to 1, 0 none
    std::array<int, data::kItemCount> items;
    std::array<int, 4> flags;  // 0 ends the list
  };
  static constexpr Row kRows[kMainRequests] = {
      {700, 4, {}, {21, 53, 0, 0}},
      {4000, 5, {}, {22, 54, 0, 0}},
      {8000, 0, {}, {23, 10, 0, 0}},
      {15000, 0, {1, 1, 0, 1, 1}, {24, 0, 0, 0}},
      {40000, 0, {}, {33, 38, 43, 25}},
      {60000, 0, {}, {26, 0, 0, 0}},
      {60000, 0, {3, 2, 1, 2, 0}, {27, 0, 0, 0}},
  };
  // `n` is not checked here. deliver only arrives with a valid number, since wantOf gives nothing
  // for a main request outside the table.
  const Row& row = kRows[n - 1];
  data::KeySet keys{data::Key::flags};
  d.player.money += row.money;
  if (row.flavour != 0) {
    d.zairyo.aji[row.flavour] = 1;
    keys.add(data::Key::zairyo);
  }
  for (std::size_t i = 1; i <= data::kItemCount; ++i) {
    if (row.items[i - 1] == 0) continue;
    d.item.at1(i) += row.items[i - 1];
    keys.add(data::Key::item);
  }
  for (const int f : row.flags)
    if (f != 0) flagRef(d.flags, f) = true;
  return keys;
}

// Needs no look at the reward's kind, because the parts that were not drawn are 0. Only keys whose
// data really changed are added; deliver adds the player's itself.
void payReward(data::SaveData& d, const Reward& r, data::KeySet& keys) {
  d.player.money += r.money;
  for (std::size_t i = 1; i <= 6; ++i) {
    if (r.flavours.at1(i) == 0) continue;
    d.zairyo.aji[static_cast<int>(i)] += r.flavours.at1(i);
    keys.add(data::Key::zairyo);
  }
  for (std::size_t i = 1; i <= data::kItemCount; ++i) {
    if (r.items.at1(i) == 0) continue;
    d.item.at1(i) += r.items.at1(i);
    keys.add(data::Key::item);
  }
}

}  // namespace

// The null result doubles as the validity test for callers that read the number from the save
// data.
const MainRequest* mainRequest(int n) {
  if (n < 1 || n > kMainRequests) return nullptr;
  return &kMain[n - 1];
}

const char* kindName(int kind) {
  // Plain rice cakes are never asked for.
  return kind == 0 ? nullptr : data::kindName(kind);
}

const char* customerName(int customer) {
  if (customer < 1 || customer > 7) return nullptr;
  return kCustomers[customer - 1];
}

// Gives nothing for an empty slot, a main number outside the table, or a random request whose
// wanted text, kind or count is unusable. Such an entry can still be listed, but not delivered.
std::optional<Want> wantOf(const OnegaiEntry& e) {
  if (const MainRequest* m = e.isMain() ? mainRequest(e.num) : nullptr)
    return Want{m->kind, kMainQuality, kMainCount};
  if (!e.isRandom()) return std::nullopt;
  const auto w = data::parseWanted(e.wanted);
  if (!w || kindName(w->kind) == nullptr || e.count < 1) return std::nullopt;
  return Want{w->kind, w->quality, e.count};
}

// Requests 1 to 4 show question marks while `seen` is 0; 5 to 7 show their customer from the
// start.
std::string listName(const OnegaiEntry& e) {
  if (const MainRequest* m = e.isMain() ? mainRequest(e.num) : nullptr)
    return e.seen == 0 && e.num <= kLastHiddenName ? "？？？" : m->customer;
  if (const char* name = e.isRandom() ? customerName(e.customer) : nullptr) return name;
  return "？？？";
}

std::string pictureName(const OnegaiEntry& e) {
  if (const MainRequest* m = e.isMain() ? mainRequest(e.num) : nullptr) return m->picture;
  // The clamp keeps the name within mob1 to mob7 even for a customer number out of range.
  return "mob" + std::to_string(std::clamp(e.customer, 1, 7));
}

std::string detailText(const OnegaiEntry& e) {
  if (const MainRequest* m = e.isMain() ? mainRequest(e.num) : nullptr) return m->text;
  const auto want = wantOf(e);
  if (!want) return "？？？";
  std::string text;
  // Evolved kinds get no quality line. For others, quality 2 reads as perfect and anything else as
  // so-so.
  if (!data::isEvolvedKind(want->kind)) text = want->quality == 2 ? "完璧な\n" : "ビミョーな\n";
  return text + kindName(want->kind) + "を\n" + std::to_string(want->count) + "個";
}

// One entry must cover the whole amount: two entries of 6 do not serve a request for 10. Returns
// the position counted from 1, as at1 and erase1 expect.
std::optional<std::size_t> stockEntryFor(const data::List1<data::StockEntry>& stock,
                                         const Want& want) {
  for (std::size_t i = 1; i <= stock.size(); ++i) {
    const auto& s = stock.at1(i);
    if (s.kind == want.kind && s.quality == want.quality && s.count >= want.count) return i;
  }
  return std::nullopt;
}

Generated generate(data::SaveData& d, std::int64_t now, const Draw& draw) {
  Generated g;
  data::Player& p = d.player;
  const data::Slot first = data::Slot::fromOneBased(1);
  // Copied before the slot is overwritten, so that a waiting random request can move to slot 2
  // when a main request takes slot 1.
  const std::optional<OnegaiEntry> heldFirst =
      p.onegai.at(first).isRandom() ? std::optional(p.onegai.at(first)) : std::nullopt;
  if (const int n = progressPosts(d, draw); n != 0) {
    p.onegai.at(first) = OnegaiEntry::mainRequest(n);
    // Moves the story on at the time of posting, not of delivery, so the next call does not post
    // the same request again.
    ++p.state;
    if (heldFirst) p.onegai.at(data::Slot::fromOneBased(2)) = *heldFirst;
    g.mainRequest = n;
    return g;
  }
  // Reached only when no main request was posted, so one call adds at most one request, and no
  // second random one joins one that is waiting.
  if (!randomWaiting(p) && timerDue(p, now)) g.random = makeRandom(p, d.note, now, draw, g);
  return g;
}

bool anyWaiting(const data::Player& p) {
  for (const data::Slot slot : requestSlots())
    if (!p.onegai.at(slot).isEmpty()) return true;
  return false;
}

// Flag 9 is tested first, so it decides when both flags are set.
std::int64_t randomWait(const data::Flags& flags) {
  if (flags.at1(9)) return kWaitStall3;
  if (flags.at1(8)) return kWaitStall2;
  return kWaitPlain;
}

const char* Reward::message() const {
  switch (kind) {
    case Kind::money:
      return "お代として\nお金をいただきました！";
    case Kind::flavours:
      return "お代として\n素材をいただきました！";
    case Kind::items:
      return "お代として\n道具をいただきました！";
  }
  return "";
}

Reward drawRandomReward(const data::SaveData& d, const Want& want, const Draw& draw) {
  Reward r;
  // Multiplies before dividing, to lose as little as possible to rounding: a price of 100 and a
  // count of 3 give 300 * 7 / 4 = 525.
  r.value = data::kindPrice(d.kpData, want.kind, want.quality) * want.count * 7 / 4;
  const int roll = draw(1, 100);
  // The flavours the shop sells now (flags 50 to 55); without any the money is paid instead.
  constexpr std::size_t kFlavourLockBase = 49;
  std::vector<int> flavours;
  for (std::size_t f = 1; f <= 6; ++f)
    if (d.flags.at1(kFlavourLockBase + f)) flavours.push_back(static_cast<int>(f));
  // Rolls 1 to 50 pay money, 51 to 85 flavours and 86 to 100 items. Without a flavour on sale the
  // middle range pays money too, which also keeps the draw below from facing an empty list.
  if (roll <= 50 || (roll <= 85 && flavours.empty())) {
    r.kind = Reward::Kind::money;
    r.money = r.value;
  } else if (roll <= 85) {
    r.kind = Reward::Kind::flavours;
    // The last flavour may be worth more than what was left of V.
    for (std::int64_t left = r.value; left > 0;) {
      const int f =
          flavours[static_cast<std::size_t>(draw(1, static_cast<int>(flavours.size())) - 1)];
      const auto item = data::shopItem(d.shopData, 4, f);
      // Takes off at least 1 each time, so the loop ends even if an item is missing or has no
      // price. With 100 left and a price of 30, four pieces are given.
      left -= std::max(item ? item->price : 0, 1);
      ++r.flavours.at1(static_cast<std::size_t>(f));
    }
  } else {
    r.kind = Reward::Kind::items;
    int pieces = r.value >= 20000 ? 3 : r.value >= 10000 ? 2 : 1;
    const int extra = draw(1, 100);
    // Adds two pieces in 5 % of cases and one in 15 %, so a reward has 1 to 5 pieces. Each piece
    // is drawn separately and may repeat an item.
    pieces += extra <= 5 ? 2 : extra <= 20 ? 1 : 0;
    for (int i = 0; i < pieces; ++i) ++r.items.at1(static_cast<std::size_t>(draw(1, 5)));
  }
  return r;
}

// Lists number and amount for flavours or items, leaving out those with none; a money reward gives
// an empty list.
std::vector<std::pair<int, int>> rewardPieces(const Reward& reward) {
  std::vector<std::pair<int, int>> out;
  const auto add = [&](int number, int pieces) {
    if (pieces > 0) out.emplace_back(number, pieces);
  };
  if (reward.kind == Reward::Kind::flavours) {
    for (std::size_t f = 1; f <= reward.flavours.size(); ++f)
      add(static_cast<int>(f), reward.flavours.at1(f));
  } else if (reward.kind == Reward::Kind::items) {
    for (std::size_t i = 1; i <= reward.items.size(); ++i)
      add(static_cast<int>(i), reward.items.at1(i));
  }
  return out;
}

std::string amountText(std::int64_t money) {
  const std::string digits = std::to_string(money < 0 ? 0 : money);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the 2
    // and one before the 5, giving 1,234,567. The test on `i` prevents a leading comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Makes all its checks before changing anything, so a delivery that is not `done` leaves the save
// data as it was. `keys` collects which parts of the data have changed.
Delivery deliver(data::SaveData& d, data::Slot slot, std::int64_t now, const Draw& draw) {
  Delivery out;
  if (!data::Array1<OnegaiEntry, 3>::has(slot)) return out;
  OnegaiEntry& entry = d.player.onegai.at(slot);
  const auto want = wantOf(entry);
  const auto from = want ? stockEntryFor(d.player.stock, *want) : std::nullopt;
  if (!from) return out;
  data::StockEntry& taken = d.player.stock.at1(*from);
  taken.count -= want->count;
  // Erasing ends the life of the entry `taken` refers to, so it must not be used after this.
  if (taken.count <= 0) d.player.stock.erase1(*from);
  out.done = true;
  out.keys.add(data::Key::player);
  if (entry.isMain()) {
    out.mainRequest = entry.num;
    out.keys.add(payMain(d, entry.num));
  } else {
    out.reward = drawRandomReward(d, *want, draw);
    payReward(d, out.reward, out.keys);
    // Comes after the payment and uses the flags as they stand then to choose the wait.
    resetTimer(d.player, now, randomWait(d.flags));
  }
  // Cleared last, because `entry` refers to the slot itself and its number is still needed for the
  // payment.
  entry = OnegaiEntry::none();
  return out;
}

}  // namespace kp::onegai
