// The grill's rows of the game screen's touch routing, with its three windows, and its share of
// the frame.
#include "data/save_data.h"
#include "frame/facilities.h"
#include "grill/proc_game_shukka_rules.h"
#include "grill/proc_game_yaki.h"
#include "toolkit/extension_button.h"

namespace kp {

namespace {

// A seed button's position counts the seed buttons in their shown order: by kind, smallest first.
int seedPosition(const data::SaveData& d, int kind) {
  int position = 0;
  for (const auto& [k, entry] : d.moto) {
    if (k == kind) break;
    ++position;
  }
  return position;
}

void phaseRows(GrillWindows& windows, GrillScreen* grill, const platform::TouchEvent& touch) {
  StockArea& stock = windows.stock();
  const bool stockOpen = windows.current() == GrillWindow::stock;
  if (touch.phase == platform::TouchPhase::began) {
    if (grill && !stockOpen)
      grill->yakiPushCheck(&touch);
    else if (stockOpen)
      stock.yakiSelectCatch(touch);
  } else if (touch.phase == platform::TouchPhase::moved) {
    if (grill && !stockOpen)
      grill->yakiPushCheck(&touch);
    else if (stockOpen)
      stock.yataiSelectDrag(touch);
  }
}

// A finished touch on the grill: the way to the stall, the windows' opening and closing areas,
// and the ways to the pounding selection and the shop. True when the touch is finished.
bool endedRows(StateSwitch& states, GrillWindows& windows, const platform::TouchEvent& touch,
               const std::string& id) {
  if (windows.current() == GrillWindow::none && !windows.settled()) {
    if (id == "bt_yataihe") {
      if (windows.stockCheck()) states.changeState(GameState::yatai);
    } else {
      windows.openCheck(touch);
    }
    return false;
  }
  if (windows.current() == GrillWindow::stock) {
    if (StockArea& stock = windows.stock(); stock.dragging()) {
      stock.yakiSelectRelease(touch);
      return true;
    }
    return windows.closeCheck(touch);
  }
  if (id == "bt_tsukihe") {
    if (windows.stockCheck()) states.changeState(GameState::mochitsuki);
    return false;
  }
  if (id == "bt_shophe" && states.hasState(GameState::shop)) {
    if (windows.stockCheck()) states.changeState(GameState::shop);
    return false;
  }
  return windows.closeCheck(touch);
}

// The money bar's halves lead to the shop: the koban packs on the right, the koban exchange on
// the left; the strip between them does nothing.
void moneyBarRows(const Facilities& fx, StateSwitch& states, const platform::TouchEvent& touch) {
  if (!states.hasState(GameState::shop) || touch.y <= 0.93f * metrics::H) return;
  const float W = metrics::W;
  if (touch.x >= 0.61f * W && touch.x <= 0.63f * W) return;
  fx.se.play("sound/select.wav");
  states.changeState(GameState::shop, touch.x > 0.63f * W ? ShopEntry::packs : ShopEntry::exchange);
}

// The buttons of an open window, a frame after it opened.
void windowButtons(SaveUnits& saves, StateSwitch& states, GrillWindows& windows, GrillScreen* grill,
                   const std::string& id) {
  if (id == "bt_w2_left" || id == "bt_w2_right") {
    if (grill) grill->changeWindowPage(id == "bt_w2_left" ? "w2_l" : "w2_r");
    return;
  }
  if (id == "bt_urihe") {
    if (windows.stockCheck()) states.changeState(GameState::yatai);
    return;
  }
  if (const int kind = idNumber(id, "bt_w2_"); kind >= 0 && grill) {
    if (shukka::overLimit(saves.records().player)) {
      windows.close(GrillWindow::seeds);
      windows.stock().stockOver();
      return;
    }
    const auto& moto = saves.records().moto;
    const auto it = moto.find(kind);
    if (it == moto.end() || it->second.num < 1) return;
    grill->yakiStart(kind, seedPosition(saves.records(), kind));
    return;
  }
  if (const int n = idNumber(id, "bt_w3_"); n >= 1 && n <= 3) windows.item().itemCheck(n);
}

// The buttons of the grill itself, with no window open: the requests, the discovery cut-in and
// the bubbles.
void grillButtons(const Facilities& fx, StateSwitch& states, GrillWindows& windows,
                  GrillScreen* grill, const std::string& id) {
  if (id == "bt_onegai") {
    if (grill) grill->onegaiOpen();
    return;
  }
  if (id == "cutin_2" && states.hasState(GameState::note)) {
    fx.se.play("sound/select.wav");
    states.changeState(GameState::note);
    return;
  }
  if (id == "bt_yakiFuki_1" || id == "bt_yakiFuki_2") {
    if (windows.stockCheck()) states.changeState(GameState::yatai);
    return;
  }
  if (id == "bt_yakiFuki_3") {
    if (windows.stockCheck()) states.changeState(GameState::mochitsuki);
  }
}

}  // namespace

void routeGrillTouch(const Facilities& fx, SaveUnits& saves, StateSwitch& states,
                     GrillWindows& windows, GrillScreen* grill, const platform::TouchEvent& touch,
                     const std::string& id) {
  phaseRows(windows, grill, touch);
  if (touch.phase != platform::TouchPhase::ended) return;
  // A touch that closes a window (or drops a drag) is finished: nothing under it acts too.
  if (endedRows(states, windows, touch, id)) return;
  moneyBarRows(fx, states, touch);
  if (id.empty()) return;
  if (windows.current() != GrillWindow::none && windows.settled())
    windowButtons(saves, states, windows, grill, id);
  else
    grillButtons(fx, states, windows, grill, id);
}

void GrillScreen::touch(const platform::TouchEvent& touch, const std::string& id) {
  // While the request windows are open only their buttons answer.
  if (requests_->windowOpen()) {
    requests_->touch(touch, id);
    return;
  }
  routeGrillTouch(fx_, saves_, states_, windows(), this, touch, id);
}

// The ways to the stall and to the requests, and the shown bubbles, answer or rest together.
void GrillScreen::waysAnswer(bool on) {
  yataihe_->active(on && states_.hasState(GameState::yatai));
  // The request button answers only while it is shown, that is while a request waits.
  onegai_->active(on && onegai_->isVisible);
  windows().item().bubblesAnswer(on);
}

// Under the home page: with the request list open only its close button has to rest, the ways
// already do.
void GrillScreen::deactivate() {
  if (!shown()) return;
  if (onegaiFlag_) {
    requests_->onegaiBackFalse();
    windows().item().bubblesAnswer(false);
    return;
  }
  waysAnswer(false);
}

void GrillScreen::reactivate() {
  if (!shown()) return;
  if (onegaiFlag_) {
    requests_->onegaiBackTrue();
    return;
  }
  waysAnswer(true);
}

void GrillScreen::onegaiOpen() {
  if (!shown() || onegaiFlag_) return;
  onegaiFlag_ = true;
  fx_.se.play("sound/select.wav");
  waysAnswer(false);
  requests_->onegaiWindowOpen();
}

void GrillScreen::onegaiClose() {
  if (!onegaiFlag_) return;
  onegaiFlag_ = false;
  if (shown()) waysAnswer(true);
  requests_->onegaiClose();
}

void GrillScreen::speechClosed() {
  WindowedGrillState::speechClosed();
  requests_->rewardClosed();
  if (!shown() || onegai::anyWaiting(saves_.records().player)) return;
  onegai_->isVisible = false;
  onegai_->active(false);
}

void GrillScreen::frame(std::int64_t now) {
  yakiCheck(now);
  saveWhenDue(now);
  windows().settle();
  if (windows().current() == GrillWindow::none) windows().item().yakiFukiPlay();
  if (talks_.talk())
    talks_.talk()->grillWaits(slotState(grill::kDemonstrationSlot) == grill::kKoge);
  ssCheck();
}

}  // namespace kp
