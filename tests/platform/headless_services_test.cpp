#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

#include "platform/desktop/desktop_services.h"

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
  web.load("close:");
  EXPECT_FALSE(web.isOpen());
  EXPECT_EQ(web.url(), "https://example.test/main/recapp/Android/1/");
  EXPECT_EQ(web.history().size(), 1u);
}

TEST(HeadlessServicesTest, StoresAnswerOnePendingPurchase) {
  std::vector<std::pair<std::string, PurchaseState>> told;
  auto listener = [&](const std::string& id, PurchaseState s) { told.emplace_back(id, s); };

  Scope scope;
  HeadlessStore store;
  store.init(scope, listener);
  store.purchase("koban6");
  store.purchase("koban30");  // overlapping: fails at once
  EXPECT_EQ(store.pending(), "koban6");
  EXPECT_TRUE(store.answer(PurchaseState::purchased));
  EXPECT_FALSE(store.answer(PurchaseState::purchased));

  // The desktop store asks through an alert.
  HeadlessAlerts alerts;
  DesktopStore desk(alerts);
  desk.init(scope, listener);
  desk.purchase("koban1");
  ASSERT_NE(alerts.open(), nullptr);
  EXPECT_EQ(alerts.open()->message, "購入しますか？");
  EXPECT_EQ(desk.pending(), "koban1");
  alerts.answer(2);
  EXPECT_FALSE(desk.pending());

  EXPECT_EQ(told, (std::vector<std::pair<std::string, PurchaseState>>{
                      {"koban30", PurchaseState::failed},
                      {"koban6", PurchaseState::purchased},
                      {"koban1", PurchaseState::cancelled}}));
}

}  // namespace
}  // namespace kp::platform
