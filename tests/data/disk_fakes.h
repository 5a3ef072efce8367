#pragma once
// Disks for the save store's units: one that a power cut or a kill can stop at any write step,
// and one whose writes can be held or refused while the store's writer thread runs.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kp::testing {

// The documents directory on a disk with caches, as a phone's is. A file's content is durable
// only once the file is synced; a name made, renamed or removed only once the directory is
// synced, and until then a power cut may keep any of those changes and lose the others. Every
// call that writes or syncs is one step; the process dies at step `dieAtStep`: that step and
// every later one fail.
class PowerCutFiles : public platform::Files {
 public:
  std::optional<int> dieAtStep;
  int steps = 0;
  int fileSyncs = 0;
  int dirSyncs = 0;

  int fsyncs() const { return fileSyncs + dirSyncs; }
  bool dead() const { return dieAtStep && steps > *dieAtStep; }

  std::optional<std::string> read(platform::Dir, const std::string& name) override {
    const auto it = names_.find(name);
    if (it == names_.end()) return std::nullopt;
    return inodes_.at(it->second).data;
  }
  bool exists(platform::Dir, const std::string& name) override { return names_.contains(name); }
  std::string lastError() const override { return dead() ? "the process is dead" : ""; }

  bool writeUnsynced(platform::Dir, const std::string& name, const std::string& text) override {
    if (!step()) return false;
    const auto it = names_.find(name);
    if (it != names_.end()) {
      inodes_[it->second].data = text;
      return true;
    }
    const int id = nextInode_++;
    inodes_[id].data = text;
    names_[name] = id;
    ops_.push_back({Op::make, name, {}, id});
    return true;
  }
  bool syncFile(platform::Dir, const std::string& name) override {
    if (!step()) return false;
    const auto it = names_.find(name);
    if (it == names_.end()) return false;
    auto& inode = inodes_[it->second];
    inode.synced = inode.data;
    ++fileSyncs;
    return true;
  }
  bool renameUnsynced(platform::Dir, const std::string& from, const std::string& to) override {
    if (!step()) return false;
    const auto it = names_.find(from);
    if (it == names_.end()) return false;
    names_[to] = it->second;
    names_.erase(from);
    ops_.push_back({Op::rename, from, to, 0});
    return true;
  }
  bool syncDir(platform::Dir) override {
    if (!step()) return false;
    durable_ = names_;
    ops_.clear();
    ++dirSyncs;
    return true;
  }
  bool remove(platform::Dir, const std::string& name) override {
    if (!step()) return false;
    if (names_.erase(name) > 0) ops_.push_back({Op::remove, name, {}, 0});
    return true;
  }

  // Name changes since the directory was last synced.
  std::size_t unsyncedChanges() const { return ops_.size(); }

  // What a restart finds after a power cut now, when of the unsynced name changes the directory
  // kept those whose bit is set in `kept` (bit 0 the oldest). Unsynced content comes back torn.
  std::map<std::string, std::string> afterPowerCut(std::uint32_t kept) const {
    auto names = durable_;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
      if ((kept >> i & 1u) == 0) continue;
      const Op& op = ops_[i];
      if (op.kind == Op::make) names[op.name] = op.inode;
      if (op.kind == Op::remove) names.erase(op.name);
      if (op.kind == Op::rename && names.contains(op.name)) {
        names[op.to] = names[op.name];
        names.erase(op.name);
      }
    }
    std::map<std::string, std::string> files;
    for (const auto& [name, id] : names) {
      const Inode& inode = inodes_.at(id);
      files[name] =
          inode.synced == inode.data ? inode.data : inode.data.substr(0, inode.data.size() / 2);
    }
    return files;
  }
  // What a restart finds after only the process was killed now: the system keeps its caches.
  std::map<std::string, std::string> afterKill() const {
    std::map<std::string, std::string> files;
    for (const auto& [name, id] : names_) files[name] = inodes_.at(id).data;
    return files;
  }

 private:
  struct Inode {
    std::string data;
    std::optional<std::string> synced;
  };
  struct Op {
    enum Kind { make, rename, remove } kind;
    std::string name, to;
    int inode;
  };
  bool step() {
    const bool alive = !dieAtStep || steps < *dieAtStep;
    ++steps;
    return alive;
  }

  std::map<std::string, int> names_, durable_;
  std::map<int, Inode> inodes_;
  std::vector<Op> ops_;
  int nextInode_ = 1;
};

// Whole files in memory for a store whose writer runs on its own thread: its writes can be held
// at the gate (to see that the game does not wait) or refused (a full disk).
class GateFiles : public platform::Files {
 public:
  std::optional<std::string> read(platform::Dir d, const std::string& name) override {
    std::lock_guard lock(mutex_);
    return inner_.read(d, name);
  }
  bool exists(platform::Dir d, const std::string& name) override {
    std::lock_guard lock(mutex_);
    return inner_.exists(d, name);
  }
  bool writeUnsynced(platform::Dir d, const std::string& name, const std::string& text) override {
    std::unique_lock lock(mutex_);
    if (!pass(lock)) return false;
    return inner_.writeUnsynced(d, name, text);
  }
  bool syncFile(platform::Dir d, const std::string& name) override {
    std::unique_lock lock(mutex_);
    if (!pass(lock)) return false;
    ++fsyncs_;
    return inner_.syncFile(d, name);
  }
  bool renameUnsynced(platform::Dir d, const std::string& from, const std::string& to) override {
    std::unique_lock lock(mutex_);
    if (!pass(lock)) return false;
    renamed_.push_back(to);
    return inner_.renameUnsynced(d, from, to);
  }
  bool syncDir(platform::Dir d) override {
    std::unique_lock lock(mutex_);
    if (!pass(lock)) return false;
    ++fsyncs_;
    return inner_.syncDir(d);
  }
  bool remove(platform::Dir d, const std::string& name) override {
    std::unique_lock lock(mutex_);
    if (!pass(lock)) return false;
    return inner_.remove(d, name);
  }
  std::string lastError() const override { return "No space left on device"; }

  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  // Waits until the writer stands at the gate.
  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_ > 0; });
  }
  void refuse(bool full) {
    std::lock_guard lock(mutex_);
    full_ = full;
  }
  int refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
  }
  int fsyncs() const {
    std::lock_guard lock(mutex_);
    return fsyncs_;
  }
  // The names files were renamed to, in order: each unit's journal, then its files.
  std::vector<std::string> renamed() const {
    std::lock_guard lock(mutex_);
    return renamed_;
  }
  std::optional<std::string> file(const std::string& name) {
    return read(platform::Dir::documents, name);
  }

 private:
  bool pass(std::unique_lock<std::mutex>& lock) {
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });
    --waiting_;
    if (full_) ++refusals_;
    return !full_;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  platform::MemFiles inner_;
  bool held_ = false, full_ = false;
  int waiting_ = 0, refusals_ = 0, fsyncs_ = 0;
  std::vector<std::string> renamed_;
};

}  // namespace kp::testing
