#pragma once
// Whole-file storage in the game's three directories.
#include <filesystem>
#include <functional>
#include <map>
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
  // Returns false when the write failed; the old file is then untouched.
  virtual bool write(Dir dir, const std::string& name, const std::string& text) = 0;
  virtual bool exists(Dir dir, const std::string& name) = 0;
  // Moves a file aside within one directory (used to keep an unreadable save as "name.bad").
  virtual bool rename(Dir dir, const std::string& from, const std::string& to) = 0;
  // Why the last failed operation failed, for diagnostics; empty when not known.
  virtual std::string lastError() const { return {}; }
};

// Files on disk under three real directories.
class DirFiles : public Files {
 public:
  DirFiles(std::filesystem::path documents, std::filesystem::path resources,
           std::filesystem::path temporary);
  std::optional<std::string> read(Dir dir, const std::string& name) override;
  bool write(Dir dir, const std::string& name, const std::string& text) override;
  bool exists(Dir dir, const std::string& name) override;
  bool rename(Dir dir, const std::string& from, const std::string& to) override;
  std::string lastError() const override { return lastError_; }
  std::filesystem::path path(Dir dir, const std::string& name) const;

  // Test hook: when set, a write stops after this many bytes as a crash would (no rename).
  std::optional<std::size_t> crashAfterBytes;

 private:
  bool fail(std::string why);

  std::filesystem::path documents_, resources_, temporary_;
  std::string lastError_;
};

// Whole files in memory, documents only: for a backend without a disk, the tests and the
// benchmarks. Every directory is the same one.
class MemoryFiles : public Files {
 public:
  std::map<std::string, std::string> docs;
  std::optional<std::string> read(Dir dir, const std::string& name) override;
  bool write(Dir dir, const std::string& name, const std::string& text) override;
  bool exists(Dir dir, const std::string& name) override;
  bool rename(Dir dir, const std::string& from, const std::string& to) override;
};

}  // namespace kp::platform
