#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kp::platform {

DataLock::DataLock(const std::filesystem::path& folder) {
  if (folder.empty()) {
    why_ = "no data folder";
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
  // The lock stays with this process only: a program it starts (the browser) does not inherit it.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    why_ = folder.string() + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::held;
    return;
  }
  const int error = errno;
  state_ = error == EWOULDBLOCK ? State::busy : State::unavailable;
  why_ = folder.string() + ": " + std::strerror(error);
  ::close(fd_);
  fd_ = -1;
}

DataLock::~DataLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kp::platform
