/*
 * Keeps the page's frame in step with the headless pop-up. Each action changes that book first,
 * then show() sends the page only what differs from the address and place it was last given.
 * Running the same comparison every frame also takes away a pop-up whose book has closed without a
 * call from here.
 */
#include "platform/web/web_popup.h"

#include "platform/web/web_js.h"

namespace kp::platform {

void WebFrame::open(const std::string& url, const Scope& scope,
                    std::function<bool(const std::string&)> shouldLoad) {
  book_.open(url, scope, std::move(shouldLoad));
  show();
}

void WebFrame::load(const std::string& url) {
  book_.load(url);
  show();
}

void WebFrame::close() {
  book_.close();
  show();
}

bool WebFrame::navigate(const std::string& url) {
  if (!book_.isOpen()) return false;
  book_.load(url);
  const bool went = book_.isOpen() && book_.url() == url;
  // The frame follows the link itself; what it shows now is that address.
  if (went) shownUrl_ = url;
  show();
  return went;
}

void WebFrame::moveTo(float y) {
  book_.moveTo(y);
  show();
}

void WebFrame::update() {
  show();
}

void WebFrame::show() {
  const bool open = book_.isOpen() && !book_.url().empty();
  if (!open) {
    if (shown_) kp_js_web_close();
    shown_ = false;
    shownUrl_.clear();
    shownY_ = -1;
    return;
  }
  if (!shown_ || shownUrl_ != book_.url()) {
    shownUrl_ = book_.url();
    kp_js_web_open(shownUrl_.c_str());
  }
  // A frame just opened is placed even when y is the same as before.
  if (!shown_ || shownY_ != book_.y()) {
    shownY_ = book_.y();
    kp_js_web_move(shownY_);
  }
  shown_ = true;
}

}  // namespace kp::platform
