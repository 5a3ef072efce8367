/*
 * Decides which of the grill's windows a touch or a dialog button reaches, and hands the work to
 * the stock window, the item window or the grill's own seed window. The shared state is current_:
 * openCheck acts while it is none, closeCheck while it is not, and close sets it back to none.
 * Opening leaves it alone here; the item window reports itself through setCurrent once drawn.
 */
#include "grill/grill_windows.h"

#include "frame/facilities.h"
#include "grill/proc_game_shukka_rules.h"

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

// The factories receive *this while it is still being built, stock_ before item_, so a window may
// keep the reference but must not call back through it from its constructor.
GrillWindows::GrillWindows(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Levels& levels,
                           Talks& talks, StateSwitch& states, StateLayers& layers,
                           GrillParts* grill)
    : fx_(fx),
      saves_(saves),
      wallet_(wallet),
      grill_(grill),
      stock_(makeStockWindow(fx, saves, wallet, levels, talks, states, layers, *this)),
      item_(makeItemWindow(fx, saves, wallet, levels, states, layers, *this)) {}

GrillWindows::~GrillWindows() {
  item_.reset();
  stock_.reset();
}

// A redraw passes for the stock window even while a window is open; seeds and items need current_
// to be none. The money bar is raised last, after any new drawing, and also when nothing opened.
void GrillWindows::open(GrillWindow window, bool redraw) {
  const bool none = current_ == GrillWindow::none;
  if (window == GrillWindow::stock && (none || redraw))
    stock_->open(redraw);
  else if (window == GrillWindow::seeds && grill_ && none)
    grill_->openSeedWindow();
  else if (window == GrillWindow::items && none)
    item_->open();
  wallet_.raiseMoneyBar();
}

bool GrillWindows::openCheck(const platform::TouchEvent& touch) {
  if (current_ != GrillWindow::none || !grill_ || touch.phase != platform::TouchPhase::ended)
    return false;
  const float barTop = metrics::H - wallet_.moneyBarHeight();
  for (const GrillWindow window : {GrillWindow::items, GrillWindow::stock, GrillWindow::seeds}) {
    const platform::Bounds b = grill_->barImage(window);
    if (b.empty()) continue;
    // The area runs from the picture's top down to the money bar, not just to the picture's lower
    // edge. Where areas overlap, the earlier window in the list wins.
    if (touch.x >= b.xMin && touch.x <= b.xMax && touch.y >= b.yMin && touch.y <= barTop) {
      fx_.se.play("sound/select.wav");
      open(window);
      return true;
    }
  }
  return false;
}

bool GrillWindows::closeCheck(const platform::TouchEvent& touch) {
  if (current_ == GrillWindow::stock) return stock_->windowClose(touch);
  if (current_ != GrillWindow::seeds && current_ != GrillWindow::items) return false;
  const float barTop = metrics::H - wallet_.moneyBarHeight();
  const float h = current_ == GrillWindow::seeds ? (grill_ ? grill_->seedWindowHeight() : 0)
                                                 : item_->itemWindowHeight();
  // The right quarter of the screen, in a band centred one window height above the bar: with
  // barTop 900 and h 200 it runs from 660 to 740.
  if (touch.x >= 0.75f * metrics::W && touch.y >= barTop - 1.2f * h &&
      touch.y <= barTop - 0.8f * h) {
    close(current_);
    return true;
  }
  return false;
}

void GrillWindows::close(GrillWindow window) {
  if (window != GrillWindow::seeds && window != GrillWindow::items) return;
  fx_.se.play("sound/select.wav");
  if (window == GrillWindow::seeds && grill_) grill_->closeSeedWindow();
  if (window == GrillWindow::items) item_->closeItemWindow();
  current_ = GrillWindow::none;
}

bool GrillWindows::stockCheck() {
  if (shukka::overLimit(saves_.records().player)) {
    stock_->stockOver();
    return false;
  }
  fx_.se.play("sound/select.wav");
  return true;
}

// While a dialog is open, a touch with any other id is swallowed too, so nothing beneath it
// answers.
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
  if (!shukka::overLimit(saves_.records().player)) return false;
  stock_->stockOver();
  return true;
}

void GrillWindows::speechClosed() {
  if (shukka::overLimit(saves_.records().player)) stock_->stockOver();
}

// No close call and no sound: the drawing has already gone, so just the state is cleared.
void GrillWindows::forget() {
  current_ = GrillWindow::none;
  settled_ = false;
  stock_->forget();
  item_->forget();
}

}  // namespace kp
