#pragma once
// The grill's windows: which of them is open over the grill (none, the stock, the seeds or the
// items), the bottom bar's areas that open them and the areas that close them, and the stock and
// item windows themselves, made once for the scene. The grill screen owns them; the controller
// hears of them only through the questions every screen answers (GameScreenState).
#include <memory>
#include <string>
#include <utility>

#include "game/game_context.h"
#include "game/screen_state.h"
#include "platform/platform.h"

namespace kp {

enum class GrillWindow { none, stock, seeds, items };

// The number the dump reports for a window: 0 none, 1 stock, 2 seeds, 3 items.
int windowNumber(GrillWindow window);

// The stock window, the drag of stock to the assistant, and the stock-full dialog.
class StockArea {
 public:
  virtual ~StockArea() = default;
  // Opens the window, or draws it anew in place (`redraw`) after a feeding.
  virtual void open(bool redraw) = 0;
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

// The item window, the item dialog and the grill's speech bubbles.
class ItemArea {
 public:
  virtual ~ItemArea() = default;
  virtual void open() = 0;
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

// What the windows ask of the grill's own drawing: the seed window, the bottom bar's pictures
// and the experience badge. Absent when the windows are driven without the grill's drawing.
class GrillParts {
 public:
  virtual void openSeedWindow() = 0;
  virtual void closeSeedWindow() = 0;
  virtual float seedWindowHeight() const = 0;
  // Bounds of the bottom bar's picture that opens the window; empty while not drawn.
  virtual platform::Bounds barImage(GrillWindow window) const = 0;
  virtual void showExpBadge(bool shown) = 0;

 protected:
  ~GrillParts() = default;
};

class GrillWindows {
 public:
  GrillWindows(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Levels& levels, Talks& talks,
               StateSwitch& states, StateLayers& layers, GrillParts* grill);
  ~GrillWindows();
  GrillWindows(const GrillWindows&) = delete;
  GrillWindows& operator=(const GrillWindows&) = delete;

  GrillWindow current() const { return current_; }
  void setCurrent(GrillWindow window) { current_ = window; }
  // Whether `current` was already open on the last frame (it lags by a frame).
  bool settled() const { return settled_; }
  // The grill frame's step of that lag.
  void settle() { settled_ = current_ != GrillWindow::none; }
  // Opens a window when none is open; the stock window may also be drawn anew in place.
  void open(GrillWindow window, bool redraw = false);
  // The bottom bar's areas for a finished touch with no window open; true when one opened.
  bool openCheck(const platform::TouchEvent& touch);
  // The closing areas of the open window; true when it closed.
  bool closeCheck(const platform::TouchEvent& touch);
  // Closes the seed or the item window (the stock window closes through its own areas only).
  void close(GrillWindow window);
  // Over the stock limit the stock-full dialog opens instead of what was asked: false then.
  bool stockCheck();

  StockArea& stock() { return *stock_; }
  ItemArea& item() { return *item_; }
  const ItemArea& item() const { return *item_; }
  GrillParts* grill() { return grill_; }

  // What the controller asks of the grill about its windows, whatever state is shown.
  bool dialogTakesTouch(const std::string& id);
  bool holdsMenu(GameState shown);
  void speechClosed();
  void forget();

 private:
  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  GrillParts* grill_;
  GrillWindow current_ = GrillWindow::none;
  bool settled_ = false;
  std::unique_ptr<StockArea> stock_;
  std::unique_ptr<ItemArea> item_;
};

std::unique_ptr<StockArea> makeStockWindow(const Facilities& fx, SaveUnits& saves, Wallet& wallet,
                                           Levels& levels, Talks& talks, StateSwitch& states,
                                           StateLayers& layers, GrillWindows& windows);
std::unique_ptr<ItemArea> makeItemWindow(const Facilities& fx, SaveUnits& saves, Wallet& wallet,
                                         Levels& levels, StateSwitch& states, StateLayers& layers,
                                         GrillWindows& windows);

// A grill state with its windows: the controller's questions about dialogs, the menu button, the
// speech window, a change of state and the dump are answered by them.
class WindowedGrillState : public GameScreenState {
 public:
  GrillWindows& windows() { return *windows_; }
  const GrillWindows& windows() const { return *windows_; }
  bool dialogTakesTouch(const std::string& id) override { return windows_->dialogTakesTouch(id); }
  bool holdsMenu(GameState shown) override { return windows_->holdsMenu(shown); }
  void speechClosed() override { windows_->speechClosed(); }
  void drawingGone() override { windows_->forget(); }
  int openWindowNumber() const override { return windowNumber(windows_->current()); }

 protected:
  // With the facets the windows take, then the grill's parts.
  template <class... Args>
  void makeWindows(Args&&... args) {
    windows_ = std::make_unique<GrillWindows>(std::forward<Args>(args)...);
  }

 private:
  std::unique_ptr<GrillWindows> windows_;
};

}  // namespace kp
