#pragma once
// The scene master: owns the shared facilities, holds the current scene, switches scenes behind
// the white fade, and passes every frame and (outside fades) every touch to the current scene.
#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "away/away_report.h"
#include "data/keys.h"
#include "frame/extension_fade.h"
#include "frame/scene_names.h"
#include "frame/scene_switch.h"
#include "platform/log.h"
#include "platform/platform.h"
#include "toolkit/extension_bgm.h"
#include "toolkit/extension_button.h"
#include "toolkit/extension_sprite_info.h"

namespace kp {

class GameMaster;
class MessageWindow;
class RecommendedApp;
class StoreInfo;
namespace data {
class SaveStore;
}
namespace notify {
class NoticePlanner;
}

// A scene: made once by the master when first needed, reused on every later visit.
class Scene {
 public:
  Scene(GameMaster& master, std::string name) : gm(master), name_(std::move(name)) {}
  Scene(GameMaster& master, SceneName name) : Scene(master, std::string(name.text)) {}
  virtual ~Scene() = default;
  virtual void init(const std::any& /*argument*/) {}
  virtual void touch(const platform::TouchEvent& /*event*/) {}
  virtual void play() {}
  virtual void final() {}
  virtual void keys() {}
  // Suspend and resume reach the current scene too (a phone may kill a suspended app).
  virtual void system(platform::SystemEvent /*event*/) {}
  // Writes the keys as one unit of the save; the game scene adds what its screens marked to go
  // with them.
  virtual void commitUnit(data::KeySet keys);
  // The game scene reports its state and window to the automation dump.
  virtual std::optional<std::pair<std::string, int>> gameStateForDump() const { return {}; }

  const std::string& name() const { return name_; }
  GameMaster& gm;
  // The lifetime of the current visit: it opens right before init and ends right after final,
  // so the scene's timed callbacks and pending answers never reach a later visit.
  const platform::Scope& scope() const { return scope_; }

  SpriteRegistry& sprite();
  MusicPlayer& bgm();
  SoundPlayer& se();
  ButtonRegistry& bt();
  platform::Group& camera();
  platform::Group& back_ui();
  platform::Group& front_ui();
  ButtonPtr newButton(const ButtonArgs& args, platform::Group* parent = nullptr);

 private:
  friend class GameMaster;
  std::string name_;
  platform::Scope scope_;
};

// A scene that starts from one typed entry, handed over by GameMaster::setView(Entry); asked for
// by name alone, it starts from `Entry{}`.
template <class Entry>
class SceneOf : public Scene {
 public:
  using Scene::Scene;
  void init(const std::any& argument) final {
    const auto* given = std::any_cast<Entry>(&argument);
    if (given == nullptr && argument.has_value())
      platform::logLine(name() + ": handed an entry of another scene; starting afresh");
    start(given != nullptr ? *given : Entry{});
  }
  virtual void start(const Entry& entry) = 0;
};

class GameMaster final : public SceneSwitch {
 public:
  using SceneFactory = std::function<std::unique_ptr<Scene>(GameMaster&)>;

  explicit GameMaster(platform::Platform& platform);
  ~GameMaster();

  platform::Platform& pf;
  platform::Stage& stage() { return *pf.stage; }
  platform::Animator& anim() { return *pf.anim; }
  const platform::Clock& clock() const { return *pf.clock; }
  platform::Random& random() { return *pf.random; }

  // Facilities, made in this order.
  std::unique_ptr<SpriteRegistry> sprite;
  std::unique_ptr<MusicPlayer> bgm;
  std::unique_ptr<SoundPlayer> se;
  std::unique_ptr<RecommendedApp> ra;
  std::unique_ptr<ButtonRegistry> bt;
  std::unique_ptr<StoreInfo> store;
  // The notices while the game is away, planned whenever it goes away.
  std::unique_ptr<notify::NoticePlanner> notices;
  // The report on return: kept here, as an absence may end in any scene and its catch-up come
  // when the game screen is next drawn.
  away::AwayReporter away;

  // Layers, bottom to top: camera, back_ui, the fade, front_ui (the entry adds the tap effects
  // and the backdrop above them).
  platform::GroupPtr camera, back_ui, front_ui;
  std::unique_ptr<Fade> fade;

  // The tap effects, clickImg[1] and clickImg[2].
  platform::GroupPtr clickGroup;
  std::array<platform::SpritePtr, 3> clickImg;

  // The save data, loaded by the logo, and the font the logo picks for the platform. What one
  // scene hands the next travels in the entry it asks for the next with, never here.
  std::shared_ptr<data::SaveStore> saveStore;
  std::string font = "TanukiMagic";

  void registerScene(SceneName name, SceneFactory factory);
  bool hasScene(SceneName name) const override {
    return factories_.contains(std::string(name.text));
  }
  bool switching() const override { return nextView_ != nullptr || fade->cased == FadeState::fade; }
  // setView (SceneSwitch) asks for a scene by name, or for the one an entry is for.
  void play();
  void touch(const platform::TouchEvent& event);
  void system(platform::SystemEvent event);
  void final();
  void keys() {}

  ButtonPtr newButton(const ButtonArgs& args, platform::Group* parent = nullptr);
  platform::ImagePtr newImage(const std::string& filename, const ViewScale& args,
                              platform::Group* parent = nullptr);

  Scene* nowView() const { return nowView_; }
  Scene* nextView() const { return nextView_; }
  // The entry handed to the scene asked for next, until it starts.
  const std::any& argument() const { return argument_; }
  template <class Entry>
  const Entry* pendingEntry() const {
    return std::any_cast<Entry>(&argument_);
  }

 private:
  void askScene(SceneName scene, std::any argument) override;
  // The wall clock may have been put back since the last frame, touch or resume: what the save
  // holds pending follows it before the scene reads it (data/clock_back.h).
  void followClock();
  Scene* sceneNamed(SceneName name);

  std::map<std::string, SceneFactory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> scenes_;
  Scene* nowView_ = nullptr;
  Scene* nextView_ = nullptr;
  std::any argument_;
};

// The toolkit's drawings as a scene makes them, with the master's facilities: the tap effects
// into the master's clickGroup (hidden), and the speech window on `parent`.
void clickImgInit(GameMaster& gm);
std::unique_ptr<MessageWindow> newMessageWindow(Scene& scene, platform::Group& parent);

}  // namespace kp
