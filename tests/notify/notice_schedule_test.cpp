// The moments of the notices, from the records and the clock.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "data/data_kurupon.h"
#include "data/progress.h"
#include "grill/grill_rules.h"
#include "notify/notice_planner.h"
#include "notify/notice_schedule.h"
#include "platform/headless/headless_notices.h"

namespace kp {
namespace {

using notify::Moment;
using platform::NoticeKind;

// Works out notices from hand-made save records at one fixed clock value, so the results do not
// depend on when the tests run. pastTutorial() gives a quiet base and each case adds its own
// circumstance, often through cook(), before the records go to notify::moments(). Further tests
// check the wording from noticeOf() and what the planner leaves pending in a headless notifier.
// The table and the printer give times as seconds from the clock value, while the code under test
// uses absolute seconds.
constexpr std::int64_t kNow = 1'800'000'000;

}  // namespace

namespace notify {
// GoogleTest finds this printer by argument-dependent lookup, so it must stand in the namespace of
// Moment; that is why the unnamed namespace is closed and reopened around it. A moment 101 seconds
// ahead with count 2 and length 250 prints as its kind's name followed by "@+101 x2 for 250s".
void PrintTo(const Moment& m, std::ostream* os) {
  *os << platform::noticeKindName(m.kind) << "@+" << m.at - kNow << " x" << m.count << " for "
      << m.lasts << "s";
}
}  // namespace notify

namespace {

// The first row of the table uses this base unchanged and expects no moment, so whatever a later
// row yields comes from its own setup.
data::SaveData pastTutorial() {
  data::SaveData d;
  d.kpData = data::buildKpData();
  d.player = data::defaultPlayer(kNow);
  d.player.state = data::progress::kGrillLearnt;
  // No random request unless a case wants one.
  d.player.rndOnegai = data::RndOnegai{kNow + 100000, 150};
  return d;
}

// A creature of kind 1 in state `state`, whose best, overheated and burst moments are the given
// seconds from now (with hundredths, as placing leaves them).
void cook(data::SaveData& d, int slot, int state, double best, double over, double burst) {
  auto& g = d.kurupon.at1(static_cast<std::size_t>(slot));
  g.flg = true;
  g.type = 1;
  g.name = data::SlotName::folder("kurupon");
  g.state = state;
  const double now = static_cast<double>(kNow);
  // Keyed by state number. Entries 0 to 3 are in the past whatever `state` says, so a row can pair
  // an early state with later times. Entry 7 is not set here; the evolved row adds it.
  g.time = {{0, now - 40},   {1, now - 30},   {2, now - 20},   {3, now - 10},
            {4, now + best}, {5, now + over}, {6, now + burst}};
}

struct Case {
  const char* name;
  std::function<void(data::SaveData&)> setup;
  // Compared as a whole vector, so the entries must be listed in order of time.
  std::vector<Moment> expected;  // at as seconds from now
};

TEST(NoticeSchedule, MomentsComeFromTheRecords) {
  // A moment falls on the first whole second after its time: a best at 100.5 gives 101, and so
  // does one at 100. Burning is told 60 seconds before the burst, so 700.75 gives 640.75 and then
  // 641. When overheating starts later than that, it sets the moment instead: overheated at 200
  // and bursting at 230 gives 201, lasting 30.
  const std::vector<Case> cases = {
      {"nothing cooks, the stall is closed, no request comes", [](data::SaveData&) {}, {}},
      {"a raw creature: its best, then a minute before it bursts",
       [](data::SaveData& d) { cook(d, 6, 1, 100.5, 400.25, 700.75); },
       {{NoticeKind::best, 101, 1, 300}, {NoticeKind::burning, 641, 1, 60}}},
      {"creatures within a minute make one notice that lasts while all are best",
       [](data::SaveData& d) {
         // The bests at 100 and 150 share the notice at 101, which lasts until the first of the
         // two overheats: 350 - 100 = 250. The best at 400 is too far off and gets its own.
         cook(d, 6, 2, 100, 400, 700);
         cook(d, 7, 3, 150, 350, 650);
         // Burning is grouped in the same way: bursts at 650 and 700 are warned of together at
         // 591, while this one at 1000 stands alone at 941.
         cook(d, 5, 1, 400, 700, 1000);
       },
       {{NoticeKind::best, 101, 2, 250},
        {NoticeKind::best, 401, 1, 300},
        {NoticeKind::burning, 591, 2, 60},
        {NoticeKind::burning, 941, 1, 60}}},
      {"a creature at its best already tells only of its burning",
       [](data::SaveData& d) { cook(d, 6, 4, -50, 200, 500); },
       {{NoticeKind::burning, 441, 1, 60}}},
      {"overheating shorter than the warning: burning is told when it overheats",
       [](data::SaveData& d) { cook(d, 6, 4, -50, 200, 230); },
       {{NoticeKind::burning, 201, 1, 30}}},
      {"a state behind its times (the grill is not drawn) tells only what is still to come",
       [](data::SaveData& d) { cook(d, 6, 1, -5, 20, 50); },
       {{NoticeKind::burning, 21, 1, 30}}},
      {"bursting, burnt and collected slots tell nothing",
       [](data::SaveData& d) {
         // The burst still lies ahead in this slot and the next, so it is the state that must keep
         // them silent.
         cook(d, 1, grill::kBursting, -500, -200, 100);
         cook(d, 2, grill::kKoge, -500, -200, 100);
         cook(d, 3, grill::kCollected, 100, 200, 300);
         cook(d, 4, 1, 100, 200, 300);
         // State and times would give notices here; the cleared flg alone rules the slot out.
         d.kurupon.at1(4).flg = false;
       },
       {}},
      {"an evolved creature burns five minutes after evolving",
       [](data::SaveData& d) {
         cook(d, 6, grill::kEvolved, -50, -20, -10);
         // Entry 7 takes over from the burst time in entry 6, which has passed: 299.5 - 60 =
         // 239.5, told at 240.
         d.kurupon.at1(6).time[7] = static_cast<double>(kNow) + 299.5;
       },
       {{NoticeKind::burning, 240, 1, 60}}},
      {"a random request once its timer has passed",
       [](data::SaveData& d) {
         // With kind 1 in the notebook a request can be made. The last row has the same timer
         // without this entry and expects nothing.
         d.note[1] = data::NoteEntry{{1, 0}, 1};
         d.player.rndOnegai = data::RndOnegai{kNow + 500, 150};
       },
       {{NoticeKind::request, 501, 1, 0}}},
      {"no request while a random one waits",
       [](data::SaveData& d) {
         d.note[1] = data::NoteEntry{{1, 0}, 1};
         d.player.rndOnegai = data::RndOnegai{kNow + 500, 150};
         // The one difference from the row above, so the waiting request is what holds the next
         // one back.
         d.player.onegai.at1(1) = data::OnegaiEntry::random(1, "1_2", 3);
       },
       {}},
      {"no request the notebook cannot make (only the burnt kind seen)",
       [](data::SaveData& d) {
         d.player.rndOnegai = data::RndOnegai{kNow + 500, 150};
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data::SaveData d = pastTutorial();
    c.setup(d);
    std::vector<Moment> expected = c.expected;
    // Only `at` is a point in time, 101 becoming 1800000101; count and length stay as written.
    for (auto& m : expected) m.at += kNow;
    EXPECT_EQ(notify::moments(d, kNow), expected);
  }
}

// The stall's last sale is drawn: its moment lies ahead by the stall's pace, later with more on
// sale, and the same records always give the same moment.
TEST(NoticeSchedule, TheStallSellsOutAtItsPace) {
  // Puts `slots` entries of `units` each on sale and returns the sold-out moment, or nothing if
  // there is none. Every call builds new records, so two calls with the same arguments show
  // whether the drawn result repeats.
  auto soldOut = [](int units, int slots) -> std::optional<std::int64_t> {
    data::SaveData d = pastTutorial();
    d.yatai.state = 1;
    d.yatai.place = 1;
    d.yatai.nTime = kNow + 3;
    for (int s = 0; s < slots; ++s) d.yatai.kurupon.push(data::StockEntry{1, 2, units});
    for (const Moment& m : notify::moments(d, kNow))
      if (m.kind == NoticeKind::soldOut) return m.at;
    return std::nullopt;
  };
  const auto one = soldOut(1, 1);
  ASSERT_TRUE(one.has_value());
  // An arrival every 7 to 9 seconds at place 1, a sale in one in ten or so.
  EXPECT_GT(*one, kNow + 3);
  // One sale takes ten arrivals or so, about 80 seconds. The limit leaves room for an unlucky
  // draw: even at 9 seconds apart, 66 arrivals fit into 600 seconds.
  EXPECT_LT(*one, kNow + 600);
  const auto twenty = soldOut(10, 2);
  ASSERT_TRUE(twenty.has_value());
  EXPECT_GT(*twenty, *one);
  EXPECT_EQ(soldOut(10, 2), twenty);

  data::SaveData closed = pastTutorial();
  for (const Moment& m : notify::moments(closed, kNow)) EXPECT_NE(m.kind, NoticeKind::soldOut);
}

TEST(NoticeSchedule, NoticesSpeakInDerozesWords) {
  // The id joins the kind and the absolute second. The count appears in the text when it is above
  // one, and 250 seconds are rounded up to 5 minutes.
  const auto best = notify::noticeOf({NoticeKind::best, kNow + 101, 3, 250});
  EXPECT_EQ(best.id, "best@1800000101");
  EXPECT_EQ(best.title, "くるぽん");
  EXPECT_EQ(best.body, "くるぽんが 3こ たべごろに なりましたよ！\nたべごろは あと 5分くらいです。");
  EXPECT_EQ(notify::noticeOf({NoticeKind::burning, kNow, 1, 60}).body,
            "くるぽんが こげちゃいそうです！\nあと 1分くらいで こげちゃいますよ。");
  // Long spans are told in hours: 10800 seconds become 3. With a count of 1 the text gives no
  // number.
  EXPECT_EQ(notify::noticeOf({NoticeKind::best, kNow, 1, 3 * 3600}).body,
            "くるぽんが たべごろに なりましたよ！\nたべごろは あと 3時間くらいです。");
}

// The planner hands the moments to the platform when the game goes away, each kind only while
// it is on, and nothing before deroze has shown the grill.
TEST(NoticePlanner, PlansWhatIsOnWhenTheGameGoesAway) {
  platform::HeadlessNotifier fake;
  // The planner is given a pointer to the notifier, which is therefore declared first and
  // destroyed last.
  notify::NoticePlanner planner(&fake);
  data::SaveData d = pastTutorial();
  cook(d, 6, 1, 100, 400, 700);
  planner.away(d, kNow);
  // One creature gives two moments, its best at 101 and its burning at 641.
  ASSERT_EQ(fake.pending().size(), 2u);
  EXPECT_EQ(fake.pending()[0].id, "best@1800000101");

  planner.setKind(NoticeKind::best, false);
  planner.away(d, kNow);
  // One and not three: a new call to away() replaces what the earlier one left pending.
  ASSERT_EQ(fake.pending().size(), 1u);
  EXPECT_EQ(fake.pending()[0].kind, NoticeKind::burning);
  planner.back();
  EXPECT_TRUE(fake.pending().empty());

  planner.setOn(false);
  planner.away(d, kNow);
  EXPECT_TRUE(fake.pending().empty());

  // Switched on again so that the player's state is the only thing left to hold back the burning
  // notice, whose kind was never turned off.
  planner.setOn(true);
  d.player.state = data::progress::kGrillShowing;
  planner.away(d, kNow);
  EXPECT_TRUE(fake.pending().empty());
}

}  // namespace
}  // namespace kp
