/*
 * Plays music through two slots, the current stream and the next one, and cross-fades between
 * them. Loading fills the next slot, playing starts it silently and begins a fade, and each fade
 * step shifts the two volumes. When the fade ends, the next stream takes over the current slot.
 * Every new request first completes a running fade, so two fades never overlap.
 */
#include "toolkit/extension_bgm.h"

namespace kp {

void MusicPlayer::load(const std::string& file) {
  // Completing the fade moves the incoming stream to the current slot; otherwise the line below
  // would close music that is just fading in.
  if (fade_start_flag) finishFade();
  if (next_bgm != 0) audio_.closeStream(next_bgm);
  next_bgm = audio_.openStream(file);
  next_bgm_channel = -1;
}

void MusicPlayer::play(int frames) {
  if (fade_start_flag) finishFade();
  if (next_bgm == 0) {
    // Without a load, the current music fades in again.
    next_bgm = bgm;
    next_bgm_channel = bgm_channel;
    // The stream now belongs to the next slot alone, so the end of the fade neither mutes nor
    // closes it as the old music.
    bgm = 0;
    bgm_channel = -1;
  } else {
    next_bgm_channel = audio_.playStream(next_bgm, 0);
  }
  if (next_bgm_channel >= 0) audio_.setVolume(next_bgm_channel, 0);
  fade_end_volume = volume;
  fade_start_flag = true;
  if (frames > 0) {
    fade_time = frames;
    fade_step = volume / static_cast<float>(frames);
  } else {
    finishFade();
  }
}

void MusicPlayer::stop(int frames) {
  if (fade_start_flag) finishFade();
  fade_end_volume = 0;
  fade_start_flag = true;
  if (frames > 0) {
    fade_time = frames;
    fade_step = volume / static_cast<float>(frames);
  } else {
    finishFade();
  }
}

// With volume 0.5 and 100 frames, fade_step is 0.005: at fade_time 40 the old music is at 0.2 and
// the new at 0.3.
void MusicPlayer::fadeStep() {
  if (!fade_start_flag) return;
  const float t = static_cast<float>(fade_time);
  if (fade_end_volume == 0) {
    if (bgm_channel >= 0) audio_.setVolume(bgm_channel, fade_step * t);
  } else {
    if (bgm_channel >= 0) audio_.setVolume(bgm_channel, fade_step * t);
    if (next_bgm_channel >= 0) audio_.setVolume(next_bgm_channel, fade_end_volume - fade_step * t);
  }
  if (fade_time <= 0) finishFade();
  --fade_time;
}

void MusicPlayer::finishFade() {
  fade_start_flag = false;
  if (bgm_channel >= 0) audio_.setVolume(bgm_channel, 0);
  if (next_bgm != 0) {
    if (next_bgm_channel >= 0) audio_.setVolume(next_bgm_channel, volume);
    // A fade-out keeps its stream running silently; the next music replaces and frees it.
    if (bgm != 0 && bgm != next_bgm) audio_.closeStream(bgm);
    bgm = next_bgm;
    bgm_channel = next_bgm_channel;
    next_bgm = 0;
    next_bgm_channel = -1;
  }
}

void MusicPlayer::free() {
  fade_start_flag = false;
  if (bgm != 0) audio_.closeStream(bgm);
  // Both slots may hold the same stream, which must be closed only once.
  if (next_bgm != 0 && next_bgm != bgm) audio_.closeStream(next_bgm);
  bgm = next_bgm = 0;
  bgm_channel = next_bgm_channel = -1;
}

bool MusicPlayer::isPlay() const {
  return bgm != 0 && bgm_channel >= 0 && audio_.isPlaying(bgm_channel);
}

std::unique_ptr<MusicPlayer> createBGM(platform::Audio& audio) {
  return std::make_unique<MusicPlayer>(audio);
}

platform::Channel SoundPlayer::play(const std::string& file) {
  return play(file, 0);
}

platform::Channel SoundPlayer::play(const std::string& file, int loop) {
  if (file.empty()) return -1;
  // A negative loop count is played as no repeat.
  return audio_.playSound(file, loop < 0 ? 0 : loop, volume);
}

std::unique_ptr<SoundPlayer> createSE(platform::Audio& audio) {
  return std::make_unique<SoundPlayer>(audio);
}

}  // namespace kp
