#pragma once
// The web pop-up, the test store, the sound and the file chooser as the automation dump shows
// them, for every backend that keeps their state in the headless records.
#include <nlohmann/json.hpp>

#include "platform/desktop/test_store.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_chooser.h"
#include "platform/headless/headless_services.h"

namespace kp {

inline nlohmann::json webDump(const platform::HeadlessWeb& web) {
  if (!web.isOpen()) return nullptr;
  return {{"url", web.url()}, {"y", web.y()}};
}

inline nlohmann::json storeDump(const platform::TestStore& store) {
  nlohmann::json unfinished = nlohmann::json::array();
  for (const auto& t : store.unfinished())
    unfinished.push_back(
        {{"id", t.id}, {"product", t.productId}, {"state", platform::stateName(t.state)}});
  return {{"pending", store.pending() ? nlohmann::json(*store.pending()) : nullptr},
          {"dialog", store.dialogShown()},
          {"purchases", store.canMakePurchases()},
          {"unfinished", unfinished}};
}

// Each playing channel: its sound, its own volume and how loud it is heard under the levels.
inline nlohmann::json channelsDump(const platform::HeadlessAudio& audio) {
  nlohmann::json list = nlohmann::json::array();
  for (platform::Channel c = 0; c < platform::kAudioChannels; ++c) {
    if (!audio.isPlaying(c)) continue;
    list.push_back({{"channel", c},
                    {"asset", audio.channelAsset(c)},
                    {"music", platform::HeadlessAudio::isStreamChannel(c)},
                    {"volume", audio.volume(c)},
                    {"heard", audio.heard(c)}});
  }
  return list;
}

inline nlohmann::json chooserDump(const platform::HeadlessChooser& chooser) {
  const auto* q = chooser.open();
  if (q == nullptr) return nullptr;
  const bool save = q->kind == platform::HeadlessChooser::Kind::save;
  return {{"kind", save ? "save" : "open"}, {"name", q->name}};
}

}  // namespace kp
