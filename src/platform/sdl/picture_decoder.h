#pragma once
// Pictures read from their files on threads of their own as soon as they are asked for, so a
// scene's pictures inflate while the game goes on building it; the renderer's thread takes the
// pixels when it needs them (waiting only for a picture still being read) and makes the textures.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/png_file.h"

namespace kp::platform {

class PictureDecoder {
 public:
  // Up to `threads` readers, started with the first request. They pause while the pixels read
  // and not yet taken reach `heldLimit` bytes, so reading ahead never holds more than that.
  PictureDecoder(std::size_t threads, std::size_t heldLimit);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  void request(std::uint32_t id, std::string path);
  // The pixels of a requested picture: read here if no reader has started on it, waited for if
  // one has. Empty when it was never requested (or dropped), or unreadable.
  std::optional<PngPixels> take(std::uint32_t id);
  // The pictures already read, without waiting.
  std::vector<std::pair<std::uint32_t, PngPixels>> takeRead();
  // Forgets a picture no longer wanted, read or not.
  void drop(std::uint32_t id);

 private:
  enum class State { queued, reading, read };
  struct Job {
    State state = State::queued;
    std::string path;
    PngPixels pixels;
  };
  void work();
  static std::size_t bytesOf(const PngPixels& p) { return p.argb.size() * sizeof p.argb[0]; }

  const std::size_t threadLimit_;
  const std::size_t heldLimit_;
  std::mutex mutex_;
  std::condition_variable wake_;  // readers: work, room or the end
  std::condition_variable done_;  // takers: a picture read
  std::deque<std::uint32_t> queue_;
  std::unordered_map<std::uint32_t, Job> jobs_;
  std::size_t held_ = 0;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace kp::platform
