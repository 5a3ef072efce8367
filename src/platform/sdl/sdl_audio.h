#pragma once
// Sound through the mixer at 22050 Hz: one-shot sounds on free channels, freed once finished,
// and music streams looped on channels of their own so two can play during a cross-fade.
// Without an audio device it carries on silently with the same bookkeeping.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless/headless_audio.h"

struct Mix_Chunk;

namespace kp::platform {

class SdlAudio : public Audio {
 public:
  explicit SdlAudio(std::filesystem::path assetDir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when no device could be opened and sound is silent.
  bool hasDevice() const { return silent_ == nullptr; }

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

  // Silences every channel, or lets them be heard again at the levels the game set meanwhile.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

  // Holds every channel while the game is away (suspended) and lets them go on afterwards.
  void pauseAll();
  void resumeAll();

 private:
  struct StreamData {
    Mix_Chunk* chunk = nullptr;
    Channel channel = -1;
  };
  Mix_Chunk* load(const std::string& asset);
  void freeFinished(Channel channel);
  // Gives the mixer a channel's own volume times its kind's level.
  void applyVolume(Channel channel);
  bool valid(Channel channel) const { return channel >= 0 && channel < kAudioChannels; }

  std::filesystem::path assetDir_;
  std::unique_ptr<HeadlessAudio> silent_;
  std::array<Mix_Chunk*, kAudioChannels> sounds_{};  // one-shot chunk per channel
  std::array<float, kAudioChannels> volumes_{};
  RecentStarts recent_;
  std::map<Stream, StreamData> streams_;
  Stream nextStream_ = 1;
  std::vector<std::string> missingLogged_;
  bool muted_ = false;
  AudioLevels levels_;
};

}  // namespace kp::platform
