/*
 * Checks that the web view's callback can refuse a load and close the view from inside it.
 */
#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

namespace kp::platform {
namespace {

TEST(HeadlessServicesTest, WebAsksBeforeEveryLoad) {
  HeadlessWeb web;
  Scope scope;
  web.open("https://example.test/main/recapp/Android/1/", scope, [&](const std::string& url) {
    if (url != "close:") return true;
    web.close();
    return false;
  });
  EXPECT_TRUE(web.isOpen());
  // Refused by the callback, so the address and history keep only the first page.
  web.load("close:");
  EXPECT_FALSE(web.isOpen());
  EXPECT_EQ(web.url(), "https://example.test/main/recapp/Android/1/");
  EXPECT_EQ(web.history().size(), 1u);
}

}  // namespace
}  // namespace kp::platform
