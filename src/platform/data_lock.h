#pragma once
// One game per data folder: an exclusive advisory lock on the folder itself, held for the life
// of the object. The system lets go of it when the process ends however it ends, so a killed
// game never leaves a stale lock, and nothing is written for it.
#include <filesystem>
#include <string>

namespace kp::platform {

class DataLock {
 public:
  enum class State {
    held,         // this game has the folder to itself
    busy,         // another game holds the folder; this one must leave it alone
    unavailable,  // no folder to lock (no data folder, a file, a dangling link): nothing to save
  };
  // Makes the folder when it is missing, as the first save would.
  explicit DataLock(const std::filesystem::path& folder);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  State state() const { return state_; }
  bool busy() const { return state_ == State::busy; }
  // Why the folder could not be locked, for the log.
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
  std::string why_;
};

}  // namespace kp::platform
