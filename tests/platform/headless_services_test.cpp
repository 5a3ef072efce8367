#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

namespace kp::platform {
namespace {

TEST(HeadlessServicesTest, AlertsWaitInOrderAndCloseBeforeTheirCallback) {
  HeadlessAlerts alerts;
  Scope scope;
  std::vector<int> answers;
  alerts.show("t1", "m1", {"はい", "いいえ"}, scope, [&](int b) {
    answers.push_back(b);
    // A callback may open the next dialog.
    alerts.show("t3", "m3", {"OK"}, scope, [&](int b3) { answers.push_back(30 + b3); });
  });
  alerts.show("t2", "m2", {"OK"}, scope, [&](int b) { answers.push_back(20 + b); });
  ASSERT_NE(alerts.open(), nullptr);
  EXPECT_EQ(alerts.open()->title, "t1");
  EXPECT_FALSE(alerts.answer(3));  // no such button
  // Buttons count from 1, and 0 means dismissed. This answer records 2 and queues t3 behind t2;
  // then t2 gives 20 + 0 and t3 gives 30 + 1.
  EXPECT_TRUE(alerts.answer(2));
  EXPECT_EQ(alerts.open()->title, "t2");
  EXPECT_TRUE(alerts.answer(0));  // dismissed
  EXPECT_TRUE(alerts.answer(1));
  EXPECT_FALSE(alerts.isOpen());
  EXPECT_FALSE(alerts.answer(1));
  EXPECT_EQ(answers, (std::vector<int>{2, 20, 31}));
}

TEST(HeadlessServicesTest, WebAsksBeforeEveryLoad) {
  HeadlessWeb web;
  Scope scope;
  web.open("https://example.test/main/recapp/Android/1/", scope, [&](const std::string& url) {
    if (url != "close:") return true;
    web.close();
    return false;
  });
  EXPECT_TRUE(web.isOpen());
  // The callback closes the view itself and refuses the load, so neither the address nor the
  // history changes.
  web.load("close:");
  EXPECT_FALSE(web.isOpen());
  EXPECT_EQ(web.url(), "https://example.test/main/recapp/Android/1/");
  EXPECT_EQ(web.history().size(), 1u);
}

}  // namespace
}  // namespace kp::platform
