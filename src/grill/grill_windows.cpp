#include "grill/grill_windows.h"

#include "frame/extension_game_master.h"

namespace kp {

int windowNumber(GrillWindow window) {
  switch (window) {
    case GrillWindow::none:
      return 0;
    case GrillWindow::stock:
      return 1;
    case GrillWindow::seeds:
      return 2;
    case GrillWindow::items:
      return 3;
  }
  return 0;
}

GrillWindows::GrillWindows(GameContext& ctx, GrillParts* grill)
    : ctx_(ctx),
      grill_(grill),
      stock_(makeStockWindow(ctx, *this)),
      item_(makeItemWindow(ctx, *this)) {}

GrillWindows::~GrillWindows() {
  item_.reset();
  stock_.reset();
}

void GrillWindows::open(GrillWindow window, bool redraw) {
  const bool none = current_ == GrillWindow::none;
  if (window == GrillWindow::stock && (none || redraw))
    stock_->open(redraw);
  else if (window == GrillWindow::seeds && grill_ && none)
    grill_->openSeedWindow();
  else if (window == GrillWindow::items && none)
    item_->open();
  ctx_.raiseMoneyBar();
}

bool GrillWindows::openCheck(const platform::TouchEvent& touch) {
  if (current_ != GrillWindow::none || !grill_ || touch.phase != platform::TouchPhase::ended)
    return false;
  const float barTop = GameContext::H - ctx_.moneyBarHeight();
  for (const GrillWindow window : {GrillWindow::items, GrillWindow::stock, GrillWindow::seeds}) {
    const platform::Bounds b = grill_->barImage(window);
    if (b.empty()) continue;
    if (touch.x >= b.xMin && touch.x <= b.xMax && touch.y >= b.yMin && touch.y <= barTop) {
      ctx_.gm().se->play("sound/select.wav");
      open(window);
      return true;
    }
  }
  return false;
}

bool GrillWindows::closeCheck(const platform::TouchEvent& touch) {
  if (current_ == GrillWindow::stock) return stock_->windowClose(touch);
  if (current_ != GrillWindow::seeds && current_ != GrillWindow::items) return false;
  const float barTop = GameContext::H - ctx_.moneyBarHeight();
  const float h = current_ == GrillWindow::seeds ? (grill_ ? grill_->seedWindowHeight() : 0)
                                                 : item_->itemWindowHeight();
  if (touch.x >= 0.75f * GameContext::W && touch.y >= barTop - 1.2f * h &&
      touch.y <= barTop - 0.8f * h) {
    close(current_);
    return true;
  }
  return false;
}

void GrillWindows::close(GrillWindow window) {
  if (window != GrillWindow::seeds && window != GrillWindow::items) return;
  ctx_.gm().se->play("sound/select.wav");
  if (window == GrillWindow::seeds && grill_) grill_->closeSeedWindow();
  if (window == GrillWindow::items) item_->closeItemWindow();
  current_ = GrillWindow::none;
}

bool GrillWindows::stockCheck() {
  if (ctx_.stockOverLimit()) {
    stock_->stockOver();
    return false;
  }
  ctx_.gm().se->play("sound/select.wav");
  return true;
}

bool GrillWindows::dialogTakesTouch(const std::string& id) {
  if (stock_->dialogOpen()) {
    if (id == "bt_stock_over1") stock_->soWindowClose(1);
    if (id == "bt_stock_over2") stock_->soWindowClose(2);
    return true;
  }
  if (item_->dialogOpen()) {
    if (id == "bt_item_use1") item_->iuWindowClose(1);
    if (id == "bt_item_use2") item_->iuWindowClose(2);
    return true;
  }
  return false;
}

// The stock matters for the menu on the grill and in the shop: the player sorts it out first.
bool GrillWindows::holdsMenu(GameState shown) {
  if (shown != GameState::yaki && shown != GameState::shop) return false;
  if (!ctx_.stockOverLimit()) return false;
  stock_->stockOver();
  return true;
}

void GrillWindows::speechClosed() {
  if (ctx_.stockOverLimit()) stock_->stockOver();
}

void GrillWindows::forget() {
  current_ = GrillWindow::none;
  settled_ = false;
  stock_->forget();
  item_->forget();
}

}  // namespace kp
