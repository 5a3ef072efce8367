#pragma once
// The headless backend: no window and no audio device; frames are drawn off screen only when a
// screenshot is asked for.
#include <memory>

#include "app/game_host.h"
#include "platform/headless/headless_audio.h"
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

  platform::Textures& textures() override;
  platform::Audio& audio() override { return *audio_; }
  platform::Alerts& alerts() override { return alerts_; }
  platform::WebPopup& web() override { return web_; }
  platform::StoreService& store() override { return store_; }
  bool shot(const platform::Stage& stage, const std::string& path) override;
  std::vector<std::string> takeSounds() override { return audio_->takePlayedSounds(); }
  nlohmann::json alertsJson() override;
  nlohmann::json webJson() override;
  bool answerAlert(int button) override;
  bool answerStore(platform::PurchaseState state) override;
  bool closeWeb() override;
  bool pageRequest(const std::string& url) override;
  bool webTakes(const platform::TouchEvent& touch) override;

 private:
  const platform::Clock* clock_ = nullptr;
  std::unique_ptr<platform::SoftwareCanvas> canvas_;
  std::unique_ptr<platform::HeadlessAudio> audio_;
  platform::HeadlessAlerts alerts_;
  platform::HeadlessWeb web_;
  platform::HeadlessStore store_;
};

}  // namespace kp
