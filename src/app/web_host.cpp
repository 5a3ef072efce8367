// The game in the browser. The page (web/kurupon_page.js) loads the manifest, the web font and
// the saved documents, then calls main with the options of its address and drives the game:
// each animation frame on the real clocks, or, with the test hook, by the automation driver's
// script on the driver's own clocks.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/dialog_dump.h"
#include "app/driver.h"
#include "app/game_host.h"
#include "app/notices_dump.h"
#include "app/test_store_setup.h"
#include "platform/desktop/test_store.h"
#include "platform/log.h"
#include "platform/sdl/letterbox.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_chooser.h"
#include "platform/web/web_js.h"
#include "platform/web/web_notices.h"
#include "platform/web/web_popup.h"

extern "C" {
int kp_js_shot(const char* path);
}

namespace kp {

namespace {

// Where the page puts things in the program's file system.
constexpr const char* kDocuments = "/docs";
constexpr const char* kManifest = "/manifest.json";

class WebBackend : public HostBackend {
 public:
  // The test store keeps its transactions beside the save.
  explicit WebBackend(const Options& options)
      : audio_(KP_DEFAULT_ASSETS, [this] { return clock_ != nullptr ? clock_->timerMs() : 0.0; }),
        renderer_(textures_),
        storeFiles_(kDocuments, kDocuments, "/tmp/kurupon"),
        store_(storeFiles_, kTestStoreLedger,
               testStoreSettings(options.agent, !options.forbidPurchases)),
        notices_([this] { return clock_ != nullptr ? clock_->wallSeconds() : 0; }) {}
  void useClock(const platform::Clock* clock) { clock_ = clock; }

  platform::WebTextures& webTextures() { return textures_; }
  platform::WebFrame& frame() { return web_; }
  platform::WebChooser& webChooser() { return chooser_; }

  platform::Textures& textures() override { return textures_; }
  platform::Audio& audio() override { return audio_; }
  platform::DrawnAlerts& alerts() override { return alerts_; }
  platform::WebPopup& web() override { return web_; }
  platform::StoreService& store() override { return store_; }
  void present(const platform::Stage& stage) override {
    web_.update();
    if (drawing) renderer_.drawFrame(stage);
  }
  bool shot(const platform::Stage& stage, const std::string& path) override {
    renderer_.drawFrame(stage);
    return kp_js_shot(path.c_str()) != 0;
  }
  std::vector<std::string> takeSounds() override { return audio_.takePlayedSounds(); }
  nlohmann::json webJson() override { return webDump(web_.book()); }
  bool answerStore(platform::PurchaseState state) override { return store_.answer(state); }
  bool allowPurchases(bool allowed) override {
    store_.setPurchasesAllowed(allowed);
    return true;
  }
  nlohmann::json storeJson() override { return storeDump(store_); }
  void attachStage(platform::Stage* stage) override { store_.attach(stage); }
  bool takeTouch(const platform::TouchEvent& touch) override { return store_.touch(touch); }
  void beforeFrame() override {
    store_.deliver();
    chooser_.deliver();
  }
  platform::FileChooser* chooser() override { return &chooser_; }
  nlohmann::json chooserJson() override {
    if (!chooser_.isOpen()) return nullptr;
    return {{"kind", "open"}, {"name", ""}};
  }
  nlohmann::json channelsJson() override { return channelsDump(audio_.book()); }
  // As the page's close link does: the game hears the close address and slides the page away.
  bool closeWeb() override { return pageRequest(platform::kWebCloseAddress); }
  bool pageRequest(const std::string& url) override {
    if (!web_.isOpen()) return false;
    web_.navigate(url);
    return true;
  }
  bool webTakes(const platform::TouchEvent& touch) override {
    return web_.isOpen() && touch.y >= web_.book().y();
  }
  bool backgroundSaves() const override { return false; }
  platform::Notifier* notifier() override { return &notices_; }
  void noticeTick(std::int64_t now, bool inFront) override { notices_.tick(now, inFront); }
  nlohmann::json noticesJson() override {
    return {{"pending", noticeList(notices_.pending())},
            {"shown", notices_.shownIds()},
            {"clicks", notices_.clicks()},
            {"allowed", !notices_.asksPermission()}};
  }

  // Off while a script runs many frames at once: only its last frame is shown.
  bool drawing = true;

 private:
  const platform::Clock* clock_ = nullptr;
  platform::WebTextures textures_;
  platform::WebAudio audio_;
  platform::WebRenderer renderer_;
  platform::DrawnAlerts alerts_;
  platform::WebFrame web_;
  platform::DirFiles storeFiles_;
  platform::TestStore store_;
  platform::WebNotifier notices_;
  platform::WebChooser chooser_;
};

struct WebGame {
  Options options;
  bool hook = false;
  std::unique_ptr<WebBackend> backend;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<platform::SystemTime> time;
  std::unique_ptr<platform::RealFrameClock> frameClock;
  std::unique_ptr<Driver> driver;
  std::string lastDump;
  std::string lastExport;
  std::string lastImportMessage;
  platform::Scope noticeScope;  // the page's own notices
};

std::unique_ptr<WebGame> gGame;

std::optional<std::string> readWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

}  // namespace kp

using kp::gGame;

extern "C" {

// One animation frame: the real clocks' step, the queued input, the game's frame, the drawing.
EMSCRIPTEN_KEEPALIVE void kp_web_tick() {
  if (!gGame || !gGame->host) return;
  if (gGame->hook) {
    // The script owns the clocks; the page only shows the latest frame.
    if (gGame->host->running()) gGame->backend->present(gGame->host->stage());
    return;
  }
  gGame->host->frame(gGame->frameClock->next());
}

// A pointer or touch on the canvas, in CSS pixels of a canvas of the given size.
EMSCRIPTEN_KEEPALIVE void kp_web_touch(int phase, float x, float y, float width, float height) {
  if (!gGame || !gGame->host || gGame->hook) return;
  const auto box = kp::platform::Letterbox::fit(width, height);
  const kp::platform::Point p = box.toContent({x, y});
  static constexpr kp::platform::TouchPhase kPhases[] = {
      kp::platform::TouchPhase::began, kp::platform::TouchPhase::moved,
      kp::platform::TouchPhase::ended, kp::platform::TouchPhase::cancelled};
  if (phase < 0 || phase > 3) return;
  const kp::platform::TouchEvent touch{kPhases[phase], p.x, p.y};
  // An alert on the screen is modal: only its buttons answer.
  auto& alerts = gGame->backend->alerts();
  if (int chosen = 0; alerts.touch(touch, chosen)) {
    if (chosen > 0) alerts.answer(chosen);
    return;
  }
  gGame->host->queueTouch(touch);
}

EMSCRIPTEN_KEEPALIVE void kp_web_back() {
  if (gGame && gGame->host && !gGame->hook) gGame->host->backKey();
}

// 0: the page was hidden, 1: shown again.
EMSCRIPTEN_KEEPALIVE void kp_web_system(int event) {
  if (!gGame || !gGame->host || gGame->hook) return;
  if (event == 0) {
    gGame->host->system(kp::platform::SystemEvent::suspend);
  } else {
    gGame->host->system(kp::platform::SystemEvent::resume);
    // The time the page was hidden does not run the game's timer.
    gGame->frameClock->restart();
  }
}

// A link followed in the web pop-up's frame: 1 when the frame may go there.
EMSCRIPTEN_KEEPALIVE int kp_web_navigate(const char* url) {
  if (!gGame) return 0;
  return gGame->backend->frame().navigate(url) ? 1 : 0;
}

// The test hook: runs lines of the automation driver's script, then draws the last frame unless
// told not to; the exit status as the native driver's (a bad line is reported with its number
// on the console).
EMSCRIPTEN_KEEPALIVE int kp_web_hook(const char* script, int draw) {
  if (!gGame || !gGame->hook || !gGame->driver) return 1;
  std::istringstream in(script);
  gGame->backend->drawing = false;
  const int status = gGame->driver->run(in);
  gGame->backend->drawing = true;
  if (draw != 0 && gGame->host->running()) gGame->backend->present(gGame->host->stage());
  return status;
}

// The automation dump of the current frame, as JSON text (it only reads: a played page has it
// too, for its tests).
EMSCRIPTEN_KEEPALIVE const char* kp_web_dump() {
  if (!gGame || !gGame->host) return "null";
  gGame->lastDump = gGame->host->dump().dump(2);
  return gGame->lastDump.c_str();
}

// The whole save as a save file's text (the same as the desktop's `--export`), for the page to
// offer as a download; "" when there is none, with the reason in the log. Valid until the next
// call.
EMSCRIPTEN_KEEPALIVE const char* kp_web_export_save() {
  if (!gGame || !gGame->host) return "";
  gGame->lastExport.clear();
  const auto result = gGame->host->exportSave(gGame->lastExport);
  if (!result.ok()) {
    kp::platform::logLine(result.log);
    gGame->lastExport.clear();
  }
  return gGame->lastExport.c_str();
}

// Replaces the save with a save file the page read from the player's choice (`length` bytes at
// `text`; any save file, also one exported on the desktop). Returns "" once it is in place and
// the game has started again on it, or what to tell the player of a refusal (nothing changed).
// The page's next synchronisation puts the whole unit into IndexedDB in one transaction.
EMSCRIPTEN_KEEPALIVE const char* kp_web_import_save(const char* text, int length) {
  if (!gGame || !gGame->host || text == nullptr || length < 0) return "";
  const auto result =
      gGame->host->importSave(std::string_view(text, static_cast<std::size_t>(length)));
  gGame->lastImportMessage = result.message();
  return gGame->lastImportMessage.c_str();
}

// The page's answer to its file picker: `length` bytes at `text` of the file `name`, or a
// negative length when the player cancelled. The game hears it at its next frame.
EMSCRIPTEN_KEEPALIVE void kp_web_chosen(const char* text, int length, const char* name) {
  if (!gGame || !gGame->backend) return;
  std::optional<std::string> bytes;
  if (length >= 0 && (text != nullptr || length == 0))
    bytes.emplace(text != nullptr ? text : "", static_cast<std::size_t>(length));
  gGame->backend->webChooser().picked(std::move(bytes), name != nullptr ? name : "");
}

// Said once when the browser keeps no storage for the page (a private window).
EMSCRIPTEN_KEEPALIVE void kp_web_notice() {
  if (!gGame) return;
  gGame->backend->alerts().show("", "このブラウザでは\nあそんだ きろくが のこりません。", {"OK"},
                                gGame->noticeScope, [](int) {});
}

}  // extern "C"

int main(int argc, char** argv) {
  using namespace kp;
  std::string error;
  auto options = parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kurupon: %s\n", error.c_str());
    return 2;
  }
  gGame = std::make_unique<WebGame>();
  gGame->hook = options->headless;
  gGame->time = std::make_unique<platform::SystemTime>();
  if (!gGame->hook) {
    // Played, the game runs on the real calendar.
    if (!options->clockGiven) options->clock = gGame->time->wallSeconds();
    if (!options->seedGiven) options->seed = static_cast<std::uint64_t>(gGame->time->wallSeconds());
  }
  gGame->options = *options;
  gGame->backend = std::make_unique<WebBackend>(gGame->options);
  if (auto manifest = readWhole(kManifest)) {
    gGame->backend->webTextures().loadManifest(*manifest);
  } else {
    platform::logLine("pictures: no manifest; no picture will be drawn");
  }
  gGame->host = std::make_unique<GameHost>(gGame->options, *gGame->backend, kDocuments);
  gGame->backend->useClock(&gGame->host->clock());
  gGame->host->start();
  gGame->frameClock = std::make_unique<platform::RealFrameClock>(*gGame->time);
  if (gGame->hook) gGame->driver = std::make_unique<Driver>(*gGame->host);
  return 0;
}
