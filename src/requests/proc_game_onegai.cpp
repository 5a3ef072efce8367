/*
 * Runs the request windows of the grill: a list panel, a detail panel under it and the reward
 * shown inside the speech window. Each drawing begins with onegaiStart, which generates requests
 * and builds the list hidden; onegaiWindowOpen then shows it, and touch() turns button ids into
 * closing, opening a detail or delivering. A delivery changes the records and commits them first;
 * a main request then goes to the story view, while a random one plays the achievement sheet and
 * ends in finishRandom after a delay. Slides and that delay are tied to scope_, which leave() ends
 * and onegaiStart resets.
 */
#include "requests/proc_game_onegai.h"

#include "data/data_shop.h"
#include "frame/facilities.h"
#include "game/areas.h"
#include "platform/log.h"
#include "story/to_mission.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace {

namespace easing = platform::easing;

constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;

constexpr const char* kWindow = "image/ui/window.png";
constexpr const char* kSheet = "image/onegai/tassei.png";
constexpr double kSlideMs = 300;
// From the delivery to the reward's message; the touches wait meanwhile.
constexpr double kRewardMs = 1500;

// Both windows are the dialog panel at the layout scale: the list above, the detail below it.
constexpr float kPanelW = 560 * s, kPanelH = 340 * s;
// Both values are the panels' centres; top edges are worked out from them by subtracting half of
// kPanelH.
constexpr float kListY = 0.36f * H;
constexpr float kDetailY = 0.725f * H;
constexpr float kTextSize = 28 * s;

// A text whose left edge is at x, shrunk to maxWidth if its font draws it wider.
platform::TextPtr textAt(const Facilities& fx, platform::Group* parent, const std::string& text,
                         float size, float x, float y, float maxWidth) {
  platform::TextStyle style;
  style.text = text;
  style.font = fx.font;
  style.size = size;
  style.color = {0.25f, 0.15f, 0.08f, 1};
  auto t = fx.stage.newText(parent, style);
  t->anchorX = 0;
  t->x = x;
  t->y = y;
  // The left anchor keeps x in place while the text shrinks: one 500 wide with 400 allowed is
  // scaled by 0.8 and still starts at x.
  if (t->width() > maxWidth) t->setScale(maxWidth / t->width());
  return t;
}

platform::ImagePtr panel(const Facilities& fx, platform::Group* parent, float y) {
  auto p = fx.stage.newImage(parent, kWindow);
  p->setScale(s);
  p->x = W / 2;
  p->y = y;
  return p;
}

}  // namespace

RequestWindows::RequestWindows(const Facilities& fx, SaveUnits& saves, Wallet& wallet, Talks& talks,
                               StateSwitch& states, StateLayers& layers)
    : fx_(fx), saves_(saves), wallet_(wallet), talks_(talks), states_(states), layers_(layers) {}

// The groups hang on parents this object does not own, so they are taken off the display
// explicitly.
RequestWindows::~RequestWindows() {
  for (auto* g : {&list_, &detail_, &reward_}) {
    if (*g) (*g)->removeSelf();
  }
}

// --- Generation and the list

bool RequestWindows::onegaiStart(platform::Group& layer) {
  // leave() ended the scope of the former drawing, so it is renewed before anything new is tied to
  // it. The handles are dropped with it, because the rows and buttons belong to the old list.
  scope_.reset();
  windowFlag_ = false;
  list_.reset();
  detail_.reset();
  back_.reset();
  deliver_.reset();
  sheet_.reset();
  rows_ = {};

  auto& d = saves_.records();
  // generate() edits the records in place, so it has to run before buildList reads the slots. A
  // due request with no candidate is saved as well, since by the rules the wait starts again then
  // too.
  const onegai::Generated g =
      onegai::generate(d, fx_.clock.wallSeconds(), platform::drawFrom(fx_.random));
  // A new request is written at once, so a restart finds the one the player was told of.
  if (g.came() || g.noCandidate) saves_.save(data::Key::player);
  if (away::AwayReport* report = talks_.awayTally(); report && g.came()) ++report->requests;
  // The request talk, once request 1 has been read, tells of the request itself.
  const bool talkStarted = talks_.talk() && talks_.talk()->firstRequestTalk();
  // firstRequestTalk() is called for its effect as well as its answer. When it starts the talk,
  // announce is skipped whole, log lines included.
  if (!talkStarted) announce(g);
  buildList(layer);
  return onegai::anyWaiting(player());
}

void RequestWindows::announce(const onegai::Generated& g) {
  if (g.mainRequest != 0)
    platform::logLine("requests: main request " + std::to_string(g.mainRequest) + " comes");
  if (g.random) platform::logLine("requests: a random request comes");
  // A talk already running keeps the speech window; the request button tells of it instead.
  const bool talking = talks_.talk() && talks_.talk()->input() != talk::kNone;
  if (g.came() && !talking) talks_.speak(onegai::kArrivalSpeech, "top");
}

void RequestWindows::buildList(platform::Group& layer) {
  list_ = fx_.stage.newGroup(&layer);
  list_->isVisible = false;
  panel(fx_, list_.get(), kListY);
  const float top = kListY - kPanelH / 2;
  textAt(fx_, list_.get(), "おねがい", 30 * s, W / 2 - kPanelW / 2 + 28 * s, top + 36 * s,
         kPanelW / 2);
  // Row centres lie 130 and 240 layout units below the panel's top edge, out of its 340.
  for (const data::Slot slot : onegai::requestSlots())
    buildRow(slot, top + (slot.number() == 1 ? 130 : 240) * s);
  back_ = fx_.newButton({.normal = "image/home/close.png",
                         .id = "bt_onegai_back",
                         .w = 85 * s,
                         .h = 83 * s,
                         .x = W / 2 + kPanelW / 2 - 40 * s,
                         .y = top + 38 * s},
                        list_.get());
  // Buttons are built inactive because the list is still hidden; onegaiWindowOpen switches them
  // on.
  back_->active(false);
}

void RequestWindows::buildRow(data::Slot slot, float y) {
  const data::OnegaiEntry& e = player().onegai.at(slot);
  // An empty slot leaves its Row with null handles, which is why later code tests row.group and
  // row.detail before using them.
  if (e.isEmpty()) return;
  Row& row = rows_.at(slot);
  row.group = fx_.stage.newGroup(list_.get());
  const float left = W / 2 - kPanelW / 2;
  if (e.isMain()) {
    auto mark = fx_.stage.newImage(row.group.get(), "image/onegai/mark.png");
    mark->setScale(0.75f * s);
    mark->x = left + 56 * s;
    mark->y = y;
  }
  // The name runs up to the detail button.
  textAt(fx_, row.group.get(), onegai::listName(e), 32 * s, left + 92 * s, y, kPanelW - 290 * s);
  // Measured from the panel's left edge in layout units, the name may run from 92 to 362, and this
  // button, centred at 460 and 140 wide, begins at 390. Widening either one uses up that gap of
  // 28.
  row.detail = fx_.newButton({.normal = "image/yaki/det.png",
                              .id = "bt_onegai_detail_" + std::to_string(slot.number()),
                              .w = 140 * s,
                              .h = 60 * s,
                              .x = W / 2 + kPanelW / 2 - 100 * s,
                              .y = y},
                             row.group.get());
  row.detail->active(false);
}

void RequestWindows::onegaiWindowOpen() {
  if (!list_) return;
  windowFlag_ = true;
  back_->active(true);
  for (const data::Slot slot : onegai::requestSlots()) {
    const Row& row = rows_.at(slot);
    // The slot is tested as well as the button: after a random delivery the row's button still
    // exists until the next drawing, though its slot is empty.
    if (row.detail && !player().onegai.at(slot).isEmpty()) row.detail->active(true);
  }
  list_->isVisible = true;
  list_->toFront();
  // Children are placed in screen coordinates, so the group rests at x = 0 and starts one screen
  // width to the left.
  list_->x = -W;
  fx_.anim.to(list_, {.x = 0}, scope_, {.time = kSlideMs, .ease = easing::outQuad});
}

// The list is only hidden, so it can be opened again in the same drawing, whereas the detail is
// destroyed and built anew each time. Every handle is tested, so closing before a list was built
// does no harm.
void RequestWindows::onegaiClose() {
  windowFlag_ = false;
  if (back_) back_->active(false);
  for (Row& row : rows_)
    if (row.detail) row.detail->active(false);
  if (list_) list_->isVisible = false;
  clearDetail();
}

void RequestWindows::onegaiBackFalse() {
  if (back_) back_->active(false);
}

void RequestWindows::onegaiBackTrue() {
  // Without the flag, a home page going away after the list was closed would wake the button of a
  // hidden window.
  if (back_ && windowFlag_) back_->active(true);
}

void RequestWindows::leave() {
  // Ending the scope also drops a pending finishRandom. The delivery itself is unaffected, as it
  // was committed before the delay began.
  scope_.end();
  windowFlag_ = false;
  rewardClosed();
}

void RequestWindows::rewardClosed() {
  // With no reward on show the speech window's light is left alone, as it may be lit for something
  // else.
  if (!reward_) return;
  reward_->removeSelf();
  reward_.reset();
  if (auto* speech = talks_.speech()) speech->lightOff();
}

void RequestWindows::touch(const platform::TouchEvent& touch, const std::string& id) {
  if (touch.phase != platform::TouchPhase::ended || id.empty()) return;
  if (id == "bt_onegai_back") {
    if (closeAll) closeAll();
    return;
  }
  // Ids carry the one-based slot number, so "bt_onegai_detail_2" opens slot 2; numbers outside 1
  // to kSlots are ignored.
  if (const int n = idNumber(id, "bt_onegai_detail_"); n >= 1 && n <= onegai::kSlots) {
    onegaiDWindowOpen(n);
    return;
  }
  if (const int n = idNumber(id, "bt_onegai_result_"); n >= 1 && n <= onegai::kSlots) onegaiFin(n);
}

// --- The detail

void RequestWindows::clearDetail() {
  // The deliver button is a child of the detail group, so it is silenced and released before the
  // group goes.
  if (deliver_) deliver_->active(false);
  deliver_.reset();
  if (detail_) detail_->removeSelf();
  detail_.reset();
}

void RequestWindows::openStory(int phase, int request) {
  // Phase 1 tells of a main request opened for the first time, phase 2 of its delivery.
  fx_.scenes.setView(ToMission{.onegaiNum = {phase, request}});
}

void RequestWindows::onegaiDWindowOpen(int number) {
  const data::Slot slot = data::Slot::fromOneBased(number);
  data::OnegaiEntry& e = player().onegai.at(slot);
  if (e.isEmpty()) return;
  // The first press on a main request leads to its story instead of the detail. The mark is saved
  // before the view changes, so a later press gets the detail window.
  if (e.isMain() && e.seen == 0) {
    e.seen = 1;
    saves_.save(data::Key::player);
    openStory(1, e.num);
    return;
  }
  // Both slots share one detail place, so the former window goes before the next is built.
  clearDetail();
  buildDetail(slot);
}

void RequestWindows::buildDetail(data::Slot slot) {
  const data::OnegaiEntry& e = player().onegai.at(slot);
  detail_ = fx_.stage.newGroup(layers_.stateLayer());
  panel(fx_, detail_.get(), kDetailY);
  const float left = W / 2 - kPanelW / 2, top = kDetailY - kPanelH / 2;
  auto picture =
      fx_.stage.newImage(detail_.get(), "image/onegai/" + onegai::pictureName(e) + ".png");
  picture->setScale(0.8f * s);
  picture->x = left + 120 * s;
  picture->y = kDetailY;
  // The requirement runs from the picture to the panel's frame.
  const float textLeft = 228 * s;
  textAt(fx_, detail_.get(), onegai::detailText(e), kTextSize, left + textLeft, top + 118 * s,
         kPanelW - textLeft - 36 * s);

  const auto want = onegai::wantOf(e);
  // The button exists only if a single stock entry suffices: for ten pieces, entries of six and
  // four give none. This decides display only; deliver() tests the stock again.
  if (want && onegai::stockEntryFor(player().stock, *want)) {
    deliver_ = fx_.newButton({.normal = "image/yaki/watasu.png",
                              .id = "bt_onegai_result_" + std::to_string(slot.number()),
                              .w = 220 * s,
                              .h = 88 * s,
                              .x = W / 2 + kPanelW / 2 - 140 * s,
                              .y = top + kPanelH - 64 * s},
                             detail_.get());
  }
  detail_->x = W;
  fx_.anim.to(detail_, {.x = 0}, scope_, {.time = kSlideMs, .ease = easing::outQuad});
}

// --- Delivery

void RequestWindows::onegaiFin(int number) {
  const data::Slot slot = data::Slot::fromOneBased(number);
  const onegai::Delivery dl = onegai::deliver(saves_.records(), slot, fx_.clock.wallSeconds(),
                                              platform::drawFrom(fx_.random));
  // A repeated touch ends here, because the first delivery emptied the slot.
  if (!dl.done) return;
  // Stock, slot, reward and timer (or flags) as one unit, before any picture moves: a kill from
  // here on loses nothing and pays nothing twice.
  saves_.commit(dl.keys);
  platform::logLine("requests: slot " + std::to_string(number) + " delivered");
  if (dl.mainRequest != 0) {
    openStory(2, dl.mainRequest);
    return;
  }
  Row& row = rows_.at(slot);
  if (row.group) row.group->isVisible = false;
  if (row.detail) row.detail->active(false);
  if (deliver_) {
    deliver_->active(false);
    deliver_->isVisible = false;
  }
  states_.holdTouches(true);

  layers_.loadStateSheet(kSheet, 256, 164, 6);
  sheet_ = fx_.sprite.newSprite(kSheet, "tassei", 1, 6, 1000, 1);
  // Either handle may be null; the delivery then goes on without the picture, since the delay
  // below hangs on the list.
  if (sheet_ && detail_) {
    detail_->insert(sheet_);
    sheet_->setScale(1.6f * s);
    sheet_->x = W / 2;
    sheet_->y = kDetailY;
    sheet_->play();
  }
  fx_.se.play("sound/achieve.wav");
  // The reward is captured by value because dl is gone by the time the delay ends.
  fx_.anim.delay(list_, kRewardMs, scope_, [this, reward = dl.reward] { finishRandom(reward); });
}

void RequestWindows::finishRandom(const onegai::Reward& reward) {
  if (closeAll) closeAll();
  states_.holdTouches(false);
  if (sheet_) sheet_->removeSelf();
  sheet_.reset();
  // The money is already in the records; this only lets the counter catch up.
  if (reward.money > 0) wallet_.rollMoney();
  // Said at the top, with what was paid under the words and the money counter lit as it counts
  // up: nothing the reward is about lies under the talk or its shade.
  talks_.speak(reward.message(), "top");
  showReward(reward);
}

void RequestWindows::showReward(const onegai::Reward& reward) {
  auto* speech = talks_.speech();
  // Without a speech window nothing is drawn, but the reward has been paid all the same.
  if (speech == nullptr) return;
  rewardClosed();
  auto& stage = fx_.stage;
  reward_ = stage.newGroup(speech->windowGroup.get());
  const auto& window = *speech->window;
  // The picture's width and height are unscaled, so its scale is applied to get the size on
  // screen.
  const float ww = window.width() * window.xScale, wh = window.height() * window.yScale;
  // Below deroze's two lines, within the six tenths of the window her words keep to.
  const float left = window.x - ww * 0.4f, rowY = window.y + wh * 0.1f, rowGap = 64 * s;
  constexpr float kIcon = 52 * s, kCountSize = 30 * s, kEntryW = 156 * s;
  const auto words = [&](const std::string& text, float x, float y, float size) {
    auto t = stage.newText(reward_.get(), text_style::balloon(fx_.font, size, text));
    t->anchorX = 0;
    t->x = x;
    t->y = y;
  };
  if (reward.kind == onegai::Reward::Kind::money) {
    words(onegai::amountText(reward.money) + "円", left, rowY + rowGap / 2, 40 * s);
    // The opening is the strip at the bottom of the screen, as high as the money bar.
    speech->lightThrough({0, H - wallet_.moneyBarHeight(), W, H});
    return;
  }
  // The category selects both the shop data and the picture folder.
  const int category = reward.kind == onegai::Reward::Kind::flavours ? 4 : 5;
  const auto pieces = onegai::rewardPieces(reward);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto item = data::shopItem(saves_.records().shopData, category, pieces[i].first);
    if (!item) continue;
    // Three to a row, two rows at most (six flavours, five items).
    const std::size_t row = i / 3, column = i % 3;
    // The place comes from the index: i = 4 gives row 1, column 1. A piece skipped for want of
    // shop data therefore leaves a gap.
    const float x = left + kEntryW * static_cast<float>(column);
    const float y = rowY + rowGap * static_cast<float>(row);
    auto icon = stage.newImage(reward_.get(), "image/shop/" + std::to_string(category) + "/" +
                                                  std::to_string(item->picture) + ".png");
    // Icons are brought to one height whatever their picture's size; the test avoids dividing by
    // zero.
    if (icon->height() > 0) icon->setScale(kIcon / icon->height());
    icon->x = x + kIcon / 2;
    icon->y = y;
    words("×" + std::to_string(pieces[i].second), x + kIcon + 2 * s, y, kCountSize);
  }
}

}  // namespace kp
