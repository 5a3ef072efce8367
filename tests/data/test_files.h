#pragma once
// Test doubles for the save store's file storage: a fresh temporary directory per test, files in
// memory (the platform's), and a wrapper whose writes can be made to fail.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace kp::testing {

using TempDir = test::TempDir;

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// DirFiles rooted in a fresh temporary directory (documents, resources and temporary under it).
struct TempFiles {
  TempDir dir;
  platform::DirFiles files{dir.path() / "documents", dir.path() / "resources", dir.path() / "tmp"};
  std::filesystem::path doc(const std::string& name) const {
    return dir.path() / "documents" / name;
  }
};

// Whole files in memory; for tests that run many start-ups.
using MemFiles = platform::MemFiles;

// Passes everything to `inner`, but fails every write and rename while `readOnly` is set, as a
// read-only or full documents directory would, and every read of a name in `unreadable`, as a
// file without read permission or on a failing disk would (root ignores permissions).
class ReadOnlySwitch : public platform::Files {
 public:
  explicit ReadOnlySwitch(platform::Files& inner) : inner_(inner) {}
  bool readOnly = false;
  int failedWrites = 0;
  std::set<std::string> unreadable;
  std::optional<std::string> read(platform::Dir d, const std::string& name) override {
    if (unreadable.contains(name) && inner_.exists(d, name)) return std::nullopt;
    return inner_.read(d, name);
  }
  std::string lastError() const override {
    return unreadable.empty() ? std::string() : "Input/output error";
  }
  bool write(platform::Dir d, const std::string& name, const std::string& text) override {
    if (readOnly) {
      ++failedWrites;
      return false;
    }
    return inner_.write(d, name, text);
  }
  bool exists(platform::Dir d, const std::string& name) override { return inner_.exists(d, name); }
  bool notAFile(platform::Dir d, const std::string& name) override {
    return inner_.notAFile(d, name);
  }
  bool rename(platform::Dir d, const std::string& from, const std::string& to) override {
    return !readOnly && inner_.rename(d, from, to);
  }
  bool writeUnsynced(platform::Dir d, const std::string& name, const std::string& text) override {
    if (readOnly) {
      ++failedWrites;
      return false;
    }
    return inner_.writeUnsynced(d, name, text);
  }
  bool syncFile(platform::Dir d, const std::string& name) override {
    return inner_.syncFile(d, name);
  }
  bool renameUnsynced(platform::Dir d, const std::string& from, const std::string& to) override {
    return !readOnly && inner_.renameUnsynced(d, from, to);
  }
  bool syncDir(platform::Dir d) override { return inner_.syncDir(d); }
  bool remove(platform::Dir d, const std::string& name) override {
    return !readOnly && inner_.remove(d, name);
  }

 private:
  platform::Files& inner_;
};

// Collects the save store's diagnostic lines.
struct LogLines {
  std::vector<std::string> lines;
  auto sink() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace kp::testing
