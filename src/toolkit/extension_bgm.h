#pragma once
// The music player: one looping stream at a time, cross-faded to the next one frame by frame.
#include <memory>
#include <string>

#include "platform/audio.h"

namespace kp {

class MusicPlayer {
 public:
  explicit MusicPlayer(platform::Audio& audio) : audio_(audio) {}
  ~MusicPlayer() { free(); }

  float volume = 0.5f;

  void load(const std::string& file);
  void play(int frames = 100);
  void stop(int frames = 100);
  // One fade step; the scene master runs it once per frame while a fade runs.
  void fadeStep();
  void free();
  bool isPlay() const;
  bool isFade() const { return fade_start_flag; }

  // Read by tests and the automation dump.
  platform::Channel bgm_channel = -1, next_bgm_channel = -1;
  platform::Audio::Stream bgm = 0, next_bgm = 0;
  int fade_time = 0;
  float fade_end_volume = 0;
  float fade_step = 0;
  bool fade_start_flag = false;

 private:
  void finishFade();
  platform::Audio& audio_;
};

std::unique_ptr<MusicPlayer> createBGM(platform::Audio& audio);

// The sound-effect player: each sound on a free channel, released when it has played.
class SoundPlayer {
 public:
  explicit SoundPlayer(platform::Audio& audio) : audio_(audio) {}
  float volume = 1;
  // A path plays once; `loop` more repeats for the record form.
  platform::Channel play(const std::string& file);
  platform::Channel play(const std::string& file, int loop);

 private:
  platform::Audio& audio_;
};

std::unique_ptr<SoundPlayer> createSE(platform::Audio& audio);

}  // namespace kp
