#pragma once
// Runs the game on its clocks. The headless driver's frames are frame-locked: each moves the
// millisecond timer on by 1000/60 ms and the wall clock with it. The window's frames carry the
// real clocks' steps instead, which a recording keeps, so either kind of session replays
// exactly. Both drive the game through this host; only their backends differ.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/main_entry.h"
#include "app/options.h"
#include "data/save_file.h"
#include "platform/drawn_alerts.h"
#include "platform/file_chooser.h"
#include "platform/platform.h"
#include "platform/scope.h"

namespace kp {

// What a backend supplies: drawing, sound and the platform's dialogs.
class HostBackend {
 public:
  virtual ~HostBackend() = default;
  virtual platform::Textures& textures() = 0;
  virtual platform::Audio& audio() = 0;
  // The alerts, drawn over the game on its stage: the host attaches them and shows the one in
  // front at each frame.
  virtual platform::DrawnAlerts& alerts() = 0;
  virtual platform::WebPopup& web() = 0;
  virtual platform::StoreService& store() = 0;
  // The system's file chooser, or null where there is none.
  virtual platform::FileChooser* chooser() { return nullptr; }
  // The question the chooser waits on, for the automation dump.
  virtual nlohmann::json chooserJson() { return nullptr; }
  // Answers the chooser as the player would, with a path or by cancelling (an empty path);
  // false when no question is open.
  virtual bool answerChooser(const std::filesystem::path& /*path*/) { return false; }
  // What each playing channel is heard at, for the automation dump (null when not known).
  virtual nlohmann::json channelsJson() { return nullptr; }
  // Draws the frame where the player sees it (nothing when headless).
  virtual void present(const platform::Stage& /*stage*/) {}
  // Writes the current frame as a PNG of the content area.
  virtual bool shot(const platform::Stage& stage, const std::string& path) = 0;
  // Sound files played since the last call, in order.
  virtual std::vector<std::string> takeSounds() { return {}; }
  // The open web pop-up, for the automation dump.
  virtual nlohmann::json webJson() { return nullptr; }
  // Answers the store's question the way a player would; false when none is open.
  virtual bool answerStore(platform::PurchaseState /*state*/) { return false; }
  // Lets the device allow or forbid purchases; false when the backend cannot.
  virtual bool allowPurchases(bool /*allowed*/) { return false; }
  // The store's state for the automation dump.
  virtual nlohmann::json storeJson() { return nullptr; }
  // The stage of the game that starts, or null before it goes: the store's dialog is drawn over
  // the game on it.
  virtual void attachStage(platform::Stage* /*stage*/) {}
  // A touch the store's dialog takes before the game does; true when taken.
  virtual bool takeTouch(const platform::TouchEvent& /*touch*/) { return false; }
  // Once a frame, before the game's: the platform's services deliver what they have to say.
  virtual void beforeFrame() {}
  virtual bool closeWeb() { return false; }
  // The page in the web pop-up asks for an address, as a link of it would.
  virtual bool pageRequest(const std::string& /*url*/) { return false; }
  // Whether a touch falls on the open web pop-up, which takes it from the game.
  virtual bool webTakes(const platform::TouchEvent& /*touch*/) { return false; }
  virtual platform::MemoryReport memory() { return {}; }
  // Whether saves may be written on a thread of their own; a backend without threads (the
  // browser's) writes each unit when it is committed.
  virtual bool backgroundSaves() const { return true; }
  // The notices while the game is away, or null where the backend has none.
  virtual platform::Notifier* notifier() { return nullptr; }
  // The wall clock reached now, with the game in front or away: a backend that times its
  // notices itself shows what is due.
  virtual void noticeTick(std::int64_t /*now*/, bool /*inFront*/) {}
  // The notices for the automation dump, and a click on one the way a player's would be; false
  // when no such notice is on screen.
  virtual nlohmann::json noticesJson() { return nullptr; }
  virtual bool clickNotice(const std::string& /*id*/) { return false; }
};

class GameHost {
 public:
  // The player's settings are `settings` when given (the window's, which its M key changes),
  // else the host's own, read from the documents directory.
  GameHost(const Options& options, HostBackend& backend, std::filesystem::path documents,
           platform::SettingsStore* settings = nullptr);
  ~GameHost();

  // Starts the game (again) on the current wall clock, as a fresh process would.
  void start();
  // Runs one frame-locked frame: the queued input, then the frame event, then presentation.
  void frame();
  // Runs one frame on the given step: the timer moves on by its microseconds and the wall
  // clock is its wall.
  void frame(const platform::ClockStep& step);
  void queueTouch(const platform::TouchEvent& touch) { touches_.push_back(touch); }
  void system(platform::SystemEvent event);
  void backKey();
  void away(std::int64_t seconds);
  // Whether the game is away (between a suspend and the resume after it).
  bool isAway() const { return away_; }
  // The backend's notices hear the time: now, or the game's own wall clock.
  void noticeTick(std::int64_t now);
  void noticeTick() { noticeTick(clock_.wallSeconds()); }
  // Moves the wall clock on without any event.
  void shiftWall(std::int64_t seconds);
  // Sets the wall clock; frame-locked frames go on from it.
  void setWall(std::int64_t seconds);
  // Waits until what the game saved is on disk, as immediate writes would have left it.
  void flushSaves();
  // The exit event as the system sends it when the app closes.
  void quit();
  // Exit as the system would, then a fresh start on the same data and clock.
  void restart();
  // The whole save as a save file's text (docs/save-format.md), as the game last committed it.
  data::SaveFileResult exportSave(std::string& out);
  // Replaces the save with a save file. It is checked first: a refused file changes nothing and
  // the game goes on. Otherwise the game exits as the system would, the save is replaced as one
  // unit after the current one is kept beside it, and the game starts again on the new one. The
  // result's line is logged; its message is for the player.
  data::SaveFileResult importSave(std::string_view text);
  // The game's own request (the settings page's import): done once the frame has returned, and a
  // refusal told the player in an alert over whatever runs then.
  void importAfterFrame(std::string text) { pendingImport_ = std::move(text); }
  // The same for a file the player chose; one that cannot be read is refused likewise.
  data::SaveFileResult importFile(const std::filesystem::path& path);
  // The latest import's result, for the automation dump.
  const std::optional<data::SaveFileResult>& lastImport() const { return lastImport_; }

  bool running() const { return entry_ != nullptr && !entry_->ended(); }
  GameEntry* entry() { return entry_.get(); }
  platform::Platform& platform() { return pf_; }
  platform::Stage& stage() { return *stage_; }
  HostBackend& backend() { return backend_; }
  const platform::ManualClock& clock() const { return clock_; }
  platform::SettingsStore& settings() { return *settings_; }

  nlohmann::json dump();

 private:
  void stop();
  void syncWall();
  void runFrame();
  double timerAfterFrame() const;
  void deliverTouches();
  void tellSaveTrouble();
  void runPendingImport();

  Options options_;
  HostBackend& backend_;
  std::filesystem::path documents_;
  platform::ManualClock clock_;
  platform::Random random_;
  std::unique_ptr<platform::DirFiles> files_;
  std::unique_ptr<platform::DirFiles> settingsFiles_;
  std::unique_ptr<platform::SettingsStore> ownSettings_;
  platform::SettingsStore* settings_ = nullptr;
  platform::Scope settingsScope_;  // the mixer's levels follow the settings while the host lives
  std::unique_ptr<platform::Stage> stage_;
  std::unique_ptr<platform::Animator> anim_;
  platform::Platform pf_;
  std::unique_ptr<GameEntry> entry_;
  std::vector<platform::TouchEvent> touches_;
  // The player hears once a process that their progress is not being kept.
  bool toldSaveTrouble_ = false;
  platform::Scope noticeScope_;
  // The wall clock is wallBase_ plus the timer's whole seconds.
  std::int64_t wallBase_ = 0;
  std::int64_t frames_ = 0;
  // The timer since start: frame-locked frames plus the microseconds of given steps.
  std::int64_t lockedFrames_ = 0;
  std::int64_t steppedUs_ = 0;
  std::optional<data::SaveFileResult> lastImport_;
  bool away_ = false;
  std::optional<std::string> pendingImport_;
};

}  // namespace kp
