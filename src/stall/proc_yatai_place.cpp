// The stall's location window with its move question, and the megaphone with its dialog and
// banner.
#include <algorithm>
#include <string>

#include "data/save_data.h"
#include "frame/facilities.h"
#include "stall/proc_yatai.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;
constexpr float s = metrics::s;

// Centres of the three places as fractions of the screen width, indexed by place number minus one.
// The buttons and the selection mark both read this table, so they stay aligned.
constexpr float kPlaceX[3] = {0.2f, 0.5f, 0.8f};
constexpr float kPWindowY = 0.245f * H;
constexpr float kQuestionY = 0.5f * H;
constexpr float kMegaX = W - 44 * s * 2, kMegaY = 0.205f * H;

// Clamping means a stored level of 0 still counts as 1, so place 1 is open at every level, and a
// value above 3 never reaches past the three places.
int stallLevel(const data::Player& p) {
  return std::clamp(p.equ.at1(1), 1, 3);
}

platform::TextPtr blackText(const Facilities& fx, platform::Group* parent, const std::string& text,
                            float x, float y) {
  auto t = fx.stage.newText(parent, text_style::dialog(fx.font, 32 * s, text));
  t->x = x;
  t->y = y;
  return t;
}

}  // namespace

// Builds the window hidden, with its buttons inactive; yataiPWindowChange later shows it and
// enables them.
void StallScreen::drawLocationWindow() {
  auto& stage = fx_.stage;
  const auto& d = sd();
  pwindow_ = stage.newGroup(overlay_.get());
  pwindow_->isVisible = false;
  auto win = stage.newImage(pwindow_.get(), "image/yatai/pwindow.png");
  win->setScale(s);
  win->x = W / 2;
  win->y = kPWindowY;
  const int level = stallLevel(d.player);
  for (int place = 1; place <= 3; ++place) {
    auto& b = placeButtons_[static_cast<std::size_t>(place - 1)];
    // Clears the button left by an earlier drawing, so a place above the stall level stays null.
    // At level 2 the first two entries get buttons and the third is empty, which is why other
    // methods test each pointer before using it.
    b.reset();
    // A place opens with the stall level of the same number.
    if (place > level) continue;
    b = fx_.newButton({.normal = "image/yatai/placeButton" + std::to_string(place) + ".png",
                       .id = "bt_yatai_place_" + std::to_string(place),
                       .w = 160 * s,
                       .h = 160 * s,
                       .x = kPlaceX[place - 1] * W,
                       .y = kPWindowY},
                      pwindow_.get());
    b->active(false);
  }
  auto mark = stage.newImage(pwindow_.get(), "image/mochitsuki/select/select.png");
  mark->setScale(s);
  // The stored place is clamped before it becomes an index; a 0 would otherwise read before the
  // table and instead marks place 1, at 0.2 of the width.
  mark->x = kPlaceX[std::clamp(d.yatai.place, 1, 3) - 1] * W;
  mark->y = kPWindowY;
}

// The place line starts empty because the destination is known only when yataiPQWindowOpen fills
// it in. Both buttons wait inactive for that call's fade to finish.
void StallScreen::drawMoveQuestion() {
  auto& stage = fx_.stage;
  question_ = stage.newGroup(overlay_.get());
  question_->isVisible = false;
  auto win = stage.newImage(question_.get(), "image/ui/window.png");
  win->setScale(s);
  win->x = W / 2;
  win->y = kQuestionY;
  questionPlace_ = blackText(fx_, question_.get(), "", W / 2, kQuestionY - 0.07f * H);
  blackText(fx_, question_.get(), "移動しますか？", W / 2, kQuestionY - 0.015f * H);
  const YesNo place = yesNoButtons("bt_yatai_place_yes", "bt_yatai_place_no", 0.35f * W, 0.65f * W,
                                   kQuestionY + 0.07f * H);
  placeYes_ = fx_.newButton(place.yes, question_.get());
  placeNo_ = fx_.newButton(place.no, question_.get());
  placeYes_->active(false);
  placeNo_->active(false);
}

// Works as a toggle, with the window's own isVisible as the state: hidden fades in over 100 ms,
// visible is hidden at once.
void StallScreen::yataiPWindowChange() {
  // The routing has played the button's sound.
  if (!shown() || !pwindow_) return;
  const int place = sd().yatai.place;
  if (!pwindow_->isVisible) {
    pwindow_->isVisible = true;
    pwindow_->alpha = 0;
    pwindow_->toFront();
    fx_.anim.to(pwindow_, {.alpha = 1}, scope_,
                {.time = 100, .onComplete = [this, place] {
                   // The window may have been closed during the fade; enabling buttons then would
                   // leave a hidden window answering touches.
                   if (!pwindow_->isVisible) return;
                   for (int p = 1; p <= 3; ++p) {
                     auto& b = placeButtons_[static_cast<std::size_t>(p - 1)];
                     // The place where the stall already stands stays inactive, so a move can only
                     // be asked for to a different one.
                     if (b) b->active(p != place);
                   }
                 }});
    return;
  }
  fx_.anim.cancelAll(pwindow_.get());
  pwindow_->isVisible = false;
  for (auto& b : placeButtons_) {
    if (b) b->active(false);
  }
}

// The range check guards the index into the three place lines as well as the stall level, so a
// place that isn't open yet is ignored without sound or window.
void StallScreen::yataiPQWindowOpen(int place) {
  if (!shown() || !question_ || place < 1 || place > stallLevel(sd().player)) return;
  fx_.se.play("sound/select.wav");
  // Holds the destination until the question is answered. Zero means no move is pending, and
  // yataiPlaceChange does nothing then.
  yataiPlaceTmp_ = place;
  static const char* kPlaceLine[3] = {"町外れに", "町に", "城下町に"};
  questionPlace_->setText(kPlaceLine[place - 1]);
  question_->isVisible = true;
  question_->alpha = 0;
  question_->toFront();
  fx_.anim.to(question_, {.alpha = 1}, scope_, {.time = 100, .onComplete = [this] {
                                                  if (!question_->isVisible) return;
                                                  placeYes_->active(true);
                                                  placeNo_->active(true);
                                                }});
}

void StallScreen::yataiPQWindowClose() {
  if (!shown() || !question_) return;
  fx_.se.play("sound/select.wav");
  fx_.anim.cancelAll(question_.get());
  question_->isVisible = false;
  placeYes_->active(false);
  placeNo_->active(false);
  // Forgetting the destination keeps a later yataiPlaceChange from moving the stall after the
  // question was declined.
  yataiPlaceTmp_ = 0;
}

void StallScreen::yataiPlaceChange() {
  if (!shown() || yataiPlaceTmp_ == 0) return;
  fx_.se.play("sound/select.wav");
  // The place is set before the state change, so that the stall entered next is drawn at the new
  // one.
  sd().yatai.place = yataiPlaceTmp_;
  // The new street starts empty; the record is written with the next arrival.
  states_.changeState(GameState::yatai);
}

// --- The megaphone

void StallScreen::drawMegaphone() {
  megaButton_ = fx_.newButton({.normal = "image/yatai/mega1.png",
                               .none = "image/yatai/mega2.png",
                               .id = "bt_yatai_mega",
                               .w = 150 * s,
                               .h = 150 * s,
                               .x = kMegaX,
                               .y = kMegaY},
                              root_.get());
  // While a call is still running the button stays inactive, so a redraw of the stall doesn't
  // offer a second megaphone.
  megaButton_->active(!yobikomi_);
  // Drops the number of the previous drawing, so redrawMegaNum has no old group to remove and
  // simply adds one to the current root.
  megaNum_.reset();
  redrawMegaNum();
}

// The count is replaced as a whole group rather than edited, so this must run after each change of
// the item count.
void StallScreen::redrawMegaNum() {
  if (!megaButton_) return;
  if (megaNum_) megaNum_->removeSelf();
  megaNum_ = numberDraw(fx_.stage, sd().item.at1(stall::kMegaphoneItem), 0.7f * s, 2, "brown");
  megaNum_->x = kMegaX + 8 * s;
  megaNum_->y = kMegaY + 48 * s;
  root_->insert(megaNum_);
}

// Unlike the location window, this dialog is built when opened and destroyed when closed. A
// non-null megaDialog_ therefore means it is open, and a second tap is ignored.
void StallScreen::yataiItemUseCheck() {
  if (!shown() || megaDialog_) return;
  fx_.se.play("sound/select.wav");
  auto& stage = fx_.stage;
  megaDialog_ = stage.newGroup(overlay_.get());
  auto win = stage.newImage(megaDialog_.get(), "image/ui/window.png");
  win->setScale(s);
  win->x = W / 2;
  win->y = H / 2;
  // One flag picks both the text and the id of the yes button: with 0 megaphones it leads to the
  // shop, with 1 or more it uses one.
  const bool none = sd().item.at1(stall::kMegaphoneItem) <= 0;
  blackText(fx_, megaDialog_.get(),
            none ? "アイテムがありません。\n買いに行きますか？" : "アイテムを使用しますか？", W / 2,
            H / 2 - 0.04f * H);
  const YesNo mega = yesNoButtons(none ? "bt_yatai_mega_shop" : "bt_yatai_mega_yes",
                                  "bt_yatai_mega_no", 0.35f * W, 0.65f * W, H / 2 + 0.07f * H);
  megaYes_ = fx_.newButton(mega.yes, megaDialog_.get());
  megaNo_ = fx_.newButton(mega.no, megaDialog_.get());
  // The way to the shop waits for the shop to join the game.
  if (none && !states_.hasState(GameState::shop)) megaYes_->showInactive();
}

// Only k equal to 1 goes on to use the megaphone; any other value just closes. The dialog is gone
// before the item is used, so the banner doesn't share the screen with it.
void StallScreen::yataiItemUseClose(int k) {
  if (!megaDialog_) return;
  if (megaYes_) megaYes_->active(false);
  if (megaNo_) megaNo_->active(false);
  megaDialog_->removeSelf();
  megaDialog_.reset();
  megaYes_.reset();
  megaNo_.reset();
  if (k == 1) yataiItemUse();
}

// Nothing is saved or drawn unless useMegaphone accepts. After that the records are committed
// together, then the button, count and banner follow.
void StallScreen::yataiItemUse() {
  if (!shown()) return;
  auto& d = sd();
  auto r = refs();
  if (!stall::useMegaphone(r, d.item, now(), draw_)) return;
  // The megaphone, its end time and the customer it calls at once.
  saves_.commit({data::Key::item, data::Key::player, data::Key::yatai});
  if (megaButton_) megaButton_->active(false);
  redrawMegaNum();

  // The banner crosses the street and is gone.
  if (eff_) eff_->removeSelf();
  eff_ = fx_.stage.newImage(overlay_.get(), "image/yatai/yobikomi.png");
  eff_->setScale(s);
  // Half the drawn width, scale included. Centred at -half the banner lies just outside the left
  // edge, and at W + half just outside the right.
  const float half = eff_->width() * s / 2;
  eff_->x = -half;
  eff_->y = 0.4f * H;
  fx_.anim.to(eff_, {.x = W / 2}, scope_, {.time = 750, .ease = platform::easing::outQuad});
  // Both moves are queued now, so this one's delay covers the 750 ms slide in plus a 500 ms rest
  // at the centre. It starts at 1250 ms and removes the image at 2000 ms.
  fx_.anim.to(eff_, {.x = W + half}, scope_,
              {.time = 750,
               .delay = 750 + 500,
               .ease = platform::easing::inQuad,
               .onComplete = platform::removeTarget});
}

}  // namespace kp
