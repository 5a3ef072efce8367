#pragma once
// The stall: stocking, customers and sales, location and megaphone.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/save_data.h"
#include "game/areas.h"
#include "game/game_context.h"
#include "game/screen_state.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "stall/yatai_layout.h"
#include "stall/yatai_rules.h"
#include "stall/yatai_street.h"
#include "toolkit/extension_button.h"

namespace kp {

std::unique_ptr<GameScreenState> makeStallScreen(GameContext& ctx);

// The stall state ("yatai") of the game screen: the street at the stall's place, the stall with
// deroze behind the counter, the customers, the stall row and the stock row with the drag between
// them, the location window and the megaphone. The rules live in yatai_rules and yatai_street;
// this class draws them and plays their effects.
class StallScreen : public GameScreenState, public StallArea {
 public:
  StallScreen(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Talks& talks,
              StateSwitch& states, StateLayers& layers);
  ~StallScreen() override;
  StallScreen(const StallScreen&) = delete;
  StallScreen& operator=(const StallScreen&) = delete;

  // The records the stall's rules work on, with the megaphone's call (tests drive a sale by it).
  stall::StallRefs refs();

  void enter(const StateEntry& mode) override;
  void touch(const platform::TouchEvent& touch, const std::string& id) override;
  void frame(std::int64_t now) override;
  void leave() override;
  void sellWhileGrilling(std::int64_t now) override;

  void yataiSelectCatch(const platform::TouchEvent& touch);
  void yataiSelectDrag(const platform::TouchEvent& touch);
  void yataiSelectRelease(const platform::TouchEvent& touch);
  void yataiPageChange(const platform::TouchEvent& touch);
  void yataiPWindowChange();
  void yataiPQWindowOpen(int place);
  void yataiPlaceChange();
  void yataiPQWindowClose();
  void yataiItemUseCheck();
  void yataiItemUseClose(int k);
  void yataiPlay();
  void ssCheck();

  // Rebuilds the contents of both rows, and the creatures on the counter.
  void yataiYataiDraw();
  void yataiKPDraw();
  void yataiItemUse();

  // Puts a customer on the street with its sprite, as if it had walked there (benchmarks).
  void putCustomer(int slot, const stall::Customer& c);
  const stall::Street& street() const { return street_; }
  int stallPage() const { return stallPage_; }
  int stockPage() const { return stockPage_; }

 private:
  // A backlog sold on the grill settles one arrival a frame: its coins ring at most this often.
  static constexpr double kGrillBuySpacingMs = 250;
  double lastGrillBuyMs_ = -kGrillBuySpacingMs;

  struct CustomerView {
    std::uint32_t serial = 0;
    platform::GroupPtr group;  // placed by the frame step; the body hops inside it
    platform::SpritePtr body;
    platform::SpritePtr effect;
  };

  bool shown() const;
  bool customerHere(int slot, std::uint32_t serial) const;
  data::SaveData& sd();
  std::int64_t now() const;

  void drawStreetAndStall();
  void drawRows();
  void drawLocationWindow();
  void drawMoveQuestion();
  void drawMegaphone();
  void redrawMegaNum();
  void startTalk();

  CustomerView* view(int slot);
  void makeCustomer(int slot);
  void removeCustomer(int slot);
  void placeCustomer(int slot, const stall::Customer& c);
  void playSold(int slot, std::uint32_t serial);
  void playUnsold(int slot);
  void showEffect(int slot, const std::string& sheet);
  void derozeFace(int frame);
  // A frame's sales: the sound, the money's roll and the rows; their keys join the frame's unit.
  void afterSales(bool counterChanged);

  // Where a drag in progress picked its unit up (a stock entry or a stall slot), and what it
  // lifted: customers may empty and close up the stall row while the finger is down.
  struct DragFrom {
    stall::Row row;
    data::Slot slot;
    int kind = 0;
    int quality = 0;
  };
  void startDrag(DragFrom from, const data::StockEntry& entry, float x, float y);
  void removeDrag();
  // Writes the stall and the stock together, as one unit.
  void saveMove();

  void routeButtons(const std::string& id);

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  // The megaphone calls customers in: set while its time runs, for the whole scene.
  bool yobikomi_ = false;
  stall::Draw draw_;
  stall::Layout layout_;
  // The callbacks of one drawing of the stall: opened anew by every drawing, ended when the stall
  // is left, so none of an earlier visit ever runs.
  platform::Scope scope_;
  std::optional<DragFrom> yataiSelect_;

  stall::Street street_;
  stall::StreetFrame frame_;
  data::Array1<CustomerView, stall::kCustomerSlots> views_;
  std::vector<std::string> customerSheets_;

  int stallPage_ = 0, stockPage_ = 0;  // `yataiPage` 3 and 4
  float yataiY_ = 0;
  int yataiPlaceTmp_ = 0;

  platform::GroupPtr root_, customersLayer_, counter_;
  platform::ImagePtr gaya1_, gaya2_;
  platform::SpritePtr deroze_;
  ButtonPtr yakiButton_, backButton_, megaButton_;
  platform::GroupPtr megaNum_;
  platform::GroupPtr stallRowPages_, stockRowPages_;
  std::vector<platform::GroupPtr> stallPages_, stockPages_;  // page p at [p]
  platform::GroupPtr stallContents_, stockContents_;
  std::vector<platform::GroupPtr> stallContentPages_, stockContentPages_;

  // Above the money bar: the windows, the drag image and the banner.
  platform::GroupPtr overlay_;
  platform::GroupPtr pwindow_;
  std::array<ButtonPtr, 3> placeButtons_;
  platform::GroupPtr question_;
  platform::TextPtr questionPlace_;
  ButtonPtr placeYes_, placeNo_;
  platform::GroupPtr megaDialog_;
  ButtonPtr megaYes_, megaNo_;
  platform::GroupPtr dragLayer_;
  platform::ImagePtr dragImg_;
  float dragHomeX_ = 0, dragHomeY_ = 0;
  platform::ImagePtr eff_;
};

}  // namespace kp
