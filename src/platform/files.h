#pragma once
// Whole-file storage in the game's three directories.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace kp::platform {

enum class Dir { documents, resources, temporary };

class Files {
 public:
  virtual ~Files() = default;
  // The whole content, or nullopt when the file does not exist or cannot be read.
  virtual std::optional<std::string> read(Dir dir, const std::string& name) = 0;
  // Replaces the whole file atomically: the old content or the new survives a crash, never a mix.
  // Returns false when the write failed; the old file is then untouched. Made of the steps
  // below: the text into "name.tmp", synced, renamed over the file, the directory synced.
  virtual bool write(Dir dir, const std::string& name, const std::string& text);
  virtual bool exists(Dir dir, const std::string& name) = 0;
  // True when the name holds something that is no file at all (a directory): such a thing can be
  // moved aside, while a file that fails to read may still hold the player's data.
  virtual bool notAFile(Dir, const std::string&) { return false; }
  // Moves a file aside within one directory (used to keep an unreadable save as "name.bad").
  virtual bool rename(Dir dir, const std::string& from, const std::string& to);
  // Why the last failed operation failed, for diagnostics; empty when not known.
  virtual std::string lastError() const { return {}; }
  // The system's error number of the last failed operation (ENOSPC, EACCES, ...); 0 when none.
  virtual int lastErrorCode() const { return 0; }

  // The steps of a durable write, for a caller that orders several files itself (the save
  // store's units). Until `syncFile` a power cut may leave the file torn; until `syncDir` it may
  // undo any rename or removal made in that directory since the last `syncDir`.
  // Creates or empties the file and writes the text.
  virtual bool writeUnsynced(Dir dir, const std::string& name, const std::string& text) = 0;
  virtual bool syncFile(Dir dir, const std::string& name) = 0;
  // Renames over an existing file in one step.
  virtual bool renameUnsynced(Dir dir, const std::string& from, const std::string& to) = 0;
  virtual bool syncDir(Dir dir) = 0;
  // Deletes a file; a file that is not there counts as deleted.
  virtual bool remove(Dir dir, const std::string& name) = 0;
};

// Files on disk under three real directories. Safe to use from two threads at once (the save
// store's writer and the game), as long as they do not write the same file.
class DirFiles : public Files {
 public:
  DirFiles(std::filesystem::path documents, std::filesystem::path resources,
           std::filesystem::path temporary);
  std::optional<std::string> read(Dir dir, const std::string& name) override;
  bool write(Dir dir, const std::string& name, const std::string& text) override;
  bool exists(Dir dir, const std::string& name) override;
  bool notAFile(Dir dir, const std::string& name) override;
  bool rename(Dir dir, const std::string& from, const std::string& to) override;
  std::string lastError() const override;
  int lastErrorCode() const override;
  bool writeUnsynced(Dir dir, const std::string& name, const std::string& text) override;
  bool syncFile(Dir dir, const std::string& name) override;
  bool renameUnsynced(Dir dir, const std::string& from, const std::string& to) override;
  bool syncDir(Dir dir) override;
  bool remove(Dir dir, const std::string& name) override;
  std::filesystem::path path(Dir dir, const std::string& name) const;

  // Test hook: when set, a write stops after this many bytes as a crash would (no rename).
  std::optional<std::size_t> crashAfterBytes;

 private:
  bool fail(std::string why, int code = errno);
  // No folder at all (no per-user data folder): nothing is read, and a write fails saying so.
  bool noFolder(Dir dir) const { return folder(dir).empty(); }
  std::filesystem::path folder(Dir dir) const;

  std::filesystem::path documents_, resources_, temporary_;
  mutable std::mutex errorMutex_;
  std::string lastError_;
  int lastErrorCode_ = 0;
};

// Files in memory, where every step is durable at once; for tests and benchmarks, on one thread.
class MemFiles : public Files {
 public:
  std::map<std::string, std::string> docs;  // the documents directory

  std::optional<std::string> read(Dir dir, const std::string& name) override;
  bool write(Dir dir, const std::string& name, const std::string& text) override;
  bool exists(Dir dir, const std::string& name) override;
  bool writeUnsynced(Dir dir, const std::string& name, const std::string& text) override {
    return write(dir, name, text);
  }
  bool syncFile(Dir dir, const std::string& name) override { return exists(dir, name); }
  bool renameUnsynced(Dir dir, const std::string& from, const std::string& to) override;
  bool syncDir(Dir) override { return true; }
  bool remove(Dir dir, const std::string& name) override;

 private:
  std::map<std::string, std::string>& folder(Dir dir);
  std::map<Dir, std::map<std::string, std::string>> others_;
};

// Moves a damaged file of the documents directory aside under the first free name of
// "name.bad", "name.bad.2", ... (up to 1000), so that no earlier copy is ever replaced. Returns
// the name it got, or nullopt when it stays in place.
std::optional<std::string> setAside(Files& files, const std::string& name);
// Writes `text` under the first free name of those, leaving the file itself where it is.
std::optional<std::string> keepCopy(Files& files, const std::string& name, const std::string& text);

}  // namespace kp::platform
