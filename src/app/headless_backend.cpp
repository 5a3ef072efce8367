/*
 * Lets the game run without a window or sound device, with a store, chooser, web page and notices
 * that a script can answer. Most calls pass straight to the object concerned, and the state dumps
 * go through shared helper functions. A store over files in memory exists from construction, and
 * openStore() may replace it with one kept on disk. The stage is remembered for that reason, so a
 * later store can be attached to it.
 */
#include "app/headless_backend.h"

#include "app/dialog_dump.h"
#include "app/notices_dump.h"
#include "app/test_store_setup.h"
#include "platform/sdl/software_canvas.h"

namespace kp {

HeadlessBackend::HeadlessBackend(const std::filesystem::path& assets, int scale) {
  // May come back null, which ok() reports. textures() and shot() use the canvas unchecked, so ask
  // ok() first.
  canvas_ =
      platform::SoftwareCanvas::create(static_cast<int>(platform::kContentWidth) * scale,
                                       static_cast<int>(platform::kContentHeight) * scale, assets);
  // The clock is looked up at each call, so the audio can be made before useClock() supplies one;
  // until then its time is 0.
  audio_ = std::make_unique<platform::HeadlessAudio>(
      assets, [this] { return clock_ != nullptr ? clock_->timerMs() : 0.0; });
  storeFiles_ = std::make_unique<platform::MemFiles>();
  store_ = std::make_unique<platform::TestStore>(*storeFiles_, kTestStoreLedger,
                                                 testStoreSettings("Android", true));
}

void HeadlessBackend::openStore(const std::filesystem::path& documents,
                                platform::StoreSettings settings) {
  const auto tmp = std::filesystem::temp_directory_path() / "kurupon";
  storeFiles_ = std::make_unique<platform::DirFiles>(documents, documents, tmp);
  store_ =
      std::make_unique<platform::TestStore>(*storeFiles_, kTestStoreLedger, std::move(settings));
  // The game may have started already, so the new store is given the stage last attached, or null
  // if there is none.
  store_->attach(stage_);
}

void HeadlessBackend::attachStage(platform::Stage* stage) {
  stage_ = stage;
  store_->attach(stage);
}

HeadlessBackend::~HeadlessBackend() = default;

platform::Textures& HeadlessBackend::textures() {
  return canvas_->textures();
}

bool HeadlessBackend::shot(const platform::Stage& stage, const std::string& path) {
  return canvas_->renderPng(stage, path);
}

nlohmann::json HeadlessBackend::chooserJson() {
  return chooserDump(chooser_);
}

nlohmann::json HeadlessBackend::channelsJson() {
  return channelsDump(*audio_);
}

nlohmann::json HeadlessBackend::webJson() {
  return webDump(web_);
}

bool HeadlessBackend::answerStore(platform::PurchaseState state) {
  return store_->answer(state);
}
bool HeadlessBackend::allowPurchases(bool allowed) {
  store_->setPurchasesAllowed(allowed);
  return true;
}
nlohmann::json HeadlessBackend::storeJson() {
  return storeDump(*store_);
}
nlohmann::json HeadlessBackend::noticesJson() {
  return noticesDump(notices_);
}

bool HeadlessBackend::closeWeb() {
  // As the page's close link does: the game hears the close address and slides the page away.
  return pageRequest(platform::kWebCloseAddress);
}

// False when no page is open, which is also how closeWeb() learns there was nothing to close.
bool HeadlessBackend::pageRequest(const std::string& url) {
  if (!web_.isOpen()) return false;
  web_.load(url);
  return true;
}

// Takes everything from the pop-up's top edge down, whatever its x: with the edge at 100, a touch
// at 100 is the page's and one at 99 the game's.
bool HeadlessBackend::webTakes(const platform::TouchEvent& touch) {
  return web_.isOpen() && touch.y >= web_.y();
}

}  // namespace kp
