#pragma once
// Sound through WebAudio. The channels, lengths and rules are the headless mixer's, so the game
// sees the same answers on every backend; each change is mirrored to the page, which plays the
// sound (fetched on first use, started once the player has touched the page).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_audio.h"

namespace kp::platform {

class WebAudio : public Audio {
 public:
  // assetDir holds the sounds' headers; nowMs is the game's millisecond timer.
  WebAudio(std::filesystem::path assetDir, std::function<double()> nowMs)
      : book_(std::move(assetDir), std::move(nowMs)) {}

  Channel playSound(const std::string& asset, int repeats, float volume) override;
  Stream openStream(const std::string& asset) override { return book_.openStream(asset); }
  Channel playStream(Stream stream, float volume) override;
  void closeStream(Stream stream) override;
  void setVolume(Channel channel, float volume) override;
  float volume(Channel channel) const override { return book_.volume(channel); }
  bool isPlaying(Channel channel) const override { return book_.isPlaying(channel); }
  void stop(Channel channel) override;
  void setLevels(AudioLevels levels) override;
  AudioLevels levels() const override { return book_.levels(); }
  void update() override { book_.update(); }

  std::vector<std::string> takePlayedSounds() { return book_.takePlayedSounds(); }
  const HeadlessAudio& book() const { return book_; }

 private:
  // The volume the page plays a channel at: its own times its kind's level.
  float heard(Channel channel, float volume) const;

  HeadlessAudio book_;
};

}  // namespace kp::platform
