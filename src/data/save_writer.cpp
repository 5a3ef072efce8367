#include "data/save_writer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/keys.h"

namespace kp::data {

namespace {

using platform::Dir;
using namespace std::chrono_literals;

constexpr auto kFirstPause = 1s;  // after a failed attempt, before the next
constexpr auto kLongestPause = 30s;

std::string journalTemp() {
  return std::string(SaveWriter::kJournal) + ".tmp";
}

// A journal may only name the save's own files: it is replayed without a question.
bool isSaveFile(const std::string& name) {
  if (name == kMarkerFile) return true;
  return std::any_of(kAllKeys.begin(), kAllKeys.end(), [&](Key k) { return name == keyName(k); });
}

std::string journalText(const std::vector<SaveFile>& files) {
  std::map<std::string, std::string> byName;
  for (const auto& f : files) byName[f.name] = f.text;
  nlohmann::json j;
  j["files"] = byName;
  j["check"] = filesChecksum(byName);
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<SaveFile>> parseJournal(const std::string& text) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("files") || !j.contains("check")) return std::nullopt;
  const auto& files = j["files"];
  if (!files.is_object() || files.empty() || !j["check"].is_string()) return std::nullopt;
  std::map<std::string, std::string> byName;
  for (const auto& [name, value] : files.items()) {
    if (!value.is_string() || !isSaveFile(name)) return std::nullopt;
    byName[name] = value.get<std::string>();
  }
  if (j["check"].get<std::string>() != filesChecksum(byName)) return std::nullopt;
  std::vector<SaveFile> out;
  out.reserve(byName.size());
  for (auto& [name, t] : byName) out.push_back({name, std::move(t)});
  return out;
}

bool hasName(const std::vector<SaveFile>& files, const std::string& name) {
  return std::any_of(files.begin(), files.end(), [&](const SaveFile& f) { return f.name == name; });
}

// A unit that holds every file of an earlier one makes the earlier one needless.
bool covers(const std::vector<SaveFile>& later, const std::vector<SaveFile>& earlier) {
  return std::all_of(earlier.begin(), earlier.end(),
                     [&](const SaveFile& f) { return hasName(later, f.name); });
}

}  // namespace

std::string filesChecksum(const std::map<std::string, std::string>& files) {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;
  };
  for (const auto& [name, text] : files) {
    mix(name);
    mix(text);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

SaveWriter::SaveWriter(platform::Files& files, LogSink log, Mode mode)
    : files_(files), log_(std::move(log)), mode_(mode) {
  if (mode_ == Mode::background) thread_ = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
  if (mode_ == Mode::immediate) {
    drain();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::vector<SaveFile> SaveWriter::recover() {
  const std::string name(kJournal);
  const auto text = files_.read(Dir::documents, name);
  if (!text) {
    if (files_.exists(Dir::documents, name)) {
      // It may hold a whole unit: the next unit of any size replaces it rather than leave it to
      // redo older texts some later day.
      journalOnDisk_ = true;
      log_("save " + name + ": cannot read it; the key files load as they are");
    }
    return {};
  }
  auto files = parseJournal(*text);
  if (!files) {
    // Its unit never reached its commit point: the key files hold the state before it.
    const auto kept = setAside(files_, name);
    log_("save " + name + ": not a whole unit, " +
         (kept ? "kept as " + *kept : std::string("left in place")) +
         "; the key files stay as they are");
    return {};
  }
  journalOnDisk_ = true;
  Unit unit{*files, true};
  if (mode_ == Mode::immediate) {
    push(std::move(unit));
    drain();
  } else {
    {
      std::lock_guard lock(mutex_);
      push(std::move(unit));
    }
    wake_.notify_one();
    flush();
  }
  return *files;
}

void SaveWriter::push(Unit unit) {
  if (unit.files.empty()) return;
  if (unit.number == 0) unit.number = ++queued_;
  if (failing_ && !queue_.empty()) {
    // While the disk refuses, everything waiting becomes one unit, so the queue stays small.
    Unit& back = queue_.back();
    for (auto& f : unit.files) {
      auto it = std::find_if(back.files.begin(), back.files.end(),
                             [&](const SaveFile& g) { return g.name == f.name; });
      if (it != back.files.end()) {
        it->text = std::move(f.text);
      } else {
        back.files.push_back(std::move(f));
      }
    }
    back.journalDone = false;
    back.number = std::max(back.number, unit.number);
    return;
  }
  // A unit that rewrites every file of the one before it replaces it; its number covers both.
  while (!queue_.empty() && covers(unit.files, queue_.back().files)) queue_.pop_back();
  queue_.push_back(std::move(unit));
}

bool SaveWriter::enqueue(std::vector<SaveFile> files) {
  if (mode_ == Mode::immediate) {
    push(Unit{std::move(files)});
    return drain();
  }
  bool failing;
  {
    std::lock_guard lock(mutex_);
    push(Unit{std::move(files)});
    failing = failing_;
  }
  wake_.notify_one();
  return !failing;
}

bool SaveWriter::drain() {
  std::unique_lock lock(mutex_);
  while (!queue_.empty()) {
    Unit unit = std::move(queue_.front());
    queue_.pop_front();
    const bool ok = apply(unit);
    afterAttempt(std::move(unit), ok);
    if (!ok) return false;
  }
  return true;
}

bool SaveWriter::flush() {
  if (mode_ == Mode::immediate) return drain();
  std::unique_lock lock(mutex_);
  if (queue_.empty() && !writing_) return true;
  const std::uint64_t ticket = ++flushes_;
  hurry_ = true;
  wake_.notify_one();
  done_.wait(lock, [&] { return (queue_.empty() && !writing_) || failedFlushes_ >= ticket; });
  return queue_.empty() && !writing_;
}

std::uint64_t SaveWriter::lastQueued() const {
  std::lock_guard lock(mutex_);
  return queued_;
}

bool SaveWriter::onDisk(std::uint64_t unit) const {
  std::lock_guard lock(mutex_);
  return written_ >= unit;
}

void SaveWriter::afterAttempt(Unit unit, bool ok) {
  if (ok) {
    written_ = std::max(written_, unit.number);
    failing_ = false;
    pause_ = 0ms;
    return;
  }
  // The failed unit goes back to the front, and what came after it joins it.
  failing_ = true;
  std::deque<Unit> later = std::move(queue_);
  queue_.clear();
  queue_.push_back(std::move(unit));
  for (auto& u : later) push(std::move(u));
  pause_ = std::min<std::chrono::milliseconds>(
      pause_ == 0ms ? std::chrono::milliseconds(kFirstPause) : pause_ * 2, kLongestPause);
  retryAt_ = std::chrono::steady_clock::now() + pause_;
}

void SaveWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left
    if (failing_ && !hurry_ && !stop_) {
      wake_.wait_until(lock, retryAt_, [&] { return hurry_ || stop_; });
      if (queue_.empty()) continue;
    }
    Unit unit = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    hurry_ = false;
    const std::uint64_t ticket = flushes_;
    lock.unlock();
    const bool ok = apply(unit);
    lock.lock();
    writing_ = false;
    afterAttempt(std::move(unit), ok);
    if (!ok) failedFlushes_ = ticket;
    done_.notify_all();
    if (!ok && stop_) return;  // the last try before the game ends
  }
}

std::optional<SaveTrouble> SaveWriter::trouble() const {
  std::lock_guard lock(troubleMutex_);
  return trouble_;
}

bool SaveWriter::failStep(const Unit& unit) {
  const std::string why = files_.lastError();
  {
    std::lock_guard lock(troubleMutex_);
    if (!trouble_) trouble_ = SaveTrouble{why, files_.lastErrorCode()};
  }
  for (const auto& f : unit.files) {
    if (!failingNames_.insert(f.name).second) continue;
    log_("save " + f.name + ": cannot write the file" + (why.empty() ? "" : " (" + why + ")") +
         "; the game goes on with what it holds in memory and tries again later");
  }
  return false;
}

bool SaveWriter::apply(Unit& unit) {
  const Dir d = Dir::documents;
  auto written = [&] {
    for (const auto& f : unit.files) failingNames_.erase(f.name);
    return true;
  };
  // One file needs no journal, unless an unfinished one could still redo older texts over it.
  if (unit.files.size() == 1 && !journalOnDisk_) {
    const SaveFile& f = unit.files.front();
    return files_.write(d, f.name, f.text) ? written() : failStep(unit);
  }
  const std::string journal(kJournal);
  if (!unit.journalDone) {
    const std::string temp = journalTemp();
    if (!files_.writeUnsynced(d, temp, journalText(unit.files)) || !files_.syncFile(d, temp)) {
      return failStep(unit);
    }
    if (!files_.renameUnsynced(d, temp, journal)) return failStep(unit);
    journalOnDisk_ = true;
    // The commit point: once the journal's name is durable, the unit is kept whatever follows.
    if (!files_.syncDir(d)) return failStep(unit);
    unit.journalDone = true;
  }
  for (const auto& f : unit.files) {
    const std::string temp = f.name + ".tmp";
    if (!files_.writeUnsynced(d, temp, f.text) || !files_.syncFile(d, temp) ||
        !files_.renameUnsynced(d, temp, f.name)) {
      return failStep(unit);
    }
  }
  // Every file must be durable under its own name before the journal that would redo it goes.
  if (!files_.syncDir(d) || !files_.remove(d, journal)) return failStep(unit);
  // The removal becomes durable with the next unit's sync of the directory, which that unit
  // needs before it counts as written. Until then a journal that a power cut brings back only
  // redoes the texts its files hold, or undoes a unit that was not finished.
  journalOnDisk_ = false;
  unit.journalDone = false;
  return written();
}

}  // namespace kp::data
