// The grill's drawing, the seed window, placing, and the per-frame cooking with its sprites.
#include "game/proc_game_yaki.h"

#include <algorithm>

#include "data/data_kurupon.h"
#include "game/collect_rules.h"
#include "game/mode_game.h"
#include "game/proc_game.h"
#include "platform/log.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace easing = platform::easing;
using grill::SlotState;

namespace {
constexpr float s = GameStateManager::s;
constexpr float W = GameStateManager::W;
constexpr float H = GameStateManager::H;
}  // namespace

namespace {
using Sheet = GrillScreen::Sheet;
// Frame width, frame height and number of frames for each sheet. All frames are 120 wide, which
// makeSprite relies on when it scales by the slot's width / 120. The heights differ, so sprites
// are lined up by their feet.
constexpr Sheet kPut{120, 180, 10};
constexpr Sheet kMoto{120, 128, 3};
constexpr Sheet kMada{120, 128, 3};
constexpr Sheet kTap{120, 129, 8};
constexpr Sheet kMadaRand{120, 129, 5};
constexpr Sheet kGood{120, 129, 5};
constexpr Sheet kGoodRand{120, 129, 10};
constexpr Sheet kBest0{120, 129, 5};
constexpr Sheet kBest1{120, 129, 2};
constexpr Sheet kBest2{120, 180, 10};
constexpr Sheet kNobose{120, 129, 5};
constexpr Sheet kHaretsu{120, 129, 8};
// These two pictures serve every kind of creature, unlike the sheets found through kindFile, which
// lie in a folder for each kind.
constexpr const char* kHaretsuFile = "image/kurupon_com/haretsu_ss.png";
constexpr const char* kKogeFile = "image/kurupon_com/koge.png";
}  // namespace

GrillScreen::GrillScreen(GameStateManager& owner) : gsm(owner) {
  draw_ = [this](int lo, int hi) { return gsm.gm.random().range(lo, hi); };
  // Hangs on the scene's group and not on the state's, so it outlasts a change of state and the
  // destructor has to remove it.
  keeper_ = gsm.gm.stage().newGroup(gsm.parent.group.get());
}

GrillScreen::~GrillScreen() {
  keeper_->removeSelf();
}

data::SaveData& GrillScreen::sd() {
  return gsm.save_data();
}

// The test that delayed callbacks and public calls make before they touch a picture: the grill's
// group must exist, still be on the stage, and belong to the state now shown.
bool GrillScreen::shown() const {
  return root_ && !root_->removed() && gsm.state == "yaki";
}

// Tells whether a callback still belongs to this drawing. One made in drawing 3 may fire after the
// player has left and come back: shown() is true again, but generation_ is 4, so the callback is
// ignored.
bool GrillScreen::shownSince(unsigned generation) const {
  return generation == generation_ && shown();
}

// Slots are numbered from 1 and rowOf gives the index into rows_. The layers exist only once draw
// has made them, so no slot may be drawn before that.
platform::Group& GrillScreen::rowLayer(int slot) {
  return *rows_[grill::rowOf(slot)];
}

grill::SlotPlace GrillScreen::place(int slot) const {
  return grill::slotPlace(slot, W, grillCentreY_, grillHeight_);
}

// --- Drawing

void GrillScreen::draw(const std::string& /*option*/) {
  ++generation_;
  auto& stage = gsm.gm.stage();
  auto& player = sd().player;

  // 1. A fresh grill: no window, no discovery waiting, no level-up to show.
  gsm.window = 0;
  gsm.windowFlag = false;
  discovery_ = false;
  gsm.onegaiFlag = false;
  gsm.stockOverFlag = false;
  gsm.lvupFlag = false;
  // Only the references are dropped. The sprites they pointed to hung in the group of the previous
  // drawing and went with it.
  views_ = {};
  page_ = 0;

  root_ = stage.newGroup(gsm.stateGroup.get());

  // 2. The grill tutorial after the first pounding; an unfinished one is not repeated.
  if (player.state == 1) {
    gsm.helpNow = 2;
    if (gsm.talk) gsm.talk->helpWindowCreate();
  } else if (player.state == 2) {
    player.state = 3;
  }

  // 3. The requests.
  const bool requestWaiting = links.onegaiStart ? links.onegaiStart() : false;

  // 6 (pictures behind the buttons). Background, grill, bottom bar and gauge.
  const int equ1 = player.equ.at1(1), equ2 = player.equ.at1(2), equ3 = player.equ.at1(3);
  const float barH = 80 * s;
  const float barTop = H - barH;
  background_ = stage.newImage(root_.get(), "image/yaki/" + std::to_string(equ1) + "/bgimage.png");
  background_->setScale(s);
  background_->x = W / 2;
  background_->y = H / 2;

  const std::string grillFile = "image/yaki/" + std::to_string(equ2) + "/shichirin.png";
  gsm.loadStateSheet(grillFile, 512, 450, 2);
  shichirin_ = gsm.gm.sprite->newSprite(grillFile, "shichirin", 1, 2, 2500, 0);
  grillHeight_ = 560 * s;
  // Puts the grill's lower edge on the top of the bottom bar. place() works out all slots from
  // this centre and height, so both are set before any slot is drawn, and even when the grill's
  // sprite could not be made.
  grillCentreY_ = barTop - grillHeight_ / 2;
  if (shichirin_) {
    root_->insert(shichirin_);
    // Stretches the 512 x 450 frame to 640 * s by 560 * s, which is 1.25 * s across and about
    // 1.244 * s down.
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
    // All three pictures stand with their lower edge on barTop: the items just right of the
    // middle, the shipping picture against the left edge and the seeds against the right. barImage
    // numbers them 1 to 3 in this order.
    if (i == 0) img->x = 0.505f * W;
    if (i == 1) img->anchorX = 0, img->x = 0;
    if (i == 2) img->anchorX = 1, img->x = W;
    barImages_[i] = img;
  }
  drawGauge();

  // 4. To the stall, and the requests.
  yataihe_ = gsm.gm.newButton({.normal = "image/yaki/yataihe.png",
                               .id = "bt_yataihe",
                               .w = 210 * s,
                               .h = 79 * s,
                               .x = 0.2f * W,
                               .y = 0.07f * H},
                              root_.get());
  // The stall comes with its own screen; until then its way is shown inactive.
  yataihe_->active(gsm.hasState("yatai"));
  // The centre lies half of both heights, (79 + 68) / 2 = 73.5 * s, below the stall button's, so
  // the two buttons meet edge to edge. It is shown and active only while a request waits.
  onegai_ = gsm.gm.newButton({.normal = "image/yaki/onegai.png",
                              .id = "bt_onegai",
                              .w = 210 * s,
                              .h = 68 * s,
                              .x = 0.2f * W,
                              .y = 0.07f * H + (79 * s + 68 * s) / 2},
                             root_.get());
  onegai_->isVisible = requestWaiting;
  onegai_->active(requestWaiting);

  // 5. The money bar along the bottom edge.
  gsm.drawMoneyBar(H - barH / 2);

  // 7. Bubbles and the discovery cut-in, hidden.
  if (gsm.item) gsm.item->drawBubbles(*root_);
  cutIn_ = gsm.gm.newButton({.normal = "image/yaki/new.png",
                             .id = "cutin_2",
                             .w = 200 * s,
                             .h = 110 * s,
                             .x = W - 100 * s,
                             .y = 0.15f * H},
                            root_.get());
  cutIn_->isVisible = false;
  cutIn_->active(false);
  cutInTween_ = 0;

  // 8, 9. The row layers back to front, the flights above them, the seed window on top.
  for (auto& row : rows_) row = stage.newGroup(root_.get());
  flights_ = stage.newGroup(root_.get());
  buildSeedWindow();

  // 10. The catch-up, then every occupied slot in its state.
  const std::int64_t now = gsm.gm.clock().wallSeconds();
  bool changed = false;
  // All slots are caught up before the first is drawn, so drawSlot sees the states of this moment
  // and not those of the last visit.
  for (int slot = 1; slot <= data::kGrillSlots; ++slot) {
    if (grill::catchUp(sd().kurupon.at1(static_cast<std::size_t>(slot)), now)) changed = true;
  }
  if (changed) gsm.kpSaveFlag = true;
  for (int slot = 1; slot <= data::kGrillSlots; ++slot) {
    if (sd().kurupon.at1(static_cast<std::size_t>(slot)).flg) drawSlot(slot);
  }

  // 11. The bubble list and its first bubble.
  if (gsm.item) gsm.item->yakiFukiListBuild();

  // 12. The item tutorial brought the player here from the request tutorial.
  if (gsm.gm.tmp == "itut") {
    gsm.helpNow = 5.75;
    if (gsm.talk) gsm.talk->helpWindowCreate();
    // The mark is cleared once used, otherwise the next visit to the grill would start the same
    // talk again.
    gsm.gm.tmp.clear();
  }

  // 13. What the catch-up changed is written at once.
  if (changed) {
    // The grill is written here directly, so the flag raised above is lowered again and does not
    // ask for a second write of the same change.
    gsm.save(data::Key::kurupon);
    gsm.kpSaveFlag = false;
  }

  // 14.
  if (gsm.naviCom) gsm.naviCom->masterGroup->toFront();
}

void GrillScreen::drawGauge() {
  auto& stage = gsm.gm.stage();
  const float gy = 0.59f * H;
  auto frame = stage.newImage(root_.get(), "image/yaki/lvwaku.png");
  frame->setScale(s);
  frame->x = W / 2;
  frame->y = gy;
  const float frameLeft = W / 2 - frame->width() * s / 2;
  gsm.lvgaji = stage.newImage(root_.get(), "image/yaki/lvgaji.png");
  // Anchored at its left end, so that refreshGauge can lengthen the bar to the right by changing
  // xScale alone. It starts 104 * s inside the frame's left edge.
  gsm.lvgaji->anchorX = 0;
  gsm.lvgaji->x = frameLeft + 104 * s;
  gsm.lvgaji->y = gy;
  gsm.lvgaji->setScale(s);
  gsm.expup = stage.newImage(root_.get(), "image/yaki/expup.png");
  gsm.expup->setScale(s);
  gsm.expup->anchorX = 1;
  gsm.expup->x = W - 4 * s;
  gsm.expup->y = gy;
  gsm.expup->isVisible = gsm.expMag == 1;
  // Forgets the number of the previous drawing, so that refreshGauge makes a new one without
  // trying to remove the old.
  gsm.lvNum.reset();
  refreshGauge();
}

void GrillScreen::refreshGauge() {
  // Also called while draw is still at work, so root_ must exist and the state must already be the
  // grill, or the gauge would stay unfilled.
  if (!shown() || !gsm.lvgaji) return;
  const auto& player = sd().player;
  gsm.nowLvExp = grill::levelExp(player.lv);
  gsm.nextExp = grill::levelExp(player.lv + 1);
  // The fraction scales the bar's length: at 0.5 the bar has xScale 0.5 * s, half its full width.
  gsm.lvgaji->xScale = s * static_cast<float>(grill::gaugeFraction(player.exp, player.lv));
  if (gsm.lvNum) gsm.lvNum->removeSelf();
  gsm.lvNum = numberDraw(gsm.gm.stage(), player.lv, 0.45f * s, 2, "brown");
  gsm.lvNum->x = 0.26f * W;
  gsm.lvNum->y = 0.59f * H;
  root_->insert(gsm.lvNum);
}

platform::Bounds GrillScreen::barImage(int which) const {
  // Numbers outside 1 to 3, a missing picture and a grill not on show all give empty bounds.
  if (which < 1 || which > 3 || !barImages_[which - 1] || !shown()) return {};
  return barImages_[which - 1]->contentBounds();
}

int GrillScreen::slotState(int slot1) const {
  // Reads the records and not the sprites, so it also answers while the grill is not shown. A slot
  // number outside the list gives -1; an empty slot gives whatever state its record holds.
  const auto& g = gsm.gm.saveStore->data.kurupon;
  if (!g.has1(static_cast<std::size_t>(slot1))) return -1;
  return g.at1(static_cast<std::size_t>(slot1)).state;
}

// --- The seed window

void GrillScreen::buildSeedWindow() {
  auto& stage = gsm.gm.stage();
  seedWindow_ = stage.newGroup(root_.get());
  seedWindow_->isVisible = false;
  const float barTop = H - 80 * s;
  windowFrame_ = stage.newImage(seedWindow_.get(), "image/yaki/window.png");
  // The frame is scaled to the full screen width and its height follows. Everything else in the
  // window is placed by that scaled height, so this comes before seedWindowHeight is asked.
  windowFrame_->setScale(W / windowFrame_->width());
  windowFrame_->anchorY = 1;
  windowFrame_->x = W / 2;
  windowFrame_->y = barTop;
  const float frameH = seedWindowHeight();
  const float centreY = barTop - frameH * 0.45f;

  // Three buttons with their centres 1.25 widths apart cover 3.5 widths, two thirds of the screen.
  // With W = 630 each is 120 wide, centred at 165, 315 and 465.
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
  // motoCopy_, seedButtons_ and seedCounts_ share one index k; button k lies on page k / 3 at
  // place k % 3. The three lists have to be rebuilt together, in the same order.
  pages_.clear();
  seedButtons_.clear();
  seedCounts_.clear();
  // Rounds up to whole pages: 3 kinds need 1, 4 need 2, 7 need 3. The empty case is taken first
  // because size() - 1 would wrap, and it still gets one page for openSeedWindow to show.
  const std::size_t pageCount = motoCopy_.empty() ? 1 : (motoCopy_.size() - 1) / 3 + 1;
  for (std::size_t p = 0; p < pageCount; ++p) {
    auto page = stage.newGroup(seedWindow_.get());
    page->isVisible = false;
    pages_.push_back(page);
  }
  for (std::size_t k = 0; k < motoCopy_.size(); ++k) {
    const int kind = motoCopy_[k].type;
    const int place = static_cast<int>(k % 3);
    auto b =
        gsm.gm.newButton({.normal = "image/yaki/kp_window/moto" + std::to_string(kind) + ".png",
                          .id = "bt_w2_" + std::to_string(kind),
                          .w = bw,
                          .h = bh,
                          .x = W / 2 + 1.25f * bw * static_cast<float>(place - 1),
                          .y = centreY},
                         pages_[k / 3].get());
    b->active(false);
    seedButtons_.push_back(b);
    // The empty place must be there before redrawSeedCount, which looks at seedCounts_[k] for an
    // old number to remove.
    seedCounts_.push_back(nullptr);
    redrawSeedCount(k);
  }

  const float arrowW = W / 15;
  leftArrow_ = gsm.gm.newButton({.normal = "image/yaki/sc_left.png",
                                 .id = "bt_w2_left",
                                 .w = arrowW,
                                 .h = arrowW * 96 / 64,
                                 .x = arrowW * 0.75f,
                                 .y = centreY},
                                seedWindow_.get());
  rightArrow_ = gsm.gm.newButton({.normal = "image/yaki/sc_right.png",
                                  .id = "bt_w2_right",
                                  .w = arrowW,
                                  .h = arrowW * 96 / 64,
                                  .x = W - arrowW * 0.75f,
                                  .y = centreY},
                                 seedWindow_.get());
  tsukihe_ = gsm.gm.newButton({.normal = "image/yaki/kp_window/tsukihe.png",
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
  auto digits = numberDraw(gsm.gm.stage(), motoCopy_[k].num, 0.4f * s, 3, "white");
  // Leaves room for three digits of 40 units at scale 0.4, that is 48 * s, measured back from the
  // button's right edge.
  digits->x = b->x + b->w * 0.5f - 3 * 40 * 0.4f * s;
  digits->y = b->y + b->h * 0.38f;
  // The digits go into the button's own page group, so they appear and vanish with the page.
  b->parent()->insert(digits);
  seedCounts_[k] = digits;
}

float GrillScreen::seedWindowHeight() const {
  if (!windowFrame_) return 0;
  return windowFrame_->height() * windowFrame_->yScale;
}

void GrillScreen::showPage(int page, bool on) {
  // A page outside the list is ignored. Visibility belongs to the page group, but touch has to be
  // switched button by button, for indices page * 3 to page * 3 + 2 or the end of the list: with 7
  // seeds, page 2 has button 6 only.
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
  // Closes all pages first, so that no button of a page left open earlier still takes touches
  // under the first one.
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
  // Starts lower by the window's own height and slides up to its place. Touches are held
  // meanwhile, so no button is pressed while it moves.
  seedWindow_->y = seedWindowHeight();
  gsm.moveEndFlag = false;
  gsm.gm.anim().to(seedWindow_, {.y = 0},
                   {.time = 200, .ease = easing::outQuad, .onComplete = [this, gen = generation_] {
                      if (shownSince(gen)) gsm.moveEndFlag = true;
                    }});
  gsm.window = 2;
}

void GrillScreen::closeSeedWindow() {
  if (!seedWindow_) return;
  // Puts away the open page and the buttons but leaves gsm.window as it is; its value is the
  // caller's affair.
  showPage(page_, false);
  for (const ButtonPtr& b : {leftArrow_, rightArrow_, tsukihe_}) {
    b->isVisible = false;
    b->active(false);
  }
  seedWindow_->isVisible = false;
}

void GrillScreen::changeWindowPage(const std::string& direction) {
  if (!shown() || gsm.window != 2) return;
  const int last = static_cast<int>(pages_.size()) - 1;
  // A step in either direction makes the opposite arrow available, as there is now a page to go
  // back to, and hides its own arrow at the end. With 3 pages, stepping right from 0 shows both
  // arrows on page 1 and only the left one on page 2. A step beyond the ends does nothing and
  // makes no sound.
  if (direction == "w2_l" && page_ > 0) {
    rightArrow_->isVisible = true;
    rightArrow_->active(true);
    showPage(page_, false);
    --page_;
    gsm.gm.se->play("sound/select.wav");
    showPage(page_, true);
    leftArrow_->isVisible = page_ != 0;
    leftArrow_->active(page_ != 0);
  } else if (direction == "w2_r" && page_ < last) {
    leftArrow_->isVisible = true;
    leftArrow_->active(true);
    showPage(page_, false);
    ++page_;
    gsm.gm.se->play("sound/select.wav");
    showPage(page_, true);
    rightArrow_->isVisible = page_ != last;
    rightArrow_->active(page_ != last);
  }
}

// --- Sprites of a slot

std::string GrillScreen::kindFile(int slot, const char* sheet) const {
  // The folder comes from the name in the slot's record, so the record must already hold the new
  // creature when a picture is asked for. yakiStart therefore places the seed before it makes the
  // sprite.
  const auto& g = gsm.gm.saveStore->data.kurupon.at1(static_cast<std::size_t>(slot));
  return "image/kurupon/" + g.name.text + "/" + sheet;
}

platform::SpritePtr GrillScreen::makeSprite(int slot, const std::string& file, const Sheet& sheet,
                                            int frames, double time, int loop, bool playNow) {
  auto& reg = *gsm.gm.sprite;
  // The sheet is loaded when the first sprite needs it and shared afterwards. It is listed at that
  // moment, so that ssCheck can release it.
  if (!reg.seekSeet(file)) {
    reg.newSpriteSet(file, sheet.w, sheet.h, 1, sheet.frames);
    listCreatureSheet(file);
  }
  auto sprite = reg.newSprite(file, "main", 1, frames, time, loop);
  if (!sprite) return nullptr;
  const grill::SlotPlace p = place(slot);
  // Standing on the middle of its lower edge, a 180-high frame and a 129-high one share the same
  // ground line, and the extra height goes upward.
  sprite->anchorX = 0.5f;
  sprite->anchorY = 1;
  sprite->x = p.x;
  sprite->y = p.bottom;
  sprite->setScale(p.width / 120);
  rowLayer(slot).insert(sprite);
  if (playNow) sprite->play();
  return sprite;
}

void GrillScreen::setMain(int slot, platform::ObjectPtr object) {
  // Takes away the old picture before it keeps the new one. A null object, as makeSprite returns
  // when it fails, simply leaves the slot without a picture.
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  if (v.main) v.main->removeSelf();
  v.main = std::move(object);
}

void GrillScreen::clearSlotSprites(int slot) {
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  // The waiting idleEnd is cancelled first; otherwise it would act on the sprites of whatever
  // creature is put in this slot next.
  gsm.gm.anim().cancel(v.pending);
  for (platform::ObjectPtr o : {v.main, platform::ObjectPtr(v.tap), platform::ObjectPtr(v.idle)}) {
    if (o) o->removeSelf();
  }
  v = {};
}

void GrillScreen::makeStateSprites(int slot, const char* mainSheet, const char* tapSheet,
                                   const char* idleSheet) {
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  if (v.tap) v.tap->removeSelf();
  if (v.idle) v.idle->removeSelf();
  v.tap = nullptr;
  v.idle = nullptr;
  // mainSheet does not draw anything here; it only decides which frame count and timing the idle
  // sprite gets. The main sprite is set separately through setMain.
  const bool mada = std::string(mainSheet) == "mada_ss.png";
  if (tapSheet) {
    v.tap = makeSprite(slot, kindFile(slot, tapSheet), kTap, 8, 1000, 1, false);
    // Tap and idle sprites wait hidden behind the main one and take its place for a moment when
    // needed.
    if (v.tap) v.tap->isVisible = false;
  }
  if (idleSheet) {
    v.idle = mada ? makeSprite(slot, kindFile(slot, idleSheet), kMadaRand, 5, 500, -1, false)
                  : makeSprite(slot, kindFile(slot, idleSheet), kGoodRand, 10, 1000, 1, false);
    if (v.idle) v.idle->isVisible = false;
  }
}

// Released by ssCheck once no slot uses it, and with the state's sheets when the grill is left.
void GrillScreen::listCreatureSheet(const std::string& file) {
  const auto listed = [&](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), file) != list.end();
  };
  // The lists are checked apart because ssCheck takes a released file off creatureSheets_ only.
  // When that sheet is loaded again, it is missing there but may still stand in the other list.
  if (!listed(creatureSheets_)) creatureSheets_.push_back(file);
  if (!listed(gsm.stateSheets)) gsm.stateSheets.push_back(file);
}

// A slot drawn anew when the grill is entered.
void GrillScreen::drawSlot(int slot) {
  const data::GrillSlot& g = sd().kurupon.at1(static_cast<std::size_t>(slot));
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  // Seed and mada are made standing still, while the other animated states run at once.
  // applyTransition differs here: it starts mada moving when the change happens before the
  // player's eyes.
  switch (g.state) {
    case grill::kSeed:
      // The seed stands still until a touch wakes it.
      setMain(slot, makeSprite(slot, kindFile(slot, "moto_ss.png"), kMoto, 3, 900, -1, false));
      break;
    case grill::kMada:
      setMain(slot, makeSprite(slot, kindFile(slot, "mada_ss.png"), kMada, 3, 600, -2, false));
      makeStateSprites(slot, "mada_ss.png", "mada_tap_ss.png", "mada_rand_ss.png");
      break;
    case grill::kGood:
      setMain(slot,
              makeSprite(slot, kindFile(slot, "good_rand_ss.png"), kGoodRand, 10, 1500, 0, true));
      makeStateSprites(slot, "good_ss.png", "good_tap_ss.png", "good_rand_ss.png");
      break;
    case grill::kNearlyBest:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 5, 500, -2, true));
      break;
    case grill::kBest:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_1.png"), kBest1, 2, 100, 0, true));
      v.idle = makeSprite(slot, kindFile(slot, "best_ss_2.png"), kBest2, 10, 1000, 1, false);
      if (v.idle) v.idle->isVisible = false;
      break;
    case grill::kNobose:
      setMain(slot, makeSprite(slot, kindFile(slot, "nobose_ss.png"), kNobose, 5, 500, -2, true));
      break;
    case grill::kBursting:
    case grill::kEvolvedBursting:
      // A burst met on entering the grill starts from its first frame and gets its full second
      // before the slot turns burnt.
      startBurst(slot);
      break;
    case grill::kKoge: {
      auto img = gsm.gm.stage().newImage(&rowLayer(slot), kKogeFile);
      const grill::SlotPlace p = place(slot);
      img->anchorY = 1;
      img->x = p.x;
      img->y = p.bottom;
      // A plain picture, so it is scaled by its own width and not by the 120 of the sheets: one
      // 240 wide in a slot of 180 gets 0.75.
      img->setScale(p.width / img->width());
      setMain(slot, img);
      break;
    }
    case grill::kEvolved:
      // Plays just the first 2 of the sheet's 5 frames, at a quick 100 ms.
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 2, 100, 0, true));
      break;
    default:
      break;
  }
}

void GrillScreen::startBurst(int slot) {
  auto& reg = *gsm.gm.sprite;
  if (!reg.seekSeet(kHaretsuFile)) {
    reg.newSpriteSet(kHaretsuFile, kHaretsu.w, kHaretsu.h, 1, kHaretsu.frames);
    listCreatureSheet(kHaretsuFile);
  }
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  // A bursting creature can neither be tapped nor idle, so both extra sprites go before the burst
  // becomes the main one.
  for (auto* p : {&v.tap, &v.idle}) {
    if (*p) (*p)->removeSelf();
    *p = nullptr;
  }
  auto burst = makeSprite(slot, kHaretsuFile, kHaretsu, 8, 1000, 0, true);
  setMain(slot, burst);
  if (!burst) return;
  // Bound to the burst itself: leaving the grill drops it, and the catch-up makes the slot burnt.
  gsm.gm.anim().delay(burst, 1000, [this, slot, gen = generation_] {
    if (shownSince(gen)) burnFinish(slot);
  });
}

void GrillScreen::putFin(int slot) {
  if (!shown()) return;
  const data::GrillSlot& g = sd().kurupon.at1(static_cast<std::size_t>(slot));
  // A second has passed since the seed was placed. If the slot has been emptied or has moved on
  // meanwhile, its present picture must stay.
  if (!g.flg || g.state != grill::kSeed) return;
  setMain(slot, makeSprite(slot, kindFile(slot, "moto_ss.png"), kMoto, 3, 900, -1, false));
}

void GrillScreen::burnFinish(int slot) {
  if (!shown()) return;
  data::GrillSlot& g = sd().kurupon.at1(static_cast<std::size_t>(slot));
  // Goes on only from one of the two bursting states, so a late or repeated call changes nothing.
  if (!g.flg || (g.state != grill::kBursting && g.state != grill::kEvolvedBursting)) return;
  // The record is changed before the drawing, because drawSlot chooses the picture by the state it
  // finds there.
  grill::finishBurst(g);
  gsm.kpSaveFlag = true;
  drawSlot(slot);
  if (views_[static_cast<std::size_t>(slot)].main)
    views_[static_cast<std::size_t>(slot)].main->toFront();
}

void GrillScreen::idleEnd(int slot) {
  if (!shown()) return;
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  if (v.main) v.main->isVisible = true;
  if (v.idle) v.idle->isVisible = false;
}

void GrillScreen::tapEnd(int slot) {
  if (!shown()) return;
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  if (v.main) v.main->isVisible = true;
  if (v.tap) v.tap->isVisible = false;
  // A tap may have come while the idle sprite was showing, so that one is hidden as well; only the
  // main sprite remains.
  if (v.idle) v.idle->isVisible = false;
}

// --- Placing

void GrillScreen::yakiStart(int kind, int position) {
  if (!shown()) return;
  auto& data = sd();
  // The record alone does not tell whether a slot still shows a picture, so the search is also
  // given a test for a main sprite on the stage.
  const auto slot = grill::firstFreeSlot(data.kurupon, [this](int n) {
    const auto& m = views_[static_cast<std::size_t>(n)].main;
    return m && !m->removed();
  });
  if (!slot) return;
  const data::KindRecord* record = data::kindRecord(data.kpData, kind);
  auto moto = data.moto.find(kind);
  // All reasons to refuse are checked before anything changes, so a refused placing costs no seed
  // and leaves the slot as it was.
  if (record == nullptr || moto == data.moto.end() || moto->second.num < 1) return;

  const std::int64_t now = gsm.gm.clock().wallSeconds();
  data::GrillSlot& g = data.kurupon.at1(static_cast<std::size_t>(*slot));
  grill::placeSeed(g, kind, *record, now, draw_);
  clearSlotSprites(*slot);
  auto put = makeSprite(*slot, kindFile(*slot, "put_ss.png"), kPut, 10, 1000, 1, true);
  setMain(*slot, put);
  if (put) {
    gsm.gm.anim().delay(put, 1000, [this, n = *slot, gen = generation_] {
      if (shownSince(gen)) putFin(n);
    });
  }

  --moto->second.num;
  // position is the button's index in motoCopy_. A negative one turns into a huge index and fails
  // the size test, and a wrong kind is skipped too; then only the shown number is not refreshed,
  // while the seed is still spent.
  const auto k = static_cast<std::size_t>(position);
  if (k < motoCopy_.size() && motoCopy_[k].type == kind) {
    motoCopy_[k].num = moto->second.num;
    redrawSeedCount(k);
  }
  // The seed moved from the stock to the grill, so both parts have to be written, or a reload
  // could show it in both places or in neither.
  gsm.motoSaveFlag = true;
  gsm.kpSaveFlag = true;

  // yakiCheck takes its empty-grill step only while entry 5 is in the list, so it is put there
  // with the first creature. Of the other hints, 3 goes before 4, and 0 is drawn when neither is
  // listed.
  if (ItemArea* bubbles = gsm.item.get(); bubbles && !bubbles->yakiFukiListCheck(5)) {
    bubbles->yakiFukiAdd(5);
    if (bubbles->yakiFukiListCheck(3))
      bubbles->yakiFukiDraw(3);
    else if (bubbles->yakiFukiListCheck(4))
      bubbles->yakiFukiDraw(4);
    else
      bubbles->yakiFukiDraw(0);
  }
  gsm.gm.se->play("sound/get1.wav");
}

// --- The frame

void GrillScreen::yakiCheck(std::int64_t now) {
  if (!shown()) return;
  auto& data = sd();
  // 1. The experience booster runs out.
  if (gsm.expMag != 0.1 && data.player.vTime < now) {
    if (gsm.expup) gsm.expup->isVisible = false;
    gsm.expMag = 0.1;
  }
  // 2. The stall keeps selling while the grill is shown.
  if (gsm.stall) gsm.stall->sellWhileGrilling(now);
  if (!shown()) return;

  // 3. Every occupied slot moves at most one state.
  for (int slot = 1; slot <= data::kGrillSlots; ++slot) {
    data::GrillSlot& g = data.kurupon.at1(static_cast<std::size_t>(slot));
    if (!g.flg) continue;
    // The rule gets the whole grill and not just this slot, because an evolution also involves a
    // partner in another slot.
    const grill::Transition t = grill::advanceSlot(data.kurupon, slot, now, data.flags, draw_);
    if (t.moved()) {
      gsm.kpSaveFlag = true;
      applyTransition(slot, t, now);
      // Applying a change can start a talk, so the loop asks again whether the grill is still
      // there before it uses the slot's sprites.
      if (!shown()) return;
    }
    if (!g.flg) continue;
    SlotView& v = views_[static_cast<std::size_t>(slot)];
    // Needs the main sprite visible, so an idle turn does not begin over a tap or another idle
    // turn. The two sprites then change places until idleEnd puts them back 1000 ms later.
    if (v.idle && v.main && grill::idleStarts(g.state, v.main->isVisible, draw_)) {
      v.main->isVisible = false;
      v.idle->isVisible = true;
      SpriteRegistry::play(*v.idle);
      gsm.gm.anim().cancel(v.pending);
      // The timer is bound to the row's layer, not to a sprite, so it would outlive a creature
      // taken off the grill. The handle is kept for clearSlotSprites to cancel it.
      v.pending =
          gsm.gm.anim().delay(rows_[grill::rowOf(slot)], 1000, [this, slot, gen = generation_] {
            if (shownSince(gen)) idleEnd(slot);
          });
    }
  }
  const bool anyOccupied = std::any_of(data.kurupon.begin(), data.kurupon.end(),
                                       [](const data::GrillSlot& g) { return g.flg; });

  // 4. The grill has just become empty.
  ItemArea* bubbles = gsm.item.get();
  if (!anyOccupied && bubbles && bubbles->yakiFukiListCheck(5)) {
    // Seeds are counted over all kinds. With none left entry 3 is added, whatever the stock; with
    // seeds but an empty stock entry 4 is added; otherwise just bubble 5 is drawn.
    std::int64_t seeds = 0;
    for (const auto& [kind, entry] : data.moto) seeds += entry.num;
    if (seeds == 0)
      bubbles->yakiFukiAdd(3);
    else if (data.player.stock.empty())
      bubbles->yakiFukiAdd(4);
    bubbles->yakiFukiDraw(5);
  }
}

void GrillScreen::applyTransition(int slot, const grill::Transition& t, std::int64_t /*now*/) {
  SlotView& v = views_[static_cast<std::size_t>(slot)];
  if (t.evolved) {
    platform::logLine(t.label);
    // Two creatures become one: the partner's sprites vanish and this slot carries on with the
    // picture its record now names.
    clearSlotSprites(t.partner);
    evolutionEffect();
    if (v.tap) v.tap->removeSelf();
    if (v.idle) v.idle->removeSelf();
    v.tap = v.idle = nullptr;
    setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 5, 500, -2, true));
    auto& flags = sd().flags;
    // Flag 6 lets the evolution talk run once. It is saved before the talk starts, so breaking off
    // the talk does not bring it back.
    if (!flags.at1(6)) {
      flags.at1(6) = true;
      gsm.save(data::Key::flags);
      gsm.helpNow = 8;
      if (gsm.talk) gsm.talk->helpWindowCreate();
    }
    return;
  }
  // Chosen by the state just left, so each case draws the one that follows: leaving the seed draws
  // mada, leaving mada draws good.
  switch (t.from) {
    case grill::kSeed:
      setMain(slot, makeSprite(slot, kindFile(slot, "mada_ss.png"), kMada, 3, 600, -2, true));
      makeStateSprites(slot, "mada_ss.png", "mada_tap_ss.png", "mada_rand_ss.png");
      break;
    case grill::kMada:
      setMain(slot, makeSprite(slot, kindFile(slot, "good_ss.png"), kGood, 5, 1000, 0, true));
      makeStateSprites(slot, "good_ss.png", "good_tap_ss.png", "good_rand_ss.png");
      break;
    case grill::kGood:
      if (v.tap) v.tap->removeSelf();
      if (v.idle) v.idle->removeSelf();
      v.tap = v.idle = nullptr;
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 5, 500, -2, true));
      break;
    case grill::kNearlyBest:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_1.png"), kBest1, 2, 100, 0, true));
      if (v.idle) v.idle->removeSelf();
      v.idle = makeSprite(slot, kindFile(slot, "best_ss_2.png"), kBest2, 10, 1000, 1, false);
      if (v.idle) v.idle->isVisible = false;
      break;
    case grill::kBest:
      if (v.idle) v.idle->removeSelf();
      v.idle = nullptr;
      setMain(slot, makeSprite(slot, kindFile(slot, "nobose_ss.png"), kNobose, 5, 500, -2, true));
      steam(slot);
      break;
    case grill::kNobose:
    case grill::kEvolved:
      startBurst(slot);
      break;
    default:
      break;
  }
}

void GrillScreen::steam(int slot) {
  auto img = gsm.gm.stage().newImage(&rowLayer(slot), "image/kurupon_com/yuge.png");
  const grill::SlotPlace p = place(slot);
  const float scale = p.width / 120;
  img->setScale(scale);
  img->anchorY = 1;
  img->x = p.x;
  // Starts at the head of a 129-high frame. In a slot 180 wide the scale is 1.5, so the steam
  // begins 193.5 above the feet, then rises by its own height in a second and removes itself.
  img->y = p.bottom - 129 * scale;
  const float rise = img->height() * scale;
  gsm.gm.anim().to(img, {.y = img->y - rise},
                   {.time = 1000, .onComplete = [img] { img->removeSelf(); }});
}

void GrillScreen::evolutionEffect() {
  auto& stage = gsm.gm.stage();
  auto& anim = gsm.gm.anim();
  const float cy = 0.4f * H;
  // Both blasts grow from almost nothing to full size in 500 ms, stand until 800, and are faded
  // out and removed by 900. The third picture slides in from the upper right on the same times, so
  // the three have to be changed together.
  for (const char* file : {"image/yaki/bomb1.png", "image/yaki/bomb2.png"}) {
    auto img = stage.newImage(flights_.get(), file);
    img->x = W / 2;
    img->y = cy;
    img->setScale(0.01f * s);
    anim.to(img, {.xScale = s, .yScale = s}, {.time = 500, .ease = easing::outBack});
    anim.to(img, {.alpha = 0},
            {.time = 100, .delay = 800, .onComplete = [img] { img->removeSelf(); }});
  }
  auto oto = stage.newImage(flights_.get(), "image/yaki/bomb_oto.png");
  oto->setScale(s);
  oto->x = W / 2 + oto->width() * s / 2;
  oto->y = cy - oto->height() * s / 2;
  anim.to(oto, {.x = W / 2, .y = cy}, {.time = 500, .ease = easing::outQuad});
  anim.to(oto, {.alpha = 0},
          {.time = 100, .delay = 800, .onComplete = [oto] { oto->removeSelf(); }});
}

void GrillScreen::ssCheck() {
  if (creatureSheets_.empty()) return;
  std::vector<std::string> used;
  for (int slot = 1; slot <= data::kGrillSlots; ++slot) {
    const SlotView& v = views_[static_cast<std::size_t>(slot)];
    const platform::DisplayObject* objects[] = {v.main.get(), v.tap.get(), v.idle.get()};
    for (const platform::DisplayObject* o : objects) {
      // Empty places and the plain picture of a burnt slot both give null here, so only sprites
      // still on the stage keep their sheet in use.
      const auto* sp = dynamic_cast<const platform::Sprite*>(o);
      if (sp && !sp->removed()) used.push_back(sp->file);
    }
  }
  // The test itself deletes the sheet, so a file leaves the list at the moment its sheet is
  // released. Files still in use stay for a later call.
  std::erase_if(creatureSheets_, [&](const std::string& file) {
    if (std::find(used.begin(), used.end(), file) != used.end()) return false;
    gsm.gm.sprite->deleteSheet(file);
    return true;
  });
}

std::unique_ptr<GrillArea> makeGrillScreen(GameStateManager& gsm) {
  return std::make_unique<GrillScreen>(gsm);
}

}  // namespace kp
