#pragma once
// The parts of the game screen that more than one state or window calls on: the grill's windows
// (the stock window with its stock-full dialog, and the item window with its dialog and the
// grill's bubbles), the tutorial's talks, and what the talks and the grill ask of the grill, the
// stall and the pounding selection. The controller makes one stock window, item window and talk
// per scene; the states come from the registration list.
#include <cstdint>
#include <memory>
#include <string>

#include "game/proc_help_talk_data.h"
#include "platform/platform.h"

namespace kp {

class GameContext;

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
  // A unit picked up in the window and not yet let go.
  virtual bool dragging() const = 0;
  virtual void stockOver() = 0;
  virtual bool dialogOpen() const = 0;
  virtual void soWindowClose(int k) = 0;
  // The state's drawing went, and the dialog and the drag with it.
  virtual void forget() = 0;
};

// The item window (window 3), the item dialog and the grill's speech bubbles.
class ItemArea {
 public:
  virtual ~ItemArea() = default;
  virtual void open() = 0;  // changeWindow("item")
  virtual void itemCheck(int n) = 0;
  virtual bool dialogOpen() const = 0;
  virtual void iuWindowClose(int k) = 0;
  virtual void closeItemWindow() = 0;
  virtual float itemWindowHeight() const = 0;
  // The state's drawing went, and the dialog with it.
  virtual void forget() = 0;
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
  // The shown bubbles stop answering, or answer again where they lead somewhere.
  virtual void bubblesAnswer(bool on) = 0;
  // While held, the bubble that would show stays out of sight (the discovery cut-in covers its
  // place); letting go shows it again.
  virtual void holdBubbles(bool held) = 0;
};

// The guided tutorial's talks: `helpNow` chooses the talk, and the input mode says how the talk
// waits for its next step.
class TalkArea {
 public:
  virtual ~TalkArea() = default;
  virtual talk::TalkId helpNow() const = 0;
  virtual void setHelpNow(talk::TalkId helpNow) = 0;
  virtual talk::Input input() const = 0;
  // Starts the talk helpNow names, if one is written.
  virtual void helpWindowCreate() = 0;
  void start(talk::TalkId id) {
    setHelpNow(id);
    helpWindowCreate();
  }
  virtual void helpWindowNext() = 0;
  // The grill's drawing once the player has read the first request: its talk, once only (the
  // flag is saved as the talk starts). True when it started.
  virtual bool firstRequestTalk() = 0;
  // The grill's frame: the waits while the tutorial demonstrates the grill by itself.
  virtual void grillWaits(bool slot6Burnt) = 0;
};

// What the talks and the controller ask of the grill.
class GrillArea {
 public:
  virtual ~GrillArea() = default;
  // A "began" or "moved" touch on the grill; null is the tutorial's demonstration clear.
  virtual void yakiPushCheck(const platform::TouchEvent* touch) = 0;
  virtual void yakiStart(int kind, int position) = 0;
  // The seed window (window 2).
  virtual void openSeedWindow() = 0;
  virtual void changeWindowPage(const std::string& direction) = 0;
  virtual void closeSeedWindow() = 0;
  virtual float seedWindowHeight() const = 0;
  // Bounds of the three bottom-bar images, tested in the order item, shukka, moto.
  virtual platform::Bounds barImage(int which) const = 0;
  // Called when a collection flight ends with a level-up waiting (the gauge lives on the grill).
  virtual void refreshGauge() = 0;
  // The experience badge at the gauge.
  virtual void showExpBadge(bool shown) = 0;
  // "bt_onegai": the request list opens.
  virtual void onegaiOpen() = 0;
  // The speech window closed: the request button goes when no request is left.
  virtual void speechClosed() = 0;
};

// What the grill asks of the stall: one due visitor of the open stall while the grill is shown.
class StallArea {
 public:
  virtual ~StallArea() = default;
  virtual void sellWhileGrilling(std::int64_t now) = 0;
};

// What the talks ask of the pounding selection.
class MochitsukiArea {
 public:
  virtual ~MochitsukiArea() = default;
  virtual void tsukiStart() = 0;
  // The pestle talk's dialog: the use question with a single yes button in the middle.
  virtual void tsukiItemUseOffer() = 0;
  // What the talks point at: the drawn bounds of the start and pestle buttons.
  virtual platform::Bounds startButtonBounds() const = 0;
  virtual platform::Bounds pestleButtonBounds() const = 0;
};

std::unique_ptr<StockArea> makeStockWindow(GameContext& ctx);
std::unique_ptr<ItemArea> makeItemWindow(GameContext& ctx);
std::unique_ptr<TalkArea> makeHelpTalk(GameContext& ctx);

}  // namespace kp
