/*
 * Drives the music player against a fake audio device and counts fades in calls of fadeStep, so no
 * real time has to pass. After a load, play swaps the new stream in at once for 0, or cross-fades
 * to it over the given number of steps.
 */
#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "toolkit/extension_bgm.h"

namespace kp {
namespace {

TEST(Music, PlayZeroAfterLoadSwapsAtOnceAndReleasesTheOld) {
  test::FakeAudio audio;
  MusicPlayer m(audio);
  m.load("sound/bgm.wav");
  m.play(0);
  const auto first = m.bgm;
  EXPECT_FLOAT_EQ(audio.volume(m.bgm_channel), 0.5f);
  m.load("sound/bgm.wav");
  m.play(0);
  EXPECT_NE(m.bgm, first);
  EXPECT_EQ(audio.closed, (std::vector<platform::Audio::Stream>{first}));
  EXPECT_FALSE(m.isFade());
}

TEST(Music, FadeInRisesFromZeroToFullAndCrossFadesTheOld) {
  test::FakeAudio audio;
  MusicPlayer m(audio);
  m.load("sound/bgm.wav");
  m.play(0);
  const int oldChannel = m.bgm_channel;
  m.stop(1);
  m.fadeStep();
  m.fadeStep();
  EXPECT_FLOAT_EQ(audio.volume(oldChannel), 0);  // silent within two frames, stream kept
  EXPECT_TRUE(audio.isPlaying(oldChannel));
  m.load("sound/bgm.wav");
  m.play(100);
  const int newChannel = m.next_bgm_channel;
  m.fadeStep();
  EXPECT_FLOAT_EQ(audio.volume(newChannel), 0);
  EXPECT_FLOAT_EQ(audio.volume(oldChannel), 0.5f);  // back up, then falls
  for (int i = 0; i < 50; ++i) m.fadeStep();        // half-way: 50 frames to go
  // With 50 of the 100 steps done the new stream is at half of the full 0.5, and the old one has
  // fallen equally far, so both are at 0.25.
  EXPECT_NEAR(audio.volume(newChannel), 0.25f, 1e-5);
  EXPECT_NEAR(audio.volume(oldChannel), 0.25f, 1e-5);
  while (m.isFade()) m.fadeStep();
  EXPECT_FLOAT_EQ(audio.volume(newChannel), 0.5f);
  EXPECT_EQ(m.bgm_channel, newChannel);
  EXPECT_FALSE(audio.isPlaying(oldChannel));
}

}  // namespace
}  // namespace kp
