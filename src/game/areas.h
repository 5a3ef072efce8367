#pragma once
// The parts of the game screen, each behind the operations that the touch routing and the frame
// step call. The controller owns one object per part, made by the part's factory; a part with no
// factory is not in the game yet, and the routing then leaves its rows out (and the buttons that
// lead to it are drawn inactive).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace kp {

class GameStateManager;

// The grill ("yaki"): slots, seed window, cooking, tapping and collecting, evolution.
class GrillArea {
 public:
  virtual ~GrillArea() = default;
  // The grill branch of initDraw, into the controller's state group.
  virtual void draw(const std::string& option) = 0;
  // A "began" or "moved" touch on the grill; null is the tutorial's demonstration clear.
  virtual void yakiPushCheck(const platform::TouchEvent* touch) = 0;
  virtual void yakiStart(int kind, int position) = 0;
  virtual void yakiCheck(std::int64_t now) = 0;
  virtual void ssCheck() = 0;
  // The seed window (window 2).
  virtual void openSeedWindow() = 0;
  virtual void changeWindowPage(const std::string& direction) = 0;
  virtual void closeSeedWindow() = 0;
  // Drawn heights used by the windows' close areas.
  virtual float seedWindowHeight() const = 0;
  // Bounds of the three bottom-bar images, tested in the order item, shukka, moto.
  virtual platform::Bounds barImage(int which) const = 0;
  virtual int slotState(int slot1) const = 0;
  // Called when a collection flight ends with a level-up waiting (the gauge lives on the grill).
  virtual void refreshGauge() = 0;
};

// The stock window (window 1), the drag of stock to the assistant, and the stock-full dialog.
class StockArea {
 public:
  virtual ~StockArea() = default;
  virtual void open(const std::string& mode) = 0;  // changeWindow("shukka", mode)
  // The window's touch areas for an "ended" touch; true only when the window was closed.
  virtual bool windowClose(const platform::TouchEvent& touch) = 0;
  virtual void yakiSelectCatch(const platform::TouchEvent& touch) = 0;
  virtual void yataiSelectDrag(const platform::TouchEvent& touch) = 0;
  virtual void yakiSelectRelease(const platform::TouchEvent& touch) = 0;
  virtual void stockOver() = 0;
  virtual void soWindowClose(int k) = 0;
};

// The item window (window 3), the item dialog and the grill's speech bubbles.
class ItemArea {
 public:
  virtual ~ItemArea() = default;
  virtual void open() = 0;  // changeWindow("item")
  virtual void itemCheck(int n) = 0;
  virtual void iuWindowClose(int k) = 0;
  virtual void closeItemWindow() = 0;
  virtual float itemWindowHeight() const = 0;
  // Applies an item already paid for whose effect is still on its way (the fan sliding in),
  // before the grill is left or the game may be killed.
  virtual void settle() = 0;
  // The bubbles. drawBubbles builds the five hidden and inactive into the grill's layer with
  // every grill drawing; yakiFukiListBuild then fills the list from the save data and shows the
  // first. yakiFukiDraw (n) takes bubble n (0: none) off the list and shows the next one;
  // yakiFukiAdd (n) appends n. yakiFukiPlay rotates them, each grill frame with no window open.
  virtual void drawBubbles(platform::Group& layer) = 0;
  virtual void yakiFukiListBuild() = 0;
  virtual void yakiFukiDraw(int n) = 0;
  virtual bool yakiFukiListCheck(int n) const = 0;
  virtual void yakiFukiAdd(int n) = 0;
  virtual void yakiFukiPlay() = 0;
};

// The guided tutorial's talks.
class TalkArea {
 public:
  virtual ~TalkArea() = default;
  virtual void helpWindowCreate() = 0;
  virtual void helpWindowNext() = 0;
};

// The stall ("yatai").
class StallArea {
 public:
  virtual ~StallArea() = default;
  virtual void draw(const std::string& option) = 0;
  virtual void yataiSelectCatch(const platform::TouchEvent& touch) = 0;
  virtual void yataiSelectDrag(const platform::TouchEvent& touch) = 0;
  virtual void yataiSelectRelease(const platform::TouchEvent& touch) = 0;
  virtual void yataiPageChange(const platform::TouchEvent& touch) = 0;
  virtual void yataiPWindowChange() = 0;
  virtual void yataiPQWindowOpen(int place) = 0;
  virtual void yataiPlaceChange() = 0;
  virtual void yataiPQWindowClose() = 0;
  virtual void yataiItemUseCheck() = 0;
  virtual void yataiItemUseClose(int k) = 0;
  virtual void yataiPlay() = 0;
  virtual void ssCheck() = 0;
  // Step 2 of the grill's frame: one due visitor of the open stall while the grill is shown.
  virtual void sellWhileGrilling(std::int64_t now) = 0;
};

// The pounding selection ("mochitsuki").
class MochitsukiArea {
 public:
  virtual ~MochitsukiArea() = default;
  virtual void draw(const std::string& option) = 0;
  virtual void tsukiStart() = 0;
  virtual void tsukiItemUseCheck() = 0;
  virtual void tsukiItemUseClose(int k) = 0;
  virtual void selectBaseZairyo(int position) = 0;
  virtual void selectAjiZairyo(int position) = 0;
  virtual int baseCount() const = 0;
  virtual bool itemDialogOpen() const = 0;
  // The pestle talk's dialog: the use question with a single yes button in the middle.
  virtual void tsukiItemUseOffer() = 0;
  // What the talks point at: the drawn bounds of the start and pestle buttons.
  virtual platform::Bounds startButtonBounds() const = 0;
  virtual platform::Bounds pestleButtonBounds() const = 0;
};

// The factories; each part sets its own in areas.cpp when it joins the game.
struct AreaFactories {
  std::unique_ptr<GrillArea> (*grill)(GameStateManager&) = nullptr;
  std::unique_ptr<StockArea> (*stock)(GameStateManager&) = nullptr;
  std::unique_ptr<ItemArea> (*item)(GameStateManager&) = nullptr;
  std::unique_ptr<TalkArea> (*talk)(GameStateManager&) = nullptr;
  std::unique_ptr<StallArea> (*stall)(GameStateManager&) = nullptr;
  std::unique_ptr<MochitsukiArea> (*mochitsuki)(GameStateManager&) = nullptr;
};
const AreaFactories& areaFactories();

}  // namespace kp
