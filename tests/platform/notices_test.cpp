// The timed notices: each shown once at its moment while the game is away, never in front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_notices.h"

namespace kp::platform {
namespace {

Notice notice(NoticeKind kind, std::int64_t at) {
  return {std::string(noticeKindName(kind)) + "@" + std::to_string(at), kind, at, "くるぽん", "."};
}

std::vector<std::string> ids(const std::vector<Notice>& list) {
  std::vector<std::string> out;
  for (const auto& n : list) out.push_back(n.id);
  return out;
}

TEST(TimedNotifier, ShowsEachOnceAtItsMomentWhileAway) {
  HeadlessNotifier n;
  n.plan({notice(NoticeKind::request, 300), notice(NoticeKind::best, 100),
          notice(NoticeKind::soldOut, 200)});
  n.tick(99, false);
  EXPECT_TRUE(n.posted().empty());
  n.tick(100, false);
  EXPECT_EQ(ids(n.posted()), std::vector<std::string>{"best@100"});
  // Planned again (the game went away once more): what was shown is not shown again.
  n.plan({notice(NoticeKind::best, 100), notice(NoticeKind::soldOut, 200)});
  n.tick(250, false);
  EXPECT_EQ(ids(n.posted()), (std::vector<std::string>{"best@100", "soldOut@200"}));
  EXPECT_EQ(ids(n.shown()), (std::vector<std::string>{"best@100", "soldOut@200"}));
  EXPECT_TRUE(n.pending().empty());
}

TEST(TimedNotifier, NothingInFrontAndWhatPassedThenNeverComes) {
  HeadlessNotifier n;
  n.plan({notice(NoticeKind::best, 100), notice(NoticeKind::burning, 200)});
  n.tick(100, false);
  ASSERT_EQ(n.shown().size(), 1u);
  // Back in front: the notice on screen goes, the one due meanwhile is dropped.
  n.tick(200, true);
  EXPECT_TRUE(n.shown().empty());
  n.plan({notice(NoticeKind::burning, 200)});
  n.tick(300, false);
  EXPECT_EQ(ids(n.posted()), std::vector<std::string>{"best@100"});
}

TEST(TimedNotifier, ANewerNoticeOfAKindReplacesTheOneOnScreenAndAClickRaises) {
  HeadlessNotifier n;
  Scope scope;
  std::vector<std::string> clicked;
  n.onClick(scope, [&](const std::string& id) { clicked.push_back(id); });
  n.plan({notice(NoticeKind::best, 100), notice(NoticeKind::best, 400),
          notice(NoticeKind::request, 150)});
  n.tick(500, false);
  EXPECT_EQ(ids(n.shown()), (std::vector<std::string>{"request@150", "best@400"}));
  EXPECT_FALSE(n.click("best@100"));
  EXPECT_TRUE(n.click("best@400"));
  EXPECT_EQ(clicked, std::vector<std::string>{"best@400"});
  EXPECT_EQ(n.raised(), 1);
  EXPECT_EQ(ids(n.shown()), std::vector<std::string>{"request@150"});
  scope.end();
  EXPECT_TRUE(n.click("request@150"));
  EXPECT_EQ(clicked.size(), 1u);
  n.clear();
  EXPECT_TRUE(n.shown().empty());
}

}  // namespace
}  // namespace kp::platform
