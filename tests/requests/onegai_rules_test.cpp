// The requests' rules: what comes at a drawing of the grill, what a request asks and whether the
// stock holds it, and what a delivery takes and pays.
#include "requests/onegai_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "grill/scripted_draw.h"

namespace kp {
namespace {

using data::OnegaiEntry;
using data::Slot;

// A fixed present handed to generate and deliver, so each timer below is an exact offset from it
// and no test here depends on the real clock.
constexpr std::int64_t kNow = 1'800'000'000;
const Slot kSlot1 = Slot::fromOneBased(1);
const Slot kSlot2 = Slot::fromOneBased(2);

// Builds a save in memory without a SaveStore, so both catalogues have to be made here. State 3 is
// the point from which main request 1 can come. The default money is below 100, so a case that
// leaves state and money alone gets no main request.
data::SaveData freshSave() {
  data::SaveData d;
  d.player = data::defaultPlayer(kNow);
  d.player.state = 3;
  d.kpData = data::buildKpData();
  d.shopData = data::buildShopData();
  return d;
}

// Customer 3 asks for five pieces of "1_2", that is kind 1 in quality 2.
const OnegaiEntry kRandomFineKind1 = OnegaiEntry::random(3, "1_2", 5);

// One drawing of the grill: setUp edits a fresh save, answers are handed to the draws in order,
// and the remaining fields are what must hold afterwards. A slot given as {} is expected to be
// empty.
struct GenerationCase {
  const char* what;
  std::function<void(data::SaveData&)> setUp;
  std::vector<int> answers;
  // What the slots, the story's state and the draws are afterwards.
  OnegaiEntry slot1, slot2;
  // Main request n comes at state n + 2 and moves the state on by one: request 1 takes 3 to 4,
  // request 6 takes 8 to 9. At state 10 the story has no more to bring.
  int state;
  // The lowest and highest value of each draw, both included, in the order they were asked for.
  std::vector<std::pair<int, int>> asked;
};

// The story is looked at before the timer, and random requests are held back while one is waiting.
// The cases mostly come in pairs on either side of a limit, such as 99 and 100 money, or draws of
// 6 and 5.
TEST(OnegaiRules, GenerationFollowsTheStoryThenTheTimer) {
  // A random request takes three draws: the customer, then one of the kinds the notebook offers,
  // then the count. The middle range depends on the notebook, so each case spells it out.
  const std::pair<int, int> kCustomer{1, 7}, kCount{2, 10}, kFivePercent{1, 100};
  const GenerationCase cases[] = {
      {"99 money after the tutorial: nothing yet",
       [](data::SaveData& d) { d.player.money = 99; },
       {},
       {},
       {},
       3,
       {}},
      {"100 money: main request 1",
       [](data::SaveData& d) { d.player.money = 100; },
       {},
       OnegaiEntry::mainRequest(1),
       {},
       4,
       {}},
      {"a random request in slot 1 moves to slot 2 for main request 2",
       [](data::SaveData& d) {
         d.player.state = 4;
         // Flag 21 is set by the delivery of main request 1. Without it main request 2 would not
         // follow.
         d.flags.at1(21) = d.flags.at1(47) = true;
         // The main request takes slot 1, so the random one already there has to be moved, not
         // overwritten.
         d.player.onegai.at(kSlot1) = kRandomFineKind1;
       },
       {},
       OnegaiEntry::mainRequest(2),
       kRandomFineKind1,
       5,
       {}},
      {"main request 3 waits for flavour 6",
       [](data::SaveData& d) {
         // Request 2 is delivered (flag 22), but flag 55, which puts flavour 6 on sale, is unset.
         // The state therefore stays at 5 and the same check runs again at the next drawing.
         d.player.state = 5;
         d.flags.at1(22) = true;
       },
       {},
       {},
       {},
       5,
       {}},
      {"request 6 is drawn: 6 of 100 misses",
       [](data::SaveData& d) {
         d.player.state = 8;
         // Flag 25 comes with the delivery of request 5 and allows the draw for request 6. Of the
         // values 1 to 100, those up to 5 bring it, so 6 is the first miss and the state stays at
         // 8.
         d.flags.at1(25) = true;
       },
       {6},
       {},
       {},
       8,
       {kFivePercent}},
      {"request 6 is drawn: 5 of 100 comes",
       [](data::SaveData& d) {
         d.player.state = 8;
         d.flags.at1(25) = true;
       },
       {5},
       OnegaiEntry::mainRequest(6),
       {},
       9,
       {kFivePercent}},
      {"no draw for request 6 before request 5 is delivered",
       [](data::SaveData& d) { d.player.state = 8; },
       {},
       {},
       {},
       8,
       {}},
      {"after request 7 no main request comes",
       [](data::SaveData& d) {
         d.player.state = 10;
         d.flags.at1(26) = d.flags.at1(9) = d.flags.at1(27) = true;
       },
       {},
       {},
       {},
       10,
       {}},
      {"a random request waits: none more, though the timer ran out",
       [](data::SaveData& d) {
         d.player.onegai.at(kSlot1) = kRandomFineKind1;
         // Both triggers are due here, the time being past and the sales count at 0, yet the
         // waiting request stops everything before a draw is made.
         d.player.rndOnegai = data::RndOnegai{kNow - 1, 0};
       },
       {},
       kRandomFineKind1,
       {},
       3,
       {}},
      {"150 stall sales bring one before the timer: customer 4, kind 1 fine, 7 pieces",
       [](data::SaveData& d) {
         // A notebook entry's first number offers the kind in quality 2 and its second in quality
         // 1. {3, 0} therefore offers only "1_2", and the kind is drawn from 1 to 1.
         d.note[1] = {{3, 0}, 1};
         // The second number counts stall sales down from 150. At 0 a request comes even though
         // the timer has 999 seconds left.
         d.player.rndOnegai = data::RndOnegai{kNow + 999, 0};
       },
       {4, 1, 7},
       OnegaiEntry::random(4, "1_2", 7),
       {},
       3,
       {kCustomer, {1, 1}, kCount}},
      {"the timer has run out: a random one, into slot 2 behind a main request",
       [](data::SaveData& d) {
         d.player.state = 4;
         // A main request in slot 1 does not count as a waiting random one; it only sends the new
         // request to slot 2.
         d.player.onegai.at(kSlot1) = OnegaiEntry::mainRequest(1, 1);
         d.note[1] = {{3, 0}, 1};
         // {0, 2} offers kind 4 in quality 1 only. With "1_2" before it there are two candidates,
         // and the draw of 2 picks "4_1".
         d.note[4] = {{0, 2}, 2};
         d.player.rndOnegai = data::RndOnegai{kNow - 1, 150};
       },
       {7, 2, 10},
       OnegaiEntry::mainRequest(1, 1),
       OnegaiEntry::random(7, "4_1", 10),
       4,
       {kCustomer, {1, 2}, kCount}},
      {"an evolved kind asks for half the count drawn, fraction dropped",
       [](data::SaveData& d) {
         // 9 drawn becomes 4 asked. The lowest draw, 2, still asks for one piece, so the halving
         // never yields an empty request.
         d.note[24] = {{1, 0}, 1};
         d.player.rndOnegai = data::RndOnegai{kNow - 1, 150};
       },
       {2, 1, 9},
       OnegaiEntry::random(2, "24_2", 4),
       {},
       3,
       {kCustomer, {1, 1}, kCount}},
      {"the timer at this very second: not yet",
       [](data::SaveData& d) {
         d.note[1] = {{3, 0}, 1};
         // The time must lie strictly before now: kNow - 1 is due, kNow is not. One sale is also
         // still missing, so neither trigger fires.
         d.player.rndOnegai = data::RndOnegai{kNow, 1};
       },
       {},
       {},
       {},
       3,
       {}},
  };
  for (const GenerationCase& c : cases) {
    data::SaveData d = freshSave();
    c.setUp(d);
    test::ScriptedGrillDraw draw;
    draw.answers.assign(c.answers.begin(), c.answers.end());
    // A copy of the slots, so that what came() reports can be checked against what really changed.
    const auto before = d.player.onegai;
    const onegai::Generated g = onegai::generate(d, kNow, draw.draw());
    EXPECT_EQ(g.came(), !(d.player.onegai == before)) << c.what;
    EXPECT_EQ(d.player.onegai.at(kSlot1), c.slot1) << c.what;
    EXPECT_EQ(d.player.onegai.at(kSlot2), c.slot2) << c.what;
    EXPECT_EQ(d.player.onegai.at1(3), OnegaiEntry::none()) << c.what;
    EXPECT_EQ(d.player.state, c.state) << c.what;
    // Comparing the whole list of draws also catches one made when no request can come, which
    // would shift every later random result.
    EXPECT_EQ(draw.asked, c.asked) << c.what;
  }
}

TEST(OnegaiRules, WithNothingToAskForTheTimerWaitsAnotherHour) {
  data::SaveData d = freshSave();  // the notebook knows only the burnt kind
  d.note[0] = {{2, 2}, 3};         // and the plain rice cake, which no request names
  d.player.rndOnegai = data::RndOnegai{kNow - 10, 0};
  test::ScriptedGrillDraw draw;
  const onegai::Generated g = onegai::generate(d, kNow, draw.draw());
  EXPECT_FALSE(g.came());
  EXPECT_TRUE(g.noCandidate);
  // The new hour counts from now, not from the old time of kNow - 10, and the sales start again at
  // 150. Both have to be renewed, since either alone would make the next drawing try again.
  EXPECT_EQ(d.player.rndOnegai, (data::RndOnegai{kNow + 3600, 150}));
  EXPECT_FALSE(onegai::anyWaiting(d.player));
}

TEST(OnegaiRules, TextsAndNames) {
  struct Case {
    OnegaiEntry entry;
    std::string list, picture, detail;
  };
  // Request 1 hides its visitor's name until opened, while 5 and 7 show theirs unopened and reuse
  // the pictures of 1 and 4. For random requests the customer number picks name and picture, and
  // the quality picks the adjective, which kind 24 goes without.
  const Case cases[] = {
      {OnegaiEntry::mainRequest(1), "？？？", "main1", "完璧なくるぽんを10個"},
      {OnegaiEntry::mainRequest(4, 1), "ダンサーさん", "main4",
       "麗しく香り立つ\nアタシのような\nくるぽんを10個"},
      {OnegaiEntry::mainRequest(5), "厳内さん", "main1",
       "英雄が持っていた\nという伝説の\nくるぽんを10個"},
      {OnegaiEntry::mainRequest(7), "カオルさん", "main4",
       "ダンスで火照った体を\n冷やしてくれる、\n乙女向きくるぽんを10個"},
      {OnegaiEntry::random(1, "1_2", 5), "おじいさん", "mob1", "完璧な\nくるぽんを\n5個"},
      {OnegaiEntry::random(7, "10_1", 10), "町娘さん", "mob7",
       "ビミョーな\nさくらくるぽんを\n10個"},
      {OnegaiEntry::random(6, "24_1", 3), "お侍さん", "mob6", "さきほこりくるぽんを\n3個"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(onegai::listName(c.entry), c.list);
    EXPECT_EQ(onegai::pictureName(c.entry), c.picture);
    EXPECT_EQ(onegai::detailText(c.entry), c.detail);
  }
}

TEST(OnegaiRules, OneStockEntryMustHoldTheWholeCount) {
  const onegai::Want tenFine{1, 2, 10};
  // 6 + 5 = 11 pieces would be enough together, but entries are never added up.
  const data::List1<data::StockEntry> split{{1, 2, 6}, {1, 2, 5}};
  EXPECT_FALSE(onegai::stockEntryFor(split, tenFine));
  // The first entry has the wrong quality and the second the wrong kind. The third holds exactly
  // ten, which is enough, and its position is counted from one.
  const data::List1<data::StockEntry> other{{1, 1, 12}, {3, 2, 12}, {1, 2, 10}, {1, 2, 20}};
  EXPECT_EQ(onegai::stockEntryFor(other, tenFine), 3u) << "the first entry that holds it";
}

TEST(OnegaiRules, TheWaitAfterADeliveryFollowsTheStall) {
  data::Flags f;
  EXPECT_EQ(onegai::randomWait(f), 3600);
  f.at1(8) = true;
  EXPECT_EQ(onegai::randomWait(f), 1200);
  // Flag 8 is still set, so this tells the order of the two tests: with flag 8 looked at first the
  // wait would stay at 1200.
  f.at1(9) = true;
  EXPECT_EQ(onegai::randomWait(f), 2400) << "stall level 3 is tested first";
}

TEST(OnegaiRules, ARandomRewardIsDrawnInOneOfThreeWays) {
  // Five fine kind-1 pieces at 50: V = floor(250 x 1.75) = 437.
  const onegai::Want want{1, 2, 5};
  // All blocks share this save, so flag 55, set in the third, stays set for those after it.
  data::SaveData d = freshSave();
  {
    test::ScriptedGrillDraw draw;
    // The first draw, 1 to 100, chooses the way of paying: up to 50 money, 51 to 85 flavours, from
    // 86 items. The blocks use these limits as their answers.
    draw.answers = {50};
    const onegai::Reward r = onegai::drawRandomReward(d, want, draw.draw());
    EXPECT_EQ(r.value, 437);
    EXPECT_EQ(r.kind, onegai::Reward::Kind::money);
    EXPECT_EQ(r.money, 437);
    EXPECT_STREQ(r.message(), "お代として\nお金をいただきました！");
  }
  {
    // Flavours 1 to 3 are sold from the start: 450 (flavour 3) covers V at once.
    test::ScriptedGrillDraw draw;
    draw.answers = {51, 3};
    const onegai::Reward r = onegai::drawRandomReward(d, want, draw.draw());
    EXPECT_EQ(r.kind, onegai::Reward::Kind::flavours);
    EXPECT_EQ(r.money, 0);
    EXPECT_EQ(r.flavours, (data::Array1<int, 6>{0, 0, 1, 0, 0, 0}));
    // The second range is the number of flavours on sale. One pick is enough here, because 450
    // already covers 437.
    EXPECT_EQ(draw.asked, (std::vector<std::pair<int, int>>{{1, 100}, {1, 3}}));
  }
  {
    // With flavour 6 on sale too: 150 + 150 + 300 = 600 reaches 437 on the third.
    d.flags.at1(55) = true;
    test::ScriptedGrillDraw draw;
    // Flavours are picked until their prices reach V: 150, then 300, both short of 437, then 600.
    // Two of flavour 1 and one of flavour 2 result.
    draw.answers = {85, 1, 1, 2};
    const onegai::Reward r = onegai::drawRandomReward(d, want, draw.draw());
    EXPECT_EQ(r.flavours, (data::Array1<int, 6>{2, 1, 0, 0, 0, 0}));
    // Flavours 1, 2, 3 and 6 are on sale, so the draw runs over four places in that list, not over
    // flavour numbers.
    EXPECT_EQ(draw.asked.back(), (std::pair<int, int>{1, 4}));
  }
  {
    // Items: one for V below 10000, one more for a second draw from 6 to 20.
    test::ScriptedGrillDraw draw;
    // 86 chooses items, 20 grants the extra one, and the last two answers each pick item 5.
    draw.answers = {86, 20, 5, 5};
    const onegai::Reward r = onegai::drawRandomReward(d, want, draw.draw());
    EXPECT_EQ(r.kind, onegai::Reward::Kind::items);
    EXPECT_EQ(r.items, (data::Array1<int, 5>{0, 0, 0, 0, 2}));
    EXPECT_STREQ(r.message(), "お代として\n道具をいただきました！");
  }
  {
    // Ten fine kind-24 pieces: V = 48492, three items, two more for a draw of 5 or less.
    test::ScriptedGrillDraw draw(1);
    // Only the way of paying and the bonus are listed. The item draws after them give 1 each, so
    // all 3 + 2 pieces are item 1.
    draw.answers = {100, 5};
    const onegai::Reward r = onegai::drawRandomReward(d, {24, 2, 10}, draw.draw());
    EXPECT_EQ(r.value, 48492);
    EXPECT_EQ(r.items.at1(1), 5);
  }
}

TEST(OnegaiRules, ARandomDeliveryTakesFromOneEntryPaysAndResetsTheTimer) {
  data::SaveData d = freshSave();
  d.flags.at1(8) = true;
  d.player.money = 10;
  // All three entries match in kind and quality. The first is too small, the second is the first
  // to hold five and ends at zero, and the third must not be touched.
  d.player.stock = {{1, 2, 3}, {1, 2, 5}, {1, 2, 9}};
  d.player.onegai.at(kSlot2) = OnegaiEntry::random(2, "1_2", 5);
  // The time has passed and the sales count has gone below zero. The delivery overwrites both, and
  // carries neither over.
  d.player.rndOnegai = data::RndOnegai{kNow - 50, -3};
  test::ScriptedGrillDraw draw;
  draw.answers = {1};
  const onegai::Delivery dl = onegai::deliver(d, kSlot2, kNow, draw.draw());
  ASSERT_TRUE(dl.done);
  EXPECT_EQ(dl.mainRequest, 0);
  EXPECT_EQ(d.player.stock, (data::List1<data::StockEntry>{{1, 2, 3}, {1, 2, 9}}))
      << "the emptied entry goes, the others stay";
  EXPECT_EQ(d.player.money, 10 + 437);
  EXPECT_EQ(d.player.onegai.at(kSlot2), OnegaiEntry::none());
  EXPECT_EQ(d.player.rndOnegai, (data::RndOnegai{kNow + 1200, 150}));
  // The keys name what the caller has to write. Stock, money, slot and timer all belong to player,
  // and a reward in money touches nothing else.
  EXPECT_EQ(dl.keys, data::KeySet{data::Key::player});

  // Nothing left to take: nothing changes.
  d.player.onegai.at(kSlot1) = OnegaiEntry::random(2, "1_2", 10);
  // Slot 1 now wants ten, and the entries of 3 and 9 left over cannot serve it singly. Comparing
  // the whole save shows that a refused delivery takes nothing and pays nothing.
  const data::SaveData before = d;
  EXPECT_FALSE(onegai::deliver(d, kSlot1, kNow, draw.draw()).done);
  EXPECT_TRUE(d == before);
}

TEST(OnegaiRules, MainDeliveriesPayTheirRewardAndFlags) {
  // kind is what request n asks for, always ten pieces in quality 2. flags are those the delivery
  // turns on, and more checks rewards outside player and flags.
  struct Case {
    int n;
    int kind;
    std::int64_t money;
    std::vector<int> flags;
    data::KeySet keys;
    std::function<void(const data::SaveData&)> more;
  };
  using data::Key;
  const Case cases[] = {
      {1,
       1,
       700,
       {21, 53},
       {Key::player, Key::flags, Key::zairyo},
       [](const data::SaveData& d) { EXPECT_EQ(d.zairyo.aji.at(4), 1); }},
      {2,
       7,
       4000,
       {22, 54},
       {Key::player, Key::flags, Key::zairyo},
       [](const data::SaveData& d) { EXPECT_EQ(d.zairyo.aji.at(5), 1); }},
      {3, 11, 8000, {23, 10}, {Key::player, Key::flags}, {}},
      {4,
       24,
       15000,
       {24},
       {Key::player, Key::flags, Key::item},
       [](const data::SaveData& d) {
         EXPECT_EQ(d.item, (data::Items{1, 1, 0, 1, 1}));
       }},
      {5, 26, 40000, {33, 38, 43, 25}, {Key::player, Key::flags}, {}},
      {6, 27, 60000, {26}, {Key::player, Key::flags}, {}},
      {7,
       25,
       60000,
       {27},
       {Key::player, Key::flags, Key::item},
       [](const data::SaveData& d) {
         // Added to what request 4 gives, {1, 1, 0, 1, 1}, this makes {4, 3, 1, 3, 1}, the items
         // the driver test finds after the whole story.
         EXPECT_EQ(d.item, (data::Items{3, 2, 1, 2, 0}));
       }},
  };
  for (const Case& c : cases) {
    data::SaveData d = freshSave();
    d.zairyo.aji[4] = 7;  // "set to 1", not added
    d.player.onegai.at(kSlot1) = OnegaiEntry::mainRequest(c.n, 1);
    // The larger entry comes first but has quality 1, so it must keep its 20. The second goes from
    // 12 to 2 and stays in the list, as only an emptied entry is removed.
    d.player.stock = {{c.kind, 1, 20}, {c.kind, 2, 12}};
    const data::Flags flagsBefore = d.flags;
    const auto timer = d.player.rndOnegai;
    test::ScriptedGrillDraw draw;
    const onegai::Delivery dl = onegai::deliver(d, kSlot1, kNow, draw.draw());
    ASSERT_TRUE(dl.done) << c.n;
    EXPECT_EQ(dl.mainRequest, c.n);
    EXPECT_EQ(d.player.money, c.money) << c.n;
    EXPECT_EQ(d.player.stock, (data::List1<data::StockEntry>{{c.kind, 1, 20}, {c.kind, 2, 2}}));
    EXPECT_EQ(d.player.onegai.at(kSlot1), OnegaiEntry::none());
    EXPECT_EQ(dl.keys, c.keys) << c.n;
    EXPECT_EQ(d.player.rndOnegai, timer) << "a main delivery leaves the timer";
    EXPECT_TRUE(draw.asked.empty());
    // Goes through every flag, so a delivery that turned on one too many, or cleared one already
    // set, fails as well.
    for (std::size_t f = 1; f <= data::kFlagCount; ++f) {
      const bool set =
          std::find(c.flags.begin(), c.flags.end(), static_cast<int>(f)) != c.flags.end();
      EXPECT_EQ(d.flags.at1(f), set || flagsBefore.at1(f)) << c.n << ", flag " << f;
    }
    // Requests 3, 5 and 6 have no further check, and calling an empty std::function would throw.
    if (c.more) c.more(d);
  }
}

}  // namespace
}  // namespace kp
