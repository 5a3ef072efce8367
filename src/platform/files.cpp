#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kp::platform {

namespace {

// Writes all of `size` bytes, retrying short writes and interruptions.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a finished rename durable; a failure here does not undo the write.
void syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string errorText() {
  return std::strerror(errno);
}

}  // namespace

DirFiles::DirFiles(std::filesystem::path documents, std::filesystem::path resources,
                   std::filesystem::path temporary)
    : documents_(std::move(documents)),
      resources_(std::move(resources)),
      temporary_(std::move(temporary)) {}

bool DirFiles::fail(std::string why) {
  lastError_ = std::move(why);
  return false;
}

std::filesystem::path DirFiles::path(Dir dir, const std::string& name) const {
  switch (dir) {
    case Dir::documents:
      return documents_ / name;
    case Dir::resources:
      return resources_ / name;
    case Dir::temporary:
      return temporary_ / name;
  }
  return documents_ / name;
}

std::optional<std::string> DirFiles::read(Dir dir, const std::string& name) {
  const auto file = path(dir, name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string text;
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return text;
}

bool DirFiles::write(Dir dir, const std::string& name, const std::string& text) {
  const auto file = path(dir, name);
  const auto folder = file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail(folder.string() + ": " + ec.message());

  // One fixed temporary name per file: a write that died leaves at most one stray beside it,
  // which the next write of that file truncates and reuses.
  const auto temp = folder / (name + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(temp.string() + ": " + errorText());

  if (crashAfterBytes && *crashAfterBytes < text.size()) {
    writeAll(fd, text.data(), *crashAfterBytes);
    ::close(fd);
    return fail("simulated crash");
  }
  bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && crashAfterBytes) return fail("simulated crash");  // all written, no rename yet
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
    const std::string why = file.string() + ": " + errorText();
    ::unlink(temp.c_str());  // The old file was never touched; the caller reports the failure.
    return fail(why);
  }
  syncDirectory(folder);
  return true;
}

bool DirFiles::exists(Dir dir, const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(path(dir, name), ec);
}

bool DirFiles::rename(Dir dir, const std::string& from, const std::string& to) {
  const auto source = path(dir, from);
  const auto target = path(dir, to);
  if (std::rename(source.c_str(), target.c_str()) != 0) {
    return fail(source.string() + " to " + target.string() + ": " + errorText());
  }
  syncDirectory(source.parent_path());
  return true;
}

std::optional<std::string> MemoryFiles::read(Dir, const std::string& name) {
  const auto it = docs.find(name);
  if (it == docs.end()) return std::nullopt;
  return it->second;
}

bool MemoryFiles::write(Dir, const std::string& name, const std::string& text) {
  docs[name] = text;
  return true;
}

bool MemoryFiles::exists(Dir, const std::string& name) {
  return docs.contains(name);
}

bool MemoryFiles::rename(Dir, const std::string& from, const std::string& to) {
  const auto it = docs.find(from);
  if (it == docs.end()) return false;
  docs[to] = it->second;
  docs.erase(from);
  return true;
}

}  // namespace kp::platform
