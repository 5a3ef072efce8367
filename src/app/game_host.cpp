/*
 * Builds the game's platform from a backend, starts and ends the game on it, and advances it one
 * frame at a time on a clock the caller controls. Both frame() forms move the time counters and
 * then meet in runFrame(), which sets the clock, delivers queued touches, runs the game and
 * presents the stage. Each start makes a new stage, animator and entry, while the random
 * generator, files and settings last as long as the host. Restarts and imports send a running game
 * its exit event through quit() before start() replaces its objects. dump() reads the resulting
 * state back as JSON for automation.
 */
#include "app/game_host.h"

#include <cmath>

#include "app/save_notice.h"
#include "away/away_report.h"
#include "data/save_store.h"
#include "notify/notice_planner.h"
#include "platform/log.h"

namespace kp {

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;

// Rounds down rather than towards zero: 1999.9 ms gives 1, and -1 ms would give -1.
std::int64_t wholeSeconds(double ms) {
  return static_cast<std::int64_t>(std::floor(ms / 1000.0));
}
}  // namespace

GameHost::GameHost(const Options& options, HostBackend& backend, std::filesystem::path documents,
                   platform::SettingsStore* settings)
    : options_(options),
      backend_(backend),
      documents_(std::move(documents)),
      random_(options.seed),
      settings_(settings) {
  wallBase_ = boundedWall(options.clock);
  const auto tmp = std::filesystem::temp_directory_path() / "kurupon";
  files_ = std::make_unique<platform::DirFiles>(documents_, assetsDirOf(options), tmp);
  if (settings_ == nullptr) {
    // Files of their own: the settings' writer may use them on its thread.
    settingsFiles_ = std::make_unique<platform::DirFiles>(documents_, std::filesystem::path{},
                                                          std::filesystem::path{});
    // Loaded before the background writer starts, and before the mixer's levels are read from it
    // below.
    ownSettings_ = std::make_unique<platform::SettingsStore>(*settingsFiles_);
    ownSettings_->load();
    if (backend_.backgroundSaves()) ownSettings_->writeInBackground();
    settings_ = ownSettings_.get();
  }
  // The mixer plays at the player's levels from the first sound on, and follows every change.
  backend_.audio().setLevels(settings_->get().audioLevels());
  // The callback holds this host, so it is tied to settingsScope_, which is declared after
  // ownSettings_ and therefore destroyed before it.
  settings_->listen(settingsScope_, [this](const platform::Settings& s) {
    backend_.audio().setLevels(s.audioLevels());
  });
}

GameHost::~GameHost() {
  // The backend is only borrowed, so it must let go of the stage before the stage is destroyed
  // with the other members.
  stop();
}

// The wall clock is derived, not counted: with wallBase_ at 1000 and the timer at 2500 ms it reads
// 1002. Call this after either of the two changes.
void GameHost::syncWall() {
  clock_.setWall(boundedWall(wallBase_ + wholeSeconds(clock_.timerMs())));
}

// Works the base out backwards and leaves the timer alone: asking for 5000 with the timer at 2500
// ms stores 4998, from which syncWall() gets 5000 again.
void GameHost::setWall(std::int64_t seconds) {
  wallBase_ = boundedWall(seconds) - wholeSeconds(clock_.timerMs());
  syncWall();
  noticeTick();
}

void GameHost::noticeTick(std::int64_t now) {
  backend_.noticeTick(now, !away_);
}

// Stops whatever runs first, so it also serves to start again. It zeroes the timer but keeps
// wallBase_, so the wall clock begins at wallBase_ itself. A caller that wants time to go on must
// store the current wall time there first, as restart() and importSave() do.
void GameHost::start() {
  stop();
  frames_ = 0;
  lockedFrames_ = 0;
  steppedUs_ = 0;
  clock_.setTimer(0);
  clock_.setFrames(0);
  syncWall();
  stage_ = std::make_unique<platform::Stage>(backend_.textures());
  anim_ = std::make_unique<platform::Animator>(0);
  // Begun afresh so that no pointer or callback of the last run remains; it is filled before the
  // entry below receives it.
  pf_ = platform::Platform{};
  pf_.stage = stage_.get();
  pf_.anim = anim_.get();
  pf_.audio = &backend_.audio();
  pf_.files = files_.get();
  pf_.clock = &clock_;
  pf_.random = &random_;
  pf_.alerts = &backend_.alerts();
  pf_.web = &backend_.web();
  pf_.store = &backend_.store();
  pf_.settings = settings_;
  pf_.notifier = backend_.notifier();
  away_ = false;
  pf_.chooser = backend_.chooser();
  // Only queues the text. Importing at once would destroy the entry while its own code is still on
  // the call stack.
  pf_.replaceSave = [this](std::string text) { importAfterFrame(std::move(text)); };
  pf_.agent = options_.agent;
  pf_.webServer =
      options_.webServer.empty() ? "file://" + defaultSiteDir().string() : options_.webServer;
  // No frame waits on the disk; a scripted kill first lets the writer catch up (flushSaves).
  pf_.backgroundSaves = backend_.backgroundSaves();
  pf_.memory = [this] { return backend_.memory(); };
  // The host decides when the process ends; the entry only asks.
  pf_.exitProcess = [] {};
  // The alerts and the backend get the stage before the entry is built, so it is in place when the
  // game's code first runs.
  backend_.alerts().attach(stage_.get());
  backend_.attachStage(stage_.get());
  entry_ = std::make_unique<GameEntry>(pf_, options_.firstScene);
}

// The entry goes first because it uses the stage and animator through pf_, and the stage goes only
// after the backend and the alerts have dropped it. Queued touches are thrown away so that none
// reaches the next run. No exit event is sent here; a caller that needs one calls quit() before.
void GameHost::stop() {
  entry_.reset();
  backend_.attachStage(nullptr);
  backend_.alerts().attach(nullptr);
  anim_.reset();
  stage_.reset();
  touches_.clear();
}

void GameHost::frame() {
  if (!running()) return;
  ++lockedFrames_;
  runFrame();
}

void GameHost::frame(const platform::ClockStep& step) {
  if (!running()) return;
  steppedUs_ += step.stepUs;
  // steppedUs_ must already include this step: the base is taken from the timer as it will stand
  // after the frame, so that syncWall() lands on step.wall. For a wall of 5000 and a timer
  // reaching 2500 ms the base is 4998.
  wallBase_ = boundedWall(step.wall) - wholeSeconds(timerAfterFrame());
  runFrame();
}

// Whole microseconds add up exactly, so a replayed session lands on the same timer values.
double GameHost::timerAfterFrame() const {
  // The locked frames are multiplied out each time instead of added to a running double, so
  // rounding does not build up. 60 locked frames and 500000 microseconds give 1500 ms.
  return static_cast<double>(steppedUs_) / 1000.0 + static_cast<double>(lockedFrames_) * kFrameMs;
}

// The clock is set before the touches are delivered, so their handlers already see this frame's
// time. running() is asked again after the import and after the touches, since either may leave no
// game to run.
void GameHost::runFrame() {
  runPendingImport();
  if (!running()) return;
  ++frames_;
  clock_.setFrames(frames_);
  clock_.setTimer(timerAfterFrame());
  syncWall();
  deliverTouches();
  if (!running()) return;
  // An alert shown since the last frame appears now, over this frame's drawing.
  backend_.alerts().frame();
  backend_.beforeFrame();
  platform::runFrame(pf_, *entry_);
  // The game's code has returned, so an import it asked for during this frame may now replace the
  // entry.
  runPendingImport();
  tellSaveTrouble();
  backend_.present(*stage_);
  noticeTick();
}

// The slot is emptied before the import, so one request is carried out once even though
// importSave() may start the game again. A failure can come from the check or from the replacement
// after it; either way the alert goes over the game that is running by then.
void GameHost::runPendingImport() {
  if (!pendingImport_) return;
  const std::string text = std::move(*pendingImport_);
  pendingImport_.reset();
  const data::SaveFileResult result = importSave(text);
  if (!result.ok() && running())
    pf_.alerts->show("", result.message(), {"ＯＫ"}, noticeScope_, [](int) {});
}

// Does nothing until the game has opened its save store. start() leaves toldSaveTrouble_ set, so a
// restart within the process does not repeat the alert. It runs after this frame's
// alerts().frame(), so the alert appears with the next one.
void GameHost::tellSaveTrouble() {
  if (toldSaveTrouble_ || !entry_ || !entry_->master().saveStore) return;
  const auto trouble = entry_->master().saveStore->trouble();
  if (!trouble) return;
  toldSaveTrouble_ = true;
  const SaveNotice notice = saveTroubleNotice(documents_, *trouble);
  platform::logLine("save: progress is not being kept in " +
                    (documents_.empty() ? std::string("(no data folder)") : documents_.string()) +
                    ": " + trouble->why + "; the player is told and plays on");
  pf_.alerts->show(notice.title, notice.message, {"ＯＫ"}, noticeScope_, [](int) {});
}

// The queue is moved to a local first, because a handler may end or change the game and touches_
// must not alter under the loop. A touch is offered to the store's dialog, then to the web pop-up,
// then to the game. Once the game has ended, the remaining touches are dropped.
void GameHost::deliverTouches() {
  auto touches = std::move(touches_);
  touches_.clear();
  for (const auto& t : touches) {
    // What falls on the store's dialog or the web pop-up is theirs, not the game's.
    if (running() && !backend_.takeTouch(t) && !backend_.webTakes(t)) entry_->onTouch(t);
  }
}

// Touches that came before a key or a system event reach the game before it, in their order.
void GameHost::system(platform::SystemEvent event) {
  deliverTouches();
  // Set before the game hears the event and before the tick below, which tells the backend whether
  // the game is in front.
  if (event == platform::SystemEvent::suspend) away_ = true;
  if (event == platform::SystemEvent::resume) away_ = false;
  if (running()) entry_->onSystem(event);
  noticeTick();
}

void GameHost::backKey() {
  deliverTouches();
  if (running()) entry_->onBackKey();
}

// The time moves between the two events, so the game is suspended at the old time and resumed at
// the new one. The tick inside setWall() comes while away_ is still set, which lets the backend
// show notices that fell due meanwhile.
void GameHost::away(std::int64_t seconds) {
  system(platform::SystemEvent::suspend);
  shiftWall(seconds);
  system(platform::SystemEvent::resume);
}

void GameHost::shiftWall(std::int64_t seconds) {
  // Both stay far inside 64 bits: the clock by its bound, a shift by what the script accepts.
  setWall(boundedWall(clock_.wallSeconds()) + boundedWall(seconds));
}

void GameHost::flushSaves() {
  if (entry_ && entry_->master().saveStore) entry_->master().saveStore->flush();
  settings_->flush();
}

void GameHost::quit() {
  system(platform::SystemEvent::exit);
}

// With wallBase_ at 1000 and 90 seconds on the timer, the new base is 1090 and the timer goes back
// to 0, so the wall clock does not jump.
void GameHost::restart() {
  quit();
  // A new process: its timer starts again while the wall clock goes on.
  wallBase_ = clock_.wallSeconds();
  start();
}

data::SaveFileResult GameHost::exportSave(std::string& out) {
  // The open store is asked before the disk, which may lag behind it when saves are written in the
  // background. On this path a failure leaves out untouched, and a default result stands for
  // success.
  if (entry_ && entry_->master().saveStore) {
    data::SaveFileResult why;
    const auto text = data::exportSave(*entry_->master().saveStore, &why);
    if (text) out = *text;
    return text ? data::SaveFileResult{} : why;
  }
  // Before the game has opened its save (or after it ended), the save on disk.
  return data::exportFrom(*files_, clock_.wallSeconds(), out, {});
}

data::SaveFileResult GameHost::importSave(std::string_view text) {
  data::SaveFileResult result = data::readSaveFile(text).result;
  if (result.ok()) {
    // The game's own last saves go first, so the backup holds them and nothing of the game in
    // memory is written over the new save afterwards.
    const bool wasRunning = running();
    if (wasRunning) quit();
    stop();
    result = data::importInto(*files_, text, clock_.wallSeconds(), {});
    // A game that was running starts again even when the replacement failed, so the player is not
    // left without one; a game that was not running stays stopped.
    if (wasRunning) {
      wallBase_ = clock_.wallSeconds();
      start();
    }
  }
  platform::logLine(result.log);
  lastImport_ = result;
  return result;
}

data::SaveFileResult GameHost::importFile(const std::filesystem::path& path) {
  data::SaveFileResult why;
  // An unreadable file never reaches importSave(), so the lines below log and record that result
  // themselves.
  if (const auto text = data::readChosenFile(path, why)) return importSave(*text);
  platform::logLine(why.log);
  lastImport_ = why;
  return why;
}

namespace {
using nlohmann::json;

// Keeps the stack's order and includes inactive and hidden buttons, told apart by their flags.
json buttonsJson(const GameMaster& gm) {
  json buttons = json::array();
  for (const auto& b : gm.bt->stack()) {
    buttons.push_back({{"id", b->id},
                       {"x", b->x},
                       {"y", b->y},
                       {"w", b->w},
                       {"h", b->h},
                       {"active", b->active_flg},
                       {"visible", b->shownOnStage()}});
  }
  return buttons;
}

// The alert in front, as the player sees it (or is about to, at the next frame).
json alertsDump(const platform::DrawnAlerts& alerts) {
  // Holds one entry at most, and stays an empty array when no alert is open.
  json list = json::array();
  if (const auto* open = alerts.open())
    list.push_back(
        {{"title", open->title}, {"message", open->message}, {"buttons", open->buttons}});
  return list;
}

// What the stage draws, in drawing order: pictures (with their sheet's frame) and texts.
void drawnJson(const platform::Stage& stage, json& images, json& texts) {
  std::vector<platform::DrawItem> items;
  stage.collect(items);
  for (const auto& item : items) {
    const platform::DisplayObject* o = item.object;
    const platform::Bounds b = o->contentBounds();
    const float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    const auto picture = [&](const std::string& asset, int frame) {
      images.push_back({{"asset", asset},
                        {"frame", frame},
                        {"x", cx},
                        {"y", cy},
                        {"w", b.width()},
                        {"h", b.height()},
                        {"alpha", item.alpha}});
    };
    if (o->kind() == platform::DisplayObject::Kind::image) {
      picture(static_cast<const platform::Image*>(o)->asset(), 1);
    } else if (o->kind() == platform::DisplayObject::Kind::sprite) {
      const auto* s = static_cast<const platform::Sprite*>(o);
      picture(s->sheet()->asset(), s->sheetFrame());
    } else if (o->kind() == platform::DisplayObject::Kind::text) {
      texts.push_back({{"text", item.text->text}, {"x", cx}, {"y", cy}});
    }
  }
}

json settingsJson(const platform::Settings& s) {
  json kinds = json::object();
  // The enum's value is the index into notify, and the kind's name becomes the key.
  for (platform::NoticeKind k : platform::kAllNoticeKinds)
    kinds[std::string(platform::noticeKindName(k))] = s.notify[static_cast<std::size_t>(k)];
  return {{"music", s.music},
          {"effects", s.effects},
          {"steps", platform::Settings::kVolumeSteps},
          {"muted", s.muted},
          {"notifications", s.notifications},
          {"notify", kinds},
          {"reportOnReturn", s.reportOnReturn}};
}

// Null in phase none, so a reader can tell no report from a report full of zeros.
json awayJson(const away::AwayReporter& away) {
  if (away.phase() == away::AwayReporter::Phase::none) return nullptr;
  const away::AwayReport& r = away.report();
  return {{"phase", away::phaseName(away.phase())},
          {"seconds", r.seconds},
          {"units", r.units},
          {"money", r.money},
          {"best", r.best},
          {"burnt", r.burnt},
          {"requests", r.requests},
          {"text", away::reportText(r)}};
}

// The switches the notices' planner holds, beside what the backend planned and showed.
void addNoticeSwitches(const notify::NoticePlanner& planner, json& notices) {
  const notify::NoticeSettings settings = planner.settings();
  notices["on"] = settings.on;
  json kinds = json::object();
  for (int k = 0; k < platform::kNoticeKinds; ++k) {
    kinds[platform::noticeKindName(static_cast<platform::NoticeKind>(k))] =
        settings.kinds[static_cast<std::size_t>(k)];
  }
  notices["kinds"] = kinds;
}
}  // namespace

// Works without a running game too: the game's own fields are then null or empty, while the clock,
// backend and settings are still reported. The "game" key is absent, not null, when the scene
// offers no state.
nlohmann::json GameHost::dump() {
  using nlohmann::json;
  json d;
  GameMaster* gm = entry_ ? &entry_->master() : nullptr;
  Scene* scene = gm != nullptr ? gm->nowView() : nullptr;
  d["scene"] = scene != nullptr ? json(scene->name()) : json(nullptr);
  d["fade"] = gm != nullptr ? json(gm->fade->cased) : json(nullptr);
  d["clock"] = clock_.wallSeconds();
  d["timer_ms"] = clock_.timerMs();
  d["frame"] = clock_.frames();
  if (scene != nullptr) {
    if (auto g = scene->gameStateForDump())
      d["game"] = {{"state", g->first}, {"window", g->second}};
  }
  d["buttons"] = gm != nullptr ? buttonsJson(*gm) : json::array();
  json images = json::array(), texts = json::array();
  if (stage_) drawnJson(*stage_, images, texts);
  d["images"] = images;
  d["texts"] = texts;
  // This takes the list rather than reading it, so a sound appears in one dump only and dumping
  // twice gives different results.
  d["sounds"] = backend_.takeSounds();
  d["alerts"] = alertsDump(backend_.alerts());
  d["webview"] = backend_.webJson();
  d["store"] = backend_.storeJson();
  d["settings"] = settingsJson(settings_->get());
  {
    const platform::AudioLevels l = backend_.audio().levels();
    d["audio"] = {
        {"music", l.music}, {"effects", l.effects}, {"channels", backend_.channelsJson()}};
  }
  d["chooser"] = backend_.chooserJson();
  if (lastImport_) {
    d["import"] = {{"done", lastImport_->ok()},
                   {"message", lastImport_->message()},
                   {"log", lastImport_->log}};
  } else {
    d["import"] = nullptr;
  }
  d["away"] = gm != nullptr ? awayJson(gm->away) : json(nullptr);
  d["notices"] = backend_.noticesJson();
  // The backend may report null for its notices. The check keeps that null, since indexing a null
  // json by key would turn it into an object.
  if (gm != nullptr && gm->notices && d["notices"].is_object())
    addNoticeSwitches(*gm->notices, d["notices"]);
  return d;
}

}  // namespace kp
