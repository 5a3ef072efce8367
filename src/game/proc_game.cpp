#include "game/proc_game.h"

#include <algorithm>
#include <cmath>

#include "game/collect_rules.h"
#include "game/mode_game.h"
#include "platform/log.h"

namespace kp {

namespace easing = platform::easing;

namespace {
GrillArea* grillOf(GameContext& ctx) {
  return ctx.screenAs<GrillArea>(GameState::yaki);
}
}  // namespace

GameStateManager::GameStateManager(ModeGame& scene) : GameStateManager(scene, gameScreens()) {}

GameStateManager::GameStateManager(ModeGame& scene, std::span<const StateRegistration> states)
    : parent_(scene), gm_(scene.gm) {
  auto& player = data().player;
  dispMoney_ = player.money;
  dispKoban_ = player.koban;
  const std::int64_t now = gm_.clock().wallSeconds();
  data::boundItemTimers(player, now);
  saveTimeLog_ = now;
  expMag_ = now < player.vTime ? 1.0 : 0.1;
  yobikomi_ = now < player.yTime;
  stock_ = makeStockWindow(*this);
  item_ = makeItemWindow(*this);
  talk_ = makeHelpTalk(*this);
  top_ = std::make_unique<TopPage>(*this);
  for (const StateRegistration& r : states) screens_[r.id] = r.make(*this);
  // Koban that a transaction delivered again brings while the screen is shown roll in as well.
  if (gm_.store) gm_.store->onCredited(scope_, [this] { rollKoban(); });
}

GameStateManager::~GameStateManager() {
  // The states' drawings go with the state group; drop the states first so none outlives it.
  current_ = nullptr;
  top_.reset();
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) it->second.reset();
  talk_.reset();
  item_.reset();
  stock_.reset();
  naviCom_.reset();
  if (stateGroup_) stateGroup_->removeSelf();
}

GameScreenState* GameStateManager::screen(GameState state) {
  const auto it = screens_.find(state);
  return it == screens_.end() ? nullptr : it->second.get();
}

platform::Group* GameStateManager::sceneLayer() {
  return parent_.group.get();
}

void GameStateManager::loadStateSheet(const std::string& file, int w, int h, int frames) {
  if (gm_.sprite->seekSeet(file)) return;
  gm_.sprite->newSpriteSet(file, w, h, 1, frames);
  stateSheets_.push_back(file);
}

void GameStateManager::listStateSheet(const std::string& file) {
  if (std::find(stateSheets_.begin(), stateSheets_.end(), file) == stateSheets_.end())
    stateSheets_.push_back(file);
}

void GameStateManager::unlistStateSheet(const std::string& file) {
  std::erase(stateSheets_, file);
}

void GameStateManager::initDraw(GameState name, const std::string& mode) {
  dispatch([&] { drawState(name, mode); });
}

void GameStateManager::drawState(GameState name, const std::string& mode) {
  state_ = name;
  current_ = screen(name);
  if (talk_) talk_->setHelpNow(0);
  stateSheets_.clear();
  auto& stage = gm_.stage();
  stateGroup_ = stage.newGroup(parent_.group.get());

  buyRect_ = stage.newRect(nullptr, W / 2, H / 2, W, H);
  buyRect_->fill = {0, 0, 0, 1};
  buyRect_->alpha = 200.0f / 255.0f;
  buyRect_->isVisible = false;

  auto& stock = data().player.stock;
  for (std::size_t i = stock.size(); i >= 1; --i) {
    if (stock.at1(i).count <= 0) stock.erase1(i);
  }
  moneyFlag_ = kobanFlag_ = kpSaveFlag_ = motoSaveFlag_ = false;

  topGroup_ = stage.newGroup(nullptr);
  menuButton_ = gm_.newButton({.normal = "image/home/menu.png",
                               .id = "bt_top_page",
                               .w = 85 * s,
                               .h = 83 * s,
                               .x = W * 0.92f,
                               .y = H * 0.05f});
  naviCom_ = newMessageWindow(parent_, *stateGroup_);

  if (current_ != nullptr) {
    // The pictures of the drawing are decoded together, off this thread, once it is made.
    platform::TextureBatch batch(stage.textures());
    current_->enter(mode);
  } else
    platform::logLine("game screen: no drawing for state " + std::string(stateName(name)));

  stateGroup_->insert(topGroup_);
  stateGroup_->insert(menuButton_);
  stateGroup_->insert(buyRect_);
  if (naviCom_->group->isVisible) naviCom_->masterGroup->toFront();
}

void GameStateManager::changeState(GameState name, const std::string& mode) {
  // Never drawn here: whoever asks still runs on the current state's drawing and scope.
  request_ = StateRequest{name, mode};
}

void GameStateManager::applyRequest() {
  if (!request_) return;
  const StateRequest r = std::move(*request_);
  request_.reset();
  showState(r.state, r.mode);
}

void GameStateManager::showState(GameState name, const std::string& mode) {
  if (!hasState(name)) {
    platform::logLine("game screen: state " + std::string(stateName(name)) +
                      " is not in the game yet");
    return;
  }
  if (current_ != nullptr) current_->leave();
  commit(markedKeys());
  for (const auto& file : stateSheets_) gm_.sprite->deleteSheet(file);
  stateSheets_.clear();
  gm_.bt->unsetButton();
  naviCom_.reset();
  naviComFlag_ = false;
  window_ = 0;
  windowFlag_ = false;
  moveEndFlag_ = true;
  // A level-up not shown before its flight ended on the grill is not shown later.
  lvupFlag_ = false;
  if (stock_) stock_->forget();
  if (item_) item_->forget();
  if (top_) top_->forget();
  if (stateGroup_) stateGroup_->removeSelf();
  stateGroup_.reset();
  current_ = nullptr;
  initDraw(name, mode);
}

void GameStateManager::changeWindow(const std::string& name, const std::string& mode) {
  GrillArea* grill = grillOf(*this);
  if (name == "shukka" && stock_ && (window_ == 0 || mode == "redraw"))
    stock_->open(mode);
  else if (name == "moto" && grill && window_ == 0)
    grill->openSeedWindow();
  else if (name == "item" && item_ && window_ == 0)
    item_->open();
  if (moneyBar_) moneyBar_->toFront();
}

void GameStateManager::showPurchaseShade(bool shown) {
  if (!buyRect_) return;
  buyRect_->isVisible = shown;
  if (shown) buyRect_->toFront();
}

PurchaseCallbacks GameStateManager::purchaseCallbacks() {
  return {
      .start = [this] { showPurchaseShade(true); },
      .success =
          [this](const platform::Transaction&, int koban) {
            if (koban <= 0) {
              showPurchaseShade(false);
              return;
            }
            rollKoban();
            purchaseOutcome("購入完了", "小判" + std::to_string(koban) + "枚を購入しました");
          },
      .cancel =
          [this](const platform::Transaction&) {
            purchaseOutcome("購入キャンセル", "購入をキャンセルしました");
          },
      .miss =
          [this](const platform::Transaction&) {
            purchaseOutcome("購入処理失敗", "購入処理に失敗しました");
          },
  };
}

void GameStateManager::purchaseOutcome(const std::string& title, const std::string& message) {
  if (gm_.pf.alerts == nullptr) {
    showPurchaseShade(false);
    return;
  }
  gm_.pf.alerts->show(title, message, {"ＯＫ"}, scope_, [this](int) { showPurchaseShade(false); });
}

float GameStateManager::moneyBarHeight() const {
  if (!moneyBar_ || moneyBar_->numChildren() == 0) return 0;
  return moneyBar_->children().front()->contentBounds().height();
}

bool GameStateManager::openWindowCheck(const platform::TouchEvent& touch) {
  GrillArea* grill = grillOf(*this);
  if (window_ != 0 || !grill || touch.phase != platform::TouchPhase::ended) return false;
  const float barTop = H - moneyBarHeight();
  static const char* kWindows[] = {"item", "shukka", "moto"};
  for (int which = 1; which <= 3; ++which) {
    const platform::Bounds b = grill->barImage(which);
    if (b.empty()) continue;
    if (touch.x >= b.xMin && touch.x <= b.xMax && touch.y >= b.yMin && touch.y <= barTop) {
      gm_.se->play("sound/select.wav");
      changeWindow(kWindows[which - 1]);
      return true;
    }
  }
  return false;
}

bool GameStateManager::closeWindowCheck(const platform::TouchEvent& touch) {
  if (window_ == 1) return stock_ && stock_->windowClose(touch);
  if (window_ != 2 && window_ != 3) return false;
  const float barTop = H - moneyBarHeight();
  GrillArea* grill = grillOf(*this);
  const float h = window_ == 2 ? (grill ? grill->seedWindowHeight() : 0)
                               : (item_ ? item_->itemWindowHeight() : 0);
  if (touch.x >= 0.75f * W && touch.y >= barTop - 1.2f * h && touch.y <= barTop - 0.8f * h) {
    windowClose(window_);
    return true;
  }
  return false;
}

void GameStateManager::windowClose(int n) {
  // The stock window closes through its own touch areas only.
  if (n != 2 && n != 3) return;
  gm_.se->play("sound/select.wav");
  GrillArea* grill = grillOf(*this);
  if (n == 2 && grill) grill->closeSeedWindow();
  if (n == 3 && item_) item_->closeItemWindow();
  window_ = 0;
}

platform::Group& GameStateManager::drawMoneyBar(float centreY) {
  auto& stage = gm_.stage();
  moneyBar_ = stage.newGroup(stateGroup_.get());
  auto bar = stage.newImage(moneyBar_.get(), "image/ui/uriagekin.png");
  bar->setScale(s);
  bar->x = W / 2;
  bar->y = centreY;
  moneyBarY_ = centreY;
  dispMoney_ = data().player.money;
  dispKoban_ = data().player.koban;
  moneyFlag_ = kobanFlag_ = false;
  redrawMoney();
  redrawKoban();
  return *moneyBar_;
}

void GameStateManager::redrawMoney() {
  if (!moneyBar_) return;
  if (moneyDigits_) moneyDigits_->removeSelf();
  moneyDigits_ = numberDraw(gm_.stage(), dispMoney_, 0.5f * s * 1.6f, 8, "white");
  moneyDigits_->x = W * 0.08f;
  moneyDigits_->y = moneyBarY_;
  moneyBar_->insert(moneyDigits_);
}

void GameStateManager::redrawKoban() {
  if (!moneyBar_) return;
  if (kobanDigits_) kobanDigits_->removeSelf();
  kobanDigits_ = numberDraw(gm_.stage(), dispKoban_, 0.5f * s * 1.6f, 3, "white");
  kobanDigits_->x = W * 0.76f;
  kobanDigits_->y = moneyBarY_;
  moneyBar_->insert(kobanDigits_);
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
  dispMoney_ = rollToward(dispMoney_, data().player.money);
  redrawMoney();
  if (naviComFlag_ && naviCom_) naviCom_->masterGroup->toFront();
  if (topGroup_ && topGroup_->isVisible) topGroup_->toFront();
  if (dispMoney_ == data().player.money) moneyFlag_ = false;
}

void GameStateManager::kobanDraw() {
  dispKoban_ = rollToward(dispKoban_, data().player.koban);
  redrawKoban();
  if (topGroup_ && topGroup_->isVisible) topGroup_->toFront();
  if (dispKoban_ == data().player.koban) kobanFlag_ = false;
}

bool GameStateManager::stockOverLimit() const {
  const auto& p = gm_.saveStore->data.player;
  return static_cast<int>(p.stock.size()) > p.stockNum;
}

bool GameStateManager::stockCheck() {
  if (stockOverLimit()) {
    if (stock_) stock_->stockOver();
    return false;
  }
  gm_.se->play("sound/select.wav");
  return true;
}

void GameStateManager::naviComClose() {
  if (naviCom_) naviCom_->group->isVisible = false;
  naviComFlag_ = false;
  if (state_ != GameState::yaki) return;
  if (stockOverLimit() && stock_) stock_->stockOver();
  if (GrillArea* grill = grillOf(*this)) grill->speechClosed();
}

void GameStateManager::setSmallWindow(const std::string& text, float atY) {
  auto& stage = gm_.stage();
  auto g = stage.newGroup(stateGroup_.get());
  auto panel = stage.newImage(g.get(), "image/onegai/swindow.png");
  panel->setScale(s);
  panel->x = W / 2;
  panel->y = H * atY;
  platform::TextStyle style;
  style.text = text;
  style.font = gm_.font;
  style.size = 32 * s;
  style.align = 1;
  style.color = {0, 0, 0, 1};
  auto t = stage.newText(g.get(), style);
  t->x = W / 2;
  t->y = H * atY;
  g->alpha = 0;
  g->y = H * 0.05f;
  gm_.anim().to(g, {.y = 0, .alpha = 1}, scope_, {.time = 200});
  // Bound to the notice itself: if the state is left first, it goes with the drawing.
  gm_.anim().delay(g, 2500, scope_, platform::removeTarget);
}

void GameStateManager::shopNew(int kind) {
  showSpeech(kind == 1 ? "お客さんから米粉を\nいただきました！"
                       : "買出しに新しいものが\n並んだみたいですよ！");
}

void GameStateManager::speak(const std::string& text, const std::string& position) {
  if (!naviCom_) return;
  naviCom_->windowPosChange(position);
  showSpeech(text);
}

void GameStateManager::showSpeech(const std::string& text) {
  if (!naviCom_) return;
  naviCom_->textChange(text);
  naviCom_->group->isVisible = true;
  naviCom_->masterGroup->toFront();
  naviComFlag_ = true;
}

data::KeySet GameStateManager::gainExp(int kind, int grade) {
  auto& d = data();
  const grill::ExpGain gain = grill::gainExpStep(d.player, d.item, d.kpData, kind, grade, expMag_);
  data::KeySet changed{data::Key::player};
  if (gain.levelUp) {
    // The jingle waits for the banner (showLevelUp), which comes once the creature has flown.
    lvupFlag_ = true;
    if (gain.item > 0) changed.add(data::Key::item);
  }
  return changed;
}

void GameStateManager::levelUpBanner(platform::Group& layer, const std::string& picture) {
  const float gy = H * 0.59f;
  auto img = gm_.stage().newImage(&layer, picture);
  img->setScale(s * 0.5f, s);
  img->x = W / 2;
  img->y = gy;
  auto& anim = gm_.anim();
  anim.to(img, {.yScale = 2 * s}, scope_, {.time = 800, .ease = easing::outQuad});
  anim.to(img, {.y = gy + 30 * s}, scope_, {.time = 250, .delay = 800, .ease = easing::inQuad});
  anim.to(img, {.y = gy - 60 * s, .xScale = 2 * s}, scope_,
          {.time = 550, .delay = 1050, .ease = easing::outQuad});
  anim.to(img, {.alpha = 0}, scope_,
          {.time = 200, .delay = 1050 + 600, .onComplete = platform::removeTarget});
}

void GameStateManager::showLevelUp() {
  if (!lvupFlag_ || state_ != GameState::yaki) return;
  lvupFlag_ = false;
  if (GrillArea* grill = grillOf(*this)) grill->refreshGauge();
  levelUpBanner(*stateGroup_, "image/yaki/lvup.png");
  gm_.se->play("sound/lvup.wav");
  const bool odd = data().player.lv % 2 == 1;
  setSmallWindow(odd ? "小判を入手！" : "アイテム入手！");
  if (odd) kobanFlag_ = true;
  if (naviCom_ && naviCom_->group->isVisible) naviCom_->masterGroup->toFront();
}

void GameStateManager::setExpMag(double mag) {
  expMag_ = mag;
  if (GrillArea* grill = grillOf(*this); grill && state_ == GameState::yaki)
    grill->showExpBadge(mag == 1);
}

void GameStateManager::commit(data::KeySet keys) {
  using data::Key;
  if (keys.contains(Key::kurupon) || keys.contains(Key::moto)) {
    if (kpSaveFlag_) keys.add(Key::kurupon);
    if (motoSaveFlag_) keys.add(Key::moto);
  }
  if (keys.contains(Key::kurupon)) kpSaveFlag_ = false;
  if (keys.contains(Key::moto)) motoSaveFlag_ = false;
  if (keys.contains(Key::player)) playerSaveFlag_ = false;
  if (!keys.empty()) gm_.saveStore->commit(keys);
}

data::KeySet GameStateManager::markedKeys() const {
  data::KeySet keys;
  if (kpSaveFlag_) keys.add(data::Key::kurupon);
  if (motoSaveFlag_) keys.add(data::Key::moto);
  if (playerSaveFlag_) keys.add(data::Key::player);
  return keys;
}

void GameStateManager::writeSlots() {
  save(data::Key::kurupon);
}

void GameStateManager::saveWhenDue(std::int64_t now) {
  if (kpSaveFlag_ && now > saveTimeLog_ + 10) saveCheck();
}

void GameStateManager::saveCheck() {
  commit(markedKeys());
  saveTimeLog_ = gm_.clock().wallSeconds();
}

void GameStateManager::saveAll() {
  if (current_ != nullptr) current_->settle();
  commit({data::Key::kurupon, data::Key::player, data::Key::yatai, data::Key::moto});
}

void GameStateManager::play() {
  dispatchEvent([&] {
    if (moneyFlag_) moneyDraw();
    if (kobanFlag_) kobanDraw();
    if (current_ != nullptr) {
      // The clock may have been put back since the last frame.
      const std::int64_t now = gm_.clock().wallSeconds();
      data::boundItemTimers(data().player, now);
      current_->frame(now);
    }
    // The state's frame may bring its own pictures forward (the grill's bubbles); the home page
    // stays above them.
    if (top_ && top_->isOpen() && topGroup_) topGroup_->toFront();
  });
}

ButtonPtr GameContext::newYakiheButton(platform::Group* parent) {
  return gm().newButton({.normal = "image/ui/yakihe.png",
                         .id = "bt_yakihe",
                         .w = px(189),
                         .h = px(71),
                         .x = px(110),
                         .y = px(50)},
                        parent);
}

}  // namespace kp
