/*
 * Answers picture and sound calls from in-memory tables that a test can fill beforehand and read
 * afterwards. Pictures get a stable number and a size; sounds and streams draw channel numbers
 * from one shared counter, and a channel counts as playing until it is stopped or its stream is
 * closed. The wiring struct points one platform record at its own clock, stage and animator, and
 * steps them together by a given number of milliseconds.
 */
#pragma once
// A platform for the tests and the benchmarks: pictures of known sizes, sound bookkeeping, clocks
// moved by hand.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kp::test {

class FakeTextures : public platform::Textures {
 public:
  using Size = std::pair<float, float>;
  // A picture's size: from `sizes`, else from `sizeOf` when set, else 40 × 52.
  std::map<std::string, Size> sizes;
  std::function<Size(const std::string&)> sizeOf;
  std::vector<std::string> released;

  platform::TextureInfo texture(const std::string& asset) override {
    auto it = sizes.find(asset);
    const Size size = it != sizes.end() ? it->second : sizeOf ? sizeOf(asset) : Size{40, 52};
    auto& id = ids_[asset];
    // The lookup above has already inserted the new name with 0, so the map's size is its number:
    // the first picture gets 1, the second 2, and a repeated name keeps its own.
    if (id == 0) id = static_cast<std::uint32_t>(ids_.size());
    return {id, size.first, size.second};
  }
  platform::TextSize measureText(const platform::TextStyle& style) override {
    // Half the type size per byte, on one line: "abcd" at size 20 measures 40 by 20. Line breaks
    // and the box width change nothing.
    return {style.size * static_cast<float>(style.text.size()) / 2, style.size};
  }
  void release(const std::string& asset) override { released.push_back(asset); }

 private:
  std::map<std::string, std::uint32_t> ids_;
};

class FakeAudio : public platform::Audio {
  platform::AudioLevels levels_;

 public:
  struct Channel {
    std::string asset;
    float volume = 0;
    bool playing = false;
    Stream stream = 0;
  };
  std::vector<std::string> played;
  std::map<int, Channel> channels;
  std::map<Stream, std::string> streams;
  std::vector<Stream> closed;

  platform::Channel playSound(const std::string& asset, int, float volume) override {
    played.push_back(asset);
    // Stream 0 marks a plain sound; stream numbers start at 1, so closing an opened stream leaves
    // it playing.
    channels[next_] = {asset, volume, true, 0};
    return next_++;
  }
  Stream openStream(const std::string& asset) override {
    streams[nextStream_] = asset;
    return nextStream_++;
  }
  platform::Channel playStream(Stream stream, float volume) override {
    channels[next_] = {streams[stream], volume, true, stream};
    return next_++;
  }
  void closeStream(Stream stream) override {
    closed.push_back(stream);
    // One stream may have been played on several channels, so all are searched; their entries stay
    // readable afterwards.
    for (auto& [n, c] : channels) {
      if (c.stream == stream) c.playing = false;
    }
  }
  void setVolume(platform::Channel c, float v) override { channels[c].volume = v; }
  float volume(platform::Channel c) const override {
    auto it = channels.find(c);
    return it == channels.end() ? 0 : it->second.volume;
  }
  bool isPlaying(platform::Channel c) const override {
    auto it = channels.find(c);
    return it != channels.end() && it->second.playing;
  }
  void stop(platform::Channel c) override { channels[c].playing = false; }
  void setLevels(platform::AudioLevels l) override { levels_ = l; }
  platform::AudioLevels levels() const override { return levels_; }

 private:
  int next_ = 1;
  Stream nextStream_ = 1;
};

// Clocks, stage and animator wired into a Platform record; pictures and sounds are the fakes
// above unless a backend's own are given.
struct TestPlatform {
  FakeTextures textures;
  FakeAudio audio;
  platform::ManualClock clock;
  platform::Random random{7};
  platform::Stage stage;
  platform::Animator anim{0};
  platform::Platform pf;

  explicit TestPlatform(platform::Textures* pictures = nullptr, platform::Audio* sounds = nullptr)
      : stage(pictures != nullptr ? *pictures : textures) {
    pf.stage = &stage;
    pf.anim = &anim;
    pf.audio = sounds != nullptr ? sounds : &audio;
    pf.clock = &clock;
    pf.random = &random;
    clock.setTimer(0);
  }
  // The record holds pointers to this object's own members, so a copy's would still point into the
  // original.
  TestPlatform(const TestPlatform&) = delete;
  TestPlatform& operator=(const TestPlatform&) = delete;
  // Moves the millisecond clock on and runs the animation step, the way a frame does.
  void advance(double ms) {
    // The clock moves first, so stage, animator and sprites all see the same new time.
    clock.setTimer(clock.timerMs() + ms);
    stage.setNow(clock.timerMs());
    anim.update(clock.timerMs());
    stage.advanceSprites(clock.timerMs());
  }
};

}  // namespace kp::test
