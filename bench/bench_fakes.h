#pragma once
// Stand-ins the benchmarks share: pictures of known sizes without loading any, sounds that go
// nowhere, and save files kept in memory.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "platform/platform.h"

namespace kp::bench {

class SizedTextures : public platform::Textures {
 public:
  using Size = std::pair<float, float>;
  // The callback runs on each texture() call, not just the first, so it must be callable and
  // should give a steady size for an asset.
  explicit SizedTextures(std::function<Size(const std::string&)> sizeOf)
      : sizeOf_(std::move(sizeOf)) {}
  platform::TextureInfo texture(const std::string& asset) override {
    // A new name is inserted with id 0, which marks it as unnumbered. The map's size already
    // includes it, so the first asset gets 1, the second 2, and repeats keep their number.
    auto& id = ids_[asset];
    if (id == 0) id = static_cast<std::uint32_t>(ids_.size());
    const Size size = sizeOf_(asset);
    return {id, size.first, size.second};
  }
  platform::TextSize measureText(const platform::TextStyle& style) override {
    // Half the font size per unit of text.size(): a length of 8 at size 10 measures 40 by 10.
    return {style.size * static_cast<float>(style.text.size()) / 2, style.size};
  }
  // Ids stay in the map, so an asset asked for again after its release has the same id.
  void release(const std::string&) override {}

 private:
  std::function<Size(const std::string&)> sizeOf_;
  std::map<std::string, std::uint32_t> ids_;
};

class SilentAudio : public platform::Audio {
 public:
  platform::Channel playSound(const std::string&, int, float) override { return 1; }
  Stream openStream(const std::string&) override { return 1; }
  platform::Channel playStream(Stream, float) override { return 2; }
  void closeStream(Stream) override {}
  void setVolume(platform::Channel, float) override {}
  float volume(platform::Channel) const override { return 0; }
  // A sound counts as over as soon as it is started, so code that polls for its end need not wait.
  bool isPlaying(platform::Channel) const override { return false; }
  void stop(platform::Channel) override {}
};

using MemFiles = platform::MemFiles;

// The platform record over a bench's own parts.
inline void wire(platform::Platform& pf, platform::Stage& stage, platform::Animator& anim,
                 platform::Audio& audio, platform::Files& files, platform::Clock& clock,
                 platform::Random& random) {
  // Stores addresses only: the caller keeps ownership, and the parts must live as long as they are
  // used through pf.
  pf.stage = &stage;
  pf.anim = &anim;
  pf.audio = &audio;
  pf.files = &files;
  pf.clock = &clock;
  pf.random = &random;
}

// A fresh save in memory, made without diagnostic lines.
inline void freshSave(GameMaster& gm, platform::Files& files, std::int64_t now) {
  gm.saveStore = std::make_shared<data::SaveStore>(files, [](std::string_view) {});
  // Cleared before startUp(), so that the start itself already runs with it off.
  gm.saveStore->traceSaves = false;
  gm.saveStore->startUp(now);
}

}  // namespace kp::bench
