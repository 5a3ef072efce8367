// The grill's slots on screen: their sprites by state, placing, and the per-frame cooking with
// its transitions, bursts, idle animations, steam and evolution.
#include <algorithm>
#include <array>
#include <optional>

#include "data/data_kurupon.h"
#include "frame/facilities.h"
#include "grill/collect_rules.h"
#include "grill/proc_game_yaki.h"
#include "platform/log.h"

namespace kp {

namespace easing = platform::easing;

namespace {
constexpr float s = metrics::s;
constexpr float W = metrics::W;
constexpr float H = metrics::H;
}  // namespace

namespace {
using Sheet = GrillScreen::Sheet;
// Each entry gives a frame's width, its height and the number of frames, as makeSprite hands them
// to newSpriteSet. All are 120 wide, the width makeSprite divides by when it fits a sprite to its
// slot; only the heights differ.
constexpr Sheet kPut{120, 180, 10};
constexpr Sheet kMoto{120, 128, 3};
constexpr Sheet kMada{120, 128, 3};
constexpr Sheet kTap{120, 129, 8};
constexpr Sheet kMadaRand{120, 129, 5};
constexpr Sheet kGood{120, 129, 5};
constexpr Sheet kGoodRand{120, 129, 10};
constexpr Sheet kBest0{120, 129, 5};
constexpr Sheet kBest1{120, 129, 2};
constexpr Sheet kBest2{120, 180, 10};
constexpr Sheet kNobose{120, 129, 5};
constexpr Sheet kHaretsu{120, 129, 8};
constexpr const char* kHaretsuFile = "image/kurupon_com/haretsu_ss.png";
// The evolution's burst, from its first frame until it has faded.
constexpr int kEvolutionEffectMs = 900;
}  // namespace

// --- Sprites of a slot

platform::ImagePtr GrillScreen::burntPicture(Slot slot, platform::Group& layer) {
  // The layer is the caller's choice because the same picture serves twice: drawSlot stands it in
  // the slot's row, while clearBurnt makes it in flights_ to send it off at once.
  auto img = fx_.stage.newImage(&layer, "image/kurupon_com/koge.png");
  const grill::SlotPlace p = place(slot);
  img->anchorY = 1;
  img->x = p.x;
  img->y = p.bottom;
  // Scaled by the picture's own width, not by the 120 of the sheets, so it fills the slot whatever
  // its size. With anchorY 1 it stands on the slot's bottom line.
  img->setScale(p.width / img->width());
  return img;
}

// The folder is the name held in the slot's record at the moment of the call, so a record must be
// filled in before the sprites of its slot are made.
std::string GrillScreen::kindFile(Slot slot, const char* sheet) const {
  const auto& g = saves_.records().kurupon.at(slot);
  return "image/kurupon/" + g.name.text + "/" + sheet;
}

// Registers the sheet on first use, then makes a sprite that stands on the slot's bottom line in
// the row's layer. sheet.frames tells how the picture is cut, frames how many of them the sprite
// plays, counted from the first. The result can be null, and the caller has to check it.
platform::SpritePtr GrillScreen::makeSprite(Slot slot, const std::string& file, const Sheet& sheet,
                                            int frames, double time, int loop, bool playNow) {
  auto& reg = fx_.sprite;
  if (!reg.seekSeet(file)) {
    reg.newSpriteSet(file, sheet.w, sheet.h, 1, sheet.frames);
    // Listed only when it has just been registered; the listing is what lets ssCheck release the
    // sheet later.
    listCreatureSheet(file);
  }
  auto sprite = reg.newSprite(file, "main", 1, frames, time, loop);
  if (!sprite) return nullptr;
  const grill::SlotPlace p = place(slot);
  sprite->anchorX = 0.5f;
  sprite->anchorY = 1;
  sprite->x = p.x;
  sprite->y = p.bottom;
  // A frame is 120 wide, so a slot 90 wide gives a scale of 0.75, for the tall 180 sheets as well.
  sprite->setScale(p.width / 120);
  rowLayer(slot).insert(sprite);
  if (playNow) sprite->play();
  return sprite;
}

// The view holds one main object, and the old one leaves the screen here. A null object simply
// empties the place. Never pass the object the slot already holds, as it would be removed; the
// flights that keep their sprite move it to another group instead.
void GrillScreen::setMain(Slot slot, platform::ObjectPtr object) {
  SlotView& v = views_.at(slot);
  if (v.main) v.main->removeSelf();
  v.main = std::move(object);
}

void GrillScreen::clearSlotSprites(Slot slot) {
  SlotView& v = views_.at(slot);
  // The pending end of a tap or idle animation has to go first: otherwise it would run later and
  // switch the visibility of whatever sprites the slot holds by then.
  fx_.anim.cancel(v.pending);
  for (const platform::ObjectPtr& o :
       {v.main, platform::ObjectPtr(v.tap), platform::ObjectPtr(v.idle)}) {
    if (o) o->removeSelf();
  }
  v = {};
}

// Makes the hidden tap and idle sprites that take turns with the main one; the old pair is removed
// first, and a null sheet name leaves its field null. The main sheet is not loaded here, its name
// only decides how the idle sheet is cut and played.
void GrillScreen::makeStateSprites(Slot slot, const char* mainSheet, const char* tapSheet,
                                   const char* idleSheet) {
  SlotView& v = views_.at(slot);
  if (v.tap) v.tap->removeSelf();
  if (v.idle) v.idle->removeSelf();
  v.tap = nullptr;
  v.idle = nullptr;
  const bool mada = std::string(mainSheet) == "mada_ss.png";
  if (tapSheet) {
    // The 1000 ms match the delay after which react calls tapEnd, so the reaction is shown in full
    // before the main sprite returns.
    v.tap = makeSprite(slot, kindFile(slot, tapSheet), kTap, 8, 1000, 1, false);
    if (v.tap) v.tap->isVisible = false;
  }
  if (idleSheet) {
    v.idle = mada ? makeSprite(slot, kindFile(slot, idleSheet), kMadaRand, 5, 500, -1, false)
                  : makeSprite(slot, kindFile(slot, idleSheet), kGoodRand, 10, 1000, 1, false);
    if (v.idle) v.idle->isVisible = false;
  }
}

// Released by ssCheck once no slot uses it, and with the state's sheets when the grill is left.
void GrillScreen::listCreatureSheet(const std::string& file) {
  const auto& lib = fx_.sprite.seet_lib();
  const auto pos = fx_.sprite.seekSeet(file);
  // seekSeet counts from one, so position 1 is lib[0]. A sheet that is not found is listed with a
  // null picture, and ssCheck can then still match it by name.
  const platform::SpriteSheet* picture = pos ? lib[*pos - 1].sheet.get() : nullptr;
  const auto it = std::find(creatureSheets_.begin(), creatureSheets_.end(), file);
  if (it == creatureSheets_.end()) {
    // The two vectors run in parallel: index i names a sheet in one and its picture in the other,
    // so they must grow and shrink together.
    creatureSheets_.push_back(file);
    creatureSheetPictures_.push_back(picture);
  } else {
    // Loaded anew after a release: its sprites show the new picture.
    creatureSheetPictures_[static_cast<std::size_t>(it - creatureSheets_.begin())] = picture;
  }
  layers_.listStateSheet(file);
}

// A slot drawn anew when the grill is entered.
void GrillScreen::drawSlot(Slot slot) {
  // Does not look at flg: the callers have already skipped empty slots. It expects a view without
  // an idle sprite, since the kBest case stores a new one over the field without removing an old
  // one.
  const data::GrillSlot& g = sd().kurupon.at(slot);
  SlotView& v = views_.at(slot);
  switch (g.state) {
    case grill::kSeed:
      // The seed stands still until a touch wakes it.
      setMain(slot, makeSprite(slot, kindFile(slot, "moto_ss.png"), kMoto, 3, 900, -1, false));
      break;
    case grill::kMada:
      setMain(slot, makeSprite(slot, kindFile(slot, "mada_ss.png"), kMada, 3, 600, -2, false));
      makeStateSprites(slot, "mada_ss.png", "mada_tap_ss.png", "mada_rand_ss.png");
      break;
    case grill::kGood:
      setMain(slot,
              makeSprite(slot, kindFile(slot, "good_rand_ss.png"), kGoodRand, 10, 1500, 0, true));
      makeStateSprites(slot, "good_ss.png", "good_tap_ss.png", "good_rand_ss.png");
      break;
    case grill::kNearlyBest:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 5, 500, -2, true));
      break;
    case grill::kBest:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_1.png"), kBest1, 2, 100, 0, true));
      v.idle = makeSprite(slot, kindFile(slot, "best_ss_2.png"), kBest2, 10, 1000, 1, false);
      if (v.idle) v.idle->isVisible = false;
      break;
    case grill::kNobose:
      setMain(slot, makeSprite(slot, kindFile(slot, "nobose_ss.png"), kNobose, 5, 500, -2, true));
      break;
    case grill::kBursting:
    case grill::kEvolvedBursting:
      // The burst starts again from its first frame here, with a full new second until burnFinish.
      startBurst(slot);
      break;
    case grill::kKoge:
      setMain(slot, burntPicture(slot, rowLayer(slot)));
      break;
    case grill::kEvolved:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 2, 100, 0, true));
      break;
    default:
      break;
  }
}

void GrillScreen::startBurst(Slot slot) {
  auto& reg = fx_.sprite;
  if (!reg.seekSeet(kHaretsuFile)) {
    reg.newSpriteSet(kHaretsuFile, kHaretsu.w, kHaretsu.h, 1, kHaretsu.frames);
    listCreatureSheet(kHaretsuFile);
  }
  SlotView& v = views_.at(slot);
  // An end of tap or idle that is still pending may fire during the burst; with both fields null
  // it merely shows the main sprite, which is the burst and visible anyway.
  for (auto* p : {&v.tap, &v.idle}) {
    if (*p) (*p)->removeSelf();
    *p = nullptr;
  }
  auto burst = makeSprite(slot, kHaretsuFile, kHaretsu, 8, 1000, 0, true);
  // Set before the null check, so the former creature disappears even when the burst could not be
  // made; in that case no burnFinish is scheduled.
  setMain(slot, burst);
  if (!burst) return;
  // Bound to the burst itself: leaving the grill drops it, and the catch-up makes the slot burnt.
  fx_.anim.delay(burst, 1000, scope_, [this, slot] { burnFinish(slot); });
}

// Runs when the one-second put animation has ended and swaps it for the seed standing still. The
// check of the state matters because the cooking goes on meanwhile: a slot that has moved on must
// not get its seed picture back.
void GrillScreen::putFin(Slot slot) {
  if (!shown()) return;
  const data::GrillSlot& g = sd().kurupon.at(slot);
  if (!g.flg || g.state != grill::kSeed) return;
  setMain(slot, makeSprite(slot, kindFile(slot, "moto_ss.png"), kMoto, 3, 900, -1, false));
}

void GrillScreen::burnFinish(Slot slot) {
  if (!shown()) return;
  data::GrillSlot& g = sd().kurupon.at(slot);
  // The frame's own rules may have ended the burst before this timer, or the slot may have been
  // emptied; finishing it twice would change a state that is no longer a burst.
  if (!g.flg || (g.state != grill::kBursting && g.state != grill::kEvolvedBursting)) return;
  grill::finishBurst(g);
  markSlotsChanged();
  drawSlot(slot);
  // Looked up again because drawSlot has just replaced the main object.
  if (views_.at(slot).main) views_.at(slot).main->toFront();
}

// The slot is looked up afresh when the timer fires, and each sprite is checked, because the state
// may have changed during the second since startIdle.
void GrillScreen::idleEnd(Slot slot) {
  if (!shown()) return;
  SlotView& v = views_.at(slot);
  if (v.main) v.main->isVisible = true;
  if (v.idle) v.idle->isVisible = false;
}

void GrillScreen::tapEnd(Slot slot) {
  if (!shown()) return;
  SlotView& v = views_.at(slot);
  if (v.main) v.main->isVisible = true;
  if (v.tap) v.tap->isVisible = false;
  // A tap may interrupt an idle animation and cancel its idleEnd, since both use the one pending
  // timer; so the tap's end has to leave the idle sprite hidden too.
  if (v.idle) v.idle->isVisible = false;
}

// --- Placing

void GrillScreen::yakiStart(int kind, int position) {
  if (!shown()) return;
  auto& data = sd();
  // The rule is also told which slots still hold a live main object. A collected creature has flg
  // false at once, yet its sprite stays in the view until collectFinish, and a seed placed there
  // meanwhile would lose its sprite to that end.
  const auto free = grill::firstFreeSlot(data.kurupon, [this](int n) {
    const auto& m = views_.at(Slot::fromOneBased(n)).main;
    return m && !m->removed();
  });
  if (!free) return;
  const data::KindRecord* record = data::kindRecord(data.kpData, kind);
  auto moto = data.moto.find(kind);
  // Every refusal comes before the first change, so a failed start costs no seed and leaves the
  // slot as it was.
  if (record == nullptr || moto == data.moto.end() || moto->second.num < 1) return;

  const Slot slot = Slot::fromOneBased(*free);
  const std::int64_t now = fx_.clock.wallSeconds();
  data::GrillSlot& g = data.kurupon.at(slot);
  // Has to come before the sprite below, whose file path is built from the slot's record.
  grill::placeSeed(g, kind, *record, now, draw_);
  clearSlotSprites(slot);
  auto put = makeSprite(slot, kindFile(slot, "put_ss.png"), kPut, 10, 1000, 1, true);
  setMain(slot, put);
  if (put) {
    fx_.anim.delay(put, 1000, scope_, [this, slot] { putFin(slot); });
  }

  // The count was at least 1 above, so it can reach 0 but not fall below. The entry stays in the
  // map at 0, which keeps the positions of the other seed buttons unchanged.
  --moto->second.num;
  // A negative position becomes a huge unsigned number and fails the size check. The kind is
  // compared as well, so a position that now belongs to another kind does not get this count.
  const auto k = static_cast<std::size_t>(position);
  if (k < motoCopy_.size() && motoCopy_[k].type == kind) {
    motoCopy_[k].num = moto->second.num;
    redrawSeedCount(k);
  }
  // Only marked here; frame calls saveWhenDue after the cooking, so placing several seeds does not
  // write the save each time.
  markSeedsChanged();
  markSlotsChanged();

  // Entry 5 in the bubbles' list records that the grill has been in use: the first seed adds it,
  // and yakiCheck looks for it once no slot is occupied.
  if (ItemArea* bubbles = &windows().item(); !bubbles->yakiFukiListCheck(5)) {
    bubbles->yakiFukiAdd(5);
    if (bubbles->yakiFukiListCheck(3))
      bubbles->yakiFukiDraw(3);
    else if (bubbles->yakiFukiListCheck(4))
      bubbles->yakiFukiDraw(4);
    else
      bubbles->yakiFukiDraw(0);
  }
  fx_.se.play("sound/get1.wav");
}

// --- The frame

void GrillScreen::yakiCheck(std::int64_t now) {
  if (!shown()) return;
  auto& data = sd();
  // Once player.vTime has passed, the rate falls back to 0.1 and its badge goes; a rate already at
  // 0.1 needs neither.
  if (levels_.expMag() != 0.1 && data.player.vTime < now) {
    levels_.setExpMag(0.1);
    showExpBadge(false);
  }
  // The stall keeps selling while the grill is shown.
  if (stall_ != nullptr) stall_->sellWhileGrilling(now);

  // Every occupied slot moves at most one state a frame; after an absence the frames it missed
  // run here at once.
  settleSlots(now, 1, false);
  const bool anyOccupied = std::any_of(data.kurupon.begin(), data.kurupon.end(),
                                       [](const data::GrillSlot& g) { return g.flg; });

  // The grill has just become empty: the bubbles say where to go next.
  ItemArea* bubbles = &windows().item();
  if (!anyOccupied && bubbles->yakiFukiListCheck(5)) {
    // Entries with a count of 0 remain in the map, so the counts are added up instead of testing
    // for an empty map. Counts of 0 and 0 give bubble 3; counts of 0 and 2 give bubble 4, but only
    // with an empty stock.
    std::int64_t seeds = 0;
    for (const auto& [kind, entry] : data.moto) seeds += entry.num;
    if (seeds == 0)
      bubbles->yakiFukiAdd(3);
    else if (data.player.stock.empty())
      bubbles->yakiFukiAdd(4);
    bubbles->yakiFukiDraw(5);
  }
}

// The rules first, then the sprites: a slot that passed through several states is drawn only in
// the one it ends in, so none of the sheets of the states between is ever loaded. `fresh`: the
// slots are not drawn yet (the grill's drawing), and one that did not move is drawn as it is.
bool GrillScreen::settleSlots(std::int64_t now, int atLeast, bool fresh) {
  auto& data = sd();
  grill::SettledGrill settled;
  for (const Slot slot : data::grillSlots()) {
    grill::SettledSlot& settle = settled.at(slot);
    if (fresh) {
      // Before the first drawing the views hold no sprites to ask, so the state itself tells
      // whether the slot will have an idle sprite.
      settle.canIdle = grill::hasIdleSprite(data.kurupon.at(slot).state);
      settle.mainShown = true;
    } else {
      const SlotView& v = views_.at(slot);
      settle.canIdle = v.main && v.idle;
      // False while a tap or idle sprite stands in for the main one, so the rules can see that an
      // animation is already running.
      settle.mainShown = v.main && v.main->isVisible;
    }
  }
  // Changes the slots and flags themselves; settled only reports, for each slot, how many moves
  // were made, the last of them, what was reached and whether an idle animation began.
  grill::settleFrames(data.kurupon, now, data.flags, draw_, settled, atLeast);
  bool changed = false;
  grill::Reached reached;
  for (const Slot slot : data::grillSlots()) {
    const grill::SettledSlot& settle = settled.at(slot);
    if (settle.moves == 0) continue;
    changed = true;
    // Summed over all slots, so that tellAway is called once for the whole pass and not once a
    // creature.
    reached += settle.reached;
    if (settle.last.evolved) platform::logLine(settle.last.label);
  }
  if (changed) {
    markSlotsChanged();
    tellAway(reached);
  }
  // The sheets of the states the slots end in are decoded together, off this thread.
  std::optional<platform::TextureBatch> batch;
  // Declared outside the loop because it has to live while the sprites below are made. A frame in
  // which nothing moved opens no batch.
  if (changed || fresh) batch.emplace(fx_.stage.textures());
  for (const Slot slot : data::grillSlots()) {
    const grill::SettledSlot& settle = settled.at(slot);
    // A partner used up by an evolution is cleared by the evolved slot.
    if (!data.kurupon.at(slot).flg) continue;
    // applyTransition only tidies up after the state just before the new one. A seed that made
    // three moves ends in kNearlyBest with a last move from kGood, while its view still holds the
    // seed's sprite, so everything is cleared first.
    if (settle.moves > 1) clearSlotSprites(slot);
    if (settle.moves > 0)
      applyTransition(slot, settle.last, now);
    else if (fresh)
      drawSlot(slot);
    // After the transition, because the idle sprite to be played may only just have been made by
    // it.
    if (settle.idleStarted) startIdle(slot);
  }
  return changed;
}

void GrillScreen::startIdle(Slot slot) {
  SlotView& v = views_.at(slot);
  if (!v.idle || !v.main) return;
  v.main->isVisible = false;
  v.idle->isVisible = true;
  SpriteRegistry::play(*v.idle);
  // One timer serves both tap and idle, so the newest animation decides when the main sprite comes
  // back.
  fx_.anim.cancel(v.pending);
  // Tied to the row's group and not to the idle sprite, so it survives a change of sprites;
  // idleEnd therefore checks what it finds.
  v.pending = fx_.anim.delay(rows_[grill::rowOf(slot.number())], 1000, scope_,
                             [this, slot] { idleEnd(slot); });
}

// Draws the result of one move that the rules have already made. The switch goes by the state that
// was left, so the case kSeed makes the sprites of kMada, and so on.
void GrillScreen::applyTransition(Slot slot, const grill::Transition& t, std::int64_t /*now*/) {
  SlotView& v = views_.at(slot);
  if (t.evolved) {
    clearSlotSprites(Slot::fromOneBased(t.partner));
    evolutionEffect();
    if (v.tap) v.tap->removeSelf();
    if (v.idle) v.idle->removeSelf();
    v.tap = v.idle = nullptr;
    setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 5, 500, -2, true));
    auto& flags = sd().flags;
    // Flag 6 lets the talk come only with the first evolution. It is set and saved before the
    // delay, so a second evolution during the burst does not start the talk again.
    if (!flags.at1(6)) {
      flags.at1(6) = true;
      saves_.save(data::Key::flags);
      // deroze speaks once the burst has faded: her talk dims the screen but for the creature
      // it is about.
      fx_.anim.delay(flights_, kEvolutionEffectMs, scope_, [this, slot] {
        talks_.talk()->start(talk::talks::evolution);
        if (auto* speech = talks_.speech(); speech && talks_.talk()->input() != talk::kNone)
          speech->lightThrough(slotBox(slot));
      });
    }
    return;
  }
  switch (t.from) {
    case grill::kSeed:
      setMain(slot, makeSprite(slot, kindFile(slot, "mada_ss.png"), kMada, 3, 600, -2, true));
      makeStateSprites(slot, "mada_ss.png", "mada_tap_ss.png", "mada_rand_ss.png");
      break;
    case grill::kMada:
      setMain(slot, makeSprite(slot, kindFile(slot, "good_ss.png"), kGood, 5, 1000, 0, true));
      makeStateSprites(slot, "good_ss.png", "good_tap_ss.png", "good_rand_ss.png");
      break;
    case grill::kGood:
      if (v.tap) v.tap->removeSelf();
      if (v.idle) v.idle->removeSelf();
      v.tap = v.idle = nullptr;
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_0.png"), kBest0, 5, 500, -2, true));
      break;
    case grill::kNearlyBest:
      setMain(slot, makeSprite(slot, kindFile(slot, "best_ss_1.png"), kBest1, 2, 100, 0, true));
      // The fan brings young creatures straight to state 3, with their early sprites still made.
      if (v.tap) v.tap->removeSelf();
      v.tap = nullptr;
      if (v.idle) v.idle->removeSelf();
      v.idle = makeSprite(slot, kindFile(slot, "best_ss_2.png"), kBest2, 10, 1000, 1, false);
      if (v.idle) v.idle->isVisible = false;
      break;
    case grill::kBest:
      if (v.idle) v.idle->removeSelf();
      v.idle = nullptr;
      setMain(slot, makeSprite(slot, kindFile(slot, "nobose_ss.png"), kNobose, 5, 500, -2, true));
      // The steam is not kept in the view: it removes itself when it has risen, and clearing the
      // slot does not touch it.
      steam(slot);
      break;
    case grill::kNobose:
    case grill::kEvolved:
      // The rules have already chosen between kBursting and kEvolvedBursting; both look the same,
      // and burnFinish accepts either.
      startBurst(slot);
      break;
    default:
      break;
  }
}

platform::Bounds GrillScreen::slotBox(Slot slot) const {
  const grill::SlotPlace p = place(slot);
  // A creature's frame is 120 x 129 at the slot's width; the evolved ones' auras fill it.
  const float margin = 4 * s, height = p.width * 129 / 120;
  platform::Bounds box{p.x - p.width / 2 - margin, p.bottom - height - margin,
                       p.x + p.width / 2 + margin, p.bottom + margin};
  const SlotView& v = views_.at(slot);
  // Widens the box by what is really drawn, so a sprite larger than the standard frame is still
  // inside it.
  if (v.main && !v.main->removed()) box.add(v.main->contentBounds());
  return box;
}

void GrillScreen::steam(Slot slot) {
  auto img = fx_.stage.newImage(&rowLayer(slot), "image/kurupon_com/yuge.png");
  const grill::SlotPlace p = place(slot);
  const float scale = p.width / 120;
  img->setScale(scale);
  img->anchorY = 1;
  img->x = p.x;
  // Starts at the top edge of the standard frame, 129 frame units above the bottom line; at a
  // scale of 0.5 that is 64.5. From there it rises by its own height.
  img->y = p.bottom - 129 * scale;
  const float rise = img->height() * scale;
  fx_.anim.to(img, {.y = img->y - rise}, scope_,
              {.time = 1000, .onComplete = platform::removeTarget});
}

void GrillScreen::evolutionEffect() {
  auto& stage = fx_.stage;
  auto& anim = fx_.anim;
  fx_.se.play("sound/evolve.wav");
  const float cy = 0.4f * H;
  // The fade waits 800 ms and lasts 100, so everything is gone at 900, the moment the first
  // evolution's talk begins.
  constexpr int fade = 100, shown = kEvolutionEffectMs - fade;
  for (const char* file : {"image/yaki/bomb1.png", "image/yaki/bomb2.png"}) {
    auto img = stage.newImage(flights_.get(), file);
    img->x = W / 2;
    img->y = cy;
    img->setScale(0.01f * s);
    anim.to(img, {.xScale = s, .yScale = s}, scope_, {.time = 500, .ease = easing::outBack});
    anim.to(img, {.alpha = 0}, scope_,
            {.time = fade, .delay = shown, .onComplete = platform::removeTarget});
  }
  auto oto = stage.newImage(flights_.get(), "image/yaki/bomb_oto.png");
  oto->setScale(s);
  // Starts half its own size to the right of and above the centre, then slides diagonally into it
  // while the two bursts grow.
  oto->x = W / 2 + oto->width() * s / 2;
  oto->y = cy - oto->height() * s / 2;
  anim.to(oto, {.x = W / 2, .y = cy}, scope_, {.time = 500, .ease = easing::outQuad});
  anim.to(oto, {.alpha = 0}, scope_,
          {.time = fade, .delay = shown, .onComplete = platform::removeTarget});
}

namespace {

// A main object can also be a plain image, such as the burnt picture, which has no sheet. The
// check of the kind is what makes the static_cast valid.
const platform::Sprite* liveSprite(const platform::DisplayObject* o) {
  if (o == nullptr || o->kind() != platform::DisplayObject::Kind::sprite || o->removed())
    return nullptr;
  return static_cast<const platform::Sprite*>(o);
}

}  // namespace

// Runs every frame, so it allocates nothing: the slots' sprites are gathered into an array, and
// a listed sheet is matched by the picture the registry loaded for it, by name only before it
// would be released.
void GrillScreen::ssCheck() {
  // Only sprites held in views_ count as users of a sheet, so a creature sprite kept elsewhere
  // would lose its sheet. The frame calls this last, when the sprites made in it are already in
  // their views.
  if (creatureSheets_.empty()) return;
  // Three places a slot, for main, tap and idle, so count cannot run past the end.
  std::array<const platform::Sprite*, data::kGrillSlots * 3> shown{};
  std::size_t count = 0;
  const auto add = [&](const platform::DisplayObject* o) {
    if (const platform::Sprite* sp = liveSprite(o)) shown[count++] = sp;
  };
  for (const SlotView& v : views_) {
    add(v.main.get());
    add(v.tap.get());
    add(v.idle.get());
  }
  const auto inUse = [&](std::size_t i) {
    const platform::SpriteSheet* sheet = creatureSheetPictures_[i];
    for (std::size_t k = 0; k < count; ++k) {
      if (shown[k]->sheet().get() == sheet) return true;
    }
    // Comparing strings costs more, so it happens only when no picture matched; it still saves a
    // sheet whose listed picture is out of date.
    for (std::size_t k = 0; k < count; ++k) {
      if (shown[k]->file == creatureSheets_[i]) return true;
    }
    return false;
  };
  // Closes the gaps in place and keeps the order: if the second of three sheets is released, the
  // third moves from index 2 to 1 and kept ends at 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < creatureSheets_.size(); ++i) {
    if (!inUse(i)) {
      // The next makeSprite for this file will not find it in the registry and will register and
      // list it anew.
      fx_.sprite.deleteSheet(creatureSheets_[i]);
      continue;
    }
    // Without this check a string would be moved onto itself, which may leave it with any content.
    if (kept != i) {
      creatureSheets_[kept] = std::move(creatureSheets_[i]);
      creatureSheetPictures_[kept] = creatureSheetPictures_[i];
    }
    ++kept;
  }
  creatureSheets_.resize(kept);
  creatureSheetPictures_.resize(kept);
}

}  // namespace kp
