#pragma once
// Sound without a device: the same channels and rules as the real mixer, with time taken from
// an injected millisecond clock. Every sound played is recorded for the automation dump.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"

namespace kp::platform {

// The channel layout both audio backends share: music streams on the first few, so a burst of
// sound effects can never take the channel a cross-fade needs.
constexpr int kAudioChannels = 32;
constexpr int kStreamChannels = 4;

// Length in milliseconds of the sound in a PCM WAV file, from its header; nullopt when the
// file is missing or is not a WAV it can read.
std::optional<double> wavDurationMs(const std::filesystem::path& file);

class HeadlessAudio : public Audio {
 public:
  HeadlessAudio(std::filesystem::path assetDir, std::function<double()> nowMs);
  HeadlessAudio(std::filesystem::path assetDir, const Clock& clock);

  Channel playSound(const std::string& asset, int repeats, float volume) override;
  Stream openStream(const std::string& asset) override;
  Channel playStream(Stream stream, float volume) override;
  void closeStream(Stream stream) override;
  void setVolume(Channel channel, float volume) override;
  float volume(Channel channel) const override;
  bool isPlaying(Channel channel) const override;
  void stop(Channel channel) override;
  void setLevels(AudioLevels levels) override;
  AudioLevels levels() const override { return levels_; }
  void update() override;

  // How loud a channel is heard: its own volume times its kind's level (0 when idle).
  float heard(Channel channel) const;
  // Whether a channel is one of the music streams' (the music level applies to it).
  static bool isStreamChannel(Channel channel) { return channel >= 0 && channel < kStreamChannels; }

  // The asset paths of the sounds played since the last call, in order.
  std::vector<std::string> takePlayedSounds();
  // What a channel plays now (empty when idle).
  std::string channelAsset(Channel channel) const;
  // Loaded one-shot sounds not yet released (finished ones go in update()).
  int loadedSounds() const;
  // Whether the last playSound joined a start of the same sound (RecentStarts) instead of
  // starting one.
  bool lastJoined() const { return lastJoined_; }

 private:
  struct Slot {
    std::string asset;
    bool busy = false;     // holds a sound (one-shot until released, or a stream until stopped)
    Stream stream = 0;     // 0 for one-shot sounds
    double endMs = 0;      // one-shot: when the last repeat finishes; infinite when looping
    bool stopped = false;  // one-shot stopped early, waiting for release
    float volume = 1;
  };
  struct OpenStream {
    std::string asset;
    Channel channel = -1;
  };
  std::optional<double> duration(const std::string& asset);
  bool live(const Slot& slot) const;
  bool valid(Channel channel) const { return channel >= 0 && channel < kAudioChannels; }

  std::filesystem::path assetDir_;
  std::function<double()> now_;
  std::array<Slot, kAudioChannels> slots_;
  std::map<Stream, OpenStream> streams_;
  Stream nextStream_ = 1;
  std::map<std::string, std::optional<double>> durations_;
  std::vector<std::string> played_;
  RecentStarts recent_;
  bool lastJoined_ = false;
  AudioLevels levels_;
};

}  // namespace kp::platform
