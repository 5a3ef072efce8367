/*
 * Plays the pounding of one order and then shows its result. initDraw clears the previous drawing
 * and builds the next: the pounding checks the order, plans its length and prepares the sprite,
 * the opening and the closing. tsukiStart then grants the seeds if that is still to be done, plays
 * the sprite and times the closing, while sprite events add a fading effect for each pound. The
 * result reads the order and pound count left by the pounding, so the pounding has to come first.
 * Callbacks are bound to scope_, which each drawing opens anew.
 */
#include "pounding/proc_tsuki.h"

#include "data/progress.h"
#include "data/save_store.h"
#include "game/to_game.h"
#include "platform/log.h"

namespace kp {

using platform::kContentHeight;
using platform::kContentWidth;

namespace {
// A picture 640 wide fills the content width at this scale.
constexpr float kScale = kContentWidth / 640.0f;
constexpr const char* kSheet = "image/mochitsuki/tsuki/derozetsuki.png";
constexpr int kSheetW = 330, kSheetH = 270;
// The pounding sheet is drawn larger than its authoring size: deroze is the whole show.
constexpr float kPounderScale = 1.6f;
}  // namespace

TsukiStateManager::TsukiStateManager(Scene& scene, platform::Group& root, ToTsuki& entry)
    : scene_(scene), gm_(scene.gm), root_(root), entry_(entry) {}

// The message window was built inside view_, so it is released before the view is removed.
TsukiStateManager::~TsukiStateManager() {
  naviCom.reset();
  if (view_) view_->removeSelf();
}

// There is no null check: ModeTsuki::start makes the store, if need be, before it builds this
// object.
data::SaveData& TsukiStateManager::saveData() {
  return gm_.saveStore->data;
}

// A scale of zero or less stands for kScale.
platform::ImagePtr TsukiStateManager::put(platform::Group* parent, const std::string& asset,
                                          float x, float y, float scale) {
  auto img = gm_.stage().newImage(parent, asset);
  img->setScale(scale > 0 ? scale : kScale);
  img->x = x;
  img->y = y;
  return img;
}

// Resetting the scope first keeps tweens and timers of the old drawing from calling back into
// objects dropped below. order and tsukiNum are left alone on purpose, because drawResult needs
// them after this clearing.
void TsukiStateManager::initDraw(TsukiState next) {
  scope_.reset();
  naviCom.reset();
  effects.clear();
  tsukiSprite.reset();
  opening_.reset();
  closing_.reset();
  effectGroup_.reset();
  closingParts_ = {};
  if (view_) view_->removeSelf();
  view_ = gm_.stage().newGroup(&root_);
  state = next;
  helpWindowFlag = 0;
  naviCom = newMessageWindow(scene_, *view_);
  if (state == TsukiState::result)
    drawResult();
  else
    drawTsuki();
}

void TsukiStateManager::takeOrder() {
  const auto checked = tsuki::checkOrder(entry_.order);
  if (!checked.damage.empty())
    platform::logLine("pounding: " + checked.damage + "; pounding kind " +
                      std::to_string(checked.order.type) + " with divisor " +
                      std::to_string(checked.order.dif));
  // Copied before the entry's flag is cleared below, so this pounding still sees whether its seeds
  // were granted, while a later takeOrder on the same entry does not.
  order = checked.order;
  // Granted once: a scene opened again on the same order grants it as an order of its own.
  if (entry_.order) entry_.order->granted = false;
}

void TsukiStateManager::drawTsuki() {
  takeOrder();
  auto& stage = gm_.stage();
  put(view_.get(), "image/mochitsuki/bgimage2.png", kContentWidth / 2, kContentHeight / 2);

  const float panelY = 60;
  put(view_.get(), "image/mochitsuki/tsuki/window.png", kContentWidth / 2, panelY);
  if (order.aji.empty()) {
    platform::TextStyle style;
    style.text = "なし";
    style.font = gm_.font;
    style.size = 40 * kScale;
    style.color = {0x4A / 255.0f, 0x2E / 255.0f, 0x1F / 255.0f, 1};
    auto none = stage.newText(view_.get(), style);
    none->x = kContentWidth / 2;
    none->y = panelY;
  } else {
    // Below the panel's tab, a little apart from each other.
    const float size = 104 * kScale;
    // Centres the row: one picture sits on the centre line, two sit half a size to its left and
    // right. The list isn't empty here, so size() - 1 can't wrap round.
    const float left = kContentWidth / 2 - size * static_cast<float>(order.aji.size() - 1) / 2;
    for (std::size_t i = 0; i < order.aji.size(); ++i) {
      put(view_.get(), "image/mochitsuki/select/aji" + std::to_string(order.aji[i]) + ".png",
          left + size * static_cast<float>(i), panelY + 8, kScale * 96 / 140);
    }
  }

  bonus = tsuki::bonusLevels(order.bonus);
  // Planned here because the sprite needs its period now; tsukiStart plans again for the count and
  // the total time.
  plan = tsuki::planPounding(saveData().player.derozeLv, order.bonus, order.dif);
  period = plan.period;
  gionCount = 0;

  // The sheet is registered before a sprite is made from it. Nothing plays yet: tsukiStart sets
  // the sprite going.
  gm_.sprite->newSpriteSet(kSheet, kSheetW, kSheetH, 1, tsuki::kPoundFrames);
  tsukiSprite = gm_.sprite->newSprite(
      kSheet, "tsuki", 1, tsuki::kPoundFrames, period, 0, scope_,
      [this](platform::Sprite&, platform::SpritePhase phase) { onSpriteEvent(phase); });
  if (tsukiSprite) {
    view_->insert(tsukiSprite);
    tsukiSprite->setScale(kScale * kPounderScale);
    tsukiSprite->x = kContentWidth / 2;
    tsukiSprite->y = kContentHeight * 0.58f;
  }
  effectGroup_ = stage.newGroup(view_.get());
  buildOpening();
  buildClosing();
}

// Counts the frames since the loop began, so that an effect appears when the pestle lands. Start,
// loop and end put the count back to zero; the test is for equality, so a loop gives one effect at
// most, however many frames follow.
void TsukiStateManager::onSpriteEvent(platform::SpritePhase phase) {
  switch (phase) {
    case platform::SpritePhase::began:
    case platform::SpritePhase::loop:
    case platform::SpritePhase::ended:
      framesSincePound_ = 0;
      break;
    case platform::SpritePhase::next:
      if (++framesSincePound_ == tsuki::kPoundLandsAt) gionAdd();
      break;
  }
}

// Grants and saves the seeds before the first pound, so leaving during the animation doesn't lose
// them. tsukiNum is kept for the yield shown by drawResult.
void TsukiStateManager::tsukiStart() {
  auto& data = saveData();
  plan = tsuki::planPounding(data.player.derozeLv, order.bonus, order.dif);
  tsukiNum = plan.count;
  // An order from the selection screen arrives already granted and saved; granting it here too
  // would give the seeds twice.
  if (!order.granted) {
    tsuki::grantOrder(data, order);
    gm_.saveStore->save(data::Key::moto);
  }

  framesSincePound_ = 0;
  if (tsukiSprite) SpriteRegistry::play(*tsukiSprite);
  // The sprite is timed from this frame's clock, a callback from the exact moment the opening
  // ended: time the closing from the sprite's start so every whole loop gets its pound.
  const double lag = gm_.stage().now() - gm_.anim().now();
  // If the stage clock reads 1016 and the animation clock 1000, the closing waits 16 longer than
  // plan.time; a negative difference counts as zero. The timer is set even without a sprite, so
  // the scene still reaches its closing.
  gm_.anim().delay(view_, plan.time + (lag > 0 ? lag : 0), scope_, [this] { runClosing(); });
}

// The offsets are fractions of the content size from its centre: a dx of 0.1 lies a tenth of the
// width to the right.
void TsukiStateManager::gionAdd() {
  const tsuki::Gion g = tsuki::pickGion(gm_.random());
  auto img = put(effectGroup_.get(), g.image, kContentWidth / 2 + g.dx * kContentWidth,
                 kContentHeight / 2 + g.dy * kContentHeight, g.scale * kScale);
  img->rotation = g.rotation;
  gm_.se->play(g.sound);
  // The fade's callback finds its effect by id, since positions in the list shift as other effects
  // are erased.
  const int id = ++nextEffectId_;
  effects.push_back({id, img});
  // Counts the effects made in this pounding; dropEffect doesn't lower it, whereas the list holds
  // just those still fading.
  ++gionCount;
  gm_.anim().to(img, {.alpha = 0.0f}, scope_,
                {.time = 1000, .onComplete = [this, id] { dropEffect(id); }});
}

// Returns right after erasing, because the iterator is no longer valid then. An id not in the list
// changes nothing.
void TsukiStateManager::dropEffect(int id) {
  for (auto it = effects.begin(); it != effects.end(); ++it) {
    if (it->id != id) continue;
    it->image->removeSelf();
    effects.erase(it);
    return;
  }
}

void TsukiStateManager::drawResult() {
  const auto& data = saveData();
  const float cx = kContentWidth / 2;
  put(view_.get(), "image/mochitsuki/bgimage1.png", cx, kContentHeight / 2);
  auto window = put(view_.get(), "image/mochitsuki/window.png", cx, 230);
  window->alpha = 0.8f;
  put(view_.get(), "image/mochitsuki/result/title.png", cx, 84);

  // The first run takes precedence over the item tutorial when both hold; either one leaves out
  // the stamp.
  const bool firstRun = data::firstPoundingAhead(data.player);
  const bool itemTutorial = entry_.itemTutorial;
  if (!firstRun && !itemTutorial) {
    auto stamp = put(view_.get(),
                     order.success ? "image/mochitsuki/result/success.png"
                                   : "image/mochitsuki/result/success_n.png",
                     cx + 98, 172);
    stamp->rotation = 12;
  }
  put(view_.get(), "image/yaki/kp_window/moto" + std::to_string(order.type) + ".png", cx, 215);
  put(view_.get(),
      order.type == 0 ? "image/mochitsuki/result/tadano.png"
                      : "image/mochitsuki/result/kurupon.png",
      cx, 310);

  const float digitScale = 1.2f * kScale;
  put(view_.get(), "image/mochitsuki/result/count.png", cx, 365);
  auto digits =
      numberDraw(gm_.stage(), tsuki::poundYield(tsukiNum, order.dif), digitScale, 3, "", "center");
  view_->insert(digits);
  // The middle of the three places sits on the centre line; fewer digits centre on it.
  digits->x = cx - 40 * digitScale;
  digits->y = 365;

  // ModeTsuki::touch looks these ids up in its own table, so a change here must be made there too.
  const char* buttons[][2] = {{"bt_oyakiba", "image/mochitsuki/result/oyakiba.png"},
                              {"bt_shop", "image/mochitsuki/result/shop.png"},
                              {"bt_replay", "image/mochitsuki/result/replay.png"}};
  for (int k = 0; k < 3; ++k) {
    scene_.newButton({.normal = buttons[k][1],
                      .id = buttons[k][0],
                      .w = tsuki::kResultButtonW * kScale,
                      .h = tsuki::kResultButtonH * kScale,
                      .x = tsuki::resultButtonX(k + 1),
                      .y = tsuki::resultButtonY()},
                     view_.get());
  }

  if (firstRun) {
    helpWindowFlag = 1;
    // Steps 0 to 2 of helpWindowNext belong to the first run; the item tutorial enters at step 3,
    // where the next touch leads straight back to the game.
    helpStep = 0;
    naviCom->textChange(tsuki::kFirstRemark);
    naviCom->group->isVisible = true;
    if (naviCom->navi) SpriteRegistry::play(*naviCom->navi);
  } else if (itemTutorial) {
    helpWindowFlag = 1;
    helpStep = 3;
  } else {
    helpWindowFlag = 0;
  }
  // The buttons and pictures were added after the message window, so it has to be raised above
  // them.
  naviCom->masterGroup->toFront();
  gm_.se->play("sound/tsuki_result.wav");
}

// Takes one help step per accepted touch. On the first run the first touch brings the second
// remark, the next hides it and sets flag 2, and a touch in the grill box then ends the help and
// leaves the scene.
void TsukiStateManager::helpWindowNext() {
  switch (helpStep) {
    case 0:
      naviCom->textChange(tsuki::kSecondRemark);
      break;
    case 1:
      naviCom->group->isVisible = false;
      naviCom->allowPosChange(kContentWidth * 0.175f, kContentHeight * 0.8f, 180);
      naviCom->allowVisChange(true);
      helpWindowFlag = 2;
      break;
    case 2:
      helpWindowFlag = 1;
      // The first run counts as finished only at this last step, and is saved before the switch,
      // so closing the game during the change of scene doesn't undo it.
      data::finishFirstPounding(saveData().player);
      gm_.saveStore->save(data::Key::player);
      gm_.setView(ToGame{.itemTutorial = entry_.itemTutorial});
      break;
    case 3:
      gm_.setView(ToGame{.itemTutorial = entry_.itemTutorial});
      break;
    default:
      helpWindowFlag = 0;
      naviCom->group->isVisible = false;
      break;
  }
  ++helpStep;
}

}  // namespace kp
