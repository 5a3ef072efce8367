#include "frame/mode_logo.h"

#include <cstdint>

#include "data/save_store.h"
#include "toolkit/extension_display.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;

void ModeLogo::init(const std::any&) {
  auto& stage = gm.stage();
  logoGroup_ = stage.newGroup(&camera());
  wait = 60;
  gm.font = toolkit::getAgent(gm.pf) == "Android" ? "TanukiMagic" : "Tanuki Permanent Marker";
  gm.saveStore = std::make_shared<data::SaveStore>(*gm.pf.files, data::SaveStore::LogSink{},
                                                   gm.pf.backgroundSaves
                                                       ? data::SaveStore::Writing::background
                                                       : data::SaveStore::Writing::immediate);
  const std::int64_t now = gm.clock().wallSeconds();
  gm.saveStore->startUp(now);
  // Closing the game and coming back later is an absence too: the first catch-up is reported
  // from the last moment the game saw, as a return from the background is.
  if (const auto seen = gm.saveStore->data.player.seenTime) {
    gm.away.left(*seen);
    gm.away.back(now, gm.pf.settings == nullptr || gm.pf.settings->reportOnReturn());
  }
  const bool portrait = kContentWidth < kContentHeight;
  auto logo = stage.newImage(logoGroup_.get(), portrait ? "extension/logo/logo_vertical.png"
                                                        : "extension/logo/logo_parallel.png");
  // Authored at twice the content size, like every picture.
  logo->setScale(kContentWidth / 640.0f);
  logo->x = kContentWidth / 2;
  logo->y = kContentHeight / 2;
}

void ModeLogo::play() {
  if (wait < 0) gm.setView(scene::top);
  --wait;
}

void ModeLogo::touch(const platform::TouchEvent& event) {
  if (event.phase == platform::TouchPhase::ended) gm.setView(scene::top);
}

void ModeLogo::final() {
  if (logoGroup_) logoGroup_->removeSelf();
  logoGroup_.reset();
}

}  // namespace kp
