#include "platform/headless/headless_audio.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/temp_dir.h"
#include "wav_fixture.h"

namespace kp::platform {
namespace {

// Gives each test its own directory with a 500 ms sound and a 2000 ms stream. The clock moves only
// when a test sets it.
class HeadlessAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = temp_.path();
    test::writeWav(dir_ / "sound/pon.wav", 500);
    test::writeWav(dir_ / "sound/bgm.wav", 2000);
  }

  kp::test::TempDir temp_;
  std::filesystem::path dir_;
  ManualClock clock_;
};

TEST_F(HeadlessAudioTest, ReadsTheLengthFromTheWavHeader) {
  EXPECT_NEAR(*wavDurationMs(dir_ / "sound/pon.wav"), 500, 0.1);
  EXPECT_FALSE(wavDurationMs(dir_ / "sound/none.wav"));
}

TEST_F(HeadlessAudioTest, OneShotSoundsFinishAfterTheirRepeatsAndAreReleased) {
  HeadlessAudio audio(dir_, clock_);
  const Channel once = audio.playSound("sound/pon.wav", 0, 0.5f);
  clock_.setTimer(100);
  const Channel twice = audio.playSound("sound/pon.wav", 1, 1.0f);
  ASSERT_GE(once, kStreamChannels);
  ASSERT_GE(twice, kStreamChannels);
  EXPECT_NE(once, twice);
  EXPECT_FLOAT_EQ(audio.volume(once), 0.5f);

  clock_.setTimer(499);
  EXPECT_TRUE(audio.isPlaying(once));
  clock_.setTimer(500);
  EXPECT_FALSE(audio.isPlaying(once));
  EXPECT_TRUE(audio.isPlaying(twice));
  audio.update();
  EXPECT_EQ(audio.loadedSounds(), 1);
  clock_.setTimer(1100);
  EXPECT_FALSE(audio.isPlaying(twice));
  audio.update();
  EXPECT_EQ(audio.loadedSounds(), 0);

  // A finished channel is free again; a missing file plays nothing and is not recorded.
  EXPECT_EQ(audio.playSound("sound/pon.wav", 0, 1), once);
  EXPECT_EQ(audio.playSound("sound/none.wav", 0, 1), -1);
  EXPECT_EQ(audio.takePlayedSounds(),
            (std::vector<std::string>{"sound/pon.wav", "sound/pon.wav", "sound/pon.wav"}));
  EXPECT_TRUE(audio.takePlayedSounds().empty());
}

// Started again within a frame and the mixer's buffer, a sound would play twice in phase: the
// second start joins the first, louder of the two, and only the first is heard and recorded.
TEST_F(HeadlessAudioTest, TheSameSoundStartedTwiceAtOnceJoinsTheFirstStart) {
  HeadlessAudio audio(dir_, clock_);
  const Channel first = audio.playSound("sound/pon.wav", 0, 0.4f);
  EXPECT_FALSE(audio.lastJoined());
  clock_.setTimer(RecentStarts::kJoinMs - 1);
  EXPECT_EQ(audio.playSound("sound/pon.wav", 0, 0.8f), first);
  EXPECT_TRUE(audio.lastJoined());
  EXPECT_FLOAT_EQ(audio.volume(first), 0.8f);
  EXPECT_EQ(audio.takePlayedSounds(), std::vector<std::string>{"sound/pon.wav"});
  clock_.setTimer(RecentStarts::kJoinMs);
  EXPECT_NE(audio.playSound("sound/pon.wav", 0, 1), first);
  EXPECT_FALSE(audio.lastJoined());
  // A stopped sound starts again at once.
  const Channel again = audio.playSound("sound/pon.wav", 0, 1);
  EXPECT_TRUE(audio.lastJoined());
  audio.stop(again);
  audio.playSound("sound/pon.wav", 0, 1);
  EXPECT_FALSE(audio.lastJoined());
}

TEST_F(HeadlessAudioTest, StopEndsASoundEarly) {
  HeadlessAudio audio(dir_, clock_);
  const Channel c = audio.playSound("sound/pon.wav", 0, 1);
  audio.stop(c);
  EXPECT_FALSE(audio.isPlaying(c));
  audio.update();
  EXPECT_EQ(audio.loadedSounds(), 0);
}

TEST_F(HeadlessAudioTest, SoundsNeverTakeTheStreamChannels) {
  HeadlessAudio audio(dir_, clock_);
  // Each start a little after the last, so none joins another, and all still play at the end.
  for (int i = kStreamChannels; i < kAudioChannels; ++i) {
    clock_.setTimer(60.0 * i);
    ASSERT_NE(audio.playSound("sound/bgm.wav", 0, 1), -1);
  }
  EXPECT_EQ(audio.playSound("sound/pon.wav", 0, 1), -1);
  const auto stream = audio.openStream("sound/bgm.wav");
  EXPECT_NE(audio.playStream(stream, 1), -1);
}

TEST_F(HeadlessAudioTest, TwoStreamsLoopSideBySideForACrossFade) {
  HeadlessAudio audio(dir_, clock_);
  const auto a = audio.openStream("sound/bgm.wav");
  const auto b = audio.openStream("sound/bgm.wav");
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  // A failed open gives 0, whereas a failed play gives -1, because 0 is a valid channel.
  EXPECT_EQ(audio.openStream("sound/none.wav"), 0);
  const Channel ca = audio.playStream(a, 0.5f);
  const Channel cb = audio.playStream(b, 0);
  ASSERT_GE(ca, 0);
  ASSERT_LT(ca, kStreamChannels);
  ASSERT_GE(cb, 0);
  EXPECT_NE(ca, cb);

  clock_.setTimer(60000);  // far past the file's length: streams loop
  audio.update();
  EXPECT_TRUE(audio.isPlaying(ca));
  EXPECT_TRUE(audio.isPlaying(cb));
  audio.setVolume(ca, 0.25f);
  audio.setVolume(cb, 2);
  EXPECT_FLOAT_EQ(audio.volume(ca), 0.25f);
  // The volume of 2 set above is limited to 1.
  EXPECT_FLOAT_EQ(audio.volume(cb), 1);

  // Stopping keeps the stream open to play again; closing stops it for good.
  audio.stop(ca);
  EXPECT_FALSE(audio.isPlaying(ca));
  // The stopped channel is free again, and the stream gets it back while the other one keeps its
  // own.
  EXPECT_EQ(audio.playStream(a, 1), ca);
  audio.closeStream(a);
  EXPECT_FALSE(audio.isPlaying(ca));
  EXPECT_EQ(audio.playStream(a, 1), -1);
  EXPECT_TRUE(audio.isPlaying(cb));
  EXPECT_EQ(audio.channelAsset(cb), "sound/bgm.wav");
  // Streams are not entered in the list of played sounds.
  EXPECT_TRUE(audio.takePlayedSounds().empty());
}

}  // namespace
}  // namespace kp::platform
