/*
 * Keeps account of what would be sounding, without making any sound. Each channel has a slot, and
 * a one-shot's end time is worked out from the length in its WAV header and the injected clock.
 * Streams use the channels below kStreamChannels and hold them until stopped or closed; one-shots
 * use the rest and end by time or by stop(). An ended one-shot keeps its slot until update()
 * clears it or a new sound takes it. The music and effects levels enter only in heard(), never in
 * the stored volumes.
 */
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>

#include "platform/log.h"

namespace kp::platform {

namespace {
std::uint32_t le32(const unsigned char* p) {
  // Built byte by byte, so the result does not depend on the host's byte order: 0x44, 0xAC, 0, 0
  // gives 44100.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
}  // namespace

std::optional<double> wavDurationMs(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
  if (std::string(riff, riff + 4) != "RIFF" || std::string(riff + 8, riff + 12) != "WAVE")
    return std::nullopt;
  std::uint32_t byteRate = 0;
  while (true) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
    const std::string id(head, head + 4);
    std::uint32_t size = le32(head + 4);
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      byteRate = le32(fmt + 8);
      // The seek below skips what is left of a longer chunk: a size of 18 leaves 2 bytes. Taking
      // off an even 16 also keeps the parity that the padding depends on.
      size -= 16;
    } else if (id == "data") {
      // The rate comes from the "fmt " chunk, so a data chunk that precedes it, or a rate of zero,
      // gives no duration rather than a division by zero.
      if (byteRate == 0) return std::nullopt;
      // A writer that streamed the file may leave the size open: the rest of the file counts.
      if (size == 0xFFFFFFFFu) {
        const auto here = in.tellg();
        in.seekg(0, std::ios::end);
        size = static_cast<std::uint32_t>(in.tellg() - here);
      }
      // 88200 data bytes at 176400 bytes per second last 500 ms.
      return static_cast<double>(size) * 1000.0 / static_cast<double>(byteRate);
    }
    // RIFF chunks are padded to an even length that their size leaves out, so a chunk of 5 bytes
    // is skipped as 6.
    in.seekg(static_cast<std::streamoff>(size) + (size & 1u), std::ios::cur);
    if (!in) return std::nullopt;
  }
}

HeadlessAudio::HeadlessAudio(std::filesystem::path assetDir, std::function<double()> nowMs)
    : assetDir_(std::move(assetDir)), now_(std::move(nowMs)) {}

// The clock is captured by reference and must outlive this object.
HeadlessAudio::HeadlessAudio(std::filesystem::path assetDir, const Clock& clock)
    : HeadlessAudio(std::move(assetDir), [&clock] { return clock.timerMs(); }) {}

std::optional<double> HeadlessAudio::duration(const std::string& asset) {
  if (auto it = durations_.find(asset); it != durations_.end()) return it->second;
  auto d = wavDurationMs(assetDir_ / asset);
  if (!d) logLine("missing sound: " + asset);
  // Failures are cached too, so a missing sound is logged once and its file is not looked for
  // again.
  durations_.emplace(asset, d);
  return d;
}

bool HeadlessAudio::live(const Slot& slot) const {
  if (!slot.busy) return false;
  if (slot.stream != 0) return true;
  return !slot.stopped && now_() < slot.endMs;
}

Channel HeadlessAudio::playSound(const std::string& asset, int repeats, float volume) {
  lastJoined_ = false;
  const auto d = duration(asset);
  if (!d) return -1;
  // A joined start keeps the running sound's end time, ignores `repeats` and is not added to the
  // played list. The volume can only rise: joining at 0.4 a sound playing at 0.7 leaves 0.7.
  if (const Channel c = recent_.joinable(asset, now_()); c >= 0 && live(slots_[c])) {
    lastJoined_ = true;
    setVolume(c, std::max(volume, slots_[c].volume));
    return c;
  }
  for (Channel c = kStreamChannels; c < kAudioChannels; ++c) {
    Slot& s = slots_[c];
    if (live(s)) continue;
    s = Slot{};
    s.asset = asset;
    s.busy = true;
    // `repeats` counts the plays after the first: a 500 ms sound with 2 repeats ends 1500 ms from
    // now. A negative count loops until stopped.
    s.endMs = repeats < 0 ? std::numeric_limits<double>::infinity()
                          : now_() + *d * static_cast<double>(repeats + 1);
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    played_.push_back(asset);
    recent_.started(asset, c, now_());
    return c;
  }
  return -1;
}

Audio::Stream HeadlessAudio::openStream(const std::string& asset) {
  if (!duration(asset)) return 0;
  const Stream id = nextStream_++;
  streams_.emplace(id, OpenStream{asset, -1});
  return id;
}

Channel HeadlessAudio::playStream(Stream stream, float volume) {
  auto it = streams_.find(stream);
  if (it == streams_.end()) return -1;
  // A stream that already has a channel is not started again; only its volume changes.
  if (it->second.channel >= 0) {
    setVolume(it->second.channel, volume);
    return it->second.channel;
  }
  for (Channel c = 0; c < kStreamChannels; ++c) {
    Slot& s = slots_[c];
    // The busy flag is enough here, because stop() clears a stream's slot at once.
    if (s.busy) continue;
    s = Slot{};
    s.asset = it->second.asset;
    s.busy = true;
    s.stream = stream;
    s.endMs = std::numeric_limits<double>::infinity();
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    it->second.channel = c;
    return c;
  }
  return -1;
}

void HeadlessAudio::closeStream(Stream stream) {
  auto it = streams_.find(stream);
  if (it == streams_.end()) return;
  if (it->second.channel >= 0) stop(it->second.channel);
  streams_.erase(it);
}

void HeadlessAudio::setVolume(Channel channel, float volume) {
  if (valid(channel)) slots_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

float HeadlessAudio::volume(Channel channel) const {
  return valid(channel) ? slots_[channel].volume : 0.0f;
}

bool HeadlessAudio::isPlaying(Channel channel) const {
  return valid(channel) && live(slots_[channel]);
}

void HeadlessAudio::stop(Channel channel) {
  if (!valid(channel)) return;
  Slot& s = slots_[channel];
  if (!s.busy) return;
  if (s.stream != 0) {
    // The stream stays open without a channel, so playStream can start it again.
    if (auto it = streams_.find(s.stream); it != streams_.end()) it->second.channel = -1;
    const float keep = s.volume;
    s = Slot{};
    s.volume = keep;
  } else {
    // Only marked here: the slot still counts in loadedSounds() until update() clears it or
    // playSound reuses it.
    s.stopped = true;
  }
}

void HeadlessAudio::update() {
  for (Channel c = kStreamChannels; c < kAudioChannels; ++c) {
    Slot& s = slots_[c];
    if (s.busy && !live(s)) {
      // The volume outlives the sound, so volume() still answers with the last value set on the
      // channel.
      const float keep = s.volume;
      s = Slot{};
      s.volume = keep;
    }
  }
}

void HeadlessAudio::setLevels(AudioLevels levels) {
  levels_ = {std::clamp(levels.music, 0.0f, 1.0f), std::clamp(levels.effects, 0.0f, 1.0f)};
}

float HeadlessAudio::heard(Channel channel) const {
  if (!isPlaying(channel)) return 0.0f;
  return slots_[channel].volume * (isStreamChannel(channel) ? levels_.music : levels_.effects);
}

std::vector<std::string> HeadlessAudio::takePlayedSounds() {
  std::vector<std::string> out;
  out.swap(played_);
  return out;
}

std::string HeadlessAudio::channelAsset(Channel channel) const {
  return isPlaying(channel) ? slots_[channel].asset : std::string();
}

int HeadlessAudio::loadedSounds() const {
  return static_cast<int>(std::count_if(slots_.begin() + kStreamChannels, slots_.end(),
                                        [](const Slot& s) { return s.busy; }));
}

}  // namespace kp::platform
