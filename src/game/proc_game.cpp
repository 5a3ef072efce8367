/*
 * Runs the game screen as a series of states, one drawn at a time, and keeps the pictures and
 * counters they share. changeState only notes a request; applyRequest passes it to showState,
 * which leaves the old state, commits what the screens have marked, removes the old drawing and
 * has initDraw build the next. Each frame, play rolls the money counters, runs the current state's
 * frame and then looks after the report card. Nearly all pictures hang in stateGroup_, so they
 * last no longer than one drawing.
 */
#include "game/proc_game.h"

#include <algorithm>
#include <cmath>

#include "away/away_card.h"
#include "data/progress.h"
#include "game/mode_game.h"
#include "grill/collect_rules.h"
#include "home/proc_top_page.h"
#include "platform/log.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace easing = platform::easing;
using metrics::H;
using metrics::s;
using metrics::W;

GameStateManager::GameStateManager(ModeGame& scene) : GameStateManager(scene, gameScreens()) {}

// The context hands this one object out as six facets and takes its facilities from gm_, so gm_
// must be declared before context_, and both must be ready before the talk, the home page and the
// screens are made from them.
GameStateManager::GameStateManager(ModeGame& scene, std::span<const StateRegistration> states)
    : parent_(scene),
      gm_(scene.gm),
      context_{.fx = facilitiesOf(gm_),
               .saves = *this,
               .wallet = *this,
               .levels = *this,
               .talks = *this,
               .states = *this,
               .layers = *this} {
  auto& player = records().player;
  dispMoney_ = player.money;
  dispKoban_ = player.koban;
  const std::int64_t now = gm_.clock().wallSeconds();
  data::boundItemTimers(player, now);
  // The experience factor is 1.0 while the clock is before vTime and 0.1 from then on: with vTime
  // 500, second 499 gives 1.0 and second 500 gives 0.1.
  expMag_ = now < player.vTime ? 1.0 : 0.1;
  talk_ = makeHelpTalk(context_);
  top_ = std::make_unique<TopPage>(context_.fx, *this, *this, *this, *this);
  for (const StateRegistration& r : states) screens_[r.id] = r.make(context_);
  // Koban that a transaction delivered again brings while the screen is shown roll in as well.
  if (gm_.store) gm_.store->onCredited(scope_, [this] { rollKoban(); });
}

GameStateManager::~GameStateManager() {
  // Leaving the scene is moving on: a card not yet shown is not shown later.
  gm_.away.movedOn();
  gm_.away.dismissed();
  // The states' drawings go with the state group; drop the states first so none outlives it.
  current_ = nullptr;
  top_.reset();
  // Each reset leaves a null entry in the map, so code that walks the screens during this teardown
  // has to test the pointer, as commit and markedKeys do.
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) it->second.reset();
  talk_.reset();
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

// Only a sheet loaded by this call is listed for release. One found already loaded stays off the
// list, so leaving the state does not delete it on this call's account.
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

// Drawing counts as a dispatch, so a state that asks for another one while it enters is first
// drawn to the end and only then replaced.
void GameStateManager::initDraw(GameState name, const StateEntry& mode) {
  dispatch([&] { drawState(name, mode); });
}

void GameStateManager::drawState(GameState name, const StateEntry& mode) {
  state_ = name;
  current_ = screen(name);
  if (talk_) talk_->setHelpNow(talk::talks::none);
  stateSheets_.clear();
  auto& stage = gm_.stage();
  stateGroup_ = stage.newGroup(parent_.group.get());

  // The shade is made hidden and without a parent, then inserted at the end, so that it lies over
  // whatever the state draws. Alpha 200/255 lets about a fifth of the picture show through.
  buyRect_ = stage.newRect(nullptr, W / 2, H / 2, W, H);
  buyRect_->fill = {0, 0, 0, 1};
  buyRect_->alpha = 200.0f / 255.0f;
  buyRect_->isVisible = false;

  auto& stock = records().player.stock;
  // Walks the 1-based list from its end, so an erase shifts only entries already checked: counts
  // 1, 0, 2 become 1, 2. The test i >= 1 ends the loop before the unsigned index could wrap, also
  // for an empty list.
  for (std::size_t i = stock.size(); i >= 1; --i) {
    if (stock.at1(i).count <= 0) stock.erase1(i);
  }
  moneyFlag_ = kobanFlag_ = false;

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

  // The order of these inserts is the stacking order: the home page's layer, the menu button, then
  // the shade. A speech the state opened while entering is raised over all three.
  stateGroup_->insert(topGroup_);
  stateGroup_->insert(menuButton_);
  stateGroup_->insert(buyRect_);
  if (naviCom_->group->isVisible) naviCom_->masterGroup->toFront();
}

// There is room for one request: a second call before the first is applied replaces it.
void GameStateManager::changeState(GameState name, const StateEntry& mode) {
  // Never drawn here: whoever asks still runs on the current state's drawing and scope.
  request_ = StateRequest{name, mode};
}

void GameStateManager::applyRequest() {
  if (!request_) return;
  // Copied and cleared before showState runs, because the new state may ask for a further change
  // while it enters, and a later reset would wipe that request.
  const StateRequest r = *request_;
  request_.reset();
  showState(r.state, r.mode);
}

void GameStateManager::showState(GameState name, const StateEntry& mode) {
  if (!hasState(name)) {
    platform::logLine("game screen: state " + std::string(stateName(name)) +
                      " is not in the game yet");
    return;
  }
  // leave comes before markedKeys is read, so a change the state marks on its way out still gets
  // into this commit.
  if (current_ != nullptr) current_->leave();
  // The card tells of the state the player came back to; it goes with that state's drawing.
  gm_.away.movedOn();
  closeAwayCard();
  commit(markedKeys());
  for (const auto& file : stateSheets_) gm_.sprite->deleteSheet(file);
  stateSheets_.clear();
  gm_.bt->unsetButton();
  naviCom_.reset();
  naviComFlag_ = false;
  // The old state may have been holding touches for a window sliding in. Left held, routeTouch
  // would drop every touch on the new state.
  moveEndFlag_ = true;
  // A level-up not shown before its flight ended on the grill is not shown later.
  lvupFlag_ = false;
  for (auto& [id, screen] : screens_) screen->drawingGone();
  if (top_) top_->forget();
  if (stateGroup_) stateGroup_->removeSelf();
  stateGroup_.reset();
  current_ = nullptr;
  initDraw(name, mode);
}

void GameStateManager::showPurchaseShade(bool shown) {
  if (!buyRect_) return;
  buyRect_->isVisible = shown;
  if (shown) buyRect_->toFront();
}

// The start raises the shade, which blocks touches, so each way a purchase can end has to lower
// it: at once when no koban came, otherwise through purchaseOutcome. The callbacks capture this
// controller and must not run after it is gone.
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
  // Without an alert service there is no answer to wait for, so the shade goes at once.
  if (gm_.pf.alerts == nullptr) {
    showPurchaseShade(false);
    return;
  }
  gm_.pf.alerts->show(title, message, {"ＯＫ"}, scope_, [this](int) { showPurchaseShade(false); });
}

// Relies on drawMoneyBar adding the bar's picture to the group before any digits, which makes it
// the first child.
float GameStateManager::moneyBarHeight() const {
  if (!moneyBar_ || moneyBar_->numChildren() == 0) return 0;
  return moneyBar_->children().front()->contentBounds().height();
}

void GameStateManager::raiseMoneyBar() {
  if (moneyBar_) moneyBar_->toFront();
}

platform::Group& GameStateManager::drawMoneyBar(float centreY) {
  auto& stage = gm_.stage();
  moneyBar_ = stage.newGroup(stateGroup_.get());
  auto bar = stage.newImage(moneyBar_.get(), "image/ui/uriagekin.png");
  bar->setScale(s);
  bar->x = W / 2;
  bar->y = centreY;
  moneyBarY_ = centreY;
  dispMoney_ = records().player.money;
  dispKoban_ = records().player.koban;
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
// One step of a rolling counter: 1 plus 5.25% of the gap, rounded down. From 0 toward 1000 the
// first step is 1 + 52 = 53, and from 990 it is 1. The step cannot exceed the gap, so the counter
// lands exactly on the target and the callers' equality test ends the roll.
std::int64_t rollToward(std::int64_t shown, std::int64_t target) {
  if (shown < target)
    return shown + 1 +
           static_cast<std::int64_t>(std::floor(static_cast<double>(target - shown) * 0.0525));
  if (shown > target)
    return shown - 1 -
           static_cast<std::int64_t>(std::floor(static_cast<double>(shown - target) * 0.0525));
  return shown;
}
}  // namespace

// Takes one step per frame while moneyFlag_ is set. The balance is read afresh each time, so one
// that changes during the roll becomes the new target.
void GameStateManager::moneyDraw() {
  dispMoney_ = rollToward(dispMoney_, records().player.money);
  redrawMoney();
  if (naviComFlag_ && naviCom_) naviCom_->masterGroup->toFront();
  if (topGroup_ && topGroup_->isVisible) topGroup_->toFront();
  if (dispMoney_ == records().player.money) moneyFlag_ = false;
}

void GameStateManager::kobanDraw() {
  dispKoban_ = rollToward(dispKoban_, records().player.koban);
  redrawKoban();
  if (topGroup_ && topGroup_->isVisible) topGroup_->toFront();
  if (dispKoban_ == records().player.koban) kobanFlag_ = false;
}

// The flag falls before speechClosed is called, so a state that answers by speaking again keeps
// its new speech open.
void GameStateManager::naviComClose() {
  if (naviCom_) naviCom_->group->isVisible = false;
  naviComFlag_ = false;
  if (current_ != nullptr) current_->speechClosed();
}

// atY is a fraction of the screen height, 0.25 being a quarter of the way down. The notice fades
// in over 200 ms while rising by 5% of that height, and kNoticeMs is counted from the same moment,
// so it includes the fade.
void GameStateManager::setSmallWindow(const std::string& text, float atY) {
  auto& stage = gm_.stage();
  auto g = stage.newGroup(stateGroup_.get());
  auto panel = stage.newImage(g.get(), "image/onegai/swindow.png");
  panel->setScale(s);
  panel->x = W / 2;
  panel->y = H * atY;
  auto t = stage.newText(g.get(), text_style::dialog(gm_.font, 32 * s, text));
  t->x = W / 2;
  t->y = H * atY;
  g->alpha = 0;
  g->y = H * 0.05f;
  gm_.anim().to(g, {.y = 0, .alpha = 1}, scope_, {.time = 200});
  // Bound to the notice itself: if the state is left first, it goes with the drawing.
  gm_.anim().delay(g, kNoticeMs, scope_, platform::removeTarget);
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

// Changes the records only and returns the keys that the caller has to commit: the player in every
// case, the items only when a level-up brought one.
data::KeySet GameStateManager::gainExp(int kind, int grade) {
  auto& d = records();
  const grill::ExpGain gain = grill::gainExpStep(d.player, d.item, d.kpData, kind, grade, expMag_);
  data::KeySet changed{data::Key::player};
  if (gain.levelUp) {
    // The jingle waits for the banner (showLevelUp), which comes once the creature has flown.
    lvupFlag_ = true;
    if (gain.item > 0) changed.add(data::Key::item);
  }
  return changed;
}

// The tweens are joined by their delays: stretched upright until 800 ms, down by 30 * s until
// 1050, up and widened until 1600, then faded from 1650 to 1850 and removed. Changing one duration
// means moving the delays after it.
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

// Shows a noted level-up once, and only on the grill. The reward text follows the level now in the
// records: 5 is odd and announces koban, 6 announces an item.
bool GameStateManager::showLevelUp() {
  if (!lvupFlag_ || state_ != GameState::yaki) return false;
  lvupFlag_ = false;
  levelUpBanner(*stateGroup_, "image/yaki/lvup.png");
  gm_.se->play("sound/lvup.wav");
  const bool odd = records().player.lv % 2 == 1;
  setSmallWindow(odd ? "小判を入手！" : "アイテム入手！");
  if (odd) kobanFlag_ = true;
  if (naviCom_ && naviCom_->group->isVisible) naviCom_->masterGroup->toFront();
  return true;
}

void GameStateManager::setExpMag(double mag) {
  expMag_ = mag;
}

// The set is tested for emptiness only after each screen has had its joinUnit, and nothing is
// written if it is still empty.
void GameStateManager::commit(data::KeySet keys) {
  for (auto& [id, screen] : screens_) {
    if (screen) screen->joinUnit(keys);
  }
  if (!keys.empty()) gm_.saveStore->commit(keys);
}

data::KeySet GameStateManager::markedKeys() const {
  data::KeySet keys;
  for (const auto& [id, screen] : screens_) {
    if (screen) keys.add(screen->marked());
  }
  return keys;
}

void GameStateManager::saveAll() {
  if (current_ != nullptr) current_->settle();
  commit({data::Key::kurupon, data::Key::player, data::Key::yatai, data::Key::moto});
}

// The away card is handled after the state's frame, so it is judged by what that frame left open.
// A state change asked for in the frame is drawn after both.
void GameStateManager::play() {
  dispatchEvent([&] {
    if (moneyFlag_) moneyDraw();
    if (kobanFlag_) kobanDraw();
    if (current_ != nullptr) {
      // The clock may have been put back since the last frame.
      const std::int64_t now = gm_.clock().wallSeconds();
      data::boundItemTimers(records().player, now);
      current_->frame(now);
    }
    // The state's frame may bring its own pictures forward (the grill's bubbles); the home page
    // stays above them.
    if (top_ && top_->isOpen() && topGroup_) topGroup_->toFront();
    awayFrame();
  });
}

bool GameStateManager::awayCardFree() {
  if (current_ == nullptr || request_ || gm_.switching()) return false;
  if (!data::firstRunTutorialOver(records().player) || itemTutorial_) return false;
  if (talk_ && talk_->input() != talk::kNone) return false;
  if (naviComFlag_ || !moveEndFlag_ || (top_ && top_->isOpen())) return false;
  if (buyRect_ && buyRect_->isVisible) return false;
  return current_->openWindowNumber() == 0;
}

// After a talk has taken the card back, it cannot return in the same frame, because awayCardFree
// refuses while the talk waits for input. The card is drawn into the state group and so goes with
// the state's drawing.
void GameStateManager::awayFrame() {
  auto& away = gm_.away;
  if (current_ != nullptr) away.frameDone();
  using Phase = away::AwayReporter::Phase;
  if (away.phase() == Phase::shown && talk_ && talk_->input() != talk::kNone) {
    // A talk that began over the card comes first; the card waits for it.
    if (awayCard_) awayCard_->removeSelf();
    awayCard_.reset();
    away.takenBack();
  }
  if (away.phase() != Phase::pending || !awayCardFree()) return;
  awayCard_ =
      away::drawAwayCard(context_.fx, *stateGroup_, away::reportText(away.report()), scope_);
  away.showing();
}

void GameStateManager::closeAwayCard() {
  if (awayCard_) awayCard_->removeSelf();
  awayCard_.reset();
  gm_.away.dismissed();
}

}  // namespace kp
