/*
 * Runs the grill's stock window, where units are dragged from the stock to a tray and fed to
 * deroze, and the dialog shown when the stock is full. open() copies the player's stock and builds
 * the pictures from that copy; the catch, drag and release calls move units between the copy and
 * the tray. The player's record gives up units only in feedDeroze(), which saves, rebuilds the
 * window through GrillWindows and plays the effects. Taps go through windowClose(), which matches
 * them against fixed areas of the screen. The pictures live in the state's drawing, which can
 * vanish with its state, so stored handles are checked for removal before use.
 */
#include "grill/proc_game_shukka.h"

#include <array>
#include <string>
#include <vector>

#include "frame/facilities.h"
#include "game/areas.h"
#include "game/game_context.h"
#include "grill/proc_game_shukka_rules.h"
#include "platform/log.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

namespace easing = platform::easing;
using platform::TouchEvent;

constexpr float W = metrics::W;
constexpr float H = metrics::H;
constexpr float s = metrics::s;

constexpr float kWindowY = 0.32f * H;
constexpr float kUriheY = 0.615f * H;
constexpr float kTrayY = 0.78f * H;
constexpr float kPanelScale = 1.2f * s;
constexpr float kFrameScale = 0.85f * s;
constexpr float kTrayFrameScale = 0.7f * s;
// The name plates as large as the frames leave room for, so they read at half size.
constexpr float kPlateScale = 0.55f * s, kTrayPlateScale = 0.45f * s;
constexpr float kSpentAlpha = 0.4f;
// The middle of the arrows' touch areas in windowClose(): (0.465 + 0.55) / 2 = 0.5075. The arrows'
// x values in build() are centred the same way, (0.13 + 0.38) / 2 = 0.255 on the left, so picture
// and area have to be moved together.
constexpr float kPageArrowY = 0.5075f * H;
// A plain fraction of the screen, unlike the heights above, which are already multiplied by H.
constexpr float kNoticeY = 0.6f;
constexpr float kDragFromStockScale = 0.85f * s;
constexpr float kDragFromTrayScale = 0.95f * s;

// Bounds excluded, as fractions of the screen.
bool within(const TouchEvent& t, float x0, float x1, float y0, float y1) {
  return t.x > x0 * W && t.x < x1 * W && t.y > y0 * H && t.y < y1 * H;
}
// Edges count as inside here, and an empty box is never hit.
bool within(const TouchEvent& t, const platform::Bounds& b) {
  return !b.empty() && t.x >= b.xMin && t.x <= b.xMax && t.y >= b.yMin && t.y <= b.yMax;
}

// Kind 12 with quality 1 gives image/note/12/bad.png; every other quality uses normal.png.
std::string entryPicture(const data::StockEntry& e) {
  return "image/note/" + std::to_string(e.kind) + (e.quality == 1 ? "/bad.png" : "/normal.png");
}
std::string shortName(int kind) {
  return "image/note/" + std::to_string(kind) + "/sname.png";
}

// Places of a page: two rows of three.
float pageX(int place) {
  // Place 5 has (5 - 1) % 3 - 1 = 0, the middle column at 0.5 W; place 1 has -1 and stands at 0.21
  // W.
  return W / 2 + static_cast<float>((place - 1) % 3 - 1) * 0.29f * W;
}
float pageY(int place) {
  // Integer division picks the row: places 1 to 3 give 0, places 4 to 6 give 1.
  return (place - 1) / 3 == 0 ? 0.205f * H : 0.36f * H;
}
float trayX(int place) {
  // Place 2 is the middle one; places 1 and 3 stand at 0.28 W and 0.72 W.
  return W / 2 + static_cast<float>(place - 2) * 0.22f * W;
}

class StockWindow : public StockArea {
 public:
  StockWindow(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Levels& levels, Talks& talks,
              StateSwitch& states, StateLayers& layers, GrillWindows& windows)
      : fx_(fx),
        saves_(saves),
        wallet_(wallet),
        levels_(levels),
        talks_(talks),
        states_(states),
        layers_(layers),
        windows_(windows) {}
  // The groups belong to the state's drawing, not to this object, so they would stay on the screen
  // if they were not taken off here.
  ~StockWindow() override {
    for (auto* g : {&root_, &dialog_, &effects_}) {
      if (*g) (*g)->removeSelf();
    }
  }

  void open(bool redraw) override;
  bool windowClose(const TouchEvent& touch) override;
  void yakiSelectCatch(const TouchEvent& touch) override;
  void yataiSelectDrag(const TouchEvent& touch) override;
  void yakiSelectRelease(const TouchEvent& touch) override;
  bool dragging() const override { return yataiSelect_[0] != 0; }
  void stockOver() override;
  bool dialogOpen() const override { return stockOverFlag_; }
  void soWindowClose(int k) override;
  // Clears what would carry over into a new state's drawing. Resetting the scope drops callbacks
  // that hold this. The group handles are left as they are, because shown(), stockOver() and
  // effectsLayer() test them for removal.
  void forget() override {
    stockOverFlag_ = false;
    yataiSelect_ = {0, 0};
    scope_.reset();
  }

 private:
  // A handle alone proves nothing: root_ can outlive the drawing it stood in, and another grill
  // window may have become the current one.
  bool shown() const {
    return root_ && !root_->removed() && windows_.current() == GrillWindow::stock;
  }
  data::Player& player() { return saves_.records().player; }
  void build();
  void buildEntry(int entry);
  void redrawEntry(int entry);
  void redrawTray();
  void removeWindow();
  void showPageArrows();
  // What a tap on each of the window's areas does (windowClose).
  void closeStock();
  void feedTapped();
  void pageBack();
  void pageForward();
  void toShop();
  void startDrag(int source, int index, const std::string& picture, float scale, float x, float y);
  void removeDrag();
  void feedDeroze();
  void playEating();
  void playLevelUp();
  platform::GroupPtr effectsLayer();

  Facilities fx_;
  SaveUnits& saves_;
  Wallet& wallet_;
  Levels& levels_;
  Talks& talks_;
  StateSwitch& states_;
  StateLayers& layers_;
  GrillWindows& windows_;

  // Pages count from 0, while places and stock entries count from 1; shukka::entryAt(), pageOf()
  // and placeOf() convert between them.
  int stockPage_ = 0;
  int capacity_ = 0;
  // The units waiting to be fed. Each held item names its stock entry by position in stockTmp_, so
  // that list must not be reordered or shortened while the tray holds anything.
  shukka::Tray eatStock_;
  // The working copy of the player's stock, less what lies in the tray. Leaving the window without
  // feeding just drops it, and the player's own stock has lost nothing.
  data::List1<data::StockEntry> stockTmp_;
  // Whether the menu button was active before the window opened; closeStock() puts it back to
  // this.
  bool menuWasActive_ = false;
  // A drag in progress: its source (0 none, 1 the stock, 2 the tray) and index.
  std::array<int, 2> yataiSelect_{0, 0};
  bool stockOverFlag_ = false;
  // Set when the first-time talk has been chosen but its window still has to be created.
  bool talkDue_ = false;

  platform::GroupPtr root_;
  ButtonPtr urihe_;
  platform::ImagePtr pageLeft_, pageRight_;
  std::vector<platform::ImagePtr> stockTham_;   // the page's frames, place 1 at [0]
  std::vector<platform::GroupPtr> pages_;       // page p at [p]
  std::vector<platform::GroupPtr> entryViews_;  // stock entry e at [e - 1]
  std::vector<platform::ImagePtr> eatTham_;     // tray place p at [p - 1]
  std::vector<platform::GroupPtr> trayViews_;
  platform::GroupPtr dragLayer_;
  platform::ImagePtr dragImg_;
  // Where the dragged picture started, so that a drop outside the target areas can glide back
  // there.
  float dragHomeX_ = 0, dragHomeY_ = 0;

  platform::GroupPtr dialog_;
  ButtonPtr soYes_, soNo_;
  // The eating and level-up pictures: their own layer in the state's drawing, above the window.
  platform::GroupPtr effects_;
  // The window's callbacks: a new state's drawing starts without any of the last one's.
  platform::Scope scope_;
};

// Shows the window afresh. With redraw false it starts at page 0 and slides in; with redraw true
// it keeps the page and appears in place, as needed after a feeding. Either way the tray is
// emptied and the working copy taken again from the player's stock.
void StockWindow::open(bool redraw) {
  if (!layers_.stateLayer()) return;
  if (Button* menu = layers_.menuButton()) {
    // On a redraw the button is already off because of the first opening, so reading it again
    // would record false and closeStock() would leave the menu dead.
    if (!redraw) menuWasActive_ = menu->active_flg;
    menu->active(false);
    menu->isVisible = false;
  }
  eatStock_.clear();
  stockTmp_ = player().stock;
  yataiSelect_ = {0, 0};
  windows_.setCurrent(GrillWindow::stock);
  if (!redraw) stockPage_ = 0;
  removeWindow();
  build();

  auto& flags = saves_.records().flags;
  talkDue_ = false;
  // The first opening ever: the flag is saved at once, so the talk is not chosen again later.
  if (!flags.at1(1)) {
    flags.at1(1) = true;
    saves_.save(data::Key::flags);
    talks_.talk()->setHelpNow(talk::talks::stock);
    talkDue_ = true;
  }

  if (redraw) {
    states_.holdTouches(false);
    if (talkDue_) talks_.talk()->helpWindowCreate();
    talkDue_ = false;
    return;
  }
  // Held until the slide ends, since the touch areas are fixed on the screen and would not match a
  // window still on its way.
  states_.holdTouches(true);
  // One screen height down, so the whole window starts below the edge and moves up to 0.
  root_->y = H;
  // The talk waits for the window to arrive, so deroze speaks over the whole of it.
  fx_.anim.to(root_, {.y = 0}, scope_,
              {.time = 300, .ease = easing::inOutQuad, .onComplete = [this] {
                 states_.holdTouches(false);
                 // Another talk may have been set during the slide, so the stock talk is created
                 // only if it is still the chosen one.
                 if (talkDue_ && talks_.talk()->helpNow() == talk::talks::stock)
                   talks_.talk()->helpWindowCreate();
                 talkDue_ = false;
               }});
}

// Builds every page at once under root_ and shows one of them. Later page turns only switch
// visibility, and drags redraw single entries. It expects stockTmp_ to be filled and the old
// window removed, and the tray to be empty, since it draws frames but no held units.
void StockWindow::build() {
  auto& stage = fx_.stage;
  const auto& p = player();
  capacity_ = shukka::capacity(p);
  // The remembered page may lie beyond the last one for the present capacity; page 0 exists for
  // any capacity.
  if (stockPage_ > shukka::lastPage(capacity_)) stockPage_ = 0;
  const bool over = shukka::overLimit(saves_.records().player);

  root_ = stage.newGroup(layers_.stateLayer());
  auto panel = stage.newImage(root_.get(), "image/yaki/stock_window/window.png");
  panel->setScale(kPanelScale);
  panel->x = W / 2;
  panel->y = kWindowY;
  auto panel2 = stage.newImage(root_.get(), "image/yaki/stock_window/window2.png");
  panel2->setScale(kPanelScale);
  panel2->x = W / 2;
  // Images are placed by their centre, so half the scaled height is taken off to rest the panel's
  // lower edge on top of the money bar.
  panel2->y = H - wallet_.moneyBarHeight() - panel2->height() * kPanelScale / 2;

  urihe_ = fx_.newButton({.normal = "image/yaki/stock_window/urihe.png",
                          .none = "image/yaki/stock_window/urihe_mada.png",
                          .id = "bt_urihe",
                          .w = 512 * kPanelScale,
                          .h = 64 * kPanelScale,
                          .x = W / 2,
                          .y = kUriheY},
                         root_.get());
  // Selling is closed while the stock is over its limit, and also when the game has no yatai state
  // to go to.
  urihe_->active(!over && states_.hasState(GameState::yatai));

  // The entries against the limit, beside the window's title.
  const float digitScale = 0.5f * s;
  // Counts entries, not units, and reads the player's stock rather than the copy, so it does not
  // change while units are dragged.
  auto entries = numberDraw(stage, static_cast<long long>(p.stock.size()), digitScale, 2,
                            over ? "red" : "brown");
  entries->x = 0.31f * W;
  entries->y = 0.092f * H;
  root_->insert(entries);
  platform::TextStyle slash;
  slash.text = "/";
  slash.font = fx_.font;
  slash.size = 28 * s;
  slash.color = {0.545f, 0.353f, 0.169f, 1};
  auto slashText = stage.newText(root_.get(), slash);
  slashText->x = 0.395f * W;
  slashText->y = 0.092f * H;
  auto limit = numberDraw(stage, p.stockNum, digitScale, 2, "brown");
  limit->x = 0.43f * W;
  limit->y = 0.092f * H;
  root_->insert(limit);

  // The add-slot area leads to the shop; while the shop is not in the game it is dimmed.
  if (!states_.hasState(GameState::shop)) {
    auto dim = stage.newRect(root_.get(), 0.5f * W, 0.5075f * H, 0.21f * W, 0.075f * H);
    dim->fill = {0.957f, 0.914f, 0.827f, 1};
    dim->alpha = 0.6f;
  }

  // The page arrows stand where the window's areas for them are, shown only where a page is.
  pageLeft_ = stage.newImage(root_.get(), "image/yaki/stock_window/left.png");
  pageRight_ = stage.newImage(root_.get(), "image/yaki/stock_window/right.png");
  for (auto* arrow : {&pageLeft_, &pageRight_}) {
    (*arrow)->setScale(kPanelScale);
    (*arrow)->y = kPageArrowY;
  }
  pageLeft_->x = 0.255f * W;
  pageRight_->x = 0.7385f * W;
  showPageArrows();

  stockTham_.clear();
  // One set of frames serves all pages. A capacity below a full page makes fewer frames, so code
  // that walks stockTham_ must go by its size.
  for (int place = 1; place <= std::min(capacity_, shukka::kPagePlaces); ++place) {
    auto frame = stage.newImage(root_.get(), "image/yaki/stock_window/tham.png");
    frame->setScale(kFrameScale);
    frame->x = pageX(place);
    frame->y = pageY(place);
    frame->isVisible = shukka::frameShown(capacity_, stockPage_, place);
    stockTham_.push_back(frame);
  }
  pages_.clear();
  for (int page = 0; page <= shukka::lastPage(capacity_); ++page) {
    auto g = stage.newGroup(root_.get());
    g->isVisible = page == stockPage_;
    pages_.push_back(g);
  }
  // One slot for each entry, filled by buildEntry(). An entry beyond the last page keeps a null
  // view, as there is no page group to put it in.
  entryViews_.assign(stockTmp_.size(), nullptr);
  for (int e = 1; e <= static_cast<int>(stockTmp_.size()); ++e) buildEntry(e);

  eatTham_.clear();
  trayViews_.assign(shukka::kTrayPlaces, nullptr);
  for (int place = 1; place <= shukka::kTrayPlaces; ++place) {
    auto frame = stage.newImage(root_.get(), "image/yaki/stock_window/tham.png");
    frame->setScale(kTrayFrameScale);
    frame->x = trayX(place);
    frame->y = kTrayY;
    eatTham_.push_back(frame);
  }
  // Made last so that a dragged picture lies above the frames and entries.
  dragLayer_ = stage.newGroup(root_.get());
}

// Draws entry e from the working copy into its page's group, so it is hidden and shown along with
// that page. An entry without a page or outside the list is skipped.
void StockWindow::buildEntry(int e) {
  const auto page = static_cast<std::size_t>(shukka::pageOf(e));
  if (page >= pages_.size() || !stockTmp_.has1(static_cast<std::size_t>(e))) return;
  auto& stage = fx_.stage;
  const auto& entry = stockTmp_.at1(static_cast<std::size_t>(e));
  const int place = shukka::placeOf(e);
  auto g = stage.newGroup(pages_[page].get());
  g->x = pageX(place);
  g->y = pageY(place);
  auto img = stage.newImage(g.get(), entryPicture(entry));
  img->setScale(kFrameScale);
  img->y = -7;
  auto name = stage.newImage(g.get(), shortName(entry.kind));
  name->setScale(kPlateScale);
  name->y = 27;
  auto count = numberDraw(stage, entry.count, 0.5f * s, 2,
                          entry.count >= data::kStockCountMax ? "red" : "white");
  count->x = 12;
  count->y = -27;
  g->insert(count);
  // Every unit of it is in the tray: the entry fades, so what is left to drag stands out.
  if (entry.count <= 0) g->alpha = kSpentAlpha;
  entryViews_[static_cast<std::size_t>(e - 1)] = g;
}

// Replaces one entry's picture after its count changed, leaving the rest of the window alone. The
// bounds check also covers a window that has been removed, when entryViews_ is empty.
void StockWindow::redrawEntry(int e) {
  if (e < 1 || e > static_cast<int>(entryViews_.size())) return;
  auto& view = entryViews_[static_cast<std::size_t>(e - 1)];
  if (view) view->removeSelf();
  view.reset();
  buildEntry(e);
}

// Rebuilds every tray place from eatStock_, clearing places that no longer hold anything. The tray
// stores just an entry number and units, so the picture and name come from stockTmp_; this is why
// an entry used up by the tray stays in that list with count 0.
void StockWindow::redrawTray() {
  auto& stage = fx_.stage;
  for (int place = 1; place <= shukka::kTrayPlaces; ++place) {
    // A reference, so the group assigned further down is stored in trayViews_ and can be removed
    // by the next redraw.
    auto& view = trayViews_[static_cast<std::size_t>(place - 1)];
    if (view) view->removeSelf();
    view.reset();
    if (!eatStock_.has1(static_cast<std::size_t>(place))) continue;
    const auto& held = eatStock_.at1(static_cast<std::size_t>(place));
    if (!stockTmp_.has1(static_cast<std::size_t>(held.entry))) continue;
    const auto& entry = stockTmp_.at1(static_cast<std::size_t>(held.entry));
    view = stage.newGroup(root_.get());
    view->x = trayX(place);
    view->y = kTrayY;
    auto img = stage.newImage(view.get(), entryPicture(entry));
    img->setScale(0.6f * s);
    img->y = -6;
    auto name = stage.newImage(view.get(), shortName(entry.kind));
    name->setScale(kTrayPlateScale);
    name->y = 22;
    auto count = numberDraw(stage, held.units, 0.45f * s, 2, "white");
    count->x = 9;
    count->y = -22;
    view->insert(count);
  }
  // The drag image stays above the tray.
  if (dragLayer_) dragLayer_->toFront();
}

void StockWindow::showPageArrows() {
  if (pageLeft_) pageLeft_->isVisible = stockPage_ > 0;
  if (pageRight_) pageRight_->isVisible = stockPage_ < shukka::lastPage(capacity_);
}

// Takes the window off the screen and drops every handle into it. The tray, the working copy and
// the page number are kept, and the dialog and effects stay because they hang from the state's
// layer, not from root_. Calling it with no window open does nothing.
void StockWindow::removeWindow() {
  removeDrag();
  if (root_) root_->removeSelf();
  root_.reset();
  urihe_.reset();
  pageLeft_.reset();
  pageRight_.reset();
  stockTham_.clear();
  pages_.clear();
  entryViews_.clear();
  eatTham_.clear();
  trayViews_.clear();
  dragLayer_.reset();
}

// Handles a finished tap and returns true just when it closed the window; a tap on another area
// does its work and still returns false. The areas do not overlap, so their order in the table
// does not matter.
bool StockWindow::windowClose(const TouchEvent& touch) {
  if (!shown() || touch.phase != platform::TouchPhase::ended) return false;
  // The window's areas, as fractions of the screen, and what a tap on each does.
  struct Area {
    float x0, x1, y0, y1;
    void (StockWindow::*tap)();
    bool closes;
  };
  static constexpr Area kAreas[] = {
      {0.72f, 0.93f, 0.05f, 0.135f, &StockWindow::closeStock, true},
      {0.5f, 0.97f, 0.85f, 0.925f, &StockWindow::feedTapped, false},
      {0.13f, 0.38f, 0.465f, 0.55f, &StockWindow::pageBack, false},
      {0.615f, 0.862f, 0.465f, 0.55f, &StockWindow::pageForward, false},
      {0.39f, 0.61f, 0.465f, 0.55f, &StockWindow::toShop, false},
  };
  for (const auto& a : kAreas) {
    if (!within(touch, a.x0, a.x1, a.y0, a.y1)) continue;
    (this->*a.tap)();
    return a.closes;
  }
  return false;
}

// Leaves the window and gives the menu button back its earlier state. Units still in the tray need
// no return, since they were taken from the copy alone.
void StockWindow::closeStock() {
  fx_.se.play("sound/select.wav");
  windows_.setCurrent(GrillWindow::none);
  stockPage_ = 0;
  if (Button* menu = layers_.menuButton()) {
    menu->isVisible = true;
    menu->active(menuWasActive_);
  }
  if (urihe_) urihe_->active(false);
  removeWindow();
  auto& stock = player().stock;
  // Must come before the empty() test: a stock holding nothing but entries with count 0 should
  // count as empty.
  shukka::removeEmpty(stock);
  // Bubble 3 already tells the player there is nothing to cook from, so bubble 4 is added just
  // when 3 is not listed.
  if (ItemArea& bubbles = windows_.item(); stock.empty() && !bubbles.yakiFukiListCheck(3)) {
    bubbles.yakiFukiAdd(4);
    bubbles.yakiFukiDraw(0);
  }
}

void StockWindow::feedTapped() {
  if (!eatStock_.empty()) feedDeroze();
}

void StockWindow::pageBack() {
  if (stockPage_ == 0) return;
  fx_.se.play("sound/select.wav");
  pages_[static_cast<std::size_t>(stockPage_)]->isVisible = false;
  --stockPage_;
  // Any page before the last is full, so going back shows all the frames. The loop starts at 1
  // because place 1 is in use on every page.
  for (std::size_t i = 1; i < stockTham_.size(); ++i) stockTham_[i]->isVisible = true;
  pages_[static_cast<std::size_t>(stockPage_)]->isVisible = true;
  showPageArrows();
}

void StockWindow::pageForward() {
  if (stockPage_ >= shukka::lastPage(capacity_)) return;
  fx_.se.play("sound/select.wav");
  pages_[static_cast<std::size_t>(stockPage_)]->isVisible = false;
  ++stockPage_;
  for (std::size_t i = 1; i < stockTham_.size(); ++i)
    stockTham_[i]->isVisible = shukka::frameShown(capacity_, stockPage_, static_cast<int>(i) + 1);
  pages_[static_cast<std::size_t>(stockPage_)]->isVisible = true;
  showPageArrows();
}

void StockWindow::toShop() {
  if (!states_.hasState(GameState::shop)) return;
  fx_.se.play("sound/select.wav");
  states_.changeState(GameState::shop, ShopEntry::slots);
}

// Puts a picture on the drag layer and notes where it came from. No unit leaves the stock or the
// tray yet; that happens on release, so an abandoned drag needs nothing undone.
void StockWindow::startDrag(int source, int index, const std::string& picture, float scale, float x,
                            float y) {
  removeDrag();
  dragImg_ = fx_.stage.newImage(dragLayer_.get(), picture);
  dragImg_->setScale(scale);
  dragImg_->x = dragHomeX_ = x;
  dragImg_->y = dragHomeY_ = y;
  yataiSelect_ = {source, index};
}

void StockWindow::removeDrag() {
  if (dragImg_) dragImg_->removeSelf();
  dragImg_.reset();
}

// Starts a drag from whatever lies under the touch, trying the visible page first and then the
// tray. Places without units are passed over, so a faded entry cannot be dragged.
void StockWindow::yakiSelectCatch(const TouchEvent& touch) {
  if (!shown() || states_.touchesHeld()) return;
  for (std::size_t i = 0; i < stockTham_.size(); ++i) {
    const auto& frame = stockTham_[i];
    if (!frame->isVisible) continue;
    // Frames are shared between pages, so the entry depends on the page: the same frame stands for
    // another entry on each one.
    const int e = shukka::entryAt(stockPage_, static_cast<int>(i) + 1);
    if (!stockTmp_.has1(static_cast<std::size_t>(e))) continue;
    const auto& entry = stockTmp_.at1(static_cast<std::size_t>(e));
    if (entry.count <= 0 || !within(touch, frame->contentBounds())) continue;
    startDrag(1, e, entryPicture(entry), kDragFromStockScale, frame->x, frame->y);
    return;
  }
  for (std::size_t p = 1; p <= eatStock_.size(); ++p) {
    const auto& held = eatStock_.at1(p);
    const auto& frame = eatTham_[p - 1];
    if (held.units <= 0 || !within(touch, frame->contentBounds())) continue;
    if (!stockTmp_.has1(static_cast<std::size_t>(held.entry))) continue;
    startDrag(2, static_cast<int>(p),
              entryPicture(stockTmp_.at1(static_cast<std::size_t>(held.entry))), kDragFromTrayScale,
              frame->x, frame->y);
    return;
  }
}

void StockWindow::yataiSelectDrag(const TouchEvent& touch) {
  if (!dragImg_ || yataiSelect_[0] == 0) return;
  dragImg_->x = touch.x;
  dragImg_->y = touch.y;
}

// Ends the drag by where it is dropped: stock units go into the tray over the tray area, tray
// units go back over the page area, and anything else returns to its start.
void StockWindow::yakiSelectRelease(const TouchEvent& touch) {
  const auto selected = yataiSelect_;
  // Cleared before the early return, so dragging() turns false whatever happens next.
  yataiSelect_ = {0, 0};
  if (!shown() || !dragImg_) return;
  if (selected[0] == 1 && within(touch, 0.1f, 0.89f, 0.69f, 0.88f)) {
    fx_.se.play("sound/pon.wav");
    // A result of 0 means the tray took nothing, so neither side needs drawing again; the dragged
    // picture goes away all the same.
    if (shukka::trayPut(eatStock_, stockTmp_, selected[1]) != 0) {
      redrawTray();
      redrawEntry(selected[1]);
    }
    removeDrag();
    return;
  }
  if (selected[0] == 2 && within(touch, 0.1f, 0.89f, 0.14f, 0.47f) &&
      eatStock_.has1(static_cast<std::size_t>(selected[1]))) {
    fx_.se.play("sound/pon.wav");
    // Read before trayTake(), which may change the tray so that this place no longer names the
    // same entry.
    const int entry = eatStock_.at1(static_cast<std::size_t>(selected[1])).entry;
    shukka::trayTake(eatStock_, stockTmp_, selected[1]);
    redrawEntry(entry);
    redrawTray();
    removeDrag();
    return;
  }
  // Anywhere else the unit goes back where it came from.
  auto img = dragImg_;
  // The handle is let go while the picture glides home, so a drag begun meanwhile does not remove
  // it; the animation removes it on arrival.
  dragImg_.reset();
  fx_.anim.to(img, {.x = dragHomeX_, .y = dragHomeY_}, scope_,
              {.time = 300, .ease = easing::outQuad, .onComplete = platform::removeTarget});
}

// Feeds the tray's units and saves, then rebuilds the window from the changed stock and plays the
// effects on top. The saved record is settled before anything is shown, so an animation cut short
// costs no data.
void StockWindow::feedDeroze() {
  auto& data = saves_.records();
  const shukka::Feeding fed = shukka::feed(data.player, data.item, eatStock_);
  for (int i = 0; i < fed.levels; ++i) platform::logLine("deroze level UP");
  // Player and items go into one commit, so a level gained and the items it brought are handed
  // over together; the item record is left out when it did not change.
  data::KeySet unit{data::Key::player};
  if (fed.itemsChanged()) unit.add(data::Key::item);
  saves_.commit(unit);

  if (urihe_) urihe_->active(false);
  removeWindow();
  // Entry positions shift here, so the old window, whose views go by those positions, has to be
  // gone already.
  shukka::removeEmpty(data.player.stock);
  // If the page's first entry no longer exists, the page would be blank, so the window falls back
  // to page 0.
  if (static_cast<int>(data.player.stock.size()) < shukka::entryAt(stockPage_, 1)) stockPage_ = 0;
  windows_.open(GrillWindow::stock, true);

  fx_.se.play("sound/oh-.wav");
  // Has to follow the reopening: open() with redraw lets touches go, which would undo the hold
  // that playEating() sets.
  playEating();
  if (fed.levels > 0) {
    playLevelUp();
    // The notice goes by the last level reached. A feeding that passes level 3 and ends on 4
    // announces an item, while the koban from level 3 still roll the counter.
    const bool odd = data.player.derozeLv % 2 == 1;
    // Over the sell button rather than the first row of the stock the player just fed from.
    talks_.setSmallWindow(odd ? "小判を入手！" : "アイテム入手！", kNoticeY);
    // The counter rolls whenever koban came, also when a later even level was the last.
    if (fed.koban > 0) wallet_.rollKoban();
    fx_.se.play("sound/lvup.wav");
  }
}

// Returns the layer for effects, making a new one when there is none or the old one went with its
// state. It is brought to the front each time because a reopened window is added above it.
platform::GroupPtr StockWindow::effectsLayer() {
  if (!effects_ || effects_->removed()) effects_ = fx_.stage.newGroup(layers_.stateLayer());
  effects_->toFront();
  return effects_;
}

void StockWindow::playEating() {
  auto layer = effectsLayer();
  auto img = fx_.stage.newImage(layer.get(), "image/yaki/eat.png");
  img->setScale(s);
  const float half = img->width() * s / 2;
  // With the centre at -half the picture's right edge touches the screen's left edge; W + half
  // hides it likewise on the right.
  img->x = -half;
  img->y = H / 2;
  states_.holdTouches(true);
  auto& anim = fx_.anim;
  anim.to(img, {.x = W / 2}, scope_, {.time = 300, .ease = easing::outQuad});
  // Bound to the picture: it goes with the state's drawing, and a new drawing starts with
  // touches allowed again.
  anim.to(img, {.x = W + half}, scope_,
          {.time = 300,
           .delay = 1300,
           .ease = easing::inQuad,
           .onComplete = [this](const platform::ObjectPtr& target) {
             target->removeSelf();
             states_.holdTouches(false);
           }});
}

void StockWindow::playLevelUp() {
  auto layer = effectsLayer();
  levels_.levelUpBanner(*layer, "image/yaki/navilvup.png");
}

void StockWindow::stockOver() {
  if (!layers_.stateLayer()) return;
  // Repeated calls leave an open dialog alone. The flag is not enough by itself, since the dialog
  // may have been removed along with its state's drawing, and then it has to be built again.
  if (stockOverFlag_ && dialog_ && !dialog_->removed()) return;
  stockOverFlag_ = true;
  auto& stage = fx_.stage;
  if (dialog_) dialog_->removeSelf();
  dialog_ = stage.newGroup(layers_.stateLayer());
  auto panel = stage.newImage(dialog_.get(), "image/ui/window.png");
  panel->setScale(s);
  panel->x = W / 2;
  panel->y = H / 2;
  auto text = stage.newText(
      dialog_.get(), text_style::dialog(fx_.font, 32 * s, "在庫が一杯です。\n整理してください！"));
  text->x = W / 2;
  text->y = H * 0.43f;
  const YesNo pair =
      yesNoButtons("bt_stock_over1", "bt_stock_over2", W * 0.35f, W * 0.65f, H * 0.58f);
  soYes_ = fx_.newButton(pair.yes, dialog_.get());
  soNo_ = fx_.newButton(pair.no, dialog_.get());
  dialog_->toFront();
}

// Closes the dialog on either answer; k = 1 is yes and goes on to the stock window, any other
// value stops after closing.
void StockWindow::soWindowClose(int k) {
  stockOverFlag_ = false;
  if (soYes_) soYes_->active(false);
  if (soNo_) soNo_->active(false);
  if (dialog_) dialog_->removeSelf();
  dialog_.reset();
  soYes_.reset();
  soNo_.reset();
  if (k != 1) return;
  // The window's areas and drag work on the grill only: from elsewhere, yes goes back there.
  if (states_.state() == GameState::yaki)
    windows_.open(GrillWindow::stock);
  else
    states_.changeState(GameState::yaki, GrillEntry::stockWindow);
}

}  // namespace

// Facilities is copied into the window, but the other arguments are kept as references, so they
// must outlive the returned object.
std::unique_ptr<StockArea> makeStockWindow(const Facilities& fx, SaveUnits& saves, Wallet& wallet,
                                           Levels& levels, Talks& talks, StateSwitch& states,
                                           StateLayers& layers, GrillWindows& windows) {
  return std::make_unique<StockWindow>(fx, saves, wallet, levels, talks, states, layers, windows);
}

}  // namespace kp
