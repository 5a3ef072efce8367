#pragma once
// Sound on channels: one-shot effects that free themselves when done, and looping music whose
// level the game sets every frame for cross-fades. Over every channel's own volume lies the
// player's level for its kind (the settings' music and effects volumes).
#include <string>
#include <vector>

namespace kp::platform {

// A channel number, or -1 when nothing plays.
using Channel = int;

// The player's levels, 0..1: music for the streams, effects for the one-shot sounds.
struct AudioLevels {
  float music = 1;
  float effects = 1;
  bool operator==(const AudioLevels&) const = default;
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Plays a sound file once plus `repeats` more times on a free channel at the volume (0..1).
  // The sound is released when it has finished. Returns -1 when it cannot play.
  virtual Channel playSound(const std::string& asset, int repeats, float volume) = 0;

  // Music: a stream opened once and looped on a channel of its own.
  using Stream = int;  // 0: none
  virtual Stream openStream(const std::string& asset) = 0;
  // Starts the stream looping forever at the volume; returns its channel or -1.
  virtual Channel playStream(Stream stream, float volume) = 0;
  virtual void closeStream(Stream stream) = 0;  // stops it wherever it plays and releases it

  virtual void setVolume(Channel channel, float volume) = 0;
  virtual float volume(Channel channel) const = 0;
  virtual bool isPlaying(Channel channel) const = 0;
  virtual void stop(Channel channel) = 0;

  // A channel is heard at its own volume times its kind's level. Setting the levels changes
  // what plays at once; `volume` still answers each channel's own.
  virtual void setLevels(AudioLevels levels) = 0;
  virtual AudioLevels levels() const = 0;

  // Lets the backend release finished sounds; called once per frame.
  virtual void update() {}
};

// The same sound started twice within one mixing buffer plays twice in phase, at twice the
// level: one swipe over two slots clipped so. The backends keep the starts of their last
// kJoinMs here, and a second start of a sound within that time joins the first instead of
// playing again (at the louder of the two volumes). The window covers a frame and the real
// mixer's buffer of 1024 samples at 22050 Hz.
class RecentStarts {
 public:
  static constexpr double kJoinMs = 50;

  // The channel on which `asset` started less than kJoinMs before `nowMs`, or -1.
  Channel joinable(const std::string& asset, double nowMs) const {
    for (const Start& s : starts_) {
      if (s.asset == asset && nowMs - s.atMs < kJoinMs && nowMs >= s.atMs) return s.channel;
    }
    return -1;
  }
  // A sound started on a channel, which no longer carries whatever it played before.
  void started(const std::string& asset, Channel channel, double nowMs) {
    forget(channel);
    std::erase_if(starts_, [nowMs](const Start& s) { return nowMs - s.atMs >= kJoinMs; });
    starts_.push_back({asset, channel, nowMs});
  }
  // The channel was stopped or freed.
  void forget(Channel channel) {
    std::erase_if(starts_, [channel](const Start& s) { return s.channel == channel; });
  }

 private:
  struct Start {
    std::string asset;
    Channel channel;
    double atMs;
  };
  std::vector<Start> starts_;
};

}  // namespace kp::platform
