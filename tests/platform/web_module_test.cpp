// The web view's module is only looked for at the start and loaded at the first open; without
// a loadable module every page goes to the system browser, as in a build without a web view.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/desktop/webkit_popup.h"
#include "support/temp_dir.h"

namespace kp::platform {
namespace {

ContentOnScreen nowhere() {
  return {};
}

TEST(WebModule, AMissingModuleLeavesTheBrowserToTheWindow) {
  EXPECT_EQ(EmbeddedWeb::create("/nonexistent/kurupon_webview.so", nowhere, {}), nullptr);
  EXPECT_EQ(EmbeddedWeb::create("", nowhere, {}), nullptr);
}

TEST(WebModule, AModuleThatDoesNotLoadSendsEveryPageToTheBrowser) {
  const test::TempDir dir("kp-web-module");
  const auto broken = dir.path() / "kurupon_webview.so";
  std::ofstream(broken) << "not a shared object\n";
  std::vector<std::string> browsed;
  auto web = EmbeddedWeb::create(broken, nowhere,
                                 [&browsed](const std::string& url) { browsed.push_back(url); });
  ASSERT_NE(web, nullptr);
  // Nothing is loaded before the first open.
  web->pump();
  EXPECT_FALSE(web->isOpen());
  EXPECT_TRUE(web->takePageRequests().empty());
  const Scope scope;
  web->open("file:///pages/index.html", scope,
            [](const std::string& url) { return url.find("refused") == std::string::npos; });
  web->load("file:///pages/refused.html");
  web->load("file:///pages/other.html");
  EXPECT_EQ(browsed,
            (std::vector<std::string>{"file:///pages/index.html", "file:///pages/other.html"}));
  EXPECT_FALSE(web->isOpen());
  EXPECT_FALSE(web->loaded());
  EXPECT_FALSE(web->takeBackKey());
}

TEST(WebModule, ThisBuildFindsItsModuleBesideItsPrograms) {
#if defined(KP_WEB_MODULE_BUILT)
  EXPECT_EQ(EmbeddedWeb::modulePath().filename(), "kurupon_webview.so");
#else
  EXPECT_TRUE(EmbeddedWeb::modulePath().empty());
#endif
}

}  // namespace
}  // namespace kp::platform
