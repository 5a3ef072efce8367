#include "pounding/proc_mochitsuki.h"

#include <map>
#include <vector>

#include "data/progress.h"
#include "frame/facilities.h"
#include "pounding/proc_mochitsuki_rules.h"
#include "pounding/tsuki_rules.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

namespace easing = platform::easing;

constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;

constexpr auto px = metrics::px;

using Place = MochitsukiScreen::Place;

Place baseSlot(int slot) {
  return {px(slot == 1 ? 205 : 435), px(330)};
}
// Flavour slots 1 to 3 are the upper row, 4 to 6 the lower.
constexpr int kAjiRowLength = 3;
// Slot 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so it lies at px(320), px(730).
Place ajiSlot(int slot) {
  const int column = (slot - 1) % kAjiRowLength, row = (slot - 1) / kAjiRowLength;
  return {px(165.0f + 155.0f * static_cast<float>(column)),
          px(566.0f + 164.0f * static_cast<float>(row))};
}

// The start and pestle buttons' hit boxes are the zones the talks wait for (the talks leave out
// the edges and reach a tenth of a point lower under the pestle), so a touch on either button
// moves those talks on.
constexpr Place kStart{W / 2, H - px(52.8f)};
constexpr float kStartZoneW = px(194), kStartZoneH = px(88);
constexpr Place kPestle{W - px(102), H - px(70.4f)};
constexpr float kPestleZoneW = px(136), kPestleZoneH = px(128);

constexpr float kBaseFrameScale = 0.9f, kAjiFrameScale = 0.8f;
constexpr float kAjiCountScale = 0.55f * s, kAjiDigitW = 40 * kAjiCountScale;

// The dialog's yes and no, on the row below its question.
YesNo dialogPair(const char* yesId, const char* noId) {
  return yesNoButtons(yesId, noId, W / 2 - px(100), W / 2 + px(100), H / 2 + px(85));
}

}  // namespace

platform::ImagePtr MochitsukiScreen::image(platform::Group* parent, const std::string& file,
                                           float scale, Place at) {
  auto img = fx_.stage.newImage(parent, file);
  img->setScale(scale * s);
  img->x = at.x;
  img->y = at.y;
  return img;
}

void MochitsukiScreen::leave() {
  scope_.end();
}

void MochitsukiScreen::enter(const StateEntry& /*mode*/) {
  scope_.reset();
  auto& data = saves_.records();
  auto& stage = fx_.stage;
  sel_ = mochitsuki::makeSelection(data.zairyo);
  started_ = false;
  slotButtons_.clear();
  baseMarks_.clear();
  ajiMarks_.clear();
  dialogButtons_.clear();
  itemUseGroup_.reset();

  group_ = stage.newGroup(layers_.stateLayer());
  auto* g = group_.get();
  image(g, "image/mochitsuki/bgimage1.png", 1, {W / 2, H / 2});
  image(g, "image/mochitsuki/select/title.png", 0.8f, {px(320), px(150)});
  image(g, "image/mochitsuki/select/win_base.png", 0.9f, {px(320), px(312)});
  for (int slot = 1; slot <= mochitsuki::kBaseSlots; ++slot)
    image(g, "image/mochitsuki/select/waku.png", kBaseFrameScale, baseSlot(slot));
  image(g, "image/mochitsuki/select/win_aji.png", 0.9f, {px(320), px(626)});
  for (int slot = 1; slot <= mochitsuki::kAjiSlots; ++slot)
    image(g, "image/mochitsuki/select/waku.png", kAjiFrameScale, ajiSlot(slot));

  auto yakihe = newYakiheButton(fx_, g);
  if (!states_.hasState(GameState::yaki)) yakihe->showInactive();

  // The marks lie between the slot frames and the ingredients.
  marks_ = stage.newGroup(g);
  for (int slot = 1; slot <= baseCount(); ++slot) {
    const Place at = baseSlot(slot);
    baseMarks_[slot] =
        image(marks_.get(), "image/mochitsuki/select/select.png", kBaseFrameScale, at);
    slotButtons_.push_back(fx_.newButton(
        {.normal = "image/mochitsuki/select/base" + std::to_string(sel_.baseAt(slot)) + ".png",
         .id = "bt_mochi_base_" + std::to_string(slot),
         .w = px(112),
         .h = px(112),
         .x = at.x,
         .y = at.y},
        g));
  }
  for (int slot = 1; slot <= static_cast<int>(sel_.zAji.size()); ++slot) {
    const Place at = ajiSlot(slot);
    const int flavour = sel_.ajiAt(slot);
    ajiMarks_[slot] = image(marks_.get(), "image/mochitsuki/select/select.png", kAjiFrameScale, at);
    auto button =
        fx_.newButton({.normal = "image/mochitsuki/select/aji" + std::to_string(flavour) + ".png",
                       .id = "bt_mochi_aji_" + std::to_string(slot),
                       .w = px(98),
                       .h = px(98),
                       .x = at.x,
                       .y = at.y},
                      g);
    // The home page lies over the upper row of flavours only.
    if (slot <= kAjiRowLength) slotButtons_.push_back(button);
    // The count stands in the frame's upper right corner, as the stall's counts do: below, the
    // flavour's name fills the frame's width.
    auto count = numberDraw(stage, data.zairyo.aji[flavour], kAjiCountScale, 2, "white");
    count->x = at.x + px(54) - 1.5f * kAjiDigitW;
    count->y = at.y - px(40);
    g->insert(count);
  }
  showMarks();

  const std::string startFile = "image/mochitsuki/start_button.png";
  const auto startPicture = stage.textures().texture(startFile);
  const float startAspect =
      startPicture.width > 0 ? startPicture.height / startPicture.width : 110.0f / 320.0f;
  startButton_ = fx_.newButton({.normal = startFile,
                                .id = "bt_tsuki_start",
                                .w = kStartZoneW,
                                .h = kStartZoneW * startAspect,
                                .x = kStart.x,
                                .y = kStart.y},
                               g);
  startButton_->h = kStartZoneH;
  if (!fx_.scenes.hasScene(scene::tsuki)) startButton_->showInactive();

  pestleButton_ = fx_.newButton({.normal = "image/mochitsuki/kine1.png",
                                 .none = "image/mochitsuki/kine2.png",
                                 .id = "bt_tsuki_kine",
                                 .w = px(128),
                                 .h = px(128),
                                 .x = kPestle.x,
                                 .y = kPestle.y},
                                g);
  pestleButton_->w = kPestleZoneW;
  pestleButton_->h = kPestleZoneH;
  pestleButton_->active(mochitsuki::pestleUsable(data.player));
  redrawPestleCount();

  // Drawn last so a talk can point at every button of the screen.
  if (data::firstPoundingAhead(data.player))
    talks_.talk()->start(talk::talks::pounding);
  else if (talks_.itemTutorial())
    talks_.talk()->start(talk::talks::pestle);
}

void MochitsukiScreen::touch(const platform::TouchEvent& touch, const std::string& id) {
  if (touch.phase != platform::TouchPhase::ended || id.empty()) return;
  if (id == "bt_tsuki_start") {
    fx_.se.play("sound/select.wav");
    tsukiStart();
  } else if (id == "bt_tsuki_kine") {
    tsukiItemUseCheck();
  } else if (id == "bt_tsuki_kine_yes" || id == "bt_tsuki_kine_no") {
    fx_.se.play("sound/select.wav");
    tsukiItemUseClose(id == "bt_tsuki_kine_yes" ? 1 : 2);
  } else if (id == "bt_tsuki_kine_shop") {
    fx_.se.play("sound/select.wav");
    states_.changeState(GameState::shop, ShopEntry::itemsPage2);
  } else if (!itemDialogOpen()) {
    if (const int i = idNumber(id, "bt_mochi_base_"); i >= 1 && i <= baseCount()) {
      fx_.se.play("sound/select.wav");
      selectBaseZairyo(i);
    } else if (const int a = idNumber(id, "bt_mochi_aji_"); a >= 1 && a <= mochitsuki::kAjiSlots) {
      fx_.se.play("sound/select.wav");
      selectAjiZairyo(a);
    }
  }
}

void MochitsukiScreen::deactivate() {
  for (const ButtonPtr& b : slotButtons_) b->active(false);
}

void MochitsukiScreen::reactivate() {
  for (const ButtonPtr& b : slotButtons_) b->active(true);
}

// Sets every mark from the selection instead of switching single ones, so it serves choosing and
// dropping alike and can be called at any time after the marks are made.
void MochitsukiScreen::showMarks() {
  for (auto& [slot, mark] : baseMarks_) mark->isVisible = sel_.baseAt(slot) == sel_.baseZairyoFlag;
  for (auto& [slot, mark] : ajiMarks_) mark->isVisible = sel_.ajiSelected(sel_.ajiAt(slot));
}

void MochitsukiScreen::redrawPestleCount() {
  if (megaNum_) megaNum_->removeSelf();
  const float scale = 0.6f * s;
  megaNum_ = numberDraw(fx_.stage, saves_.records().item.at1(mochitsuki::kPestle), scale, 2,
                        "brown", "center");
  // A centred field of two places spans from half a digit left of its origin.
  megaNum_->x = kPestle.x - 40 * scale / 2;
  megaNum_->y = kPestle.y + px(36);
  group_->insert(megaNum_);
}

// Touching the base already chosen changes nothing and redraws nothing.
void MochitsukiScreen::selectBaseZairyo(int slot) {
  if (mochitsuki::selectBaseZairyo(sel_, slot)) showMarks();
}

void MochitsukiScreen::selectAjiZairyo(int slot) {
  if (mochitsuki::selectAjiZairyo(sel_, slot, saves_.records().zairyo) !=
      mochitsuki::AjiToggle::none)
    showMarks();
}

bool MochitsukiScreen::canLeaveForPounding() const {
  // A switch already asked for, or a fade that would swallow a new one, must not cost flavours.
  return fx_.scenes.hasScene(scene::tsuki) && !fx_.scenes.switching();
}

void MochitsukiScreen::tsukiStart() {
  if (started_ || !canLeaveForPounding()) return;
  started_ = true;
  auto& data = saves_.records();
  TsukiOrder order = mochitsuki::takeOrder(sel_, data);
  // The seeds are granted with the flavours and the pestle's pounding they cost, as the scene
  // would grant the order it checks: a kill during the fade loses neither or both.
  tsuki::grantOrder(data, tsuki::checkOrder(order).order);
  order.granted = true;
  data::KeySet unit{data::Key::zairyo, data::Key::moto};
  if (order.bonus) unit.add(data::Key::player);
  saves_.commit(unit);
  fx_.scenes.setView(ToTsuki{.order = std::move(order), .itemTutorial = talks_.itemTutorial()});
}

void MochitsukiScreen::openDialog(const std::string& text, const std::vector<ButtonArgs>& buttons,
                                  const std::vector<bool>& usable) {
  auto& stage = fx_.stage;
  // On top of the whole state, so the dialog also covers the menu button.
  itemUseGroup_ = stage.newGroup(layers_.stateLayer());
  image(itemUseGroup_.get(), "image/ui/window.png", 1, {W / 2, H / 2});
  auto t = stage.newText(itemUseGroup_.get(), text_style::dialog(fx_.font, 30 * s, text));
  t->x = W / 2;
  t->y = H / 2 - px(45);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto b = fx_.newButton(buttons[i], itemUseGroup_.get());
    if (!usable[i]) b->showInactive();
    dialogButtons_.push_back(b);
  }
  if (talks_.speech() && talks_.speech()->masterGroup->isVisible)
    talks_.speech()->masterGroup->toFront();
}

void MochitsukiScreen::tsukiItemUseCheck() {
  if (itemDialogOpen()) return;
  fx_.se.play("sound/select.wav");
  if (saves_.records().item.at1(mochitsuki::kPestle) == 0) {
    // The way to the shop answers once the shop is in the game.
    const YesNo pair = dialogPair("bt_tsuki_kine_shop", "bt_tsuki_kine_no");
    openDialog("アイテムがありません。\n買いに行きますか？", {pair.yes, pair.no},
               {states_.hasState(GameState::shop), true});
  } else {
    const YesNo pair = dialogPair("bt_tsuki_kine_yes", "bt_tsuki_kine_no");
    openDialog("アイテムを使用しますか？", {pair.yes, pair.no}, {true, true});
  }
}

void MochitsukiScreen::tsukiItemUseOffer() {
  if (itemDialogOpen()) return;
  ButtonArgs yes = dialogPair("bt_tsuki_kine_yes", "").yes;
  yes.x = W / 2;
  openDialog("アイテムを使用しますか？", {yes}, {true});
}

void MochitsukiScreen::tsukiItemUseClose(int k) {
  if (!itemDialogOpen()) return;
  for (auto& b : dialogButtons_) b->active(false);
  dialogButtons_.clear();
  itemUseGroup_->removeSelf();
  itemUseGroup_.reset();
  if (k != 1) return;
  tsukiItemUse();
  if (talks_.talk()->helpNow() == talk::talks::pestle) talks_.talk()->helpWindowNext();
}

void MochitsukiScreen::tsukiItemUse() {
  auto& data = saves_.records();
  if (!mochitsuki::tsukiItemUse(data)) return;
  // One unit: a used pestle on disk without its powered-up poundings would be lost to a kill.
  saves_.commit({data::Key::item, data::Key::player});
  pestleButton_->active(mochitsuki::pestleUsable(data.player));
  redrawPestleCount();
  playCutin();
}

void MochitsukiScreen::playCutin() {
  auto cut = fx_.stage.newImage(layers_.stateLayer(), "image/mochitsuki/cutin.png");
  cut->setScale(s);
  const float w = cut->width() * s;
  cut->x = -w / 2;
  cut->y = H * 0.4f;
  auto& anim = fx_.anim;
  anim.to(cut, {.x = W / 2}, scope_, {.time = 750, .ease = easing::outQuad});
  // Bound to the picture: leaving the state removes it, and the tweens with it.
  anim.to(
      cut, {.x = W + w / 2}, scope_,
      {.time = 750, .delay = 1250, .ease = easing::inQuad, .onComplete = platform::removeTarget});
  if (talks_.speech() && talks_.speech()->masterGroup->isVisible)
    talks_.speech()->masterGroup->toFront();
}

std::unique_ptr<GameScreenState> makeMochitsukiScreen(GameContext& ctx) {
  return std::make_unique<MochitsukiScreen>(ctx.fx, ctx.saves, ctx.talks, ctx.states, ctx.layers);
}

}  // namespace kp
