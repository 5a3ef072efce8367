/*
 * Carries a scene request from askScene to the screen in steps: the request stores a scene and its
 * argument, play covers the old scene with the fade, swaps the two while the cover is complete,
 * then uncovers the new one. Scenes are made through their registered factories on first request
 * and kept, so a later visit finds the same object with its old state. Frames, touches and resumes
 * first let the save follow the wall clock, because the scene reads the save next. Commits do
 * nothing until saveStore is set.
 */
#include "frame/extension_game_master.h"

#include "data/clock_back.h"
#include "data/save_store.h"
#include "frame/facilities.h"
#include "notify/notice_planner.h"
#include "platform/log.h"
#include "services/extension_recommended.h"
#include "services/extension_store.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace {
struct ClickEffect {
  const char* file;
  int frame;
  const char* sequence;
  float shown;
};
constexpr ClickEffect kClickEffects[2] = {
    {"image/ui/click1.png", 170, "click1", 185},
    {"image/ui/click2.png", 152, "click2", 176},
};
}  // namespace

// clickGroup must be set first, as the constructor does not make it. Slots count from 1 and the
// table from 0, so clickImg[2] comes from kClickEffects[1]. A repeated call removes the old
// sprites before replacing them; a sprite that cannot be made leaves its slot null.
void clickImgInit(GameMaster& gm) {
  // Sizes are given for a width of 640: with a content width of 320, f is 0.5 and 185 becomes
  // 92.5.
  const float f = platform::kContentWidth / 640.0f;
  for (int i = 1; i <= 2; ++i) {
    const ClickEffect& e = kClickEffects[i - 1];
    gm.sprite->newSpriteSet(e.file, e.frame, e.frame, 1, 7);
    auto s = gm.sprite->newSprite(e.file, e.sequence, 1, 7, 350, 1);
    if (gm.clickImg[i]) gm.clickImg[i]->removeSelf();
    gm.clickImg[i] = s;
    if (!s) continue;
    imgViewScale(s.get(), ViewScale{e.shown * f, e.shown * f});
    gm.clickGroup->insert(s);
    s->isVisible = false;
  }
}

std::unique_ptr<MessageWindow> newMessageWindow(Scene& scene, platform::Group& parent) {
  return std::make_unique<MessageWindow>(scene.gm.stage(), scene.gm.anim(), scene.sprite(),
                                         scene.gm.font, parent);
}

SpriteRegistry& Scene::sprite() {
  return *gm.sprite;
}
MusicPlayer& Scene::bgm() {
  return *gm.bgm;
}
SoundPlayer& Scene::se() {
  return *gm.se;
}
ButtonRegistry& Scene::bt() {
  return *gm.bt;
}
platform::Group& Scene::camera() {
  return *gm.camera;
}
platform::Group& Scene::back_ui() {
  return *gm.back_ui;
}
platform::Group& Scene::front_ui() {
  return *gm.front_ui;
}
ButtonPtr Scene::newButton(const ButtonArgs& args, platform::Group* parent) {
  return gm.newButton(args, parent);
}
void Scene::commitUnit(data::KeySet keys) {
  // The result can be dropped: the store keeps a failed unit queued and tries it again.
  if (gm.saveStore) gm.saveStore->commit(keys);
}

GameMaster::GameMaster(platform::Platform& platform) : pf(platform) {
  sprite = createSpriteInfo(*pf.stage);
  bgm = createBGM(*pf.audio);
  se = createSE(*pf.audio);
  ra = createRecommendedApp(pf);
  bt = createButton();
  // The store receives the master half built: notices, the layers and the fade are still null
  // here, so neither its creation nor the two calls below may use them.
  store = createStoreInfo(*this, pf.store);
  store->initProduct();
  store->updateValidProduct();
  notices = std::make_unique<notify::NoticePlanner>(pf.notifier, pf.settings);
  auto& root = pf.stage->root();
  camera = pf.stage->newGroup(&root);
  back_ui = pf.stage->newGroup(&root);
  fade = std::make_unique<Fade>(*pf.stage, *pf.clock);
  root.insert(fade->group);
  front_ui = pf.stage->newGroup(&root);
}

// Defined here because the header only declares some of the owned types, and unique_ptr needs them
// complete to delete them.
GameMaster::~GameMaster() = default;

void GameMaster::registerScene(SceneName name, SceneFactory factory) {
  factories_[std::string(name.text)] = std::move(factory);
}

Scene* GameMaster::sceneNamed(SceneName name) {
  const std::string key(name.text);
  auto it = scenes_.find(key);
  if (it != scenes_.end()) return it->second.get();
  auto f = factories_.find(key);
  if (f == factories_.end()) {
    platform::logLine("no scene named " + key);
    return nullptr;
  }
  // The slot exists, still null, while the factory runs. A map reference stays valid if that
  // factory adds other scenes.
  auto& slot = scenes_[key];
  slot = f->second(*this);
  return slot.get();
}

void GameMaster::askScene(SceneName scene, std::any argument) {
  // A request during a running fade is dropped, not queued. Before the fade starts, a newer
  // request replaces the older one.
  if (fade->cased == FadeState::fade) return;
  Scene* next = sceneNamed(scene);
  if (next == nullptr) return;
  nextView_ = next;
  argument_ = std::move(argument);
  bt->unsetButton();
}

void GameMaster::followClock() {
  if (!saveStore) return;
  const data::KeySet keys = data::followClock(saveStore->data, clock().wallSeconds());
  if (keys.empty()) return;
  if (nowView_ != nullptr) {
    // Goes through the scene so that an override can add its own marked keys to the same unit.
    nowView_->commitUnit(keys);
  } else {
    saveStore->commit(keys);
  }
}

void GameMaster::play() {
  followClock();
  if (nextView_ != nullptr) {
    if (fade->cased == FadeState::complete) {
      if (nowView_ != nullptr) {
        nowView_->final();
        nowView_->scope_.end();
      }
      // The request is cleared before init, so a scene that asks for another one from its init
      // does not have that request wiped.
      Scene* next = nextView_;
      std::any arg = std::move(argument_);
      argument_.reset();
      nowView_ = next;
      nextView_ = nullptr;
      next->scope_.reset();
      next->init(arg);
      fade->setFade(1, 0, 100);
    } else {
      // Reached on each frame until the cover is complete, so the switch relies on setFade leaving
      // a running fade alone.
      fade->setFade(0, 1, 100);
    }
  }
  if (fade->cased == FadeState::complete) {
    fade->fadeOn();
    fade->fadeStop();
  }
  fade->fadePlay();
  bgm->fadeStep();
  // The current scene keeps getting frames during a fade; just its touches are held back.
  if (nowView_ != nullptr) nowView_->play();
  ra->frame();
  store->frame();
}

void GameMaster::touch(const platform::TouchEvent& event) {
  followClock();
  if (fade->cased == FadeState::fade) return;
  if (nowView_ != nullptr) nowView_->touch(event);
}

void GameMaster::system(platform::SystemEvent event) {
  // Back from a suspend, the clock may read earlier than before it.
  if (event == platform::SystemEvent::resume) followClock();
  if (nowView_ != nullptr) nowView_->system(event);
  // After the scene: what it settles on the way out is in the records the notices come from.
  if (event == platform::SystemEvent::suspend) away.left(clock().wallSeconds());
  // Without settings, the second argument is true, as if reportOnReturn were on.
  if (event == platform::SystemEvent::resume)
    away.back(clock().wallSeconds(), pf.settings == nullptr || pf.settings->reportOnReturn());
  if (event == platform::SystemEvent::suspend && saveStore) {
    notices->away(saveStore->data, clock().wallSeconds());
  } else if (event == platform::SystemEvent::resume) {
    notices->back();
  }
}

void GameMaster::final() {
  notices->closing();
  // The scene ends before the layers and sprites go, since its final may still use them. nowView_
  // stays set, so no frame or event should follow.
  if (nowView_ != nullptr) {
    nowView_->final();
    nowView_->scope_.end();
  }
  camera->clear();
  back_ui->clear();
  fade->group->clear();
  front_ui->clear();
  sprite->allDelete(true);
  bgm->free();
  bt->unsetButton();
}

ButtonPtr GameMaster::newButton(const ButtonArgs& args, platform::Group* parent) {
  return facilitiesOf(*this).newButton(args, parent);
}

platform::ImagePtr GameMaster::newImage(const std::string& filename, const ViewScale& args,
                                        platform::Group* parent) {
  auto img = pf.stage->newImage(parent, filename);
  // Texture id 0 counts as a failed load. The image already hangs on its parent, so it is removed
  // before null is returned; callers must check for null.
  if (img->texture().id == 0) {
    img->removeSelf();
    return nullptr;
  }
  imgViewScale(img.get(), args);
  return img;
}

}  // namespace kp
