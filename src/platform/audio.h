#pragma once
// Sound on channels: one-shot effects that free themselves when done, and looping music whose
// level the game sets every frame for cross-fades. Over every channel's own volume lies the
// player's level for its kind (the settings' music and effects volumes).
#include <string>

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

}  // namespace kp::platform
