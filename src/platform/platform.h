#pragma once
// Everything the game gets from the platform, behind one record. Two backends fill it: a window
// with sound for play, and a headless one with virtual clocks for tests and the automation driver.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/file_chooser.h"
#include "platform/files.h"
#include "platform/notices.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/stage.h"

namespace kp::platform {

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
  TouchPhase phase;
  float x, y;  // content coordinates
};

// "began", "moved", "ended" or "cancelled", as the button registry takes phases.
const char* phaseName(TouchPhase phase);

enum class SystemEvent { suspend, resume, exit };

// What the game hands the platform: its reactions to every event.
class App {
 public:
  virtual ~App() = default;
  virtual void onTouch(const TouchEvent& touch) = 0;
  virtual void onFrame() = 0;
  virtual void onSystem(SystemEvent event) = 0;
  // The back key (Escape on desktop); true when the game used it.
  virtual bool onBackKey() { return false; }
};

struct MemoryReport {
  double logicKb = 0;    // game logic
  double textureMb = 0;  // textures in use
  int maxTextureSize = 0;
};

struct Platform {
  Stage* stage = nullptr;
  Animator* anim = nullptr;
  Audio* audio = nullptr;
  Files* files = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Alerts* alerts = nullptr;
  WebPopup* web = nullptr;
  StoreService* store = nullptr;
  // The player's settings (volumes, mute, notifications, the report on return).
  SettingsStore* settings = nullptr;
  // Notices while the game is away; none on a platform without them.
  Notifier* notifier = nullptr;
  // The system's file chooser for the save file (null where there is none).
  FileChooser* chooser = nullptr;
  // Replaces the save with a save file's text once the current frame has returned: the game
  // exits, the save is replaced as one unit and the game starts again on it (a refusal leaves
  // the save as it was and is told the player). Empty where the host cannot.
  std::function<void(std::string)> replaceSave;
  // "iOS", "Android", "simulator" or empty on any other system.
  std::string agent = "Android";
  // Base address of the recommended-apps pages: our server, or file:// of the shipped copy.
  std::string webServer;
  // Save files are written on a thread of their own, so that no frame waits on the disk;
  // otherwise a save is on disk when it returns, as in-process tests need.
  bool backgroundSaves = false;
  std::function<MemoryReport()> memory;
  // Ends the process the way the system does after an exit event.
  std::function<void()> exitProcess;
};

// The frame step every backend runs after delivering the frame's input: timers and tweens,
// then sprites, then the game's frame, then the sounds' bookkeeping.
void runFrame(Platform& platform, App& app);

}  // namespace kp::platform
