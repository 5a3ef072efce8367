#include "app/headless_backend.h"

#include "app/dialog_dump.h"
#include "platform/sdl/software_canvas.h"

namespace kp {

HeadlessBackend::HeadlessBackend(const std::filesystem::path& assets, int scale) {
  canvas_ =
      platform::SoftwareCanvas::create(static_cast<int>(platform::kContentWidth) * scale,
                                       static_cast<int>(platform::kContentHeight) * scale, assets);
  audio_ = std::make_unique<platform::HeadlessAudio>(
      assets, [this] { return clock_ != nullptr ? clock_->timerMs() : 0.0; });
}

HeadlessBackend::~HeadlessBackend() = default;

platform::Textures& HeadlessBackend::textures() {
  return canvas_->textures();
}

bool HeadlessBackend::shot(const platform::Stage& stage, const std::string& path) {
  return canvas_->renderPng(stage, path);
}

nlohmann::json HeadlessBackend::alertsJson() {
  return alertsDump(alerts_);
}

nlohmann::json HeadlessBackend::webJson() {
  return webDump(web_);
}

bool HeadlessBackend::answerAlert(int button) {
  return alerts_.answer(button);
}
bool HeadlessBackend::answerStore(platform::PurchaseState state) {
  return store_.answer(state);
}
bool HeadlessBackend::closeWeb() {
  // As the page's close link does: the game hears the close address and slides the page away.
  return pageRequest(platform::kWebCloseAddress);
}

bool HeadlessBackend::pageRequest(const std::string& url) {
  if (!web_.isOpen()) return false;
  web_.load(url);
  return true;
}

bool HeadlessBackend::webTakes(const platform::TouchEvent& touch) {
  return web_.isOpen() && touch.y >= web_.y();
}

}  // namespace kp
