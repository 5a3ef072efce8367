#pragma once
// The recommended-apps page of our own server, shown in the platform's web pop-up that slides up
// over the content area. The page closes itself by asking for the close address; the back key
// asks for it on the player's behalf.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace kp {

namespace recommended {
inline constexpr int kAppNo = 10;
inline constexpr std::string_view kCloseAddress = platform::kWebCloseAddress;
inline constexpr double kSlideMs = 400;

// server + "/main/recapp/" + agent + "/" + app number + "/". The shipped pages, reached as
// files, have no server to find a folder's index, so a file:// address names it.
std::string pageUrl(const std::string& server, const std::string& agent);
}  // namespace recommended

// `ra` of the scene master.
class RecommendedApp {
 public:
  explicit RecommendedApp(platform::Platform& pf);
  ~RecommendedApp();
  RecommendedApp(const RecommendedApp&) = delete;
  RecommendedApp& operator=(const RecommendedApp&) = delete;

  // In a simulator prints "YES" and nothing more; while the page is open changes nothing.
  void showRecomApp();
  // The key handler: while installed, the back key asks the page for the close address and
  // counts as handled. False when no handler is installed.
  bool backKey();
  // Keeps the pop-up where its slide has got to; run every frame.
  void frame();

  bool isOpen() const { return webView_ != nullptr; }
  const std::string agent;

 private:
  bool urlRequest(const std::string& url);
  void closeWindow();
  void slideTo(float y, std::function<void()> done);

  platform::Platform& pf_;
  platform::WebPopup* webView_ = nullptr;
  bool keyHandler_ = false;
  bool closing_ = false;
  // Stands in for the pop-up on the display list, so that the tweens can move it; never drawn.
  platform::GroupPtr place_;
  float shownY_ = -1;
  platform::Scope scope_;
};

std::unique_ptr<RecommendedApp> createRecommendedApp(platform::Platform& pf);

}  // namespace kp
