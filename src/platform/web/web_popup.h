#pragma once
// The web pop-up as a frame sliding over the canvas. The rules (which address may load, when
// the owner has gone) are the headless pop-up's; the page shows what it lets load and asks,
// through navigate(), before a link in the frame is followed.
#include <string>

#include "platform/headless/headless_services.h"

namespace kp::platform {

class WebFrame : public WebPopup {
 public:
  void open(const std::string& url, const Scope& scope,
            std::function<bool(const std::string&)> shouldLoad) override;
  void load(const std::string& url) override;
  void close() override;
  bool isOpen() const override { return book_.isOpen(); }
  std::string url() const override { return book_.url(); }
  void moveTo(float y) override;
  // The pop-up's state as the headless pop-up keeps it (its address and place).
  const HeadlessWeb& book() const { return book_; }

  // A link followed in the frame: true when the frame may go there.
  bool navigate(const std::string& url);
  // Takes the frame away once its owner has gone; called every frame.
  void update();

 private:
  void show();
  HeadlessWeb book_;
  bool shown_ = false;
  std::string shownUrl_;
  float shownY_ = -1;
};

}  // namespace kp::platform
