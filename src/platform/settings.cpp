/*
 * Turns the settings into JSON text and back, and keeps the copy in memory in step with its file.
 * `load` reads the file and repairs or replaces it where needed; after that each setter copies the
 * settings, alters one field and passes the copy to `change`, which stores it, has it written and
 * tells the listeners. `write` either writes on the calling thread or posts the text to the
 * `Writer`, whose own thread ends in the same `writeNow`. Once `load` has set `keepFile_`, `write`
 * leaves the file alone and returns false.
 */
#include "platform/settings.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/window_settings.h"

namespace kp::platform {

namespace {

using nlohmann::json;

// Far above a settings file (a few hundred bytes): larger is garbage.
constexpr std::size_t kMaxBytes = 64 << 10;

// Strict about type: a 1 or "true" is not a boolean, so it gives `def` and counts as one repair,
// as a missing key does.
bool flag(const json& obj, const char* key, bool def, int& repairs) {
  const auto it = obj.find(key);
  if (it != obj.end() && it->is_boolean()) return it->get<bool>();
  ++repairs;
  return def;
}

// A wrong type gives `def`, but an integer out of range goes to the nearer end: 14 becomes 10 and
// -3 becomes 0, one repair each. 7.5 is not an integer, so it gives `def`.
int steps(const json& obj, const char* key, int def, int& repairs) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) {
    ++repairs;
    return def;
  }
  // Read in 64 bits so that the clamp sees the real number: 4294967301 becomes 10, where narrowing
  // to a 32-bit int first would make it a plausible 5.
  const auto v = it->get<std::int64_t>();
  if (v < 0 || v > Settings::kVolumeSteps) ++repairs;
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, Settings::kVolumeSteps));
}

}  // namespace

std::string formatSettings(const Settings& s) {
  json kinds = json::object();
  for (NoticeKind k : kAllNoticeKinds)
    kinds[std::string(noticeKindName(k))] = s.notify[static_cast<std::size_t>(k)];
  const json j = {{"music", s.music}, {"effects", s.effects},
                  {"muted", s.muted}, {"notifications", s.notifications},
                  {"notify", kinds},  {"reportOnReturn", s.reportOnReturn}};
  // nlohmann's default object keeps its keys sorted, so equal settings give equal text. The
  // comparison in `load` depends on this.
  return j.dump();
}

// Adds to `repairs` without resetting it, so the caller starts it at zero. An empty object still
// parses: it gives the defaults, with a repair for each missing value. Unknown keys are ignored
// and not counted.
std::optional<Settings> parseSettings(std::string_view text, int& repairs) {
  if (text.size() > kMaxBytes) return std::nullopt;
  // The `false` turns exceptions off: text that is not JSON gives a discarded value, which fails
  // the object test below.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const Settings def;
  Settings s;
  s.music = steps(j, "music", def.music, repairs);
  s.effects = steps(j, "effects", def.effects, repairs);
  s.muted = flag(j, "muted", def.muted, repairs);
  s.notifications = flag(j, "notifications", def.notifications, repairs);
  const auto kinds = j.find("notify");
  const json none = json::object();
  // Without a usable "notify" object the lookups run on an empty one, so each kind takes its
  // default and counts a repair, on top of the one for the object itself.
  const json& k = kinds != j.end() && kinds->is_object() ? *kinds : none;
  if (kinds == j.end() || !kinds->is_object()) ++repairs;
  for (NoticeKind n : kAllNoticeKinds) {
    const auto i = static_cast<std::size_t>(n);
    s.notify[i] = flag(k, std::string(noticeKindName(n)).c_str(), def.notify[i], repairs);
  }
  s.reportOnReturn = flag(j, "reportOnReturn", def.reportOnReturn, repairs);
  return s;
}

// The thread that writes the settings' file: it holds the latest text only, so a player sliding a
// volume through ten steps costs one or two writes, and the last one always lands.
class SettingsStore::Writer {
 public:
  explicit Writer(SettingsStore& store) : store_(store), thread_([this] { run(); }) {}
  // `stop_` is set under the mutex so that `run` cannot miss it between testing its condition and
  // going to sleep. Text still pending is written before the thread ends, and the join waits for
  // that.
  ~Writer() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Replaces text the thread has not yet picked up: if volumes 3, 4 and 5 are posted during one
  // write, only 5 is written next.
  void post(std::string text) {
    {
      const std::lock_guard lock(mutex_);
      pending_ = std::move(text);
    }
    wake_.notify_all();
  }
  // An empty `pending_` is not enough, because `run` takes the text out before writing it;
  // `writing_` covers that gap.
  void flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_ && !writing_; });
  }
  bool lastOk() const { return ok_; }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || pending_; });
      if (!pending_) return;  // stopping, with nothing left to write
      std::string text = std::move(*pending_);
      pending_.reset();
      writing_ = true;
      // The disk write runs unlocked so that `post` never waits for it. The lock is taken again
      // before `writing_` changes, which `flush` reads under it.
      lock.unlock();
      ok_ = store_.writeNow(text);
      lock.lock();
      writing_ = false;
      done_.notify_all();
    }
  }

  SettingsStore& store_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool stop_ = false;
  std::atomic<bool> ok_{true};
  std::thread thread_;  // last: starts once the rest is made
};

SettingsStore::SettingsStore(Files& files, LogSink log) : files_(files), log_(std::move(log)) {}

// Defined here because `Writer` is complete only in this file. `writer_` is the last member, so it
// is destroyed first and its thread has ended before the log sink and the settings go.
SettingsStore::~SettingsStore() = default;

void SettingsStore::writeInBackground() {
  if (!writer_) writer_ = std::make_unique<Writer>(*this);
}

void SettingsStore::flush() {
  if (writer_) writer_->flush();
}

void SettingsStore::logLine(std::string_view line) {
  if (log_) {
    log_(line);
  } else {
    platform::logLine(line);
  }
}

void SettingsStore::load() {
  const std::string name = kSettingsFile;
  settings_ = Settings{};
  keepFile_ = false;
  if (!files_.exists(Dir::documents, name)) {
    // Before this file, mute was kept with the window's place.
    const auto window = files_.read(Dir::documents, kWindowSettingsFile);
    // Only a mute that was on creates the file here. Otherwise nothing is written, and the next
    // start looks at the window's file again.
    if (window && parseWindowSettings(*window).muted) {
      settings_.muted = true;
      logLine("settings: " + name + " missing, mute taken over from " + kWindowSettingsFile);
      write();
    }
    return;
  }
  const auto text = files_.read(Dir::documents, name);
  if (!text && !files_.notAFile(Dir::documents, name)) {
    // It may hold the player's settings whole: neither moved nor written over.
    keepFile_ = true;
    const std::string error = files_.lastError();
    logLine("settings: " + name + " unreadable" + (error.empty() ? "" : " (" + error + ")") +
            ", the defaults hold until the next start and the file is left as it is");
    return;
  }
  int repairs = 0;
  const auto parsed = text ? parseSettings(*text, repairs) : std::nullopt;
  // No repairs does not yet mean no difference: an extra key passes the parser, but the text then
  // differs from what would be written, so the original is copied and the file rewritten.
  if (parsed && repairs == 0) {
    settings_ = *parsed;
    // Spacing aside, the file is as this version writes it.
    if (formatSettings(settings_) == json::parse(*text).dump()) return;
  }
  std::string line = "settings: " + name + ": ";
  std::optional<std::string> copy;
  if (parsed) {
    settings_ = *parsed;
    line += repairs > 0 ? std::to_string(repairs) + " values brought into range"
                        : std::string("values changed on loading");
    copy = keepCopy(files_, name, *text);
  } else {
    line += "not valid JSON or the wrong shape, restored to the defaults";
    copy = setAside(files_, name);
  }
  // Without a copy the original is the only one, so `keepFile_` blocks later writes over it. The
  // repaired values or the defaults still apply in memory.
  if (!copy) {
    keepFile_ = true;
    const std::string error = files_.lastError();
    logLine(line + ", left in place" + (error.empty() ? "" : " (" + error + ")"));
    return;
  }
  logLine(line + ", the original kept as " + *copy);
  write();
}

// In the background the result concerns an earlier write, as this one has only been posted: a
// first change returns true even if its own write then fails.
bool SettingsStore::write() {
  if (keepFile_) return false;
  if (!writer_) return writeNow(formatSettings(settings_));
  const bool ok = writer_->lastOk();
  writer_->post(formatSettings(settings_));
  return ok;
}

// Runs on the writer's thread once there is one, so the log sink must bear being called from
// there.
bool SettingsStore::writeNow(const std::string& text) {
  if (files_.write(Dir::documents, kSettingsFile, text)) return true;
  const std::string error = files_.lastError();
  logLine(std::string("settings: cannot write ") + kSettingsFile +
          (error.empty() ? "" : " (" + error + ")") + "; the change holds until the game ends");
  return false;
}

// Setting what already holds neither writes nor calls a listener. A listener may itself change a
// setting: that call runs in full inside this one, and the listeners still to come are given the
// newer settings.
bool SettingsStore::change(const Settings& next) {
  if (next == settings_) return true;
  settings_ = next;
  const bool ok = write();
  // A copy: a listener may add another.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener(settings_);
  std::erase_if(listeners_, [](const auto& l) { return !l.ownerAlive(); });
  return ok;
}

bool SettingsStore::setMusic(int n) {
  Settings s = settings_;
  s.music = std::clamp(n, 0, Settings::kVolumeSteps);
  return change(s);
}
bool SettingsStore::setEffects(int n) {
  Settings s = settings_;
  s.effects = std::clamp(n, 0, Settings::kVolumeSteps);
  return change(s);
}
bool SettingsStore::setMuted(bool on) {
  Settings s = settings_;
  s.muted = on;
  return change(s);
}
bool SettingsStore::setNotifications(bool on) {
  Settings s = settings_;
  s.notifications = on;
  return change(s);
}
bool SettingsStore::setNotify(NoticeKind kind, bool on) {
  Settings s = settings_;
  s.notify[static_cast<std::size_t>(kind)] = on;
  return change(s);
}
bool SettingsStore::setReportOnReturn(bool on) {
  Settings s = settings_;
  s.reportOnReturn = on;
  return change(s);
}

// `always_` belongs to the store, so such a listener stays for the store's whole life.
void SettingsStore::listen(std::function<void(const Settings&)> listener) {
  listen(always_, std::move(listener));
}

void SettingsStore::listen(const Scope& scope, std::function<void(const Settings&)> listener) {
  listeners_.emplace_back(scope, std::move(listener));
}

}  // namespace kp::platform
