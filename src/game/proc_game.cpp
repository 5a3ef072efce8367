#include "game/proc_game.h"

#include <cmath>

#include "game/collect_rules.h"
#include "game/mode_game.h"
#include "platform/log.h"

namespace kp {

namespace easing = platform::easing;

GameStateManager::GameStateManager(ModeGame& scene) : parent(scene), gm(scene.gm) {
  const auto& player = save_data().player;
  dispMoney = player.money;
  dispKoban = player.koban;
  const std::int64_t now = gm.clock().wallSeconds();
  saveTimeLog = now;
  expMag = now < player.vTime ? 1.0 : 0.1;
  yobikomi = now < player.yTime;
  gm.noteNum = 21;
  const AreaFactories& f = areaFactories();
  if (f.grill) grill = f.grill(*this);
  if (f.stock) stock = f.stock(*this);
  if (f.item) item = f.item(*this);
  if (f.talk) talk = f.talk(*this);
  if (f.stall) stall = f.stall(*this);
  if (f.mochitsuki) mochitsuki = f.mochitsuki(*this);
}

GameStateManager::~GameStateManager() {
  // The parts' drawings go with the state group; drop the parts first so none outlives it.
  mochitsuki.reset();
  stall.reset();
  talk.reset();
  item.reset();
  stock.reset();
  grill.reset();
  naviCom.reset();
  if (stateGroup) stateGroup->removeSelf();
}

data::SaveData& GameStateManager::save_data() {
  return gm.saveStore->data;
}
void GameStateManager::save(data::Key key) {
  gm.saveStore->save(key);
}

bool GameStateManager::hasState(const std::string& name) const {
  if (name == "yaki") return grill != nullptr;
  if (name == "yatai") return stall != nullptr;
  if (name == "mochitsuki") return mochitsuki != nullptr;
  // The shop, the notebook and the help pages join the game with their own screens.
  return false;
}

void GameStateManager::loadStateSheet(const std::string& file, int w, int h, int frames) {
  if (gm.sprite->seekSeet(file)) return;
  gm.sprite->newSpriteSet(file, w, h, 1, frames);
  stateSheets.push_back(file);
}

void GameStateManager::initDraw(const std::string& name, const std::string& option) {
  state = name;
  topFlag = false;
  onegaiWindowFlag = false;
  helpNow = 0;
  stateSheets.clear();
  auto& stage = gm.stage();
  stateGroup = stage.newGroup(parent.group.get());

  buyRect = stage.newRect(nullptr, W / 2, H / 2, W, H);
  buyRect->fill = {0, 0, 0, 1};
  buyRect->alpha = 0.5f;
  buyRect->isVisible = false;

  auto& stock = save_data().player.stock;
  for (std::size_t i = stock.size(); i >= 1; --i) {
    if (stock.at1(i).count <= 0) stock.erase1(i);
  }
  moneyFlag = kobanFlag = kpSaveFlag = motoSaveFlag = false;

  topGroup = stage.newGroup(nullptr);
  menuButton = gm.newButton({.normal = "image/home/menu.png",
                             .id = "bt_top_page",
                             .w = 85 * s,
                             .h = 83 * s,
                             .x = W * 0.92f,
                             .y = H * 0.05f});
  // The home page it opens is not in the game yet.
  menuButton->active(false);
  menuButton->alpha = 0.6f;
  naviCom = newMessageWindow(parent, *stateGroup);

  drawState(option);

  stateGroup->insert(topGroup);
  stateGroup->insert(menuButton);
  stateGroup->insert(buyRect);
  if (naviCom->group->isVisible) naviCom->masterGroup->toFront();
}

void GameStateManager::drawState(const std::string& option) {
  if (state == "yaki" && grill)
    grill->draw(option);
  else if (state == "yatai" && stall)
    stall->draw(option);
  else if (state == "mochitsuki" && mochitsuki)
    mochitsuki->draw(option);
  else
    platform::logLine("game screen: no drawing for state " + state);
}

void GameStateManager::changeState(const std::string& name, const std::string& option) {
  if (!hasState(name)) {
    platform::logLine("game screen: state " + name + " is not in the game yet");
    return;
  }
  if (item) item->settle();
  if (kpSaveFlag) save(data::Key::kurupon);
  if (motoSaveFlag) save(data::Key::moto);
  if (playerSaveFlag) save(data::Key::player);
  for (const auto& file : stateSheets) gm.sprite->deleteSheet(file);
  stateSheets.clear();
  gm.bt->unsetButton();
  naviCom.reset();
  naviComFlag = false;
  window = 0;
  windowFlag = false;
  moveEndFlag = true;
  stockOverFlag = false;
  itemUseFlag = false;
  yataiSelect = {0, 0};
  if (stateGroup) stateGroup->removeSelf();
  stateGroup.reset();
  initDraw(name, option);
}

void GameStateManager::changeWindow(const std::string& name, const std::string& mode) {
  if (name == "shukka" && stock && (window == 0 || mode == "redraw"))
    stock->open(mode);
  else if (name == "moto" && grill && window == 0)
    grill->openSeedWindow();
  else if (name == "item" && item && window == 0)
    item->open();
  if (moneyBar) moneyBar->toFront();
}

float GameStateManager::moneyBarHeight() const {
  if (!moneyBar || moneyBar->numChildren() == 0) return 0;
  return moneyBar->children().front()->contentBounds().height();
}

bool GameStateManager::openWindowCheck(const platform::TouchEvent& touch) {
  if (window != 0 || !grill || touch.phase != platform::TouchPhase::ended) return false;
  const float barTop = H - moneyBarHeight();
  static const char* kWindows[] = {"item", "shukka", "moto"};
  for (int which = 1; which <= 3; ++which) {
    const platform::Bounds b = grill->barImage(which);
    if (b.empty()) continue;
    if (touch.x >= b.xMin && touch.x <= b.xMax && touch.y >= b.yMin && touch.y <= barTop) {
      gm.se->play("sound/select.wav");
      changeWindow(kWindows[which - 1]);
      return true;
    }
  }
  return false;
}

bool GameStateManager::closeWindowCheck(const platform::TouchEvent& touch) {
  if (window == 1) return stock && stock->windowClose(touch);
  if (window != 2 && window != 3) return false;
  const float barTop = H - moneyBarHeight();
  const float h =
      window == 2 ? (grill ? grill->seedWindowHeight() : 0) : (item ? item->itemWindowHeight() : 0);
  if (touch.x >= 0.75f * W && touch.y >= barTop - 1.2f * h && touch.y <= barTop - 0.8f * h) {
    windowClose(window);
    return true;
  }
  return false;
}

void GameStateManager::windowClose(int n, const platform::TouchEvent* touch) {
  if (n == 1) {
    if (stock && touch != nullptr) stock->windowClose(*touch);
    return;
  }
  gm.se->play("sound/select.wav");
  if (n == 2 && grill) grill->closeSeedWindow();
  if (n == 3 && item) item->closeItemWindow();
  window = 0;
}

void GameStateManager::changeWindowPage(const std::string& direction) {
  if (grill) grill->changeWindowPage(direction);
}

void GameStateManager::drawMoneyBar(float centreY) {
  auto& stage = gm.stage();
  moneyBar = stage.newGroup(stateGroup.get());
  auto bar = stage.newImage(moneyBar.get(), "image/ui/uriagekin.png");
  bar->setScale(s);
  bar->x = W / 2;
  bar->y = centreY;
  moneyBarY = centreY;
  dispMoney = save_data().player.money;
  dispKoban = save_data().player.koban;
  moneyFlag = kobanFlag = false;
  redrawMoney();
  redrawKoban();
}

void GameStateManager::redrawMoney() {
  if (!moneyBar) return;
  if (moneyDigits) moneyDigits->removeSelf();
  moneyDigits = numberDraw(gm.stage(), dispMoney, 0.5f * s * 1.6f, 8, "white");
  moneyDigits->x = W * 0.08f;
  moneyDigits->y = moneyBarY;
  moneyBar->insert(moneyDigits);
}

void GameStateManager::redrawKoban() {
  if (!moneyBar) return;
  if (kobanDigits) kobanDigits->removeSelf();
  kobanDigits = numberDraw(gm.stage(), dispKoban, 0.5f * s * 1.6f, 3, "white");
  kobanDigits->x = W * 0.76f;
  kobanDigits->y = moneyBarY;
  moneyBar->insert(kobanDigits);
}

namespace {
std::int64_t rollToward(std::int64_t shown, std::int64_t target) {
  if (shown < target)
    return shown + 1 + static_cast<std::int64_t>(std::floor((target - shown) * 0.0525));
  if (shown > target)
    return shown - 1 - static_cast<std::int64_t>(std::floor((shown - target) * 0.0525));
  return shown;
}
}  // namespace

void GameStateManager::moneyDraw() {
  dispMoney = rollToward(dispMoney, save_data().player.money);
  redrawMoney();
  if (naviComFlag && naviCom) naviCom->masterGroup->toFront();
  if (topGroup && topGroup->isVisible) topGroup->toFront();
  if (dispMoney == save_data().player.money) moneyFlag = false;
}

void GameStateManager::kobanDraw() {
  dispKoban = rollToward(dispKoban, save_data().player.koban);
  redrawKoban();
  if (topGroup && topGroup->isVisible) topGroup->toFront();
  if (dispKoban == save_data().player.koban) kobanFlag = false;
}

bool GameStateManager::stockOverLimit() const {
  const auto& p = gm.saveStore->data.player;
  return static_cast<int>(p.stock.size()) > p.stockNum;
}

bool GameStateManager::stockCheck() {
  if (stockOverLimit()) {
    if (stock) stock->stockOver();
    return false;
  }
  gm.se->play("sound/select.wav");
  return true;
}

void GameStateManager::naviComClose() {
  if (naviCom) naviCom->group->isVisible = false;
  naviComFlag = false;
  if (state == "yaki" && stockOverLimit() && stock) stock->stockOver();
}

void GameStateManager::setSmallWindow(const std::string& text) {
  auto& stage = gm.stage();
  auto g = stage.newGroup(stateGroup.get());
  auto panel = stage.newImage(g.get(), "image/onegai/swindow.png");
  panel->setScale(s);
  panel->x = W / 2;
  panel->y = H * 0.25f;
  platform::TextStyle style;
  style.text = text;
  style.font = gm.font;
  style.size = 32 * s;
  style.align = 1;
  style.color = {0, 0, 0, 1};
  auto t = stage.newText(g.get(), style);
  t->x = W / 2;
  t->y = H * 0.25f;
  g->alpha = 0;
  g->y = H * 0.05f;
  gm.anim().to(g, {.y = 0, .alpha = 1}, {.time = 200});
  // Bound to the notice itself: if the state is left first, it goes with the drawing.
  gm.anim().delay(g, 2500, [g] { g->removeSelf(); });
}

void GameStateManager::shopNew(int kind) {
  if (!naviCom) return;
  naviCom->textChange(kind == 1 ? "お客さんから米粉を\nいただきました！"
                                : "買出しに新しいものが\n並んだみたいですよ！");
  naviCom->group->isVisible = true;
  naviCom->masterGroup->toFront();
  naviComFlag = true;
}

void GameStateManager::gainExp(int kind, int grade) {
  auto& data = save_data();
  const grill::ExpGain gain =
      grill::gainExpStep(data.player, data.item, data.kpData, kind, grade, expMag);
  nowLvExp = grill::levelExp(data.player.lv);
  nextExp = grill::levelExp(data.player.lv + 1);
  if (gain.levelUp) {
    lvupFlag = true;
    if (gain.item > 0) save(data::Key::item);
    gm.se->play("sound/lvup.wav");
  }
  save(data::Key::player);
}

void GameStateManager::levelUpBanner(platform::Group& layer, const std::string& picture) {
  const float gy = H * 0.59f;
  auto img = gm.stage().newImage(&layer, picture);
  img->setScale(s * 0.5f, s);
  img->x = W / 2;
  img->y = gy;
  auto& anim = gm.anim();
  anim.to(img, {.yScale = 2 * s}, {.time = 800, .ease = easing::outQuad});
  anim.to(img, {.y = gy + 30 * s}, {.time = 250, .delay = 800, .ease = easing::inQuad});
  anim.to(img, {.y = gy - 60 * s, .xScale = 2 * s},
          {.time = 550, .delay = 1050, .ease = easing::outQuad});
  anim.to(img, {.alpha = 0},
          {.time = 200, .delay = 1050 + 600, .onComplete = [img] { img->removeSelf(); }});
}

void GameStateManager::showLevelUp() {
  if (!lvupFlag || state != "yaki") return;
  lvupFlag = false;
  if (grill) grill->refreshGauge();
  levelUpBanner(*stateGroup, "image/yaki/lvup.png");
  const bool odd = save_data().player.lv % 2 == 1;
  setSmallWindow(odd ? "小判を入手！" : "アイテム入手！");
  if (odd) kobanFlag = true;
  if (naviCom && naviCom->group->isVisible) naviCom->masterGroup->toFront();
}

void GameStateManager::saveCheck() {
  save(data::Key::kurupon);
  if (motoSaveFlag) {
    save(data::Key::moto);
    motoSaveFlag = false;
  }
  if (playerSaveFlag) {
    save(data::Key::player);
    playerSaveFlag = false;
  }
  saveTimeLog = gm.clock().wallSeconds();
  kpSaveFlag = false;
}

void GameStateManager::saveAll() {
  if (item) item->settle();
  save(data::Key::kurupon);
  save(data::Key::player);
  save(data::Key::yatai);
  save(data::Key::moto);
}

void GameStateManager::play() {
  if (moneyFlag) moneyDraw();
  if (kobanFlag) kobanDraw();
  const std::int64_t now = gm.clock().wallSeconds();
  if (state == "yaki" && grill) {
    grill->yakiCheck(now);
    if (kpSaveFlag && now > saveTimeLog + 10) saveCheck();
    if (window != 0) {
      windowFlag = true;
    } else {
      windowFlag = false;
      if (item) item->yakiFukiPlay();
    }
    // The tutorial's waits while it demonstrates the grill by itself: the first starts once the
    // demonstration seed in slot 6 has burnt, the second at once.
    if ((helpWindowFlag == 2 && grill->slotState(6) == 7) || helpWindowFlag == 3) {
      const int wait = helpWindowFlag == 2 ? 90 : 140;
      if (tutorialFrames >= wait) {
        tutorialFrames = 0;
        helpWindowFlag = 1;
        if (talk) talk->helpWindowNext();
      } else {
        ++tutorialFrames;
      }
    }
    grill->ssCheck();
  } else if (state == "yatai" && stall) {
    stall->yataiPlay();
    stall->ssCheck();
  }
}

}  // namespace kp
