#pragma once
// The headless backend: no window and no audio device; frames are drawn off screen only when a
// screenshot is asked for.
#include <memory>

#include "app/game_host.h"
#include "platform/desktop/test_store.h"
#include "platform/drawn_alerts.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_chooser.h"
#include "platform/headless/headless_notices.h"
#include "platform/headless/headless_services.h"

namespace kp {

namespace platform {
class SoftwareCanvas;
}

class HeadlessBackend : public HostBackend {
 public:
  // scale: pixels per content point of screenshots.
  HeadlessBackend(const std::filesystem::path& assets, int scale);
  ~HeadlessBackend() override;
  bool ok() const { return canvas_ != nullptr; }
  // The clock the sounds run on.
  void useClock(const platform::Clock* clock) { clock_ = clock; }
  // The test store, keeping its transactions in the documents directory (until then, one in
  // memory that offers the google store).
  void openStore(const std::filesystem::path& documents, platform::StoreSettings settings);
  platform::TestStore& testStore() { return *store_; }

  platform::Textures& textures() override;
  platform::Audio& audio() override { return *audio_; }
  platform::DrawnAlerts& alerts() override { return alerts_; }
  platform::WebPopup& web() override { return web_; }
  platform::StoreService& store() override { return *store_; }
  bool shot(const platform::Stage& stage, const std::string& path) override;
  std::vector<std::string> takeSounds() override { return audio_->takePlayedSounds(); }
  nlohmann::json webJson() override;
  bool answerStore(platform::PurchaseState state) override;
  bool allowPurchases(bool allowed) override;
  nlohmann::json storeJson() override;
  void attachStage(platform::Stage* stage) override;
  bool takeTouch(const platform::TouchEvent& touch) override { return store_->touch(touch); }
  void beforeFrame() override {
    store_->deliver();
    chooser_.deliver();
  }
  platform::FileChooser* chooser() override { return &chooser_; }
  nlohmann::json chooserJson() override;
  bool answerChooser(const std::filesystem::path& path) override {
    return path.empty() ? chooser_.cancel() : chooser_.choose(path);
  }
  nlohmann::json channelsJson() override;
  bool closeWeb() override;
  bool pageRequest(const std::string& url) override;
  bool webTakes(const platform::TouchEvent& touch) override;
  platform::Notifier* notifier() override { return &notices_; }
  void noticeTick(std::int64_t now, bool inFront) override { notices_.tick(now, inFront); }
  nlohmann::json noticesJson() override;
  bool clickNotice(const std::string& id) override { return notices_.click(id); }

 private:
  const platform::Clock* clock_ = nullptr;
  std::unique_ptr<platform::SoftwareCanvas> canvas_;
  std::unique_ptr<platform::HeadlessAudio> audio_;
  platform::DrawnAlerts alerts_;
  platform::HeadlessWeb web_;
  platform::HeadlessNotifier notices_;
  platform::HeadlessChooser chooser_;
  std::unique_ptr<platform::Files> storeFiles_;
  std::unique_ptr<platform::TestStore> store_;
  platform::Stage* stage_ = nullptr;
};

}  // namespace kp
