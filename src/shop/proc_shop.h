#pragma once
// The shop ("shop"): equipment levels and flavours for money; items, slots and money for koban;
// koban packs through the store. Four big tabs, six small tabs, three goods a page, and deroze
// answering every tap in her balloon with the buy or change button when one applies.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/facilities.h"
#include "game/game_context.h"
#include "game/screen_state.h"
#include "shop/shop_rules.h"
#include "toolkit/extension_button.h"

namespace kp {

class ShopScreen final : public GameScreenState {
 public:
  ShopScreen(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Talks& talks,
             StateSwitch& states, StateLayers& layers)
      : fx_(fx), saves_(saves), wallet_(wallet), talks_(talks), states_(states), layers_(layers) {}

  void enter(const StateEntry& mode) override;
  void touch(const platform::TouchEvent& touch, const std::string& id) override;
  void leave() override;
  void deactivate() override;
  void reactivate() override;

  void shopBigTabChange(int n);
  void smallTabChange(int k);
  void shopPageChange(const std::string& direction);
  void shopBuy(int category, int good);
  void shopBuyDeside();
  void shopYakiChange();

  int shopTab() const { return shopTab_; }
  int page() const { return page_; }
  bool buyOffered() const { return buyButton_ && buyButton_->isVisible; }
  bool changeOffered() const { return yesButton_ && yesButton_->isVisible; }
  std::string balloonText() const { return balloon_ ? balloon_->text() : std::string(); }

 private:
  // One good on its shelf: its button (its picture for the koban packs), price, lock and owned
  // mark move together.
  struct GoodView {
    platform::GroupPtr group;
    ButtonPtr button;
    platform::ImagePtr picture;
    platform::ImagePtr sumi;
    std::unique_ptr<PurchaseButton> pack;  // a koban pack's picture, answering its own touches
  };
  struct Selection {
    int category = 0, good = 0;
    bool any() const { return category != 0; }
  };

  // The goods of a category by their 1-based number; the only place that knows the offset.
  GoodView* view(int category, int good);
  void drawGood(int category, int good);
  void drawTabs();
  void drawDeroze();
  void showTabs();
  // Puts the current category's current page in sight and every other good out of it.
  void showPage();
  void showMarks();
  void slideSmallTabs(int group);
  void say(const std::string& text, bool pleased);
  void offer(shop::Offer what);

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  int shopTab_ = 1;
  int page_ = 0;
  Selection selected_;

  platform::GroupPtr group_;
  platform::GroupPtr shelf_;
  std::map<int, std::vector<GoodView>> goods_;
  platform::ImagePtr frame_;
  std::array<ButtonPtr, shop::kBigTabs + 1> bigTabs_{};
  std::array<ButtonPtr, shop::kSmallTabs + 1> smallTabs_{};
  // Small tabs 1 to 3 and 4 to 6, each sliding in with its big tab.
  std::array<platform::GroupPtr, 2> smallTabGroups_{};
  ButtonPtr left_, right_;
  ButtonPtr buyButton_, yesButton_;
  platform::SpritePtr deroze_;
  platform::TextPtr balloon_;
  // The callbacks of one drawing: opened anew by every drawing, ended when the state is left.
  platform::Scope scope_;
};

std::unique_ptr<GameScreenState> makeShopScreen(GameContext& ctx);

}  // namespace kp
