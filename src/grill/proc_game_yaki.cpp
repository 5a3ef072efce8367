// The grill's drawing, the seed window, placing, and the per-frame cooking with its sprites.
#include "grill/proc_game_yaki.h"

#include <algorithm>

#include "data/data_kurupon.h"
#include "data/progress.h"
#include "frame/facilities.h"
#include "grill/collect_rules.h"
#include "platform/log.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace easing = platform::easing;
using grill::SlotState;

namespace {
constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;
// The bottom bar's height; the money bar lies along it.
constexpr float kBarHeight = 80 * s;
}  // namespace

GrillScreen::GrillScreen(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Levels& levels,
                         Talks& talks, StateSwitch& states, StateLayers& layers)
    : fx_(fx),
      saves_(saves),
      wallet_(wallet),
      levels_(levels),
      talks_(talks),
      states_(states),
      layers_(layers),
      requests_(std::make_unique<RequestWindows>(fx, saves, wallet, talks, states, layers)) {
  makeWindows(fx, saves, wallet, levels, talks, states, layers, this);
  saveTimeLog_ = fx_.clock.wallSeconds();
  draw_ = platform::drawFrom(fx_.random);
  requests_->closeAll = [this] { onegaiClose(); };
  keeper_ = fx_.stage.newGroup(layers_.sceneLayer());
}

GrillScreen::~GrillScreen() {
  keeper_->removeSelf();
}

data::SaveData& GrillScreen::sd() {
  return saves_.records();
}

bool GrillScreen::shown() const {
  return root_ && !root_->removed() && states_.state() == GameState::yaki;
}

platform::Group& GrillScreen::rowLayer(Slot slot) {
  return *rows_[grill::rowOf(slot.number())];
}

grill::SlotPlace GrillScreen::place(Slot slot) const {
  return grill::slotPlace(slot.number(), W, grillCentreY_, grillHeight_);
}

// --- Drawing

void GrillScreen::enter(const StateEntry& mode) {
  scope_.reset();
  stall_ = states_.screenAs<StallArea>(GameState::yatai);
  // A fresh grill: no discovery waiting (the controller has closed the windows).
  discovery_.reset();
  onegaiFlag_ = false;
  views_ = {};
  page_ = 0;
  root_ = fx_.stage.newGroup(layers_.stateLayer());

  startGrillTalk();
  const bool requestWaiting = requests_->onegaiStart(*layers_.stateLayer());
  drawGrillAndBar();
  drawWays(requestWaiting);
  wallet_.drawMoneyBar(H - kBarHeight / 2);
  // The bubbles and the cut-in lie under the creatures; the flights and the seed window above.
  windows().item().drawBubbles(*root_);
  drawCutIn();
  for (auto& row : rows_) row = fx_.stage.newGroup(root_.get());
  flights_ = fx_.stage.newGroup(root_.get());
  buildSeedWindow();

  bool changed = catchUpSlots();
  // The frames a long absence still owes the slots are run before any is drawn.
  changed |= settleSlots(fx_.clock.wallSeconds(), 0, true);
  windows().item().yakiFukiListBuild();
  startItemTalk();
  // What the catch-up changed is written at once.
  if (changed) saves_.save(data::Key::kurupon);

  if (talks_.speech()) talks_.speech()->masterGroup->toFront();
  // Sent back from the stock-full dialog elsewhere: the stock window opens over the new grill.
  if (std::holds_alternative<GrillEntry>(mode)) windows().open(GrillWindow::stock);
}

// The grill tutorial after the first pounding; an unfinished one is not repeated.
void GrillScreen::startGrillTalk() {
  auto& player = sd().player;
  if (data::grillTalkAhead(player)) {
    talks_.talk()->start(talk::talks::grilling);
  } else if (data::grillBeingShown(player)) {
    data::finishGrillTalk(player);
  }
}

// The item tutorial brought the player here from the request tutorial.
void GrillScreen::startItemTalk() {
  if (!talks_.itemTutorial()) return;
  talks_.talk()->start(talk::talks::fan);
  talks_.setItemTutorial(false);
}

// The background, the grill, the bottom bar with its three window areas, and the gauge.
void GrillScreen::drawGrillAndBar() {
  auto& stage = fx_.stage;
  const auto& player = sd().player;
  const int equ1 = player.equ.at1(1), equ2 = player.equ.at1(2), equ3 = player.equ.at1(3);
  const float barTop = H - kBarHeight;
  background_ = stage.newImage(root_.get(), "image/yaki/" + std::to_string(equ1) + "/bgimage.png");
  background_->setScale(s);
  background_->x = W / 2;
  background_->y = H / 2;

  const std::string grillFile = "image/yaki/" + std::to_string(equ2) + "/shichirin.png";
  layers_.loadStateSheet(grillFile, 512, 450, 2);
  shichirin_ = fx_.sprite.newSprite(grillFile, "shichirin", 1, 2, 2500, 0);
  grillHeight_ = 560 * s;
  grillCentreY_ = barTop - grillHeight_ / 2;
  if (shichirin_) {
    root_->insert(shichirin_);
    shichirin_->setScale(640 * s / 512, 560 * s / 450);
    shichirin_->x = W / 2;
    shichirin_->y = grillCentreY_;
    shichirin_->play();
  }

  static const char* kBar[3] = {"item.png", "shukka.png", "moto.png"};
  for (int i = 0; i < 3; ++i) {
    auto img = stage.newImage(root_.get(), "image/yaki/" + std::to_string(equ3) + "/" + kBar[i]);
    img->setScale(s);
    img->anchorY = 1;
    img->y = barTop;
    if (i == 0) img->x = 0.505f * W;
    if (i == 1) img->anchorX = 0, img->x = 0;
    if (i == 2) img->anchorX = 1, img->x = W;
    barImages_[i] = img;
  }
  drawGauge();
}

void GrillScreen::leave() {
  scope_.end();
  requests_->leave();
  onegaiFlag_ = false;
  // The sprite holds its sheet: let the grill's picture go with the screen it was drawn on.
  shichirin_.reset();
}

// The ways to the stall and to the requests.
void GrillScreen::drawWays(bool requestWaiting) {
  yataihe_ = fx_.newButton({.normal = "image/yaki/yataihe.png",
                            .id = "bt_yataihe",
                            .w = 210 * s,
                            .h = 79 * s,
                            .x = 0.2f * W,
                            .y = 0.07f * H},
                           root_.get());
  // The stall comes with its own screen; until then its way is shown inactive.
  yataihe_->active(states_.hasState(GameState::yatai));
  onegai_ = fx_.newButton({.normal = "image/yaki/onegai.png",
                           .id = "bt_onegai",
                           .w = 210 * s,
                           .h = 68 * s,
                           .x = 0.2f * W,
                           .y = 0.07f * H + (79 * s + 68 * s) / 2},
                          root_.get());
  onegai_->isVisible = requestWaiting;
  onegai_->active(requestWaiting);
}

// The discovery cut-in, hidden until a discovery's flight ends.
void GrillScreen::drawCutIn() {
  cutIn_ = fx_.newButton({.normal = "image/yaki/new.png",
                          .id = "cutin_2",
                          .w = 200 * s,
                          .h = 110 * s,
                          .x = W - 100 * s,
                          .y = 0.15f * H},
                         root_.get());
  cutIn_->isVisible = false;
  cutIn_->active(false);
  cutInTween_ = cutInPop_ = 0;
  cutInBand_ = nullptr;
}

// Every slot caught up with the time away. A slot a damaged save or a clock that went back left
// beyond its rules is put right first, so none waits for ever. True when any slot changed.
bool GrillScreen::catchUpSlots() {
  const std::int64_t now = fx_.clock.wallSeconds();
  bool changed = false;
  grill::Reached reached;
  for (const Slot slot : data::grillSlots()) {
    data::GrillSlot& g = sd().kurupon.at(slot);
    if (const grill::SlotRepair r = grill::repairSlot(g, now); r.changed()) {
      platform::logLine("grill slot " + std::to_string(slot.number()) + ": " + r.line);
      changed = true;
    }
    const int from = g.state;
    if (grill::catchUp(g, now)) {
      changed = true;
      reached.count(from, g.state);
    }
  }
  if (changed) markSlotsChanged();
  tellAway(reached);
  return changed;
}

void GrillScreen::tellAway(const grill::Reached& reached) {
  if (away::AwayReport* report = talks_.awayTally()) {
    report->best += reached.best;
    report->burnt += reached.burnt;
  }
}

void GrillScreen::drawGauge() {
  auto& stage = fx_.stage;
  const float gy = 0.59f * H;
  // A group of its own, so that the level's digits redrawn later keep their place under what
  // was drawn after the gauge (the seed window).
  gauge_ = stage.newGroup(root_.get());
  auto frame = stage.newImage(gauge_.get(), "image/yaki/lvwaku.png");
  frame->setScale(s);
  frame->x = W / 2;
  frame->y = gy;
  const float frameLeft = W / 2 - frame->width() * s / 2;
  lvgaji_ = stage.newImage(gauge_.get(), "image/yaki/lvgaji.png");
  lvgaji_->anchorX = 0;
  lvgaji_->x = frameLeft + 104 * s;
  lvgaji_->y = gy;
  lvgaji_->setScale(s);
  expup_ = stage.newImage(gauge_.get(), "image/yaki/expup.png");
  expup_->setScale(s);
  expup_->anchorX = 1;
  expup_->x = W - 4 * s;
  expup_->y = gy;
  expup_->isVisible = levels_.expMag() == 1;
  lvNum_.reset();
  refreshGauge();
}

void GrillScreen::refreshGauge() {
  if (!shown() || !lvgaji_) return;
  const auto& player = sd().player;
  lvgaji_->xScale = s * static_cast<float>(grill::gaugeFraction(player.exp, player.lv));
  if (lvNum_) lvNum_->removeSelf();
  lvNum_ = numberDraw(fx_.stage, player.lv, 0.45f * s, 2, "brown");
  lvNum_->x = 0.26f * W;
  lvNum_->y = 0.59f * H;
  gauge_->insert(lvNum_);
}

void GrillScreen::showExpBadge(bool on) {
  if (shown() && expup_) expup_->isVisible = on;
}

// The bottom bar's pictures in the order item, shukka, moto.
platform::Bounds GrillScreen::barImage(GrillWindow window) const {
  const int which = window == GrillWindow::items   ? 0
                    : window == GrillWindow::stock ? 1
                    : window == GrillWindow::seeds ? 2
                                                   : -1;
  if (which < 0 || !barImages_[which] || !shown()) return {};
  return barImages_[which]->contentBounds();
}

bool GrillScreen::yakiFukiListCheck(int n) const {
  return windows().item().yakiFukiListCheck(n);
}

data::KeySet GrillScreen::marked() const {
  data::KeySet keys;
  if (slotsMarked_) keys.add(data::Key::kurupon);
  if (seedsMarked_) keys.add(data::Key::moto);
  return keys;
}

// Placing a seed changes both the slots and the seeds: a unit that writes either takes the other
// along while it waits for the schedule.
void GrillScreen::joinUnit(data::KeySet& unit) {
  using data::Key;
  if (unit.contains(Key::kurupon) || unit.contains(Key::moto)) unit.add(marked());
  if (unit.contains(Key::kurupon)) slotsMarked_ = false;
  if (unit.contains(Key::moto)) seedsMarked_ = false;
}

void GrillScreen::saveWhenDue(std::int64_t now) {
  // A clock put back holds the timed write back no longer than its own 10 seconds.
  saveTimeLog_ = std::min(saveTimeLog_, now);
  if (!slotsMarked_ || now <= saveTimeLog_ + 10) return;
  saves_.commit(marked());
  saveTimeLog_ = fx_.clock.wallSeconds();
}

int GrillScreen::slotState(Slot slot) const {
  const auto& g = saves_.records().kurupon;
  if (!g.has(slot)) return -1;
  return g.at(slot).state;
}

// --- The seed window

void GrillScreen::buildSeedWindow() {
  auto& stage = fx_.stage;
  seedWindow_ = stage.newGroup(root_.get());
  seedWindow_->isVisible = false;
  const float barTop = H - kBarHeight;
  windowFrame_ = stage.newImage(seedWindow_.get(), "image/yaki/window.png");
  windowFrame_->setScale(W / windowFrame_->width());
  windowFrame_->anchorY = 1;
  windowFrame_->x = W / 2;
  windowFrame_->y = barTop;
  const float frameH = seedWindowHeight();
  const float centreY = barTop - frameH * 0.45f;

  const float bw = W / 5.25f, bh = bw * 261 / 230;
  for (int place = 0; place < 3; ++place) {
    auto waku = stage.newImage(seedWindow_.get(), "image/yaki/kp_window/waku.png");
    waku->setScale(bh * 1.12f / waku->height());
    waku->x = W / 2 + 1.25f * bw * static_cast<float>(place - 1);
    waku->y = centreY;
  }

  // `save_moto_copy`: the seeds ordered by kind, smallest first.
  motoCopy_.clear();
  for (const auto& [kind, entry] : sd().moto) motoCopy_.push_back({kind, entry.num});
  pages_.clear();
  seedButtons_.clear();
  seedCounts_.clear();
  const std::size_t pageCount = motoCopy_.empty() ? 1 : (motoCopy_.size() - 1) / 3 + 1;
  for (std::size_t p = 0; p < pageCount; ++p) {
    auto page = stage.newGroup(seedWindow_.get());
    page->isVisible = false;
    pages_.push_back(page);
  }
  for (std::size_t k = 0; k < motoCopy_.size(); ++k) {
    const int kind = motoCopy_[k].type;
    const int place = static_cast<int>(k % 3);
    auto b = fx_.newButton({.normal = "image/yaki/kp_window/moto" + std::to_string(kind) + ".png",
                            .id = "bt_w2_" + std::to_string(kind),
                            .w = bw,
                            .h = bh,
                            .x = W / 2 + 1.25f * bw * static_cast<float>(place - 1),
                            .y = centreY},
                           pages_[k / 3].get());
    b->active(false);
    seedButtons_.push_back(b);
    seedCounts_.push_back(nullptr);
    redrawSeedCount(k);
  }

  const float arrowW = W / 15;
  leftArrow_ = fx_.newButton({.normal = "image/yaki/sc_left.png",
                              .id = "bt_w2_left",
                              .w = arrowW,
                              .h = arrowW * 96 / 64,
                              .x = arrowW * 0.75f,
                              .y = centreY},
                             seedWindow_.get());
  rightArrow_ = fx_.newButton({.normal = "image/yaki/sc_right.png",
                               .id = "bt_w2_right",
                               .w = arrowW,
                               .h = arrowW * 96 / 64,
                               .x = W - arrowW * 0.75f,
                               .y = centreY},
                              seedWindow_.get());
  tsukihe_ = fx_.newButton({.normal = "image/yaki/kp_window/tsukihe.png",
                            .id = "bt_tsukihe",
                            .w = 240 * s,
                            .h = 68 * s,
                            .x = 8 * s + 120 * s,
                            .y = barTop - frameH},
                           seedWindow_.get());
  for (const ButtonPtr& b : {leftArrow_, rightArrow_, tsukihe_}) {
    b->isVisible = false;
    b->active(false);
  }
}

void GrillScreen::redrawSeedCount(std::size_t k) {
  if (k >= seedButtons_.size()) return;
  if (seedCounts_[k]) seedCounts_[k]->removeSelf();
  const ButtonPtr& b = seedButtons_[k];
  constexpr float scale = 0.5f * s;
  auto digits = numberDraw(fx_.stage, motoCopy_[k].num, scale, 3, "white");
  digits->x = b->x + b->w * 0.5f - 3 * 40 * scale;
  digits->y = b->y + b->h * 0.38f;
  b->parent()->insert(digits);
  seedCounts_[k] = digits;
}

float GrillScreen::seedWindowHeight() const {
  if (!windowFrame_) return 0;
  return windowFrame_->height() * windowFrame_->yScale;
}

void GrillScreen::showPage(int page, bool on) {
  if (page < 0 || static_cast<std::size_t>(page) >= pages_.size()) return;
  pages_[static_cast<std::size_t>(page)]->isVisible = on;
  for (std::size_t k = static_cast<std::size_t>(page) * 3;
       k < seedButtons_.size() && k < static_cast<std::size_t>(page) * 3 + 3; ++k) {
    seedButtons_[k]->active(on);
  }
}

void GrillScreen::openSeedWindow() {
  if (!shown() || !seedWindow_) return;
  page_ = 0;
  for (int p = 0; p < static_cast<int>(pages_.size()); ++p) showPage(p, false);
  showPage(0, true);
  const bool morePages = pages_.size() > 1;
  rightArrow_->isVisible = morePages;
  rightArrow_->active(morePages);
  leftArrow_->isVisible = false;
  leftArrow_->active(false);
  tsukihe_->isVisible = true;
  tsukihe_->active(true);
  seedWindow_->isVisible = true;
  seedWindow_->y = seedWindowHeight();
  states_.holdTouches(true);
  fx_.anim.to(
      seedWindow_, {.y = 0}, scope_,
      {.time = 200, .ease = easing::outQuad, .onComplete = [this] { states_.holdTouches(false); }});
  windows().setCurrent(GrillWindow::seeds);
}

void GrillScreen::closeSeedWindow() {
  if (!seedWindow_) return;
  showPage(page_, false);
  for (const ButtonPtr& b : {leftArrow_, rightArrow_, tsukihe_}) {
    b->isVisible = false;
    b->active(false);
  }
  seedWindow_->isVisible = false;
}

void GrillScreen::changeWindowPage(const std::string& direction) {
  if (!shown() || windows().current() != GrillWindow::seeds) return;
  const int last = static_cast<int>(pages_.size()) - 1;
  if (direction == "w2_l" && page_ > 0) {
    rightArrow_->isVisible = true;
    rightArrow_->active(true);
    showPage(page_, false);
    --page_;
    fx_.se.play("sound/select.wav");
    showPage(page_, true);
    leftArrow_->isVisible = page_ != 0;
    leftArrow_->active(page_ != 0);
  } else if (direction == "w2_r" && page_ < last) {
    leftArrow_->isVisible = true;
    leftArrow_->active(true);
    showPage(page_, false);
    ++page_;
    fx_.se.play("sound/select.wav");
    showPage(page_, true);
    rightArrow_->isVisible = page_ != last;
    rightArrow_->active(page_ != last);
  }
}

std::unique_ptr<GameScreenState> makeGrillScreen(GameContext& ctx) {
  return std::make_unique<GrillScreen>(ctx.fx, ctx.saves, ctx.wallet, ctx.levels, ctx.talks,
                                       ctx.states, ctx.layers);
}

}  // namespace kp
