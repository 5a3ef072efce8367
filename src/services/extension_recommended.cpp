/*
 * Slides a web page over the content area and away again. The tweens move the invisible place_,
 * and frame copies its height to the pop-up. While the pop-up is open, the page and the back key
 * both close it through the close address: urlRequest catches that, slides down and then calls
 * closeWindow.
 */
#include "services/extension_recommended.h"

#include "platform/log.h"

namespace kp {

namespace recommended {
std::string pageUrl(const std::string& server, const std::string& agent) {
  std::string url = server + "/main/recapp/" + agent + "/" + std::to_string(kAppNo) + "/";
  if (server.starts_with("file:")) url += "index.html";
  return url;
}
}  // namespace recommended

RecommendedApp::RecommendedApp(platform::Platform& pf) : agent(pf.agent), pf_(pf) {}

RecommendedApp::~RecommendedApp() {
  if (webView_ != nullptr && webView_->isOpen()) webView_->close();
  scope_.end();
  if (place_) place_->removeSelf();
}

std::unique_ptr<RecommendedApp> createRecommendedApp(platform::Platform& pf) {
  return std::make_unique<RecommendedApp>(pf);
}

void RecommendedApp::showRecomApp() {
  if (agent == "simulator") {
    platform::logLine("YES");
    return;
  }
  // A pop-up its platform took away (its window gone) is forgotten, so the page opens again.
  if (webView_ != nullptr && !webView_->isOpen()) closeWindow();
  if (webView_ != nullptr || pf_.web == nullptr || pf_.stage == nullptr || pf_.anim == nullptr)
    return;
  webView_ = pf_.web;
  closing_ = false;
  scope_.reset();
  place_ = pf_.stage->newGroup(&pf_.stage->root());
  place_->isVisible = false;
  place_->y = platform::kContentHeight;
  // place_ starts at the content height, never -1, so the frame call below is sure to move the
  // pop-up out of view before it opens.
  shownY_ = -1;
  frame();
  webView_->open(recommended::pageUrl(pf_.webServer, agent), scope_,
                 [this](const std::string& url) { return urlRequest(url); });
  // The close address may already have been requested during open; sliding in then would cancel
  // the slide out.
  if (!closing_) slideTo(0, nullptr);
  keyHandler_ = true;
}

bool RecommendedApp::urlRequest(const std::string& url) {
  if (!url.starts_with(recommended::kCloseAddress)) return true;
  if (!closing_) {
    closing_ = true;
    slideTo(platform::kContentHeight, [this] { closeWindow(); });
  }
  return false;
}

bool RecommendedApp::backKey() {
  if (!keyHandler_) return false;
  // Cleared first, so a second press during the slide out is not handled here.
  keyHandler_ = false;
  if (webView_ != nullptr && webView_->isOpen()) {
    webView_->load(std::string(recommended::kCloseAddress));
  } else {
    closeWindow();
  }
  return true;
}

void RecommendedApp::frame() {
  if (webView_ == nullptr || !place_ || place_->y == shownY_) return;
  shownY_ = place_->y;
  webView_->moveTo(shownY_);
}

void RecommendedApp::slideTo(float y, std::function<void()> done) {
  // A close can come while the page is still sliding in, and two tweens would then pull y both
  // ways.
  pf_.anim->cancelAll(place_.get());
  pf_.anim->to(place_, {.y = y}, scope_,
               {.time = recommended::kSlideMs, .onComplete = std::move(done)});
}

// Also runs when the pop-up has already gone, hence the checks. A null webView_ is what lets
// showRecomApp open the page again.
void RecommendedApp::closeWindow() {
  keyHandler_ = false;
  closing_ = false;
  if (webView_ != nullptr && webView_->isOpen()) webView_->close();
  webView_ = nullptr;
  scope_.end();
  if (place_) place_->removeSelf();
  place_.reset();
}

}  // namespace kp
