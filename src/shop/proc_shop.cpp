/*
 * Runs the shop as one state of the game screen: it draws the goods, answers taps and carries out
 * purchases. enter draws the goods of each category once; after that showTabs and showPage only
 * show, hide and enable them according to shopTab_ and page_. A tap on a good goes to shopBuy,
 * which speaks the shop rules' answer, offers a button and remembers the good in selected_. Only
 * that button, through shopBuyDeside or shopYakiChange, changes the save records. Koban packs
 * stand outside this path and take their touches through the store's purchase object. enter must
 * run before the other methods, which use the buttons and groups it makes.
 */
#include "shop/proc_shop.h"

#include "data/data_shop.h"
#include "data/save_store.h"
#include "game/areas.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

namespace easing = platform::easing;

constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;

constexpr auto px = metrics::px;

constexpr float kShelfY = px(330);
constexpr float kGoodSize = px(180);
constexpr float kPriceY = kShelfY + px(125);
constexpr float kBigTabY = px(140);
constexpr float kSmallTabY = px(205);
constexpr float kBalloonX = px(225), kBalloonY = px(660);
constexpr float kOfferY = px(820);
constexpr float kDigitScale = 0.6f * s;
constexpr float kDigitWidth = 40 * kDigitScale;
constexpr int kMoneyPlaces = 7, kKobanPlaces = 3;
// How far an arriving row of small tabs drops, and from how far aside it settles.
constexpr float kSlideDrop = px(56), kSlideSide = px(80);
constexpr double kSlideDownMs = 200, kSlideSideMs = 300;
// The drop and the sideways settling take 200 + 300 = 500 ms one after the other, so this has to
// grow with them if touches are to wait for the end.
constexpr double kTabBlockMs = 500;
constexpr float kOtherTabAlpha = 0.7f, kRaised = px(8);

float goodX(int good) {
  // Column 1 lands at 0.2 W, column 2 at 0.5 W and column 3 at 0.8 W.
  return W / 2 + 0.3f * W * static_cast<float>(shop::columnOf(good) - 2);
}

// Digits centred on x.
void placeDigits(platform::Group& parent, platform::Stage& stage, long long value, int places,
                 float x, float y) {
  auto digits = numberDraw(stage, value, kDigitScale, places, "white", "center");
  // Moves left by half the distance between the first and last place: three digit widths for the
  // seven places of money, one for the three of koban.
  digits->x = x - kDigitWidth * static_cast<float>(places - 1) / 2;
  digits->y = y;
  parent.insert(digits);
}

// Out of sight and not answering, or in sight and answering.
void showButton(Button* button, bool shown) {
  if (button == nullptr) return;
  button->isVisible = shown;
  button->active(shown);
}

// "bt_shop_sale_" + category + "_" + good.
bool parseSale(const std::string& id, int& category, int& good) {
  const std::string prefix = "bt_shop_sale_";
  if (id.rfind(prefix, 0) != 0) return false;
  // For "bt_shop_sale_2_5" the prefix is 13 long and the cut falls at 14. The category is read
  // from "bt_shop_sale_2" and the good from what follows "bt_shop_sale_2_", giving 2 and 5. The
  // outputs may be written even when the result is false, so use them only on true.
  const auto cut = id.find('_', prefix.size());
  if (cut == std::string::npos) return false;
  category = idNumber(id.substr(0, cut), prefix);
  good = idNumber(id, id.substr(0, cut + 1));
  return category >= 1 && good >= 1;
}

}  // namespace

// Goods count from 1 while the vector counts from 0. Gives null for an unknown category or a
// number out of range, which callers use as their range check; looking up with find avoids adding
// an empty category.
ShopScreen::GoodView* ShopScreen::view(int category, int good) {
  const auto it = goods_.find(category);
  if (it == goods_.end() || good < 1 || good > static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<std::size_t>(good - 1)];
}

void ShopScreen::leave() {
  // This scope was given to the tab animations, the delayed release of touches and the pack
  // buttons; enter resets it for the next visit.
  scope_.end();
}

void ShopScreen::enter(const StateEntry& mode) {
  // Reset before drawing, because the pack buttons made below are handed this scope.
  scope_.reset();
  shopTab_ = shop::kStall;
  page_ = 0;
  selected_ = {};
  goods_.clear();
  auto& stage = fx_.stage;
  auto& d = saves_.records();

  group_ = stage.newGroup(layers_.stateLayer());
  for (const char* bg : {"image/shop/bgimage1.png", "image/shop/bgimage2.png"}) {
    auto img = stage.newImage(group_.get(), bg);
    img->setScale(s);
    img->x = W / 2;
    img->y = H / 2;
  }
  newYakiheButton(fx_, group_.get());

  shelf_ = stage.newGroup(group_.get());
  // One frame serves all equipment: showMarks moves it to the good in use and hides it elsewhere.
  frame_ = stage.newImage(shelf_.get(), "image/mochitsuki/select/select.png");
  frame_->setScale(s * 1.05f);
  frame_->isVisible = false;
  for (int category = 1; category <= shop::kCategories; ++category) {
    const int n = shop::goodsIn(d, category);
    // The list gets its full size before its goods are drawn, since drawGood fetches its entry
    // through view, and growing it later would move entries already handed out.
    goods_[category].resize(static_cast<std::size_t>(n));
    for (int good = 1; good <= n; ++good) drawGood(category, good);
  }
  left_ = fx_.newButton({.normal = "image/yaki/sc_left.png",
                         .id = "bt_left",
                         .w = px(64),
                         .h = px(96),
                         .x = px(30),
                         .y = kShelfY},
                        group_.get());
  right_ = fx_.newButton({.normal = "image/yaki/sc_right.png",
                          .id = "bt_right",
                          .w = px(64),
                          .h = px(96),
                          .x = W - px(30),
                          .y = kShelfY},
                         group_.get());

  drawTabs();
  drawDeroze();
  say(shop::greeting(fx_.random.range(1, 1000)), true);
  wallet_.drawMoneyBar(H - px(40));

  const auto* page = std::get_if<ShopEntry>(&mode);
  const shop::Place at = shop::entryPlace(page != nullptr ? *page : ShopEntry::stall);
  shopTab_ = at.category;
  // A page past the category's last falls back to the first, so the shelf does not open empty.
  page_ = at.page < shop::pageCount(d, shopTab_) ? at.page : 0;
  showTabs();
  showPage();

  // The shop's introduction talk runs once: the flag is set and saved before the talk starts, so
  // breaking off in the middle does not bring it back.
  if (!d.flags.at1(4)) {
    d.flags.at1(4) = true;
    saves_.save(data::Key::flags);
    talks_.talk()->start(talk::talks::shop);
  }
}

void ShopScreen::drawGood(int category, int good) {
  GoodView* v = view(category, good);
  const auto item = data::shopItem(saves_.records().shopData, category, good);
  // Without an item the entry stays in the list with nothing in it, which is why showPage and
  // showMarks test the group, button and stamp before using them.
  if (v == nullptr || !item) return;
  auto& stage = fx_.stage;
  v->group = stage.newGroup(shelf_.get());
  auto* g = v->group.get();
  const float x = goodX(good);
  const std::string picture =
      "image/shop/" + std::to_string(category) + "/" + std::to_string(item->picture) + ".png";
  if (category == shop::kPacks) {
    // The packs carry their store price in their picture and answer touches themselves.
    v->picture = stage.newImage(g, picture);
    v->picture->setScale(s);
    v->picture->x = x;
    v->picture->y = kShelfY;
    v->pack =
        fx_.store.extendPurchaseButtonMethod(v->picture, good, wallet_.purchaseCallbacks(), scope_);
  } else {
    // The identifier carries category and good, and parseSale takes it apart again in touch; the
    // two formats must change together.
    v->button = fx_.newButton(
        {.normal = picture,
         .id = "bt_shop_sale_" + std::to_string(category) + "_" + std::to_string(good),
         .w = kGoodSize,
         .h = kGoodSize,
         .x = x,
         .y = kShelfY},
        g);
    if (shop::pricedInMoney(category)) {
      placeDigits(*g, stage, item->price, kMoneyPlaces, x, kPriceY);
    } else {
      // The icon stands just before the first digit shown.
      const float digitsX = x + px(22);
      // The number is centred on digitsX, so its first digit begins half its shown width to the
      // left. A price of 30 has two digits, which puts the icon one digit width and px(26) left of
      // digitsX.
      const auto shown = static_cast<float>(std::to_string(item->price).size());
      auto koban = stage.newImage(g, "image/shop/koban.png");
      koban->setScale(s);
      koban->x = digitsX - shown * kDigitWidth / 2 - px(26);
      koban->y = kPriceY;
      placeDigits(*g, stage, item->price, kKobanPlaces, digitsX, kPriceY);
    }
  }
  // Added after the picture and price so that it lies over them.
  if (shop::locked(saves_.records(), category, good)) {
    auto lock = stage.newImage(g, "image/shop/lock.png");
    lock->setScale(s);
    lock->x = x;
    lock->y = kShelfY + px(10);
  }
  if (shop::isEquipment(category)) {
    v->sumi = stage.newImage(g, "image/shop/sumi.png");
    v->sumi->setScale(s);
    // Over the picture's upper half, tilted as a stamp is pressed: the name below stays whole.
    v->sumi->x = x;
    v->sumi->y = kShelfY - px(30);
    v->sumi->rotation = -8;
  }
}

void ShopScreen::drawTabs() {
  auto& stage = fx_.stage;
  for (int n = 1; n <= shop::kBigTabs; ++n)
    bigTabs_[n] = fx_.newButton({.normal = "image/shop/btab" + std::to_string(n) + ".png",
                                 .id = "bt_bigtab_" + std::to_string(n),
                                 .w = px(150),
                                 .h = px(70),
                                 .x = px(95.0f + 150.0f * static_cast<float>(n - 1)),
                                 .y = kBigTabY},
                                group_.get());
  for (auto& row : smallTabGroups_) row = stage.newGroup(group_.get());
  for (int k = 1; k <= shop::kSmallTabs; ++k) {
    // Tabs 1 to 3 take columns 0 to 2 in the first group and 4 onward start again at column 0 in
    // the second. Both rows share one height, and showTabs shows at most one of them.
    const int column = (k - 1) % 3;
    smallTabs_[k] = fx_.newButton({.normal = "image/shop/stab" + std::to_string(k) + ".png",
                                   .id = "bt_smalltab_" + std::to_string(k),
                                   .w = px(130),
                                   .h = px(56),
                                   .x = px(170.0f + 150.0f * static_cast<float>(column)),
                                   .y = kSmallTabY},
                                  smallTabGroups_[k <= 3 ? 0 : 1].get());
  }
  // The small tabs hang below the big ones.
  for (int n = 1; n <= shop::kBigTabs; ++n) bigTabs_[n]->toFront();
}

void ShopScreen::drawDeroze() {
  auto& stage = fx_.stage;
  const std::string sheet = "image/ui/navi/navi_ss.png";
  layers_.loadStateSheet(sheet, 170, 255, 3);
  deroze_ = fx_.sprite.newSprite(sheet, "navi", 1, 3, 0, 0);
  if (deroze_) {
    group_->insert(deroze_);
    deroze_->setScale(s);
    // Anchored at the bottom, so y is where she stands.
    deroze_->anchorY = 1;
    deroze_->x = W - px(100);
    deroze_->y = px(800);
    deroze_->setFrame(1);
  }
  auto fuki = stage.newImage(group_.get(), "image/shop/fuki.png");
  fuki->setScale(s);
  fuki->x = kBalloonX;
  fuki->y = kBalloonY;
  balloon_ = stage.newText(group_.get(), text_style::balloon(fx_.font, px(30)));
  // The balloon's tail points right, so its body sits a little left of the picture's centre.
  balloon_->x = kBalloonX - px(16);
  balloon_->y = kBalloonY;

  // The buy and yes buttons share one place; offer shows at most one of them.
  buyButton_ = fx_.newButton({.normal = "image/shop/buy.png",
                              .id = "bt_buy",
                              .w = px(172),
                              .h = px(88),
                              .x = kBalloonX,
                              .y = kOfferY},
                             group_.get());
  yesButton_ = fx_.newButton({.normal = "image/ui/yes.png",
                              .id = "bt_yes",
                              .w = px(172),
                              .h = px(88),
                              .x = kBalloonX,
                              .y = kOfferY},
                             group_.get());
  offer(shop::Offer::none);
}

void ShopScreen::showTabs() {
  const int big = shop::bigTabOf(shopTab_), small = shop::smallTabOf(shopTab_);
  for (int n = 1; n <= shop::kBigTabs; ++n) {
    Button& tab = *bigTabs_[n];
    const bool chosen = n == big;
    // The chosen tab is drawn full and slightly lower and does not answer, as tapping it would
    // change nothing.
    tab.active(!chosen);
    tab.alpha = chosen ? 1 : kOtherTabAlpha;
    tab.y = chosen ? kBigTabY + kRaised : kBigTabY;
  }
  // Only big tabs 1 and 4 have small tabs below: row 0 belongs to the first, row 1 to the fourth.
  for (int row = 0; row < 2; ++row) smallTabGroups_[row]->isVisible = big == (row == 0 ? 1 : 4);
  for (int k = 1; k <= shop::kSmallTabs; ++k) {
    Button& tab = *smallTabs_[k];
    const bool rowShown = smallTabGroups_[k <= 3 ? 0 : 1]->isVisible;
    const bool chosen = k == small;
    // Hiding is done on the row's group, so the buttons inside are switched off one by one here.
    tab.active(rowShown && !chosen);
    tab.alpha = chosen ? 1 : kOtherTabAlpha;
  }
}

void ShopScreen::showPage() {
  // Walks all categories, not just the current one, so that the goods of the tab just left are
  // hidden and stop answering.
  for (auto& [category, goods] : goods_) {
    for (int good = 1; good <= static_cast<int>(goods.size()); ++good) {
      GoodView* v = view(category, good);
      const bool shown = category == shopTab_ && shop::pageOf(good) == page_;
      if (v->group) v->group->isVisible = shown;
      if (v->button) v->button->active(shown);
    }
  }
  const int n = shop::goodsIn(saves_.records(), shopTab_);
  showButton(left_.get(), page_ > 0);
  // Pages count from 0. If a page held 3 and the category had 7 goods, page 1 would give 6 < 7 and
  // keep the arrow, and page 2 would give 9 < 7 and hide it.
  showButton(right_.get(), (page_ + 1) * shop::kPerPage < n);
  showMarks();
}

// Repaints the ownership stamps and the frame around the equipment in use. Called after buying and
// equipping too, since both change what it shows.
void ShopScreen::showMarks() {
  const auto& d = saves_.records();
  for (int category = 1; category <= 3; ++category) {
    for (int level = 1; level <= shop::goodsIn(d, category); ++level)
      if (GoodView* v = view(category, level); v && v->sumi)
        v->sumi->isVisible = shop::ownedMark(d, category, level);
  }
  frame_->isVisible = false;
  if (!shop::isEquipment(shopTab_)) return;
  const int level = d.player.equ.at1(static_cast<std::size_t>(shopTab_));
  // The equipped level doubles as the good's number. No frame is shown when that number has no
  // good or the good is on another page.
  if (view(shopTab_, level) == nullptr || shop::pageOf(level) != page_) return;
  frame_->x = goodX(level);
  frame_->y = kShelfY;
  frame_->isVisible = true;
  // The frame was made before the goods and would otherwise lie beneath them.
  frame_->toFront();
}

void ShopScreen::slideSmallTabs(int row) {
  auto& tabs = smallTabGroups_[static_cast<std::size_t>(row)];
  auto& anim = fx_.anim;
  // The row begins px(56) too high and px(80) to the right, unseen; it first drops and fades in,
  // then slides left into place.
  tabs->x = kSlideSide;
  tabs->y = -kSlideDrop;
  tabs->alpha = 0;
  anim.to(tabs, {.y = 0, .alpha = 1}, scope_, {.time = kSlideDownMs, .ease = easing::outQuad});
  anim.to(tabs, {.x = 0}, scope_,
          {.time = kSlideSideMs, .delay = kSlideDownMs, .ease = easing::outQuad});
  // Nothing answers until the tabs have settled.
  states_.holdTouches(true);
  anim.delay(group_, kTabBlockMs, scope_, [this] { states_.holdTouches(false); });
}

// Opens the big tab's category at its first page. showTabs comes before the slide, so that the row
// being moved is already the visible one. An offer already made stays up, as selected_ is not
// touched.
void ShopScreen::shopBigTabChange(int n) {
  if (n < 1 || n > shop::kBigTabs) return;
  shopTab_ = shop::categoryOfBigTab(n);
  page_ = 0;
  showTabs();
  showPage();
  if (n == 1) slideSmallTabs(0);
  if (n == 4) slideSmallTabs(1);
  fx_.se.play("sound/select.wav");
}

void ShopScreen::smallTabChange(int k) {
  if (k < 1 || k > shop::kSmallTabs) return;
  shopTab_ = shop::categoryOfSmallTab(k);
  page_ = 0;
  showTabs();
  showPage();
  fx_.se.play("sound/select.wav");
}

void ShopScreen::shopPageChange(const std::string& direction) {
  // The limits are tested again here, so a step past the first or last page leaves page_ as it
  // was.
  const int pages = shop::pageCount(saves_.records(), shopTab_);
  if (direction == "left" && page_ > 0) --page_;
  if (direction == "right" && page_ + 1 < pages) ++page_;
  showPage();
  fx_.se.play("sound/select.wav");
}

void ShopScreen::say(const std::string& text, bool pleased) {
  if (balloon_) {
    balloon_->setText(text);
    // The longer equipment answers run past the balloon's body at full size: shrink those.
    const float width = balloon_->width();
    // A text a quarter wider than the balloon gets scale 0.8. The 1 for shorter texts matters too:
    // it undoes the shrinking of an earlier answer.
    balloon_->setScale(width > shop::kBalloonTextWidth ? shop::kBalloonTextWidth / width : 1.0f);
  }
  if (deroze_) deroze_->setFrame(pleased ? 1 : 3);
}

void ShopScreen::offer(shop::Offer what) {
  showButton(buyButton_.get(), what == shop::Offer::buy);
  showButton(yesButton_.get(), what == shop::Offer::change);
}

// Only asks and offers: nothing is paid or changed here. The good is remembered even when no
// button is offered, so touch checks the offer itself before acting on it.
void ShopScreen::shopBuy(int category, int good) {
  if (view(category, good) == nullptr || category == shop::kPacks) return;
  const shop::Answer answer = shop::answerFor(saves_.records(), category, good);
  say(answer.text, answer.pleased());
  offer(answer.offer);
  selected_ = {category, good};
}

void ShopScreen::shopYakiChange() {
  if (!selected_.any()) return;
  // When equip refuses, nothing is saved and the screen stays as it is.
  if (!shop::equip(saves_.records(), selected_.category, selected_.good)) return;
  saves_.save(data::Key::player);
  showMarks();
  // Asks again about the same good, now that it is in use, so that both the words and the offered
  // button fit the new state.
  shopBuy(selected_.category, selected_.good);
}

void ShopScreen::shopBuyDeside() {
  if (!selected_.any()) return;
  const auto bought = shop::buy(saves_.records(), selected_.category, selected_.good);
  // An empty result means no purchase took place: no sound, no rolling numbers, nothing saved, and
  // the offer stays.
  if (!bought) return;
  fx_.se.play("sound/buy.wav");
  if (bought->moneyRolls) wallet_.rollMoney();
  if (bought->kobanRolls) wallet_.rollKoban();
  // Every key the purchase changed lands together, so a kill never keeps the price without the
  // good or the good without the price.
  saves_.commit(bought->keys);
  showMarks();
  say("購入しました", true);
  offer(shop::Offer::none);
  // Forgetting the good makes a repeated call return at the top instead of buying it twice.
  selected_ = {};
}

void ShopScreen::touch(const platform::TouchEvent& touch, const std::string& id) {
  // Acts on the end of a touch only, so one tap counts once.
  if (touch.phase != platform::TouchPhase::ended) return;
  // The packs have no identifier of their own, so they must see the raw touch before an empty id
  // ends the handling. A pack that takes the touch ends it here.
  if (shopTab_ == shop::kPacks) {
    for (int pack = 1; pack <= shop::goodsIn(saves_.records(), shop::kPacks); ++pack) {
      const GoodView* v = view(shop::kPacks, pack);
      if (v != nullptr && v->pack && v->pack->touchFunction(touch)) return;
    }
  }
  if (id.empty()) return;
  int category = 0, good = 0;
  if (const int n = idNumber(id, "bt_bigtab_"); n > 0) {
    shopBigTabChange(n);
  } else if (const int k = idNumber(id, "bt_smalltab_"); k > 0) {
    smallTabChange(k);
  } else if (parseSale(id, category, good)) {
    shopBuy(category, good);
  } else if (id == "bt_left" || id == "bt_right") {
    shopPageChange(id == "bt_left" ? "left" : "right");
  } else if (id == "bt_yes" && changeOffered()) {
    shopYakiChange();
  } else if (id == "bt_buy" && buyOffered()) {
    shopBuyDeside();
  }
}

void ShopScreen::deactivate() {
  for (int n = 1; n <= shop::kBigTabs; ++n) bigTabs_[n]->active(false);
  for (int k = 1; k <= shop::kSmallTabs; ++k) smallTabs_[k]->active(false);
  // The current category is enough: showPage has already switched off the goods of the others.
  for (int good = 1; good <= shop::goodsIn(saves_.records(), shopTab_); ++good)
    if (GoodView* v = view(shopTab_, good); v && v->button) v->button->active(false);
}

// Works the active buttons out afresh from shopTab_ and page_, which deactivate leaves alone, so
// nothing has to be remembered in between.
void ShopScreen::reactivate() {
  showTabs();
  showPage();
}

// The caller owns the screen it gets; nothing is drawn until enter is called.
std::unique_ptr<GameScreenState> makeShopScreen(GameContext& ctx) {
  return std::make_unique<ShopScreen>(ctx.fx, ctx.saves, ctx.wallet, ctx.talks, ctx.states,
                                      ctx.layers);
}

}  // namespace kp
