#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "support/temp_dir.h"
#include "wav_fixture.h"

namespace kp::platform {
namespace {

// Runs on SDL's dummy audio driver, which plays in real time without a sound card.
TEST(SdlAudioTest, SoundsFinishAndAreFreedWhileStreamsLoopOnTheirOwnChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const kp::test::TempDir temp("kp-sdl-audio");
  const auto& dir = temp.path();
  test::writeWav(dir / "sound/pon.wav", 40);
  test::writeWav(dir / "sound/bgm.wav", 100);
  {
    SdlAudio audio(dir);
    ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
    const auto a = audio.openStream("sound/bgm.wav");
    const auto b = audio.openStream("sound/bgm.wav");
    const Channel ca = audio.playStream(a, 0.5f);
    const Channel cb = audio.playStream(b, 0);
    ASSERT_GE(ca, 0);
    ASSERT_GE(cb, 0);
    EXPECT_NE(ca, cb);
    EXPECT_LT(std::max(ca, cb), kStreamChannels);
    EXPECT_FLOAT_EQ(audio.volume(ca), 0.5f);

    const Channel s = audio.playSound("sound/pon.wav", 0, 1);
    ASSERT_GE(s, kStreamChannels);
    EXPECT_EQ(audio.playSound("sound/none.wav", 0, 1), -1);
    // The sound is 40 ms long; give the device plenty of time.
    for (int i = 0; i < 200 && audio.isPlaying(s); ++i) {
      SDL_Delay(10);
      audio.update();
    }
    EXPECT_FALSE(audio.isPlaying(s));
    // Streams are far past their length and still loop.
    EXPECT_TRUE(audio.isPlaying(ca));
    EXPECT_TRUE(audio.isPlaying(cb));
    audio.closeStream(a);
    EXPECT_FALSE(audio.isPlaying(ca));
    EXPECT_TRUE(audio.isPlaying(cb));
    audio.stop(cb);
    EXPECT_FALSE(audio.isPlaying(cb));
    // The freed channel takes the next sound.
    EXPECT_EQ(audio.playSound("sound/pon.wav", 0, 1), s);
  }
}

// One swipe over two slots starts the same sound twice in one frame: what the device plays stays
// at one sound's level instead of adding up to twice it and clipping.
std::atomic<int> loudest{0};
void notePeak(void*, Uint8* stream, int len) {
  const auto* s = reinterpret_cast<const Sint16*>(stream);
  int peak = loudest.load();
  for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  loudest = peak;
}

TEST(SdlAudioTest, TheSameSoundStartedTwiceInOneFramePlaysOnceAndDoesNotClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const kp::test::TempDir temp("kp-sdl-audio-twice");
  test::writeWav(temp.path() / "sound/get1.wav", 200, 22050, 20000);
  SdlAudio audio(temp.path());
  ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
  loudest = 0;
  Mix_SetPostMix(notePeak, nullptr);
  const Channel first = audio.playSound("sound/get1.wav", 0, 0.5f);
  const Channel second = audio.playSound("sound/get1.wav", 0, 1);
  EXPECT_EQ(second, first);
  EXPECT_FLOAT_EQ(audio.volume(first), 1);
  for (int i = 0; i < 300 && audio.isPlaying(first); ++i) SDL_Delay(5);
  Mix_SetPostMix(nullptr, nullptr);
  EXPECT_GT(loudest.load(), 15000);
  EXPECT_LE(loudest.load(), 20000);
  // Once the first start is past a frame and the mixer's buffer, the sound starts anew.
  const Channel later = audio.playSound("sound/get1.wav", 0, 1);
  SDL_Delay(static_cast<Uint32>(RecentStarts::kJoinMs) + 10);
  EXPECT_NE(audio.playSound("sound/get1.wav", 0, 1), later);
}

// The player's two levels reach the mixer: music on the streams' channels, effects on the rest,
// each over the channel's own volume, at once and for what starts later.
TEST(SdlAudioTest, TheMusicAndEffectsLevelsReachTheMixersChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const kp::test::TempDir temp("kp-sdl-levels");
  const auto& dir = temp.path();
  test::writeWav(dir / "sound/pon.wav", 400);
  test::writeWav(dir / "sound/bgm.wav", 100);
  SdlAudio audio(dir);
  ASSERT_TRUE(audio.hasDevice()) << SDL_GetError();
  const Channel music = audio.playStream(audio.openStream("sound/bgm.wav"), 0.5f);
  const Channel effect = audio.playSound("sound/pon.wav", 0, 1);
  ASSERT_GE(music, 0);
  ASSERT_GE(effect, kStreamChannels);
  EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2);
  audio.setLevels({0.5f, 0.25f});
  EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Volume(effect, -1), MIX_MAX_VOLUME / 4);
  EXPECT_FLOAT_EQ(audio.volume(music), 0.5f);  // the game's own volume stays its own
  audio.setVolume(music, 1);
  EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2);
  const Channel next = audio.playSound("sound/pon.wav", 0, 1);
  EXPECT_EQ(Mix_Volume(next, -1), MIX_MAX_VOLUME / 4);
  audio.setLevels({0, 0});
  EXPECT_EQ(Mix_Volume(music, -1), 0);
  EXPECT_EQ(Mix_Volume(next, -1), 0);
}

}  // namespace
}  // namespace kp::platform
