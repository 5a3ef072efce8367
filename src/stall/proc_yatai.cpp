// The stall screen's drawing, its two rows with their pages, and moving units between them.
#include "stall/proc_yatai.h"

#include <algorithm>
#include <string>

#include "data/save_data.h"
#include "frame/facilities.h"
#include "platform/log.h"
#include "toolkit/proc_iroiro.h"

namespace kp {

namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;
constexpr float s = metrics::s;

constexpr float kTopFrameHeight = 140 * s;
// The street starts under the top frame's band; its lanterns hang over the street.
constexpr float kStreetTop = 90 * s;
constexpr float kStreetHeight = 540 * s;
constexpr float kBottomFrameHeight = 330 * s;
// The stall's pictures share one geometry; its counter top lies 62 % down the picture.
constexpr float kStallW = 320 * s, kStallH = 420 * s;
// 0.62 * 420 = 260.4, so the counter top lies 260.4 s below the picture's upper edge.
constexpr float kCounterTop = 0.62f * kStallH;
// The money bar sits small at the bottom left of the street.
constexpr float kMoneyBarScale = 0.62f;

// Only quality 2 gets the normal picture; every other value shows the bad one.
std::string entryPicture(const data::StockEntry& e) {
  return "image/note/" + std::to_string(e.kind) + (e.quality == 2 ? "/normal.png" : "/bad.png");
}
std::string namePlate(int kind) {
  return "image/note/" + std::to_string(kind) + "/sname.png";
}

}  // namespace

std::unique_ptr<GameScreenState> makeStallScreen(GameContext& ctx) {
  return std::make_unique<StallScreen>(ctx.fx, ctx.saves, ctx.wallet, ctx.talks, ctx.states,
                                       ctx.layers);
}

StallScreen::StallScreen(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Talks& talks,
                         StateSwitch& states, StateLayers& layers)
    : fx_(fx),
      saves_(saves),
      wallet_(wallet),
      talks_(talks),
      states_(states),
      layers_(layers),
      yobikomi_(fx_.clock.wallSeconds() < saves_.records().player.yTime),
      draw_(platform::drawFrom(fx_.random)) {}

StallScreen::~StallScreen() {
  // Its drawing goes with it; its scope ends with it, so no late callback reaches it.
  for (auto* g : {&root_, &overlay_}) {
    // The groups are empty if the screen was never entered.
    if (*g) (*g)->removeSelf();
  }
}

bool StallScreen::shown() const {
  return states_.state() == GameState::yatai && root_ && !root_->removed();
}

// The slot number alone is not enough, since another customer may stand there by now; the serial
// has to match too. An empty slot answers false.
bool StallScreen::customerHere(int slot, std::uint32_t serial) const {
  const stall::Customer* c = street_.at1(slot);
  return c != nullptr && c->serial == serial;
}

data::SaveData& StallScreen::sd() {
  return saves_.records();
}

stall::StallRefs StallScreen::refs() {
  auto& d = sd();
  return {d.yatai, d.player, d.kpData, yobikomi_};
}

std::int64_t StallScreen::now() const {
  return fx_.clock.wallSeconds();
}

void StallScreen::enter(const StateEntry& /*mode*/) {
  scope_.reset();
  auto& d = sd();
  auto& stage = fx_.stage;

  // An empty street and the first pages.
  street_.clear();
  for (auto& v : views_) v = {};
  customerSheets_.clear();
  stallPage_ = stockPage_ = 0;
  yataiPlaceTmp_ = 0;
  yataiSelect_.reset();
  removeDrag();
  // A damaged record is brought into range before anything is drawn from it, and the stall is
  // never beyond the stall level in use.
  const bool repaired = stall::normalizeYatai(d.yatai, d.player, d.kpData, now()).any();
  if (stall::lowerPlaceToLevel(d.yatai, d.player) || repaired) saveMove();

  root_ = stage.newGroup(layers_.stateLayer());
  drawStreetAndStall();
  drawRows();
  drawMegaphone();

  // The money bar, small at the bottom left of the street.
  platform::Group& moneyBar = wallet_.drawMoneyBar(0);
  moneyBar.setScale(kMoneyBarScale);
  moneyBar.x = 0;
  moneyBar.y = H - kBottomFrameHeight - wallet_.moneyBarHeight() / 2 - 0.005f * H;

  overlay_ = stage.newGroup(layers_.stateLayer());
  drawLocationWindow();
  drawMoveQuestion();
  dragLayer_ = stage.newGroup(overlay_.get());

  // The way back and the location window are ready; this screen offers no menu.
  yakiButton_->active(true);
  backButton_->active(true);
  if (Button* menu = layers_.menuButton()) {
    menu->active(false);
    menu->isVisible = false;
  }
  yataiYataiDraw();
  yataiKPDraw();
  startTalk();
}

void StallScreen::drawStreetAndStall() {
  auto& d = sd();
  auto& stage = fx_.stage;
  const int level = std::clamp(d.player.equ.at1(1), 1, 3);

  // The street below the top frame; its centre is where everything on it is measured from.
  auto street =
      stage.newImage(root_.get(), "image/yatai/bgimage" + std::to_string(d.yatai.place) + ".png");
  street->setScale(s);
  street->x = W / 2;
  yataiY_ = kStreetTop + kStreetHeight / 2;
  street->y = yataiY_;

  // The stall at the right edge, deroze between its back and its front.
  const float counterY = yataiY_ + 0.08f * H;
  const float stallY = counterY + 32.5f * s - kCounterTop + kStallH / 2;
  const std::string folder = "image/yatai/" + std::to_string(level) + "/";
  auto back = stage.newImage(root_.get(), folder + "yatai_b.png");
  back->setScale(s);
  back->x = W - kStallW / 2;
  back->y = stallY;
  layers_.loadStateSheet("image/ui/navi/navi_ss.png", 170, 255, 3);
  deroze_ = fx_.sprite.newSprite("image/ui/navi/navi_ss.png", "navi", 1, 3, 0, 0);
  if (deroze_) {
    root_->insert(deroze_);
    deroze_->setScale(s);
    deroze_->anchorY = 1;
    deroze_->x = W - kStallW / 2;
    // Her face shows between the awning and the counter.
    deroze_->y = counterY + 150 * s;
    deroze_->setFrame(1);
  }
  auto front = stage.newImage(root_.get(), folder + "yatai_f.png");
  front->setScale(s);
  front->x = back->x;
  front->y = stallY;
  counter_ = stage.newGroup(root_.get());

  // The crowd: the back one behind the customers, the front one before them.
  const float bottomTop = H - kBottomFrameHeight;
  gaya1_ = stage.newImage(root_.get(), "image/yatai/gaya1.png");
  gaya1_->setScale(0.75f * s);
  gaya1_->x = W * 0.4f;
  gaya1_->y = bottomTop - gaya1_->height() * 0.75f * s / 2 - 0.02f * H;
  gaya1_->alpha = 0;
  customersLayer_ = stage.newGroup(root_.get());
  gaya2_ = stage.newImage(root_.get(), "image/yatai/gaya2.png");
  gaya2_->setScale(s);
  gaya2_->x = W / 2;
  gaya2_->y = bottomTop - gaya2_->height() * s / 2 + 0.03f * H;
  gaya2_->alpha = street_.crowdOpacity();
  gaya1_->alpha = gaya2_->alpha;

  // The top frame and its buttons, inactive until the screen is built.
  auto top = stage.newImage(root_.get(), "image/yatai/waku.png");
  top->setScale(s);
  top->x = W / 2;
  top->y = kTopFrameHeight / 2;
  yakiButton_ = fx_.newButton({.normal = "image/yatai/yaki.png",
                               .id = "bt_yatai_yaki",
                               .w = 180 * s,
                               .h = 72 * s,
                               .x = 0.16f * W,
                               .y = 0.05f * H},
                              root_.get());
  yakiButton_->active(false);
  backButton_ = fx_.newButton({.normal = "image/yatai/back.png",
                               .id = "bt_yatai_back",
                               .w = 180 * s,
                               .h = 72 * s,
                               .x = 0.84f * W,
                               .y = 0.05f * H},
                              root_.get());
  backButton_->active(false);

  // The bottom frame with the arrow from the stock up to the stall.
  auto bottom = stage.newImage(root_.get(), "image/yatai/waku2.png");
  bottom->setScale(s);
  bottom->x = W / 2;
  bottom->y = H - kBottomFrameHeight / 2;
  auto yaji = stage.newImage(root_.get(), "image/yatai/yaji.png");
  yaji->setScale(0.4f * s);
  yaji->x = 0.94f * W;
  yaji->y = 0.835f * H;
}

void StallScreen::drawRows() {
  // The thumbnails never change while the stall is shown (the slot and stock limits change only
  // in the shop); their contents are rebuilt by yataiYataiDraw.
  auto& stage = fx_.stage;
  const auto& p = sd().player;
  const int stallThumbs = std::max(0, p.yataiNum);
  const int stockThumbs = stall::stockThumbCount(p.stockNum, p.yataiNum);
  auto frames = [&](int thumbs, float rowY, const std::string& id,
                    std::vector<platform::GroupPtr>& pages, platform::GroupPtr& parent,
                    int shownPage) {
    parent = stage.newGroup(root_.get());
    pages.clear();
    for (int page = 0; page <= stall::lastPage(thumbs); ++page) {
      auto g = stage.newGroup(parent.get());
      g->isVisible = page == shownPage;
      pages.push_back(g);
    }
    for (int i = 1; i <= thumbs; ++i) {
      auto b = fx_.newButton({.normal = "image/yaki/stock_window/tham.png",
                              .id = id + std::to_string(i),
                              .w = layout_.thumbW(),
                              .h = layout_.thumbH(),
                              .x = layout_.thumbX(stall::thumbColumn(i)),
                              .y = rowY},
                             pages[static_cast<std::size_t>(stall::thumbPage(i))].get());
      // Touches on the thumbnails are resolved by position, never by the registry.
      b->active(false);
    }
  };
  frames(stallThumbs, layout_.stallRowY(), "bt_yatai_yatai_", stallPages_, stallRowPages_,
         stallPage_);
  frames(stockThumbs, layout_.stockRowY(), "bt_yatai_zaiko_", stockPages_, stockRowPages_,
         stockPage_);
}

void StallScreen::yataiYataiDraw() {
  if (!root_) return;
  auto& stage = fx_.stage;
  const auto& d = sd();
  const auto& p = d.player;
  for (auto* g : {&stallContents_, &stockContents_}) {
    if (*g) (*g)->removeSelf();
  }
  auto pagesFor = [&](platform::GroupPtr& parent, std::vector<platform::GroupPtr>& pages, int count,
                      int shownPage) {
    parent = stage.newGroup(root_.get());
    pages.clear();
    for (int page = 0; page <= stall::lastPage(count); ++page) {
      auto g = stage.newGroup(parent.get());
      g->isVisible = page == shownPage;
      pages.push_back(g);
    }
  };
  auto entryView = [&](platform::Group& page, int i, float rowY, const data::StockEntry& e,
                       float scale, bool full) {
    auto g = stage.newGroup(&page);
    g->x = layout_.thumbX(stall::thumbColumn(i));
    g->y = rowY;
    auto img = stage.newImage(g.get(), entryPicture(e));
    img->setScale(scale);
    img->y = -4 * s;
    auto plate = stage.newImage(g.get(), namePlate(e.kind));
    // Nearly the thumbnail's width, so the name reads at half size.
    plate->setScale(0.64f * s);
    plate->y = layout_.thumbH() / 2 - 12 * s;
    auto count = numberDraw(stage, e.count, 0.5f * s, 2, full ? "red" : "white");
    count->x = layout_.thumbW() / 2 - 30 * s;
    count->y = -layout_.thumbH() / 2 + 14 * s;
    g->insert(count);
  };

  const int stallThumbs = std::max(0, p.yataiNum);
  pagesFor(stallContents_, stallContentPages_, stallThumbs, stallPage_);
  for (const data::Slot slot : data::slotsUpTo(stallThumbs)) {
    const auto& entry = stall::stallSlot(d.yatai, slot.oneBased());
    if (!entry || entry->count <= 0) continue;
    const int i = slot.number();
    entryView(*stallContentPages_[static_cast<std::size_t>(stall::thumbPage(i))], i,
              layout_.stallRowY(), *entry, 0.75f * s, entry->count >= p.yataiNum2);
  }
  const int stockThumbs = stall::stockThumbCount(p.stockNum, p.yataiNum);
  pagesFor(stockContents_, stockContentPages_, stockThumbs, stockPage_);
  for (const data::Slot entry :
       data::slotsUpTo(std::min<int>(stockThumbs, static_cast<int>(p.stock.size())))) {
    const auto& e = p.stock.at(entry);
    const int i = entry.number();
    entryView(*stockContentPages_[static_cast<std::size_t>(stall::thumbPage(i))], i,
              layout_.stockRowY(), e, 0.7f * s, e.count >= data::kStockCountMax);
  }
  // The drag image stays above the rows.
  if (dragLayer_) dragLayer_->toFront();
}

void StallScreen::yataiKPDraw() {
  if (!root_ || !counter_) return;
  auto& stage = fx_.stage;
  counter_->clear();
  const auto& yatai = sd().yatai;
  const int n = std::min<int>(stall::kCounterSlots, static_cast<int>(yatai.kurupon.size()));
  for (const data::Slot place : data::slotsUpTo(n)) {
    const auto& slot = yatai.kurupon.at(place);
    if (!slot || slot->count <= 0) continue;
    auto img = stage.newImage(counter_.get(), entryPicture(*slot));
    img->setScale(0.5f * s);
    img->x = layout_.counterX(place.number());
    img->y = yataiY_ + 0.08f * H;
  }
}

void StallScreen::startTalk() {
  auto& flags = sd().flags;
  if (flags.at1(2)) return;
  flags.at1(2) = true;
  saves_.save(data::Key::flags);
  TalkArea& talk = *talks_.talk();
  talk.start(talk::talks::stall);
  // The customers wait for the talk to end; a talk that did not start must not hold them.
  if (talk.input() == talk::kNone) {
    platform::logLine("stall: the stall talk did not start; the customers come at once");
    talk.setHelpNow(talk::talks::none);
  }
}

// --- Pages and the drag

void StallScreen::yataiPageChange(const platform::TouchEvent& touch) {
  if (!shown()) return;
  const auto& p = sd().player;
  // Gives the row and the direction for a touch in a page zone, and nothing for a touch elsewhere.
  const auto turn =
      stall::pageZone(layout_, touch.x, touch.y, stallPage_, stockPage_, p.yataiNum, p.stockNum);
  if (!turn) return;
  const bool stallRow = turn->row == stall::Row::stall;
  // References to the members of the row that was hit, so the code below serves both rows and the
  // assignment at the end changes the screen's own page.
  int& page = stallRow ? stallPage_ : stockPage_;
  auto& frames = stallRow ? stallPages_ : stockPages_;
  auto& contents = stallRow ? stallContentPages_ : stockContentPages_;
  const int next = page + turn->delta;
  // A turn past the first or the last page is ignored; the pages do not wrap round.
  if (next < 0 || next >= static_cast<int>(frames.size())) return;
  // Frames and contents are separate lists of pages and must switch together, or the units of one
  // page would show on the frames of another.
  for (auto* pages : {&frames, &contents}) {
    if (static_cast<std::size_t>(page) < pages->size())
      (*pages)[static_cast<std::size_t>(page)]->isVisible = false;
    if (static_cast<std::size_t>(next) < pages->size())
      (*pages)[static_cast<std::size_t>(next)]->isVisible = true;
  }
  page = next;
}

void StallScreen::startDrag(DragFrom from, const data::StockEntry& entry, float x, float y) {
  dragImg_ = fx_.stage.newImage(dragLayer_.get(), entryPicture(entry));
  dragImg_->setScale(0.95f * s);
  dragImg_->x = dragHomeX_ = x;
  dragImg_->y = dragHomeY_ = y;
  from.kind = entry.kind;
  from.quality = entry.quality;
  yataiSelect_ = from;
}

// Removes the picture only; yataiSelect_ stays as it is and is cleared by the callers that need
// it.
void StallScreen::removeDrag() {
  if (dragImg_) dragImg_->removeSelf();
  dragImg_.reset();
}

// Looks for the unit under the finger among the columns of the two pages in sight and lifts the
// first one that matches. A picture still gliding home from the last drag is removed first.
void StallScreen::yataiSelectCatch(const platform::TouchEvent& touch) {
  removeDrag();
  if (!shown() || !dragLayer_) return;
  const auto& d = sd();
  for (int c = 1; c <= stall::kThumbsPerPage; ++c) {
    // Turns a column of the page in sight into the number of the entry, so hidden pages cannot be
    // hit.
    const auto entry = data::Slot::fromOneBased(stall::thumbIndex(stockPage_, c));
    if (d.player.stock.has(entry) && d.player.stock.at(entry).count > 0 &&
        layout_.insideThumb(c, layout_.stockRowY(), touch.x, touch.y)) {
      startDrag({stall::Row::stock, entry}, d.player.stock.at(entry), layout_.thumbX(c),
                layout_.stockRowY());
      return;
    }
    const auto place = data::Slot::fromOneBased(stall::thumbIndex(stallPage_, c));
    const auto& slot = stall::stallSlot(d.yatai, place.oneBased());
    // Slots beyond yataiNum have no thumbnail and cannot be lifted, even if the record holds
    // something there.
    if (place.number() <= d.player.yataiNum && slot && slot->count > 0 &&
        layout_.insideThumb(c, layout_.stallRowY(), touch.x, touch.y)) {
      startDrag({stall::Row::stall, place}, *slot, layout_.thumbX(c), layout_.stallRowY());
      return;
    }
  }
}

void StallScreen::yataiSelectDrag(const platform::TouchEvent& touch) {
  if (!dragImg_ || !yataiSelect_) return;
  dragImg_->x = touch.x;
  dragImg_->y = touch.y;
}

void StallScreen::yataiSelectRelease(const platform::TouchEvent& touch) {
  const auto selected = yataiSelect_;
  yataiSelect_.reset();
  if (!shown() || !dragImg_ || !selected) return;
  auto& d = sd();
  const std::size_t index = selected->slot.oneBased();
  if (selected->row == stall::Row::stock && layout_.inStallDrop(touch.x, touch.y)) {
    fx_.se.play("sound/pon.wav");
    const stall::Move m = stall::moveToStall(d.yatai, d.player, index, now());
    if (m.moved) {
      saveMove();
      yataiYataiDraw();
      if (m.newSlot) yataiKPDraw();
    }
    removeDrag();
    return;
  }
  if (selected->row == stall::Row::stall) {
    // The unit in the hand, wherever a sale has moved it; sold meanwhile, the hand is empty.
    const auto lifted = stall::findStallUnit(d.yatai, index, selected->kind, selected->quality);
    if (!lifted) {
      removeDrag();
      return;
    }
    if (layout_.inStockDrop(touch.x, touch.y)) {
      fx_.se.play("sound/pon.wav");
      if (stall::moveToStock(d.yatai, d.player, *lifted).moved) {
        saveMove();
        yataiYataiDraw();
        yataiKPDraw();
      }
      removeDrag();
      return;
    }
  }
  // Anywhere else the unit glides home and nothing moves.
  auto img = dragImg_;
  fx_.anim.to(img, {.x = dragHomeX_, .y = dragHomeY_}, scope_,
              {.time = 300, .onComplete = platform::removeTarget});
}

void StallScreen::saveMove() {
  saves_.commit({data::Key::yatai, data::Key::player});
}

// --- The grill's side of the stall

void StallScreen::sellWhileGrilling(std::int64_t now) {
  // A clock set back while the stall was open must not keep its customers away until then.
  if (sd().yatai.state == 1 && stall::boundNextArrival(sd().yatai, now)) saveMove();
  auto r = refs();
  const auto arrival = stall::settleGrillArrival(r, now, draw_);
  if (away::AwayReport* report = talks_.awayTally()) {
    // The customers missed while away come one a frame; the report waits for the last.
    report->stallBehind = arrival && arrival->behind;
    if (arrival && arrival->sale) report->addSale(arrival->sale->units, arrival->sale->money);
  }
  if (!arrival) return;
  if (arrival->sale && arrival->sale->sold) {
    const double ms = fx_.clock.timerMs();
    if (ms - lastGrillBuyMs_ >= kGrillBuySpacingMs) {
      fx_.se.play("sound/buy.wav");
      lastGrillBuyMs_ = ms;
    }
    wallet_.rollMoney();
    saveMove();
  }
  auto* bubbles = states_.screenAs<GrillBubbles>(GameState::yaki);
  if (bubbles == nullptr) return;
  if (arrival->unitsLeft == 0) {
    bubbles->yakiFukiAdd(1);
    bubbles->yakiFukiDraw(2);
  } else if (arrival->unitsLeft <= 3 && !bubbles->yakiFukiListCheck(2)) {
    bubbles->yakiFukiAdd(2);
  }
}

void StallScreen::ssCheck() {
  // A customer sheet is let go once no customer on the street shows it.
  for (std::size_t i = customerSheets_.size(); i-- > 0;) {
    const std::string& sheet = customerSheets_[i];
    const bool used = std::any_of(views_.begin(), views_.end(), [&](const CustomerView& v) {
      return v.body && !v.body->removed() && v.body->file == sheet;
    });
    if (used) continue;
    fx_.sprite.deleteSheet(sheet);
    layers_.unlistStateSheet(sheet);
    customerSheets_.erase(customerSheets_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- Touches and the frame

void StallScreen::touch(const platform::TouchEvent& touch, const std::string& id) {
  switch (touch.phase) {
    case platform::TouchPhase::began:
      yataiSelectCatch(touch);
      break;
    case platform::TouchPhase::moved:
      yataiSelectDrag(touch);
      break;
    case platform::TouchPhase::ended:
      // A lifted unit decides the meaning of the touch: with one it is a drop, without one it may
      // turn a page, never both.
      if (yataiSelect_)
        yataiSelectRelease(touch);
      else
        yataiPageChange(touch);
      // Buttons are served after either case, since the id comes with the touch independently of
      // rows and drag.
      if (!id.empty()) routeButtons(id);
      break;
    case platform::TouchPhase::cancelled:
      break;
  }
}

void StallScreen::routeButtons(const std::string& id) {
  if (id == "bt_yatai_yaki") {
    fx_.se.play("sound/select.wav");
    states_.changeState(GameState::yaki);
  } else if (id == "bt_yatai_back") {
    fx_.se.play("sound/select.wav");
    yataiPWindowChange();
  } else if (const int p = idNumber(id, "bt_yatai_place_"); p >= 1 && p <= 3) {
    yataiPQWindowOpen(p);
  } else if (id == "bt_yatai_place_yes") {
    yataiPlaceChange();
  } else if (id == "bt_yatai_place_no") {
    yataiPQWindowClose();
  } else if (id == "bt_yatai_mega") {
    yataiItemUseCheck();
  } else if (id == "bt_yatai_mega_yes" || id == "bt_yatai_mega_no") {
    fx_.se.play("sound/select.wav");
    yataiItemUseClose(id == "bt_yatai_mega_yes" ? 1 : 2);
  } else if (id == "bt_yatai_mega_shop") {
    fx_.se.play("sound/select.wav");
    states_.changeState(GameState::shop, ShopEntry::itemsPage2);
  }
}

// Ending the scope keeps animations still running from calling back into a screen that has been
// left.
void StallScreen::leave() {
  scope_.end();
}

// The sheets are checked after the street has moved on, so one whose last customer left in this
// frame is let go at once.
void StallScreen::frame(std::int64_t /*now*/) {
  yataiPlay();
  ssCheck();
}

}  // namespace kp
