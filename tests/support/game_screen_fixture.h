#pragma once
// The game screen on the test platform, shared by the tests and the benchmarks of its states.
#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "fake_platform.h"
#include "frame/extension_game_master.h"
#include "game/mode_game.h"
#include "game/proc_game.h"
#include "grill/grill_windows.h"
#include "grill/proc_game_yaki.h"
#include "master_fixture.h"
#include "platform/files.h"

namespace kp::test {

// Remembers which keys were written, in order: a file counts once its text lands under its own
// name (a unit's files through their renames). With `keepStates`, also every state the documents
// directory passes through, one after each step of a write, as a kill could leave it.
class WriteLog : public platform::MemFiles {
 public:
  std::vector<std::string> writes;
  bool keepStates = false;
  std::vector<std::map<std::string, std::string>> states;
  bool refuse = false;  // every write fails, as on a full disk

  bool write(platform::Dir d, const std::string& name, const std::string& text) override {
    if (refuse) return false;
    if (!name.ends_with(".tmp")) writes.push_back(name);
    return stepped(MemFiles::write(d, name, text));
  }
  bool renameUnsynced(platform::Dir d, const std::string& from, const std::string& to) override {
    if (refuse) return false;
    writes.push_back(to);
    return stepped(MemFiles::renameUnsynced(d, from, to));
  }
  bool remove(platform::Dir d, const std::string& name) override {
    return stepped(MemFiles::remove(d, name));
  }
  int count(const std::string& key) const {
    return static_cast<int>(std::count(writes.begin(), writes.end(), key));
  }

 private:
  bool stepped(bool ok) {
    if (keepStates) states.push_back(docs);
    return ok;
  }
};

// The grill state with its touch rows and windows but none of its drawing.
class WindowsOnlyGrill : public WindowedGrillState {
 public:
  explicit WindowsOnlyGrill(GameContext& ctx)
      : fx_(ctx.fx), saves_(ctx.saves), states_(ctx.states) {
    makeWindows(ctx.fx, ctx.saves, ctx.wallet, ctx.levels, ctx.talks, ctx.states, ctx.layers,
                nullptr);
  }
  void enter(const StateEntry&) override {}
  void touch(const platform::TouchEvent& touch, const std::string& id) override {
    routeGrillTouch(fx_, saves_, states_, windows(), nullptr, touch, id);
  }

 private:
  Facilities fx_;
  SaveUnits& saves_;
  StateSwitch& states_;
};

inline std::unique_ptr<GameScreenState> makeWindowsOnlyGrill(GameContext& ctx) {
  return std::make_unique<WindowsOnlyGrill>(ctx);
}

// The game screen on the test platform for the tests and the benchmarks: a scene master with a
// fresh save in memory (past the tutorial), the game scene, and its controller made with the
// states a test chooses or by the scene's own init. Pictures and sounds are the fakes unless a
// backend's own are given.
struct GameScreenFixture {
  static constexpr float W = metrics::W;
  static constexpr float H = metrics::H;
  static constexpr double kFrameMs = 1000.0 / 60.0;

  TestPlatform t;
  WriteLog files;
  std::unique_ptr<GameMaster> gm;
  std::unique_ptr<ModeGame> scene;
  // Made by make(); openScene() leaves the controller with the scene.
  std::unique_ptr<GameStateManager> gsm;

  explicit GameScreenFixture(platform::Textures* pictures = nullptr,
                             platform::Audio* sounds = nullptr)
      : t(pictures, sounds) {
    t.pf.files = &files;
    gm = std::make_unique<GameMaster>(t.pf);
    memorySave(*gm, files, t.clock.wallSeconds());
    data().player.state = 3;
    files.writes.clear();
    scene = std::make_unique<ModeGame>(*gm);
  }
  ~GameScreenFixture() {
    gsm.reset();
    scene->controller.reset();
    if (scene->group) scene->group->removeSelf();
  }
  GameScreenFixture(const GameScreenFixture&) = delete;
  GameScreenFixture& operator=(const GameScreenFixture&) = delete;

  data::SaveData& data() { return gm->saveStore->data; }
  data::Player& player() { return data().player; }
  GameStateManager& controller() { return gsm ? *gsm : *scene->controller; }
  // The grill's windows (the grill's own or the windows-only one's).
  GrillWindows& windows() {
    return controller().screenAs<WindowedGrillState>(GameState::yaki)->windows();
  }

  // The controller with the given states (all of the game's unless told), not drawn yet.
  GameStateManager& make(std::span<const StateRegistration> states = gameScreens()) {
    if (!scene->group) scene->group = t.stage.newGroup(gm->camera.get());
    gsm = std::make_unique<GameStateManager>(*scene, states);
    return *gsm;
  }
  // The scene's init: the controller made and its first state drawn as the game does.
  GameStateManager& openScene() {
    scene->init({});
    return *scene->controller;
  }
  // One frame the way the platform runs it: the tweens, the sprites, then the controller.
  void frame() {
    t.clock.setTimer(t.clock.timerMs() + kFrameMs);
    platform::runFrame(t.pf, loop_);
  }

  void touch(platform::TouchPhase phase, float x, float y) { controller().touch({phase, x, y}); }
  void tap(float x, float y) {
    touch(platform::TouchPhase::began, x, y);
    touch(platform::TouchPhase::ended, x, y);
  }
  // A finger carried from one point to another.
  void drag(float x0, float y0, float x1, float y1) {
    touch(platform::TouchPhase::began, x0, y0);
    touch(platform::TouchPhase::moved, (x0 + x1) / 2, (y0 + y1) / 2);
    touch(platform::TouchPhase::moved, x1, y1);
    touch(platform::TouchPhase::ended, x1, y1);
  }
  void wait(double ms) {
    for (double done = 0; done < ms; done += 1000.0 / 60.0) t.advance(1000.0 / 60.0);
  }

  // What is on screen: the assets of every visible picture, bottom to top.
  std::vector<std::string> shownAssets() {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    std::vector<std::string> out;
    for (const auto& item : items) {
      if (const auto* img = dynamic_cast<const platform::Image*>(item.object))
        out.push_back(img->asset());
    }
    return out;
  }
  int shown(const std::string& asset) {
    const auto all = shownAssets();
    return static_cast<int>(std::count(all.begin(), all.end(), asset));
  }
  std::vector<std::string> shownTexts() {
    std::vector<platform::DrawItem> items;
    t.stage.collect(items);
    std::vector<std::string> out;
    for (const auto& item : items) {
      if (const auto* text = dynamic_cast<const platform::Text*>(item.object))
        out.push_back(text->text());
    }
    return out;
  }
  bool textShown(const std::string& text) {
    const auto all = shownTexts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The active, registered buttons with that identifier.
  int activeButtons(const std::string& id) {
    int n = 0;
    for (const auto& b : gm->bt->stack()) n += b->id == id && b->active_flg && !b->removed();
    return n;
  }
  // Taps the centre of the most recent active button with that identifier; false when none.
  bool press(const std::string& id) {
    const auto& stack = gm->bt->stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      const auto& b = *it;
      if (b->id != id || !b->active_flg || b->removed()) continue;
      tap(b->x, b->y);
      return true;
    }
    return false;
  }
  bool played(const std::string& sound) const {
    return std::find(t.audio.played.begin(), t.audio.played.end(), sound) != t.audio.played.end();
  }

 private:
  struct Loop : platform::App {
    explicit Loop(GameScreenFixture& fixture) : f(fixture) {}
    void onTouch(const platform::TouchEvent&) override {}
    void onFrame() override { f.controller().play(); }
    void onSystem(platform::SystemEvent) override {}
    GameScreenFixture& f;
  };
  Loop loop_{*this};
};

// Standing on the grill state without the grill's drawing and without the other states, so the
// stock window, the item window, the bubbles and the talks can be driven by touches and clocks
// alone.
struct ScreenFixture : GameScreenFixture {
  ScreenFixture() {
    // The drawn sizes the windows' layout and touch areas rest on.
    for (const auto& [asset, w, h] : std::initializer_list<std::tuple<const char*, float, float>>{
             {"image/yaki/stock_window/window.png", 500, 460},
             {"image/yaki/stock_window/window2.png", 500, 200},
             {"image/yaki/stock_window/tham.png", 156, 168},
             {"image/yaki/item_window.png", 640, 300},
             {"image/yaki/item_window/item1.png", 170, 170},
             {"image/yaki/item_window/item2.png", 170, 170},
             {"image/yaki/item_window/item3.png", 170, 170},
             {"image/ui/window.png", 560, 340},
             {"image/ui/yes.png", 172, 88},
             {"image/ui/no.png", 172, 88},
             {"image/ui/hwindow.png", 600, 300},
             {"image/yaki/eat.png", 400, 300}})
      t.textures.sizes[asset] = {w, h};
  }

  // The grill state as the controller draws it, minus the grill's own drawing.
  GameStateManager& onGrill() {
    static const StateRegistration grillAlone[] = {{GameState::yaki, makeWindowsOnlyGrill}};
    make(grillAlone).initDraw(GameState::yaki);
    return *gsm;
  }
};

}  // namespace kp::test
