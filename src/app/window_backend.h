/*
 * Serves the game host from two sources: the borrowed SdlWindow gives pictures, sound, the pop-up,
 * screenshots and the screen, while the alerts, test store, notices and file chooser are members
 * here. beforeFrame runs the store and the chooser; present shows the stage and then waits for the
 * next frame. The window must outlive this object, because its methods and the notice callback
 * both hold a reference to it.
 */
#pragma once
// The game host's backend in the SDL window: its pictures, sound, dialogs and the test store, and
// each frame shown at the display's pace.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_host.h"
#include "app/notices_dump.h"
#include "app/options.h"
#include "app/test_store_setup.h"
#include "platform/desktop/desktop_chooser.h"
#include "platform/desktop/desktop_notices.h"
#include "platform/desktop/test_store.h"
#include "platform/drawn_alerts.h"
#include "platform/files.h"
#include "platform/sdl/window.h"

namespace kp {

class WindowBackend : public HostBackend {
 public:
  // The test store keeps its transactions beside the save in `documents`.
  WindowBackend(platform::SdlWindow& window, const std::filesystem::path& documents,
                const Options& options)
      : window_(window),
        storeFiles_(documents, documents, std::filesystem::temp_directory_path() / "kurupon"),
        store_(storeFiles_, kTestStoreLedger,
               testStoreSettings(options.agent, !options.forbidPurchases)),
        notices_(platform::DesktopNotifier::modulePath(), [&window] { window.raise(); }),
        chooser_(platform::DesktopChooser::create()) {}
  platform::Textures& textures() override { return window_.textures(); }
  platform::Audio& audio() override { return window_.audio(); }
  platform::DrawnAlerts& alerts() override { return alerts_; }
  platform::WebPopup& web() override { return window_.web(); }
  platform::StoreService& store() override { return store_; }
  bool answerStore(platform::PurchaseState state) override { return store_.answer(state); }
  // Changes during the run what forbidPurchases set in the constructor.
  bool allowPurchases(bool allowed) override {
    store_.setPurchasesAllowed(allowed);
    return true;
  }
  void attachStage(platform::Stage* stage) override { store_.attach(stage); }
  bool takeTouch(const platform::TouchEvent& touch) override { return store_.touch(touch); }
  void beforeFrame() override {
    store_.deliver();
    chooser_->pump();
  }
  platform::FileChooser* chooser() override { return chooser_.get(); }
  // While onClose is empty the condition stops before pollInput, so no input is read here. Once it
  // is set, each event is taken and dropped, and a false result from pollInput calls onClose; the
  // stage is still shown afterwards.
  void present(const platform::Stage& stage) override {
    // A script plays without the player's input; only closing the window still counts.
    if (onClose && !window_.pollInput([](const platform::InputEvent&) {})) onClose();
    window_.present(stage);
    window_.waitForNextFrame();
  }
  std::function<void()> onClose;
  bool shot(const platform::Stage& stage, const std::string& path) override {
    return window_.shot(stage, path);
  }
  platform::MemoryReport memory() override { return window_.memory(); }
  platform::Notifier* notifier() override { return &notices_; }
  void noticeTick(std::int64_t now, bool inFront) override { notices_.poll(now, inFront); }
  nlohmann::json noticesJson() override { return noticesDump(notices_); }

 private:
  platform::SdlWindow& window_;
  platform::DrawnAlerts alerts_;
  // Declared before store_, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  platform::DirFiles storeFiles_;
  platform::TestStore store_;
  platform::DesktopNotifier notices_;
  // Owned here; chooser() only lends the pointer. beforeFrame calls through it untested, so
  // create() must give an object.
  std::unique_ptr<platform::DesktopChooser> chooser_;
};

}  // namespace kp
