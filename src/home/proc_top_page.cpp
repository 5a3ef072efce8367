/*
 * Runs the home page, an overlay with seven buttons, the money bar, deroze with a random comment
 * and, where that scene exists, a settings button. topPageOpen() builds the parts at their resting
 * places, animateIn() slides them in while touches are held, and topPageClose() takes the page
 * down again. Opening deactivates the screen underneath and closing reactivates it, with topFlag_
 * keeping the two in step. touch() turns button ids and the money bar into state changes, and
 * forget() drops everything without that handover.
 */
#include "home/proc_top_page.h"

#include "frame/facilities.h"
#include "game/game_context.h"
#include "services/extension_recommended.h"
#include "settings/settings_page.h"
#include "settings/to_settings.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace easing = platform::easing;

namespace top {

// Both the buttons' creation and touch() build ids here, so they can't drift apart. The fixed zero
// suits single digits only.
std::string buttonId(int n) {
  return "bt0" + std::to_string(n);
}

const Comment& commentFor(int r) {
  // Upper ends of the draw from 1 to 600; the last comment takes 101 draws, the first 99.
  static const int kUpTo[] = {99, 199, 299, 399, 499, 600};
  // The number before each text is the sprite frame deroze shows while saying it.
  static const Comment kComments[] = {
      {2, "いっしょに この屋台を\nもっともっと\nはんじょうさせましょう！"},
      {2, "ざいこが いっぱいに\nなったら、枠をふやすか\nわたしに 食べさせて\nくださいね！"},
      {1, "こまっている\nお客さんを 見かけたら、\nたすけてあげて\nくださいね。"},
      {1, "くるぽんは\nこの屋台でしか\nうまれないんですよ。\nふしぎですよね。"},
      {3, "手があいたら\n屋台を きれいに\nかたづけたいなぁ…"},
      {2, "力しごとは\nわたしに まかせて\nくださいね！"},
  };
  // Each limit is inclusive: 99 gives the first comment and 100 the second. Only five limits are
  // tested, since anything above 499 belongs to the sixth comment.
  for (int i = 0; i < 5; ++i) {
    if (r <= kUpTo[i]) return kComments[i];
  }
  return kComments[5];
}

// Only the lowest 7% of the screen counts. The band from 0.61 W to 0.63 W, edges included, belongs
// to neither side, so a touch between the two amounts does nothing.
Strip stripAt(float x, float y) {
  const float W = metrics::W, H = metrics::H;
  if (y <= 0.93f * H) return Strip::none;
  if (x > 0.63f * W) return Strip::koban;
  if (x < 0.61f * W) return Strip::koukan;
  return Strip::none;
}

}  // namespace top

namespace {

constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;

// Where the page's parts come to rest.
constexpr float kBigY = 0.2f * H;
constexpr float kBigStep = 104;  // between the centres of the large buttons
constexpr float kSmallTop = 0.4f * H;
constexpr float kSmallRow = 60;
constexpr float kSmallColumn = 66;  // from the middle to each column's centre
constexpr float kBarY = H - 40 * s;
constexpr float kImageX = W - 64, kImageY = H - 80 * s - 22;
constexpr float kNaviScale = 1.6f * s;
// deroze's frame stands on the screen's bottom edge, so the plaque and the bar hide her legs.
constexpr float kNaviX = W - 62, kNaviY = H - 255 * kNaviScale / 2;
constexpr float kBubbleX = 100, kBubbleY = H - 110;
constexpr float kSettle = 6;  // how far deroze sinks after rising

// Button 2 sits in the middle, with 1 and 3 a step of 104 to either side.
float bigX(int n) {
  return W / 2 + static_cast<float>(n - 2) * kBigStep;
}
// Even numbers go left and odd ones right: 4 and 6 share the left column, 5 and 7 the right.
float smallX(int n) {
  return W / 2 + ((n - 4) % 2 == 0 ? -kSmallColumn : kSmallColumn);
}
float smallY(int n) {
  const int row = (n - 4) / 2;  // 0 for bt04 and bt05, 1 for bt06 and bt07
  // 55 * s is half the height of a small button, so kSmallTop marks the upper edge of the first
  // row rather than its centre.
  return kSmallTop + 55 * s + static_cast<float>(row) * kSmallRow;
}

// Valid for 1 to 6 only. Button 7 leads to no state, so callers must handle it before asking.
GameState destination(int n) {
  static const GameState kTo[] = {GameState::yaki, GameState::yatai, GameState::mochitsuki,
                                  GameState::note, GameState::shop,  GameState::help};
  return kTo[n - 1];
}

}  // namespace

TopPage::TopPage(const Facilities& fx, SaveUnits& saves, Wallet& wallet, StateSwitch& states,
                 StateLayers& layers)
    : fx_(fx), saves_(saves), wallet_(wallet), states_(states), layers_(layers) {}

// After topPageClose() or forget() the handle is already empty and nothing is left to remove.
TopPage::~TopPage() {
  if (page_) page_->removeSelf();
}

// Button 7 has to be answered first because destination() has no entry for it.
bool TopPage::leadsSomewhere(int n) const {
  if (n == 7) return fx_.web != nullptr;
  return states_.hasState(destination(n));
}

void TopPage::topPageOpen() {
  platform::Group* layer = layers_.topLayer();
  // A second call while the page is open must not build another one or deactivate the screen
  // underneath twice.
  if (topFlag_ || layer == nullptr) return;
  topFlag_ = true;
  scope_.reset();
  if (Button* menu = layers_.menuButton()) {
    menu->active(false);
    menu->isVisible = false;
  }
  auto& stage = fx_.stage;
  page_ = stage.newGroup(layer);
  shade_ = stage.newRect(page_.get(), W / 2, H / 2, W, H);
  shade_->fill = {0, 0, 0, 1};
  // This is the resting value; animateIn() starts again from 0 and fades to the same figure, so
  // change both together.
  shade_->alpha = 200.0f / 255.0f;
  // deroze peeks out from behind the buttons, the money bar and the koban plaque.
  drawDeroze(*page_);
  drawButtons(*page_);
  drawMoney(*page_);
  back_ = fx_.newButton({.normal = "image/home/close.png",
                         .id = "bt_top_back",
                         .w = 85 * s,
                         .h = 83 * s,
                         .x = W * 0.92f,
                         .y = H * 0.05f},
                        page_.get());
  // The settings: at the top left, across from the close button, where the page has nothing.
  if (fx_.scenes.hasScene(scene::settings)) {
    settings_ = fx_.newButton({.normal = "image/settings/open.png",
                               .id = std::string(settings_page::kOpenFromHome),
                               .w = 150 * s,
                               .h = 64 * s,
                               .x = 150 * s / 2 + 8,
                               .y = H * 0.05f},
                              page_.get());
  }
  // Must come after all the drawing, because the animation reads each part's current position as
  // its goal.
  animateIn();
  layer->isVisible = true;
  layer->toFront();
  // A destination not in the game yet stays dim and silent.
  for (int n = 1; n <= top::kButtons; ++n) {
    const bool leads = leadsSomewhere(n);
    // drawButtons() leaves every button inactive; this is where those with a destination are
    // switched on.
    buttons_[n - 1]->active(leads);
    buttons_[n - 1]->alpha = leads ? 1.0f : 0.5f;
  }
  // The screen underneath stays in place but is told to stop responding. topPageClose() makes the
  // matching reactivate() call.
  if (GameScreenState* under = states_.screen(states_.state())) under->deactivate();
}

// The amounts are read once, when the page opens. Bar and digits share money_ so that they slide
// in as one, while the plaque goes straight into the page because it enters from the corner by
// itself.
void TopPage::drawMoney(platform::Group& layer) {
  auto& stage = fx_.stage;
  money_ = stage.newGroup(&layer);
  auto bar = stage.newImage(money_.get(), "image/ui/uriagekin.png");
  bar->setScale(s);
  bar->x = W / 2;
  bar->y = kBarY;
  auto yen = numberDraw(stage, saves_.records().player.money, 0.5f * s * 1.6f, 8);
  yen->x = W * 0.08f;
  yen->y = kBarY;
  money_->insert(yen);
  auto koban = numberDraw(stage, wallet_.shownKoban(), 0.5f * s * 1.6f, 3);
  koban->x = W * 0.76f;
  koban->y = kBarY;
  money_->insert(koban);
  image_ = stage.newImage(&layer, "image/home/topimage1.png");
  image_->setScale(s);
  image_->x = kImageX;
  image_->y = kImageY;
}

void TopPage::drawDeroze(platform::Group& layer) {
  auto& stage = fx_.stage;
  // The range must stay 1 to 600 to match the limits in commentFor().
  const top::Comment& comment = top::commentFor(fx_.random.range(1, 600));
  navi_ = stage.newGroup(&layer);
  auto& sprites = fx_.sprite;
  sprites.newSpriteSet("image/ui/navi/navi_ss.png", 170, 255, 1, 3);
  deroze_ = sprites.newSprite("image/ui/navi/navi_ss.png", "navi", 1, 3, 1000, 0);
  // Without the sprite the bubble and its text still appear.
  if (deroze_) {
    deroze_->setScale(kNaviScale);
    deroze_->setFrame(comment.frame);
    deroze_->x = kNaviX;
    deroze_->y = kNaviY;
    navi_->insert(deroze_);
  }
  // The bubble joins deroze's group, so moving navi_ carries both.
  auto bubble = stage.newImage(navi_.get(), "image/home/fuki.png");
  bubble->setScale(s);
  bubble->x = kBubbleX;
  bubble->y = kBubbleY;
  auto text = stage.newText(navi_.get(), text_style::balloon(fx_.font, 26 * s, comment.text));
  // The bubble's tail points right, so its round part sits a little left of its centre.
  text->x = bubble->x - 14 * s;
  text->y = bubble->y - 4 * s;
}

void TopPage::drawButtons(platform::Group& layer) {
  for (int n = 1; n <= top::kButtons; ++n) {
    const bool big = n <= 3;
    // The picture numbers restart for the small buttons: button 4 uses hsb1 and button 7 uses
    // hsb4.
    const std::string picture = big ? "image/home/hbb" + std::to_string(n) + ".png"
                                    : "image/home/hsb" + std::to_string(n - 3) + ".png";
    ButtonPtr b = fx_.newButton({.normal = picture,
                                 .id = top::buttonId(n),
                                 .w = (big ? 194 : 252) * s,
                                 .h = (big ? 194 : 110) * s,
                                 .x = big ? bigX(n) : smallX(n),
                                 .y = big ? kBigY : smallY(n)},
                                &layer);
    // Stays off until topPageOpen() has checked whether the button leads anywhere.
    b->active(false);
    buttons_[n - 1] = b;
  }
}

void TopPage::animateIn() {
  auto& anim = fx_.anim;
  // Held until the delay at the end of this method releases them, so no button can be pressed
  // while it is still moving.
  states_.holdTouches(true);
  shade_->alpha = 0;
  anim.to(shade_, {.alpha = 200.0f / 255.0f}, scope_, {.time = 225});
  for (int n = 1; n <= top::kButtons; ++n) {
    Button& b = *buttons_[n - 1];
    if (n <= 3) {
      const float y = b.y;
      // The large buttons start above the screen and drop in one after another, 75 apart; the
      // third lands at 150 + 225 = 375.
      b.y = -b.h;
      anim.to(buttons_[n - 1], {.y = y}, scope_,
              {.time = 225, .delay = 75.0 * (n - 1), .ease = easing::outQuad});
    } else {
      const float x = b.x;
      const bool left = (n - 4) % 2 == 0;
      // Each small button starts just outside the edge nearest its column. The lower row sets off
      // 50 later than the upper.
      b.x = left ? -b.w / 2 : W + b.w / 2;
      anim.to(buttons_[n - 1], {.x = x}, scope_,
              {.time = 150, .delay = n >= 6 ? 50.0 : 0.0, .ease = easing::outQuad});
    }
  }
  const float ix = image_->x, iy = image_->y;
  // The size is multiplied by s because the image is drawn at that scale; the plaque thus starts
  // wholly beyond the bottom right corner.
  image_->x = W + image_->width() * s;
  image_->y = H + image_->height() * s;
  anim.to(image_, {.x = ix, .y = iy}, scope_, {.time = 225, .ease = easing::outQuad});
  navi_->y = H;
  // deroze rises 6 past the resting place by 275, and the second move, starting at 300, lets the
  // figure sink back to 0. The two must not overlap, since both drive the same y.
  anim.to(navi_, {.y = -kSettle}, scope_, {.time = 275, .ease = easing::outQuad});
  anim.to(navi_, {.y = 0}, scope_, {.time = 100, .delay = 300});
  // The bar rests with its centre 40 * s above the bottom edge, so this shift starts it 40 * s
  // below.
  money_->y = 80 * s;
  anim.to(money_, {.y = 0}, scope_, {.time = 75});
  // 400 is when the last movement ends, deroze's settling at 300 + 100. Lengthening any animation
  // past that means raising this delay too.
  anim.delay(page_, 400, scope_, [this] { states_.holdTouches(false); });
}

void TopPage::topPageClose() {
  if (!topFlag_) return;
  topFlag_ = false;
  if (back_) back_->active(false);
  if (settings_) settings_->active(false);
  if (Button* menu = layers_.menuButton()) {
    menu->active(true);
    menu->isVisible = true;
  }
  // The handles in buttons_ outlive the page, so the buttons are switched off explicitly instead
  // of relying on the page's removal.
  for (ButtonPtr& b : buttons_) {
    if (b) b->active(false);
  }
  // The animations' scope ends before the page they act on is taken away.
  scope_.reset();
  if (page_) page_->removeSelf();
  page_.reset();
  // Comes last, when the overlay is gone and the screen underneath can take touches again.
  if (GameScreenState* under = states_.screen(states_.state())) under->reactivate();
}

// A button acts when the finger lifts and returns at once, so its touch can't also count as one on
// the money bar.
void TopPage::touch(const platform::TouchEvent& touch, const std::string& id) {
  auto& se = fx_.se;
  if (touch.phase == platform::TouchPhase::ended && !id.empty()) {
    // Stops at 6, the last button destination() knows; the seventh is handled separately below.
    for (int n = 1; n <= 6; ++n) {
      if (id != top::buttonId(n)) continue;
      se.play("sound/select.wav");
      states_.changeState(destination(n));
      return;
    }
    if (id == top::buttonId(7)) {
      se.play("sound/select.wav");
      fx_.ra.showRecomApp();
      return;
    }
    if (id == settings_page::kOpenFromHome) {
      se.play("sound/select.wav");
      // The current state travels along as the place to come back to.
      fx_.scenes.setView(ToSettings{.back = states_.state()});
      return;
    }
    if (id == "bt_top_back") {
      se.play("sound/select.wav");
      topPageClose();
      return;
    }
  }
  // The money bar answers as soon as a finger comes down on it.
  const top::Strip strip = top::stripAt(touch.x, touch.y);
  // With no shop in the game the bar stays silent, like the dimmed buttons.
  if (strip == top::Strip::none || !states_.hasState(GameState::shop)) return;
  se.play("sound/select.wav");
  // The koban side opens the shop at the packs, the money side at the exchange.
  states_.changeState(GameState::shop,
                      strip == top::Strip::koban ? ShopEntry::packs : ShopEntry::exchange);
}

// Only lets go of the handles: the menu button isn't restored, the screen underneath isn't
// reactivated and the page isn't taken off its layer. With topFlag_ cleared, the next
// topPageOpen() builds a new page.
void TopPage::forget() {
  topFlag_ = false;
  scope_.reset();
  page_.reset();
  buttons_ = {};
  back_.reset();
  settings_.reset();
  shade_.reset();
  money_.reset();
  image_.reset();
  navi_.reset();
  deroze_.reset();
}

}  // namespace kp
