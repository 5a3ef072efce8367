/*
 * Runs the item window, the dialog that confirms an item, the item's effect on the save, and the
 * rotating speech bubbles. A use goes from itemCheck, which remembers the item and asks, through
 * iuWindowClose(1) to itemUse, which changes the records, commits them and then plays a picture.
 * The bubbles are separate: drawBubbles has to make the buttons before yakiFukiListBuild fills the
 * list and shows the first, and yakiFukiPlay then turns the list over time. Both halves start
 * their animations in scope_, which forget resets when the state's drawing goes.
 */
#include "grill/proc_game_item.h"

#include <algorithm>
#include <array>
#include <string>

#include "frame/facilities.h"
#include "game/game_context.h"
#include "grill/proc_game_item_rules.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

namespace easing = platform::easing;

constexpr float W = metrics::W;
constexpr float H = metrics::H;
constexpr float s = metrics::s;

constexpr float kBubbleX = 0.62f * W;
constexpr float kBubbleY = 0.12f * H;
// A bubble starts here, lower on the screen, and rises to kBubbleY as it fades in.
constexpr float kBubbleFromY = 0.18f * H;
constexpr float kItemScale = 0.55f * s;

class ItemWindow : public ItemArea {
 public:
  // The rotation time starts at the present second, so the first yakiFukiPlay is already due. It
  // reads fx_, which must therefore stay declared before it.
  ItemWindow(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Levels& levels,
             StateSwitch& states, StateLayers& layers, GrillWindows& windows)
      : fx_(fx),
        saves_(saves),
        wallet_(wallet),
        levels_(levels),
        states_(states),
        layers_(layers),
        windows_(windows),
        fukiCTime_(fx_.clock.wallSeconds()) {}
  // The bubbles are not removed here: they were built into the layer given to drawBubbles, not
  // into one of these groups.
  ~ItemWindow() override {
    for (auto* g : {&window_, &dialog_, &effects_}) {
      if (*g) (*g)->removeSelf();
    }
  }

  void open() override;
  void itemCheck(int n) override;
  bool dialogOpen() const override { return itemUseFlag_; }
  void iuWindowClose(int k) override;
  // Clearing the flag stops the dialog from taking touches. The group and button pointers stay
  // set, which is why redrawCount, itemCheck and showBubble test removed() before using them.
  void forget() override {
    itemUseFlag_ = false;
    scope_.reset();
  }
  void closeItemWindow() override;
  float itemWindowHeight() const override { return windowHeight_; }

  void drawBubbles(platform::Group& layer) override;
  void yakiFukiListBuild() override;
  void yakiFukiDraw(int n) override;
  bool yakiFukiListCheck(int n) const override { return fuki_.listed(n); }
  void yakiFukiAdd(int n) override { fuki_.add(n); }
  void yakiFukiPlay() override;
  void bubblesAnswer(bool on) override;
  void holdBubbles(bool held) override;

 private:
  void itemUse(int n);
  void redrawCount(int n);
  bool creatureOnGrill() const;
  // Bubbles count from 1. The caller must rule out 0, which would wrap round to a huge index.
  ButtonPtr& bubble(int n) { return bubbles_[static_cast<std::size_t>(n - 1)]; }
  bool bubbleLeadsAnywhere(int n) const;
  void showBubble(int n);

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  Levels& levels_;
  StateSwitch& states_;
  StateLayers& layers_;
  GrillWindows& windows_;

  platform::GroupPtr window_;
  std::array<ButtonPtr, item::kWindowItems> itemButtons_{};
  std::array<platform::GroupPtr, item::kWindowItems> counts_{};
  // Kept from open, so a count can be redrawn after a use without rebuilding the window.
  std::array<platform::Point, item::kWindowItems> countAt_{};
  ButtonPtr shophe_;
  float windowHeight_ = 0;

  platform::GroupPtr dialog_;
  ButtonPtr useYes_, useNo_;
  int selectItem_ = 0;
  bool itemUseFlag_ = false;

  platform::GroupPtr effects_;

  // The window's callbacks: a new state's drawing starts without any of the last one's.
  platform::Scope scope_;

  item::FukiList fuki_;
  std::int64_t fukiCTime_;
  std::array<ButtonPtr, item::kBubbles> bubbles_{};
  int shownBubble_ = 0;  // the bubble up, or kept back while held; 0 none
  bool bubblesHeld_ = false;
};

// Without a state layer nothing opens and the current window stays as it was. A group left from an
// earlier opening is taken off first, so two windows cannot lie on top of each other.
void ItemWindow::open() {
  if (!layers_.stateLayer()) return;
  auto& stage = fx_.stage;
  if (window_) window_->removeSelf();
  window_ = stage.newGroup(layers_.stateLayer());
  auto panel = stage.newImage(window_.get(), "image/yaki/item_window.png");
  // The panel is stretched to the full width; a picture that reports no width falls back to the
  // common scale instead of dividing by zero.
  const float scale = panel->width() > 0 ? W / panel->width() : s;
  panel->setScale(scale);
  windowHeight_ = panel->height() * scale;
  const float top = H - wallet_.moneyBarHeight() - windowHeight_;
  panel->x = W / 2;
  panel->y = top + windowHeight_ / 2;

  for (int n = 1; n <= item::kWindowItems; ++n) {
    // Item 2 sits in the centre, with 0.3 W between neighbours: n = 1 gives 0.2 W and n = 3 gives
    // 0.8 W.
    const float x = W / 2 + static_cast<float>(n - 2) * 0.3f * W;
    const float y = top + windowHeight_ * 0.58f;
    auto frame = stage.newImage(window_.get(), "image/yaki/item_window/waku.png");
    frame->setScale(kItemScale);
    frame->x = x;
    frame->y = y;
    const std::string id = std::to_string(n);
    auto& button = itemButtons_[static_cast<std::size_t>(n - 1)];
    button = fx_.newButton({.normal = "image/yaki/item_window/item" + id + ".png",
                            .id = "bt_w3_" + id,
                            .w = 170 * kItemScale,
                            .h = 170 * kItemScale,
                            .x = x,
                            .y = y},
                           window_.get());
    // Three places right-aligned, the last one at the button's lower right.
    countAt_[static_cast<std::size_t>(n - 1)] = {x - 2, y + 16};
    redrawCount(n);
  }
  shophe_ = fx_.newButton({.normal = "image/yaki/item_window/shophe.png",
                           .id = "bt_shophe",
                           .w = 266 * s,
                           .h = 68 * s,
                           .x = 8 + 133 * s,
                           .y = top + 2},
                          window_.get());
  // The shop is not in the game until its screen joins.
  if (states_.hasState(GameState::shop))
    shophe_->active(true);
  else
    shophe_->showInactive();

  // GrillWindows::open leaves this to the window itself; without it closeCheck would not see the
  // items as open.
  windows_.setCurrent(GrillWindow::items);
  states_.holdTouches(true);
  // The children already stand at their final places, so the whole group is shifted one screen
  // height down and slides back to 0. Touches are held for those 200 ms, until the callback lets
  // them go.
  window_->y = H;
  fx_.anim.to(
      window_, {.y = 0}, scope_,
      {.time = 200, .ease = easing::outQuad, .onComplete = [this] { states_.holdTouches(false); }});
}

// Does nothing when the window is closed or its drawing has gone, so itemUse can call it
// unconditionally.
void ItemWindow::redrawCount(int n) {
  if (!window_ || window_->removed()) return;
  auto& count = counts_[static_cast<std::size_t>(n - 1)];
  if (count) count->removeSelf();
  count = numberDraw(fx_.stage, saves_.records().item.at1(static_cast<std::size_t>(n)), 0.5f * s, 3,
                     "white");
  count->x = countAt_[static_cast<std::size_t>(n - 1)].x;
  count->y = countAt_[static_cast<std::size_t>(n - 1)].y;
  window_->insert(count);
}

// The current window is not changed here; GrillWindows::close sets it to none after this call. The
// counts were inserted into window_ and leave the stage with it, so dropping their pointers is
// enough.
void ItemWindow::closeItemWindow() {
  for (auto& b : itemButtons_) {
    if (b) b->active(false);
    b.reset();
  }
  if (shophe_) shophe_->active(false);
  shophe_.reset();
  if (window_) window_->removeSelf();
  window_.reset();
  counts_ = {};
}

bool ItemWindow::creatureOnGrill() const {
  return item::anyOccupied(saves_.records().kurupon);
}

// An item the player has none of opens no dialog. itemUse relies on this check, since it takes one
// off the count without looking again.
void ItemWindow::itemCheck(int n) {
  if (n < 1 || n > item::kWindowItems || !layers_.stateLayer()) return;
  const auto& data = saves_.records();
  if (data.item.at1(static_cast<std::size_t>(n)) <= 0) return;
  // A dialog still up is answered with no first. This must come before selectItem_ is set, because
  // closing clears it.
  if (dialog_ && !dialog_->removed()) iuWindowClose(2);

  selectItem_ = n;
  itemUseFlag_ = true;
  const item::Ask ask = item::ask(n, creatureOnGrill(), fx_.clock.wallSeconds(), data.player.vTime);
  auto& stage = fx_.stage;
  dialog_ = stage.newGroup(layers_.stateLayer());
  auto panel = stage.newImage(dialog_.get(), "image/ui/window.png");
  panel->setScale(s);
  panel->x = W / 2;
  panel->y = H / 2;
  auto text =
      stage.newText(dialog_.get(), text_style::dialog(fx_.font, 32 * s, item::askText(ask)));
  text->x = W / 2;
  text->y = H * 0.43f;
  const YesNo pair = yesNoButtons("bt_item_use1", "bt_item_use2", W * 0.35f, W * 0.65f, H * 0.58f);
  if (ask == item::Ask::use) {
    useYes_ = fx_.newButton(pair.yes, dialog_.get());
    useNo_ = fx_.newButton(pair.no, dialog_.get());
  } else {
    // Only a way out: the yes picture that closes without using the item.
    ButtonArgs close = pair.yes;
    // With this id the touch reaches iuWindowClose(2), so the dialog closes and the item is kept.
    close.id = "bt_item_use2";
    close.x = W / 2;
    useNo_ = fx_.newButton(close, dialog_.get());
  }
  dialog_->toFront();
}

// The dialog is taken down before the item is used, and selectItem_ is cleared last because the
// use still needs it. Any k other than 1 just closes.
void ItemWindow::iuWindowClose(int k) {
  itemUseFlag_ = false;
  for (auto* b : {&useYes_, &useNo_}) {
    if (*b) (*b)->active(false);
    b->reset();
  }
  if (dialog_) dialog_->removeSelf();
  dialog_.reset();
  if (k == 1 && selectItem_ != 0) itemUse(selectItem_);
  selectItem_ = 0;
}

// The unit starts with the item count and gains the records the effect touches: the creatures for
// the fan and the sauce, the player for the booster. A fan used with 3 in hand leaves 2, and that
// count is committed together with the changed creatures.
void ItemWindow::itemUse(int n) {
  auto& data = saves_.records();
  const std::int64_t now = fx_.clock.wallSeconds();
  // The item and its effect are one unit, so a kill during the picture's slide loses neither.
  data::KeySet unit{data::Key::item};
  if (n == item::kFan) {
    item::applyFan(data.kurupon, now);
    unit.add(data::Key::kurupon);
  } else if (n == item::kSauce) {
    item::applySauce(data.kurupon);
    unit.add(data::Key::kurupon);
  } else if (n == item::kBooster) {
    levels_.setExpMag(1);
    if (GrillParts* grill = windows_.grill()) grill->showExpBadge(true);
    item::applyBooster(data.player, now);
    unit.add(data::Key::player);
  }
  // Both the effect and the count are changed before the commit, so the save receives them
  // together.
  --data.item.at1(static_cast<std::size_t>(n));
  saves_.commit(unit);

  if (!effects_ || effects_->removed()) effects_ = fx_.stage.newGroup(layers_.stateLayer());
  effects_->toFront();
  auto img = fx_.stage.newImage(effects_.get(), "image/yaki/item" + std::to_string(n) + ".png");
  img->setScale(s);
  const float half = img->width() * s / 2;
  img->x = -half;
  img->y = H * 0.4f;
  // Bound to the picture: the slide only shows what the item already did.
  auto& anim = fx_.anim;
  anim.to(img, {.x = W / 2}, scope_,
          {.time = 750, .ease = easing::outQuad, .onComplete = [this, n] {
             if (n == item::kFan) fx_.se.play("sound/oh-.wav");
           }});
  // Starts at 750 + 500 = 1250 ms, which leaves the picture half a second in the centre, and ends
  // at 2000 ms, when it is removed from the stage.
  anim.to(img, {.x = W + half}, scope_,
          {.time = 750,
           .delay = 750 + 500,
           .ease = easing::inQuad,
           .onComplete = platform::removeTarget});
  redrawCount(n);
}

// Bubbles 1 and 2 need the yatai state and bubble 3 the mochitsuki state. Where that state is
// absent, the bubble is shown but takes no touch.
bool ItemWindow::bubbleLeadsAnywhere(int n) const {
  if (n == 1 || n == 2) return states_.hasState(GameState::yatai);
  if (n == 3) return states_.hasState(GameState::mochitsuki);
  return true;
}

// Replaces the buttons and forgets which bubble was up or held, but leaves the list itself alone;
// yakiFukiListBuild fills it afterwards.
void ItemWindow::drawBubbles(platform::Group& layer) {
  shownBubble_ = 0;
  bubblesHeld_ = false;
  for (int n = 1; n <= item::kBubbles; ++n) {
    const std::string id = std::to_string(n);
    auto& b = bubble(n);
    b = fx_.newButton({.normal = "image/yaki/fuki" + id + ".png",
                       .id = "bt_yakiFuki_" + id,
                       .w = 558 * 0.55f * s,
                       .h = 240 * 0.55f * s,
                       .x = kBubbleX,
                       .y = kBubbleY},
                      &layer);
    b->active(false);
    b->isVisible = false;
  }
}

// Gathers what the list depends on from the records, so that the choice of bubbles is made on
// plain values by item::build.
void ItemWindow::yakiFukiListBuild() {
  auto& data = saves_.records();
  item::GrillView view;
  view.stallSeen = data.flags.at1(2);
  view.stallUnits = item::stallUnits(data.yatai);
  view.anyOccupied = item::anyOccupied(data.kurupon);
  view.seeds = item::seedsHeld(data.moto);
  view.stockEmpty = data.player.stock.empty();
  item::build(fuki_, view);
  if (view.stallSeen && view.stallUnits == 0) data.yatai.state = 0;
  // The 0 takes nothing off the list; it just brings up a bubble. An empty list shows none.
  if (!fuki_.list().empty()) yakiFukiDraw(0);
}

void ItemWindow::yakiFukiDraw(int n) {
  // Only one bubble is ever up; hiding whichever is keeps that true.
  for (auto& b : bubbles_) {
    if (b && b->isVisible) {
      b->isVisible = false;
      b->active(false);
    }
  }
  const item::FukiList::Step step = fuki_.draw(n);
  // Recorded even while bubbles are held, when showBubble returns early, so that letting go knows
  // which one to bring up.
  shownBubble_ = step.show;
  if (step.show != 0) showBubble(step.show);
}

void ItemWindow::showBubble(int n) {
  if (n < 1 || n > item::kBubbles || bubblesHeld_) return;
  auto& b = bubble(n);
  if (!b || b->removed()) return;
  const bool leads = bubbleLeadsAnywhere(n);
  // An animation still running on this bubble would fight the new start values for its height and
  // alpha.
  fx_.anim.cancelAll(b.get());
  b->isVisible = true;
  b->alpha = 0;
  b->y = kBubbleFromY;
  b->active(leads);
  // A bubble that leads nowhere stops at 0.6 alpha, which sets it apart from one that answers.
  fx_.anim.to(b, {.y = kBubbleY, .alpha = leads ? 1.0f : 0.6f}, scope_, {.time = 100});
}

// Switching on does not wake a bubble whose state is absent, and hidden bubbles are left
// untouched.
void ItemWindow::bubblesAnswer(bool on) {
  for (int n = 1; n <= item::kBubbles; ++n) {
    const auto& b = bubble(n);
    if (b && !b->removed() && b->isVisible) b->active(on && bubbleLeadsAnywhere(n));
  }
}

// Repeating the same value returns early, so the bubble's fade does not start again. The flag is
// changed before showBubble is called, because showBubble refuses while it is set.
void ItemWindow::holdBubbles(bool held) {
  if (held == bubblesHeld_) return;
  bubblesHeld_ = held;
  if (shownBubble_ == 0) return;
  if (!held) {
    showBubble(shownBubble_);
    return;
  }
  auto& b = bubble(shownBubble_);
  if (!b || b->removed()) return;
  fx_.anim.cancelAll(b.get());
  // Just the button is hidden; shownBubble_ keeps its number for the release.
  b->isVisible = false;
  b->active(false);
}

void ItemWindow::yakiFukiPlay() {
  const std::int64_t now = fx_.clock.wallSeconds();
  // A clock put back holds the rotation back no longer than its own eight seconds.
  fukiCTime_ = std::min(fukiCTime_, now + item::kRotateSeconds);
  if (fukiCTime_ > now) return;
  // A single bubble stays up without being redrawn, but the wait begins anew either way.
  if (fuki_.list().size() > 1) yakiFukiDraw(0);
  fukiCTime_ = now + item::kRotateSeconds;
}

}  // namespace

// The window keeps references to everything but fx, which it copies, so those objects must outlive
// it.
std::unique_ptr<ItemArea> makeItemWindow(const Facilities& fx, SaveUnits& saves, Wallet& wallet,
                                         Levels& levels, StateSwitch& states, StateLayers& layers,
                                         GrillWindows& windows) {
  return std::make_unique<ItemWindow>(fx, saves, wallet, levels, states, layers, windows);
}

}  // namespace kp
