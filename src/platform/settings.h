#pragma once
// The player's settings: the music's and the effects' volumes, mute (the window's M key), the
// notifications and their kinds, and the report on return. Kept in a file of their own beside
// the save (in IndexedDB in the browser, as the save is), never among the save's keys and never
// carried in a save file. Every change is written at once, atomically (in the window on a thread
// of its own, so that no frame waits on the disk); a damaged file is set aside as
// "settings.json.bad" and only the settings start again from their defaults.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/notice_kind.h"
#include "platform/scope.h"

namespace kp::platform {

struct Settings {
  static constexpr int kVolumeSteps = 10;  // volumes are 0 (silent) to kVolumeSteps (full)
  int music = kVolumeSteps;
  int effects = kVolumeSteps;
  bool muted = false;
  // Off until the player turns them on: only then may the browser be asked for permission.
  bool notifications = false;
  std::array<bool, kAllNoticeKinds.size()> notify{true, true, true, true};  // by `NoticeKind`
  bool reportOnReturn = true;
  bool operator==(const Settings&) const = default;

  bool notifies(NoticeKind kind) const {
    return notifications && notify[static_cast<std::size_t>(kind)];
  }
  // The levels the mixer plays at, 0..1; mute silences both.
  float musicLevel() const { return muted ? 0.0f : static_cast<float>(music) / kVolumeSteps; }
  float effectsLevel() const { return muted ? 0.0f : static_cast<float>(effects) / kVolumeSteps; }
  AudioLevels audioLevels() const { return {musicLevel(), effectsLevel()}; }
};

inline constexpr const char* kSettingsFile = "settings.json";

// The file's JSON text, and back. Reading gives nothing when the text is not a settings object;
// a value out of range or of the wrong type takes its default and counts in `repairs`.
std::string formatSettings(const Settings& settings);
std::optional<Settings> parseSettings(std::string_view text, int& repairs);

class SettingsStore {
 public:
  using LogSink = std::function<void(std::string_view)>;
  // `log` receives the diagnostic lines (logLine when not given).
  explicit SettingsStore(Files& files, LogSink log = {});
  // Writes what is still waiting, then stops the writer's thread.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // From now on the file is written on a thread of its own, which alone uses `files` for it: a
  // change returns at once, and of changes made faster than the disk takes them only the latest
  // is written. (Not in the browser, which has no threads to spare.) Call after load.
  void writeInBackground();
  // Waits until the latest change is on disk, or its write has failed.
  void flush();

  // Reads the file. Missing: the defaults, with mute taken over from the window settings of
  // earlier versions (and written). Damaged (not JSON, the wrong shape, unreadable bytes): set
  // aside as the first free "settings.json.bad" name, the defaults written, one line. Values
  // brought into range: the original kept as such a copy, the repaired settings written, one
  // line. A file that exists but cannot be read is left as it is and not written over this
  // session (one line); the settings play on their defaults.
  void load();

  const Settings& get() const { return settings_; }
  int musicSteps() const { return settings_.music; }
  int effectsSteps() const { return settings_.effects; }
  bool muted() const { return settings_.muted; }
  bool notificationsOn() const { return settings_.notifications; }
  bool notifies(NoticeKind kind) const { return settings_.notifies(kind); }
  bool notifyKind(NoticeKind kind) const {
    return settings_.notify[static_cast<std::size_t>(kind)];
  }
  bool reportOnReturn() const { return settings_.reportOnReturn; }

  // Each change is written at once; a volume is clamped to 0..kVolumeSteps. False when the file
  // could not be written (the change holds in memory, and goes with the next write); in the
  // background, when the latest write that finished failed.
  bool setMusic(int steps);
  bool setEffects(int steps);
  bool setMuted(bool muted);
  bool setNotifications(bool on);
  bool setNotify(NoticeKind kind, bool on);
  bool setReportOnReturn(bool on);

  // Told after every change, wherever it came from (the window's mixer follows mute this way).
  void listen(std::function<void(const Settings&)> listener);
  // The same for as long as `scope` lives.
  void listen(const Scope& scope, std::function<void(const Settings&)> listener);

 private:
  class Writer;
  bool change(const Settings& next);
  bool write();
  bool writeNow(const std::string& text);
  void logLine(std::string_view line);

  Files& files_;
  LogSink log_;
  Settings settings_;
  bool keepFile_ = false;  // unreadable at load: never written over this session
  std::vector<Scoped<std::function<void(const Settings&)>>> listeners_;
  Scope always_;  // the owner of the listeners given without a scope
  std::unique_ptr<Writer> writer_;
};

}  // namespace kp::platform
