#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/log.h"

namespace kp::platform {

namespace {

constexpr int kRate = 22050;
// Every sound of the game is mono and nothing is panned: a mono device keeps each decoded sound
// (the music's is the largest) at the size of its file instead of twice that.

// The mixer reports finished channels from its own thread; the main thread frees their
// sounds in update().
std::mutex finishedMutex;
std::vector<int> finishedChannels;

void onChannelFinished(int channel) {
  std::lock_guard lock(finishedMutex);
  finishedChannels.push_back(channel);
}

// The sound library of Linux prints its search for a device to the terminal, several lines when
// there is none; the game says so itself in one line, so that library's reports are turned off.
#if defined(__linux__)
void ignoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietenAlsa() {
#if defined(__linux__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // Kept loaded: SDL opens the same library and its handler is global to it.
  static void* const lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
    set(ignoreAlsaReport);
#endif
}

int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {
  volumes_.fill(1);
  quietenAlsa();
  const bool opened =
      SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
  if (!opened) {
    logLine(std::string("audio: no sound device, the game plays without sound (") + SDL_GetError() +
            ")");
    const Uint64 start = SDL_GetTicks64();
    silent_ = std::make_unique<HeadlessAudio>(
        assetDir_, [start] { return static_cast<double>(SDL_GetTicks64() - start); });
    return;
  }
  Mix_AllocateChannels(kAudioChannels);
  // Sounds picked by the mixer itself would never land on the music channels either.
  Mix_ReserveChannels(kStreamChannels);
  Mix_ChannelFinished(onChannelFinished);
  for (Channel c = 0; c < kAudioChannels; ++c) Mix_Volume(c, MIX_MAX_VOLUME);
}

SdlAudio::~SdlAudio() {
  if (silent_) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (Mix_Chunk*& c : sounds_) {
    if (c != nullptr) Mix_FreeChunk(c);
    c = nullptr;
  }
  for (auto& [id, s] : streams_) Mix_FreeChunk(s.chunk);
  streams_.clear();
  {
    std::lock_guard lock(finishedMutex);
    finishedChannels.clear();
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::load(const std::string& asset) {
  Mix_Chunk* chunk = Mix_LoadWAV((assetDir_ / asset).string().c_str());
  if (chunk == nullptr &&
      std::find(missingLogged_.begin(), missingLogged_.end(), asset) == missingLogged_.end()) {
    missingLogged_.push_back(asset);
    logLine("missing sound: " + asset + " (" + Mix_GetError() + ")");
  }
  return chunk;
}

void SdlAudio::freeFinished(Channel channel) {
  // A channel reported finished may already carry the next sound: only a silent one is freed.
  if (!valid(channel) || sounds_[channel] == nullptr || Mix_Playing(channel)) return;
  Mix_FreeChunk(sounds_[channel]);
  sounds_[channel] = nullptr;
}

Channel SdlAudio::playSound(const std::string& asset, int repeats, float volume) {
  if (silent_) return silent_->playSound(asset, repeats, volume);
  const double now = static_cast<double>(SDL_GetTicks64());
  if (const Channel c = recent_.joinable(asset, now); c >= 0 && Mix_Playing(c)) {
    setVolume(c, std::max(volume, volumes_[c]));
    return c;
  }
  Channel free = -1;
  for (Channel c = kStreamChannels; c < kAudioChannels && free < 0; ++c) {
    if (!Mix_Playing(c)) free = c;
  }
  if (free < 0) return -1;
  Mix_Chunk* chunk = load(asset);
  if (chunk == nullptr) return -1;
  freeFinished(free);
  // The level is set before the sound starts so its first samples play at it.
  setVolume(free, volume);
  if (Mix_PlayChannel(free, chunk, repeats) < 0) {
    Mix_FreeChunk(chunk);
    return -1;
  }
  sounds_[free] = chunk;
  recent_.started(asset, free, now);
  return free;
}

Audio::Stream SdlAudio::openStream(const std::string& asset) {
  if (silent_) return silent_->openStream(asset);
  Mix_Chunk* chunk = load(asset);
  if (chunk == nullptr) return 0;
  const Stream id = nextStream_++;
  streams_[id] = {chunk, -1};
  return id;
}

Channel SdlAudio::playStream(Stream stream, float volume) {
  if (silent_) return silent_->playStream(stream, volume);
  auto it = streams_.find(stream);
  if (it == streams_.end()) return -1;
  StreamData& s = it->second;
  if (s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk) {
    setVolume(s.channel, volume);
    return s.channel;
  }
  s.channel = -1;
  for (Channel c = 0; c < kStreamChannels; ++c) {
    if (Mix_Playing(c)) continue;
    setVolume(c, volume);
    if (Mix_PlayChannel(c, s.chunk, -1) < 0) return -1;
    s.channel = c;
    return c;
  }
  return -1;
}

void SdlAudio::closeStream(Stream stream) {
  if (silent_) return silent_->closeStream(stream);
  auto it = streams_.find(stream);
  if (it == streams_.end()) return;
  // Freeing a chunk halts every channel that plays it.
  Mix_FreeChunk(it->second.chunk);
  streams_.erase(it);
}

void SdlAudio::setVolume(Channel channel, float volume) {
  if (silent_) return silent_->setVolume(channel, volume);
  if (!valid(channel)) return;
  volumes_[channel] = std::clamp(volume, 0.0f, 1.0f);
  applyVolume(channel);
}

void SdlAudio::applyVolume(Channel channel) {
  // The music plays on chunks of its own channels, not as the mixer's music, so both levels go
  // through the channels' volumes.
  const float level = HeadlessAudio::isStreamChannel(channel) ? levels_.music : levels_.effects;
  Mix_Volume(channel, mixVolume(volumes_[channel] * level));
}

void SdlAudio::setLevels(AudioLevels levels) {
  levels_ = {std::clamp(levels.music, 0.0f, 1.0f), std::clamp(levels.effects, 0.0f, 1.0f)};
  if (silent_) return silent_->setLevels(levels_);
  for (Channel c = 0; c < kAudioChannels; ++c) applyVolume(c);
}

float SdlAudio::volume(Channel channel) const {
  if (silent_) return silent_->volume(channel);
  return valid(channel) ? volumes_[channel] : 0.0f;
}

bool SdlAudio::isPlaying(Channel channel) const {
  if (silent_) return silent_->isPlaying(channel);
  return valid(channel) && Mix_Playing(channel) != 0;
}

void SdlAudio::stop(Channel channel) {
  if (silent_) return silent_->stop(channel);
  if (!valid(channel)) return;
  Mix_HaltChannel(channel);
  recent_.forget(channel);
}

void SdlAudio::update() {
  if (silent_) return silent_->update();
  std::vector<int> finished;
  {
    std::lock_guard lock(finishedMutex);
    finished.swap(finishedChannels);
  }
  for (int c : finished) freeFinished(c);
}

void SdlAudio::setMuted(bool muted) {
  muted_ = muted;
  // The master level sits over every channel's own, which the game keeps setting meanwhile.
  if (!silent_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void SdlAudio::pauseAll() {
  if (!silent_) Mix_Pause(-1);
}

void SdlAudio::resumeAll() {
  if (!silent_) Mix_Resume(-1);
}

}  // namespace kp::platform
