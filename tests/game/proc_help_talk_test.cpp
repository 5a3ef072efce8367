// deroze's talks: how each one's steps move the speech window, the arrow and the way the talk
// waits, and what they do to the player's progress.
#include "game/proc_help_talk_data.h"

#include <gtest/gtest.h>

#include "data/test_files.h"
#include "support/game_screen_fixture.h"

namespace kp {
namespace {

// What the screen shows after a step: the way the talk waits, the speech and the arrow.
struct Seen {
  int input;
  bool speech;
  bool arrow;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.input << ", " << s.speech << ", " << s.arrow << "}";
}

struct TalkTest : ::testing::Test, test::ScreenFixture {
  Seen seen() {
    return {gsm->talk()->input(), gsm->speech()->group->isVisible,
            gsm->speech()->arrow && gsm->speech()->arrow->isVisible};
  }
  // Starts talk n and advances it once per expected line after the first.
  std::vector<Seen> play(double n, std::size_t steps) {
    gsm->talk()->setHelpNow(talk::TalkId{n});
    gsm->talk()->helpWindowCreate();
    std::vector<Seen> out{seen()};
    for (std::size_t i = 0; i < steps; ++i) {
      gsm->talk()->helpWindowNext();
      out.push_back(seen());
    }
    return out;
  }
};

TEST_F(TalkTest, EachTalkWalksItsSteps) {
  struct Case {
    double talk;
    std::vector<Seen> want;  // after the start, then after each step
  };
  const Case cases[] = {
      {1, {{1, true, false}, {1, true, false}, {4, false, true}, {0, false, false}}},
      {2,
       {{1, true, false},
        {2, false, false},
        {2, true, false},  // the frame step makes it 1 before this advance; here it stays
        {2, true, false},
        {3, false, false},
        {3, true, false},
        {3, true, false},
        {3, true, false},
        {3, true, true},
        {3, true, false},
        {0, false, false}}},
      {3,
       {{1, true, false},
        {1, true, false},
        {1, true, false},
        {1, true, false},
        {1, false, true},
        {0, false, false}}},
      {8, {{1, true, false}, {1, true, false}, {1, true, false}, {0, false, false}}},
      {5.75,
       {{1, true, false}, {1, true, true}, {1, true, true}, {1, true, true}, {0, false, false}}},
  };
  for (const Case& c : cases) {
    onGrill();
    EXPECT_EQ(play(c.talk, c.want.size() - 1), c.want) << "talk " << c.talk;
    // Past its end a talk does nothing more.
    gsm->talk()->helpWindowNext();
    EXPECT_EQ(seen(), c.want.back()) << "talk " << c.talk;
  }
}

TEST_F(TalkTest, TheGrillTalkMovesThePlayersProgressAndSavesItAtTheEnd) {
  player().state = 1;
  onGrill();
  gsm->talk()->setHelpNow(talk::TalkId{2});
  gsm->talk()->helpWindowCreate();
  EXPECT_EQ(player().state, 2);
  EXPECT_EQ(files.count("player"), 0);
  const auto* talk = talk::talkFor(talk::TalkId{2});
  ASSERT_NE(talk, nullptr);
  for (std::size_t i = 0; i + 1 < talk->steps.size(); ++i) gsm->talk()->helpWindowNext();
  EXPECT_EQ(player().state, 2);
  gsm->talk()->helpWindowNext();
  EXPECT_EQ(player().state, 3);
  EXPECT_EQ(files.count("player"), 1);
}

TEST_F(TalkTest, TheStockTalkPointsAtTheUpperRowAndDemonstratesTheDrag) {
  onGrill();
  gsm->talk()->setHelpNow(talk::TalkId{3});
  gsm->talk()->helpWindowCreate();
  EXPECT_EQ(gsm->speech()->text->text(), "ここでは ざいこを\nみることが できます！");
  for (int i = 0; i < 4; ++i) gsm->talk()->helpWindowNext();
  const auto& arrow = *gsm->speech()->arrow;
  EXPECT_FLOAT_EQ(arrow.x, 0.27f * W);
  EXPECT_FLOAT_EQ(arrow.y, 0.35f * H);
  EXPECT_FLOAT_EQ(arrow.rotation, 180);
  wait(500);
  EXPECT_FLOAT_EQ(arrow.y, 0.65f * H);  // the drag demonstration carries it down
  // Ended before the demonstration is over, the talk leaves no arrow behind.
  gsm->talk()->helpWindowNext();
  wait(700);
  EXPECT_FALSE(arrow.isVisible);
}

TEST_F(TalkTest, WhileATalkWaitsForTheGrillNoTouchAdvancesIt) {
  onGrill();
  gsm->talk()->setHelpNow(talk::TalkId{2});
  gsm->talk()->helpWindowCreate();
  tap(10, 10);
  EXPECT_EQ(gsm->talk()->input(), 2);
  const auto before = seen();
  for (int i = 0; i < 3; ++i) tap(160, 240);
  EXPECT_EQ(seen(), before);
}

TEST_F(TalkTest, ThePoundingTalkAdvancesOnlyFromTheStartButtonsZone) {
  onGrill();
  gsm->talk()->setHelpNow(talk::TalkId{1});
  gsm->talk()->helpWindowCreate();
  tap(10, 10);
  tap(10, 10);
  EXPECT_EQ(gsm->talk()->input(), 4);
  tap(160, 100);  // outside the zone
  EXPECT_EQ(gsm->talk()->input(), 4);
  tap(160, 455);
  EXPECT_EQ(gsm->talk()->input(), 0);
}

TEST_F(TalkTest, TheFanTalksSecondAdvanceKeepsItsPageAndTheThirdShowsTheLast) {
  onGrill();
  play(5.75, 1);
  const std::string pointed = gsm->speech()->text->text();
  gsm->talk()->helpWindowNext();
  EXPECT_EQ(gsm->speech()->text->text(), pointed);
  gsm->talk()->helpWindowNext();
  EXPECT_EQ(gsm->speech()->text->text(), talk::talkFor(talk::TalkId{5.75})->steps[2].text);
  EXPECT_NE(gsm->speech()->text->text(), pointed);
}

TEST_F(TalkTest, TheFirstRequestsTalkStartsOnceItHasBeenReadAndNeverAgain) {
  onGrill();
  auto& slot = player().onegai.at1(1);
  for (const auto& unread : {data::OnegaiEntry::mainRequest(1, 0),
                             data::OnegaiEntry::mainRequest(2, 1), data::OnegaiEntry::none()}) {
    slot = unread;
    EXPECT_FALSE(gsm->talk()->firstRequestTalk());
  }
  slot = data::OnegaiEntry::mainRequest(1, 1);
  EXPECT_TRUE(gsm->talk()->firstRequestTalk());
  EXPECT_EQ(gsm->talk()->helpNow().number, 5);
  EXPECT_EQ(gsm->talk()->input(), talk::kAnyTouch);
  EXPECT_TRUE(data().flags.at1(3));
  EXPECT_EQ(files.count("flags"), 0);  // saved only with the talk's gift
  onGrill();
  EXPECT_FALSE(gsm->talk()->firstRequestTalk());
}

// The first request's gift is written in one unit with the flag that ends its talk: while the
// flags cannot be read (the game plays on default flags, so the talk comes again), the gift is
// held back with them, and once they read again the player has it once.
TEST_F(TalkTest, TheFirstRequestsGiftIsPaidOnceWhileTheFlagsCannotBeRead) {
  const auto talkToTheGift = [&] {
    player().onegai.at1(1) = data::OnegaiEntry::mainRequest(1, 1);
    onGrill();
    ASSERT_TRUE(gsm->talk()->firstRequestTalk());
    const auto* talk = talk::talkFor(talk::talks::firstRequest);
    ASSERT_NE(talk, nullptr);
    for (std::size_t i = 0; i < talk->steps.size(); ++i) gsm->talk()->helpWindowNext();
  };
  talkToTheGift();
  const std::string paid = files.docs.at("item");
  ASSERT_EQ(data().item.at1(1), 1);

  // The next start cannot read the flags.
  testing::ReadOnlySwitch unreadable(files);
  unreadable.unreadable.insert("flags");
  gsm.reset();
  gm->saveStore = std::make_shared<data::SaveStore>(unreadable, [](std::string_view) {});
  gm->saveStore->startUp(t.clock.wallSeconds());
  ASSERT_TRUE(gm->saveStore->withheld(data::Key::flags));
  ASSERT_FALSE(data().flags.at1(3));
  talkToTheGift();
  EXPECT_EQ(data().item.at1(1), 2);  // in memory, this session
  EXPECT_EQ(files.docs.at("item"), paid);

  // Once they read again, the gift is there once and the talk does not come back.
  data::SaveStore again(files);
  again.startUp(t.clock.wallSeconds());
  EXPECT_EQ(again.data.item.at1(1), 1);
  EXPECT_EQ(again.data.item.at1(5), 1);
  EXPECT_TRUE(again.data.flags.at1(3));
}

// The start and pestle buttons' zones leave out their edges; the pestle's reaches down to
// H - 6.3 s.
TEST_F(TalkTest, AButtonsZoneMovesTheTalkOnOnlyInsideItsEdges) {
  constexpr float s = metrics::s;
  struct Case {
    double talk;
    std::size_t advances;  // to the wait for the zone
    float x, y;
    bool moves;
  };
  const float startTop = H - 96.8f * s, startBottom = H - 8.8f * s;
  const float pestleTop = H - 134.4f * s, pestleBottom = H - 6.3f * s;
  const Case cases[] = {
      {1, 2, W / 2 - 97 * s, 450, false}, {1, 2, W / 2 - 97 * s + 0.1f, 450, true},
      {1, 2, W / 2 + 97 * s, 450, false}, {1, 2, W / 2 + 97 * s - 0.1f, 450, true},
      {1, 2, 160, startTop, false},       {1, 2, 160, startTop + 0.1f, true},
      {1, 2, 160, startBottom, false},    {1, 2, 160, startBottom - 0.1f, true},
      {5.5, 4, W - 170 * s, 450, false},  {5.5, 4, W - 170 * s + 0.1f, 450, true},
      {5.5, 4, W - 34 * s, 450, false},   {5.5, 4, W - 34 * s - 0.1f, 450, true},
      {5.5, 4, 270, pestleTop, false},    {5.5, 4, 270, pestleTop + 0.1f, true},
      {5.5, 4, 270, pestleBottom, false}, {5.5, 4, 270, H - 6.35f * s, true},
  };
  for (const Case& c : cases) {
    onGrill();
    play(c.talk, c.advances);
    const int waiting = gsm->talk()->input();
    ASSERT_TRUE(waiting == talk::kStartZone || waiting == talk::kPestleZone) << c.talk;
    tap(c.x, c.y);
    EXPECT_EQ(gsm->talk()->input() != waiting, c.moves) << c.talk << " at " << c.x << ", " << c.y;
  }
}

TEST_F(TalkTest, OnlyWrittenTalksStart) {
  onGrill();
  gsm->talk()->setHelpNow(talk::TalkId{4.5});
  gsm->talk()->helpWindowCreate();
  EXPECT_EQ(gsm->talk()->input(), 0);
  EXPECT_FALSE(gsm->speech()->group->isVisible);
}

}  // namespace
}  // namespace kp
