/*
 * Stores and replaces whole files, on disk through DirFiles or in maps through MemFiles. A durable
 * replacement runs in a fixed order: write a temporary file, sync it, rename it over the target,
 * sync the directory. Files composes that from virtual steps, while DirFiles::write does the same
 * in one function that also serves the crash hook. DirFiles failures pass through fail(), which
 * keeps the latest reason under a mutex. The two helpers at the end work on the documents
 * directory through the Files interface, so they serve either kind of storage.
 */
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
    // If a write takes 4 of 10 bytes, the next one starts at the fifth byte with 6 left.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the entries of a directory (renames, removals) durable.
bool syncDirectory(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Reads errno as it stands, so it must run before another call can change it. That is why several
// callers store this text before they close or unlink.
std::string errorText() {
  return std::strerror(errno);
}

}  // namespace

bool Files::write(Dir dir, const std::string& name, const std::string& text) {
  // A stray "name.tmp" from a write that died is emptied and reused here, and never read.
  const std::string temp = name + ".tmp";
  // The sync has to come before the rename, or a power cut could leave the real name on a torn
  // file. The chain stops at the first step that fails, so a text that was not written and synced
  // never replaces the old file.
  if (!writeUnsynced(dir, temp, text) || !syncFile(dir, temp) || !renameUnsynced(dir, temp, name)) {
    return false;
  }
  // The new content is whole under one of the two names; a failed sync does not undo that.
  syncDir(dir);
  return true;
}

bool Files::rename(Dir dir, const std::string& from, const std::string& to) {
  if (!renameUnsynced(dir, from, to)) return false;
  // The rename has already happened, so a failed sync does not turn the answer into false.
  // DirFiles still records that failure in lastError().
  syncDir(dir);
  return true;
}

DirFiles::DirFiles(std::filesystem::path documents, std::filesystem::path resources,
                   std::filesystem::path temporary)
    : documents_(std::move(documents)),
      resources_(std::move(resources)),
      temporary_(std::move(temporary)) {}

// Returns false in every case, so a caller can record the reason and return in one statement. The
// default code is errno at the point of the call; callers whose cause is not in errno pass their
// own, such as an error_code's value. Success does not clear the record, so it describes the last
// failure, however old.
bool DirFiles::fail(std::string why, int code) {
  std::lock_guard lock(errorMutex_);
  lastError_ = std::move(why);
  lastErrorCode_ = code;
  return false;
}

std::string DirFiles::lastError() const {
  // The string is copied while the lock is held, since the other thread may be replacing it in
  // fail().
  std::lock_guard lock(errorMutex_);
  return lastError_;
}

int DirFiles::lastErrorCode() const {
  std::lock_guard lock(errorMutex_);
  return lastErrorCode_;
}

namespace {
constexpr const char* kNoFolder = "no data folder to keep it in";
}  // namespace

std::filesystem::path DirFiles::folder(Dir dir) const {
  switch (dir) {
    case Dir::documents:
      return documents_;
    case Dir::resources:
      return resources_;
    case Dir::temporary:
      return temporary_;
  }
  return documents_;
}

std::filesystem::path DirFiles::path(Dir dir, const std::string& name) const {
  return folder(dir) / name;
}

std::optional<std::string> DirFiles::read(Dir dir, const std::string& name) {
  if (noFolder(dir)) return std::nullopt;
  const auto file = path(dir, name);
  std::error_code ec;
  // A missing file, a directory or an unset folder gives nullopt without touching the recorded
  // error. Only a failed open or read records one, so after a nullopt the last error may belong to
  // an earlier operation.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) {
    fail(file.string() + ": " + errorText());
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  // Taken before fclose, which may change errno.
  const std::string why = failed ? errorText() : std::string();
  std::fclose(f);
  if (failed) {
    fail(file.string() + ": " + why);
    return std::nullopt;
  }
  return text;
}

bool DirFiles::write(Dir dir, const std::string& name, const std::string& text) {
  if (noFolder(dir)) return fail(kNoFolder, ENOENT);
  const auto file = path(dir, name);
  const auto parent = file.parent_path();
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) return fail(parent.string() + ": " + ec.message(), ec.value());

  // One fixed temporary name per file: a write that died leaves at most one stray beside it,
  // which the next write of that file truncates and reuses.
  const auto temp = parent / (name + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(temp.string() + ": " + errorText());

  // With the hook at 10 and a text of 25 bytes, the temporary file gets 10 bytes and the target
  // stays as it was. At 25 or more the whole text is written and synced, and the stop comes just
  // before the rename.
  if (crashAfterBytes && *crashAfterBytes < text.size()) {
    writeAll(fd, text.data(), *crashAfterBytes);
    ::close(fd);
    return fail("simulated crash", 0);
  }
  bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  // close can report a write error that surfaced late, so it is checked before the rename may
  // replace the old file.
  if (::close(fd) != 0) ok = false;
  if (ok && crashAfterBytes) return fail("simulated crash", 0);  // all written, no rename yet
  if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
    // The reason is read before unlink, which could overwrite errno.
    const std::string why = file.string() + ": " + errorText();
    ::unlink(temp.c_str());  // The old file was never touched; the caller reports the failure.
    return fail(why);
  }
  syncDirectory(parent);  // a failure here does not undo the write
  return true;
}

bool DirFiles::exists(Dir dir, const std::string& name) {
  if (noFolder(dir)) return false;
  std::error_code ec;
  return std::filesystem::exists(path(dir, name), ec);
}

bool DirFiles::notAFile(Dir dir, const std::string& name) {
  if (noFolder(dir)) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(path(dir, name), ec);
  // A missing name or a failed status query gives false, so only something positively seen as no
  // regular file is reported. status follows symbolic links, so a link to a regular file counts as
  // a file.
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

bool DirFiles::rename(Dir dir, const std::string& from, const std::string& to) {
  return Files::rename(dir, from, to);
}

bool DirFiles::writeUnsynced(Dir dir, const std::string& name, const std::string& text) {
  if (noFolder(dir)) return fail(kNoFolder, ENOENT);
  const auto file = path(dir, name);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return fail(file.parent_path().string() + ": " + ec.message(), ec.value());
  // This empties the named file itself, with no temporary beside it. A caller that must keep the
  // old content has to pass a temporary name and rename it afterwards, as Files::write does.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(file.string() + ": " + errorText());
  bool ok = writeAll(fd, text.data(), text.size());
  const std::string why = ok ? std::string() : errorText();
  // A close error is reported only when the writing went well; otherwise the earlier cause in
  // `why` is the one to keep.
  if (::close(fd) != 0 && ok) return fail(file.string() + ": " + errorText());
  return ok ? true : fail(file.string() + ": " + why);
}

bool DirFiles::syncFile(Dir dir, const std::string& name) {
  const auto file = path(dir, name);
  // fsync reaches the file's pages whichever descriptor it is given.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(file.string() + ": " + errorText());
  const bool ok = ::fsync(fd) == 0;
  const std::string why = ok ? std::string() : errorText();
  ::close(fd);
  return ok ? true : fail(file.string() + ": " + why);
}

bool DirFiles::renameUnsynced(Dir dir, const std::string& from, const std::string& to) {
  const auto source = path(dir, from);
  const auto target = path(dir, to);
  if (std::rename(source.c_str(), target.c_str()) != 0) {
    return fail(source.string() + " to " + target.string() + ": " + errorText());
  }
  return true;
}

bool DirFiles::syncDir(Dir dir) {
  if (!syncDirectory(folder(dir))) return fail(folder(dir).string() + ": " + errorText());
  return true;
}

bool DirFiles::remove(Dir dir, const std::string& name) {
  const auto file = path(dir, name);
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    return fail(file.string() + ": " + errorText());
  }
  return true;
}

std::map<std::string, std::string>& MemFiles::folder(Dir dir) {
  // The index operator creates an empty map the first time a directory is used, so there is a map
  // to refer to even before any write.
  return dir == Dir::documents ? docs : others_[dir];
}

std::optional<std::string> MemFiles::read(Dir dir, const std::string& name) {
  const auto& f = folder(dir);
  const auto it = f.find(name);
  if (it == f.end()) return std::nullopt;
  return it->second;
}

bool MemFiles::write(Dir dir, const std::string& name, const std::string& text) {
  // Overriding write skips the temporary name of the base class, so no ".tmp" entry shows up in
  // the maps.
  folder(dir)[name] = text;
  return true;
}

bool MemFiles::exists(Dir dir, const std::string& name) {
  return folder(dir).contains(name);
}

bool MemFiles::renameUnsynced(Dir dir, const std::string& from, const std::string& to) {
  auto& f = folder(dir);
  const auto it = f.find(from);
  if (it == f.end()) return false;
  // The text is moved out before the entry is erased, and stored only after that, so renaming a
  // file to its own name keeps its text. An existing target is replaced, as on disk.
  std::string text = std::move(it->second);
  f.erase(it);
  f[to] = std::move(text);
  return true;
}

bool MemFiles::remove(Dir dir, const std::string& name) {
  folder(dir).erase(name);
  return true;
}

namespace {
// Far more copies than any player keeps; past it the file is left where it is.
constexpr int kMostCopies = 1000;

std::optional<std::string> freeCopyName(Files& files, const std::string& name) {
  for (int n = 1; n <= kMostCopies; ++n) {
    // For "save" the names tried are "save.bad", then "save.bad.2", and at the last
    // "save.bad.1000".
    std::string copy = name + ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
    if (!files.exists(Dir::documents, copy)) return copy;
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> setAside(Files& files, const std::string& name) {
  auto copy = freeCopyName(files, name);
  if (!copy || !files.rename(Dir::documents, name, *copy)) return std::nullopt;
  return copy;
}

std::optional<std::string> keepCopy(Files& files, const std::string& name,
                                    const std::string& text) {
  auto copy = freeCopyName(files, name);
  // Going through write() means the copy appears under its name only when it is whole.
  if (!copy || !files.write(Dir::documents, *copy, text)) return std::nullopt;
  return copy;
}

}  // namespace kp::platform
