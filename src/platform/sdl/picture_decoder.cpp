/*
 * Reads pictures ahead on worker threads and hands the pixels to whoever takes them. A job goes
 * from queued to reading to read; queue_ orders the ids waiting for a reader, and held_ counts the
 * bytes read and not yet taken. Both, like jobs_, change only under mutex_, which is released
 * during the file reading itself.
 */
#include "platform/sdl/picture_decoder.h"

#include <algorithm>

namespace kp::platform {

PictureDecoder::PictureDecoder(std::size_t threads, std::size_t heldLimit)
    : threadLimit_(std::max<std::size_t>(1, threads)), heldLimit_(heldLimit) {}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so no reader can miss it between testing ending_ and falling asleep.
    ending_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void PictureDecoder::request(std::uint32_t id, std::string path) {
  {
    const std::lock_guard lock(mutex_);
    if (!jobs_.try_emplace(id, Job{State::queued, std::move(path), {}}).second) return;
    queue_.push_back(id);
    // Grows only while the queue outnumbers the readers: with a limit of 4 and one reader, a lone
    // queued picture starts none, a second starts another.
    if (threads_.size() < std::min(threadLimit_, queue_.size()))
      threads_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
}

void PictureDecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || (!queue_.empty() && held_ < heldLimit_); });
    if (ending_) return;
    const std::uint32_t id = queue_.front();
    queue_.pop_front();
    auto it = jobs_.find(id);
    if (it == jobs_.end()) continue;
    it->second.state = State::reading;
    // A copy, since drop() may erase the job while the lock is off.
    const std::string path = it->second.path;
    lock.unlock();
    PngPixels pixels = readPng(path);
    lock.lock();
    // Dropped meanwhile: nobody wants it any more.
    if (it = jobs_.find(id); it == jobs_.end()) continue;
    held_ += bytesOf(pixels);
    it->second.pixels = std::move(pixels);
    it->second.state = State::read;
    done_.notify_all();
  }
}

std::optional<PngPixels> PictureDecoder::take(std::uint32_t id) {
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(id);
  if (it == jobs_.end()) return std::nullopt;
  if (it->second.state == State::queued) {
    // Sooner read here than behind the others in the queue.
    const std::string path = std::move(it->second.path);
    jobs_.erase(it);
    std::erase(queue_, id);
    lock.unlock();
    return readPng(path);
  }
  done_.wait(lock, [&] {
    // Looked up afresh at each wake, since other requests may rehash the map and invalidate the
    // iterator.
    it = jobs_.find(id);
    return it == jobs_.end() || it->second.state == State::read;
  });
  if (it == jobs_.end()) return std::nullopt;
  PngPixels pixels = std::move(it->second.pixels);
  held_ -= bytesOf(pixels);
  jobs_.erase(it);
  lock.unlock();
  // The bytes given back may let readers paused at heldLimit_ go on.
  wake_.notify_all();
  return pixels;
}

std::vector<std::pair<std::uint32_t, PngPixels>> PictureDecoder::takeRead() {
  std::vector<std::pair<std::uint32_t, PngPixels>> out;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (it->second.state != State::read) {
        ++it;
        continue;
      }
      held_ -= bytesOf(it->second.pixels);
      out.emplace_back(it->first, std::move(it->second.pixels));
      it = jobs_.erase(it);
    }
  }
  if (!out.empty()) wake_.notify_all();
  return out;
}

void PictureDecoder::drop(std::uint32_t id) {
  {
    const std::lock_guard lock(mutex_);
    auto it = jobs_.find(id);
    if (it == jobs_.end()) return;
    // A job being read is in neither held_ nor queue_, so erasing it is enough.
    if (it->second.state == State::read) held_ -= bytesOf(it->second.pixels);
    if (it->second.state == State::queued) std::erase(queue_, id);
    jobs_.erase(it);
  }
  wake_.notify_all();
}

}  // namespace kp::platform
