// The grill's touches: the hit test and reactions, collecting with its flights, clearing burnt
// creatures, the end of a flight with the discovery cut-in, and the tutorial's demonstration.
#include <cmath>
#include <utility>

#include "data/data_kurupon.h"
#include "data/progress.h"
#include "frame/facilities.h"
#include "grill/collect_rules.h"
#include "grill/proc_game_shukka_rules.h"
#include "grill/proc_game_yaki.h"
#include "toolkit/proc_iroiro.h"
#include "toolkit/text_styles.h"

namespace kp {

namespace easing = platform::easing;

namespace {
constexpr float W = metrics::W;
constexpr float H = metrics::H;
constexpr float s = metrics::s;
// The tilt before a creature flies off, and the flight itself.
constexpr double kBeforeFlightMs = 1000;
constexpr double kFlightMs = 800;
// The discovery cut-in stays, then fades.
constexpr double kCutInStayMs = 4500, kCutInFadeMs = 500;
}  // namespace

void GrillScreen::yakiPushCheck(const platform::TouchEvent* touch) {
  if (!shown()) return;
  // While the grill tutorial demonstrates, any call clears the grill without reward.
  if (data::grillBeingShown(sd().player)) {
    demonstrationClear();
    return;
  }
  if (touch == nullptr) return;
  // A finger drawn across the grill collects all it crosses: one unit for the whole touch.
  data::KeySet unit;
  for (const Slot slot : data::grillSlots()) {
    const data::GrillSlot& g = sd().kurupon.at(slot);
    const SlotView& v = views_.at(slot);
    if (!g.flg || !v.main || v.main->removed()) continue;
    const grill::SlotPlace p = place(slot);
    const float w = v.main->width() * std::abs(v.main->xScale);
    const float h = v.main->height() * std::abs(v.main->yScale);
    if (!grill::touchHitsSlot(p.x, p.bottom, w, h, g.state, touch->x, touch->y)) continue;
    const grill::TapOutcome outcome = grill::tapOutcome(g.type, g.state);
    switch (outcome.kind) {
      case grill::TapOutcome::Kind::seedReaction:
      case grill::TapOutcome::Kind::tapReaction:
        react(slot, outcome);
        break;
      case grill::TapOutcome::Kind::collect:
        unit.add(collect(slot, outcome));
        break;
      case grill::TapOutcome::Kind::clearBurnt:
        unit.add(clearBurnt(slot));
        break;
      case grill::TapOutcome::Kind::none:
        break;
    }
  }
  saves_.commit(unit);
}

void GrillScreen::react(Slot slot, const grill::TapOutcome& outcome) {
  SlotView& v = views_.at(slot);
  if (outcome.kind == grill::TapOutcome::Kind::seedReaction) {
    if (auto seed = std::dynamic_pointer_cast<platform::Sprite>(v.main))
      SpriteRegistry::play(*seed);
  } else if (v.tap) {
    if (!v.tap->isVisible) {
      v.tap->isVisible = true;
      v.main->isVisible = false;
      if (v.idle) v.idle->isVisible = false;
    }
    SpriteRegistry::play(*v.tap);
    fx_.anim.cancel(v.pending);
    v.pending = fx_.anim.delay(rows_[grill::rowOf(slot.number())], 1000, scope_,
                               [this, slot] { tapEnd(slot); });
  }
  if (grill::touchSoundTick(touchSoundFlag_.at(slot))) fx_.se.play("sound/kp_touch.wav");
}

data::KeySet GrillScreen::collect(Slot slot, const grill::TapOutcome& outcome) {
  using data::Key;
  auto& data = sd();
  data::GrillSlot& g = data.kurupon.at(slot);
  const int kind = g.type;
  const bool evolved = outcome.flight == grill::Flight::evolved;
  g.flg = false;
  g.state = grill::kCollected;
  data::KeySet unit{Key::kurupon, Key::player, Key::note};
  grill::addToStock(data.player.stock, kind, outcome.quality);
  if (!evolved) unit.add(levels_.gainExp(kind, outcome.grade));
  if (windows().item().yakiFukiListCheck(4)) windows().item().yakiFukiDraw(4);
  if (grill::recordCollection(data.note, data.flags, kind, outcome.form)) {
    if (!discovery_) discovery_ = grill::Discovery{kind, outcome.form};
    unit.add(Key::flags);
    const grill::DiscoveryGift gift = grill::discoveryGift(data.note, data.flags, data.zairyo);
    if (gift == grill::DiscoveryGift::riceFlour) unit.add(Key::zairyo);
    if (gift != grill::DiscoveryGift::none && giftNotice_ == grill::DiscoveryGift::none)
      giftNotice_ = gift;
  }
  if (evolved) unit.add(levels_.gainExp(kind, outcome.grade));

  // The creature shows its get sheet in its row, then tilts, then flies.
  SlotView& v = views_.at(slot);
  fx_.anim.cancel(v.pending);
  for (auto* p : {&v.tap, &v.idle}) {
    if (*p) (*p)->removeSelf();
    *p = nullptr;
  }
  const bool nobose = std::string(outcome.getSheet) == "nobose_get.png";
  auto get = makeSprite(slot, kindFile(slot, outcome.getSheet), Sheet{120, 180, 15}, 15, 1000,
                        nobose ? 0 : 1, true);
  setMain(slot, get);
  scheduleFinish(slot, kBeforeFlightMs + kFlightMs);
  if (!get) return unit;
  if (!evolved) fx_.se.play("sound/get1.wav");
  auto& anim = fx_.anim;
  anim.delay(get, 400, scope_, [this] { fx_.se.play("sound/pon.wav"); });
  anim.to(get, {.rotation = 20}, scope_,
          {.time = 500, .delay = 500, .onComplete = [this, slot, flight = outcome.flight] {
             startFlight(slot, flight);
           }});
  return unit;
}

data::KeySet GrillScreen::clearBurnt(Slot slot) {
  auto& data = sd();
  data::GrillSlot& g = data.kurupon.at(slot);
  g.flg = false;
  data::KeySet unit{data::Key::kurupon, data::Key::note};
  grill::recordBurnt(data.note);
  unit.add(levels_.gainExp(g.type, 3));
  g.state = grill::kCollected;
  clearSlotSprites(slot);
  auto img = burntPicture(slot, *flights_);
  setMain(slot, img);
  fx_.se.play("sound/get2.wav");
  commonPath(img, false);
  scheduleFinish(slot, kFlightMs);
  return unit;
}

void GrillScreen::demonstrationClear() {
  for (const Slot slot : data::grillSlots()) {
    data::GrillSlot& g = sd().kurupon.at(slot);
    if (!g.flg) continue;
    g.flg = false;
    markSlotsChanged();
    SlotView& v = views_.at(slot);
    fx_.anim.cancel(v.pending);
    for (auto* p : {&v.tap, &v.idle}) {
      if (*p) (*p)->removeSelf();
      *p = nullptr;
    }
    if (v.main && !v.main->removed()) {
      flights_->insert(v.main);
      commonPath(v.main, false);
    }
    scheduleFinish(slot, kFlightMs);
  }
}

void GrillScreen::startFlight(Slot slot, grill::Flight flight) {
  SlotView& v = views_.at(slot);
  if (!v.main || v.main->removed()) return;
  auto& stage = fx_.stage;
  auto& anim = fx_.anim;
  const grill::SlotPlace p = place(slot);
  const float size = 1.1f * p.width / 120;
  switch (flight) {
    case grill::Flight::plain: {
      auto img = stage.newImage(flights_.get(), kindFile(slot, "get_lose.png"));
      img->anchorY = 1;
      img->x = p.x;
      img->y = p.bottom;
      img->setScale(size);
      img->rotation = 35;
      setMain(slot, img);
      fx_.se.play("sound/get2.wav");
      commonPath(img, false);
      break;
    }
    case grill::Flight::evolved: {
      auto sprite = std::dynamic_pointer_cast<platform::Sprite>(v.main);
      if (sprite) SpriteRegistry::play(*sprite);
      flights_->insert(v.main);
      v.main->x += v.main->width() * std::abs(v.main->xScale) / 4;
      v.main->y -= v.main->height() * std::abs(v.main->yScale) / 2;
      fx_.se.play("sound/get2.wav");
      commonPath(v.main, false);
      break;
    }
    case grill::Flight::peak: {
      auto best =
          makeSprite(slot, kindFile(slot, "get_best.png"), Sheet{120, 129, 10}, 10, 1500, 0, true);
      if (!best) return;
      flights_->insert(best);
      best->setScale(size);
      best->rotation = 5.0f * static_cast<float>(draw_(-2, 7));
      setMain(slot, best);
      fx_.se.play("sound/get2.wav");
      // Two sparks leave the shoulders outward, growing and fading.
      const float top = best->y - best->height() * size;
      for (const int side : {-1, 1}) {
        auto spark = stage.newImage(flights_.get(), side < 0 ? "image/kurupon_com/aegi1.png"
                                                             : "image/kurupon_com/aegi2.png");
        spark->setScale(size);
        spark->x = best->x + static_cast<float>(side) * best->width() * size * 0.35f;
        spark->y = top + best->height() * size * 0.3f;
        const float dx = 0.1f * W + static_cast<float>(draw_(1, static_cast<int>(0.2f * W)));
        const float dy = 0.1f * H + static_cast<float>(draw_(1, static_cast<int>(0.2f * H)));
        anim.to(spark,
                {.x = spark->x + static_cast<float>(side) * dx,
                 .y = spark->y - dy,
                 .xScale = 3 * size,
                 .yScale = 3 * size},
                scope_, {.time = 800, .ease = easing::outQuad});
        anim.to(spark, {.alpha = 0}, scope_,
                {.time = 200, .delay = 600, .onComplete = platform::removeTarget});
      }
      commonPath(best, true);
      fx_.se.play("sound/a-n.wav");
      break;
    }
    case grill::Flight::none:
      break;
  }
}

// The way to the stock box at the lower left; the peak flight swells first, then shrinks.
void GrillScreen::commonPath(const platform::ObjectPtr& object, bool peak) {
  auto& anim = fx_.anim;
  const float d = static_cast<float>(draw_(-5, 5));
  anim.to(object, {.x = 0.1f * W + 2 * d}, scope_, {.time = kFlightMs, .ease = easing::outQuad});
  const float e = static_cast<float>(peak ? draw_(-5, 10) : draw_(-2, 5));
  const float up = peak ? 10 * e : -10 * e;
  if (peak) {
    const float sx = object->xScale, sy = object->yScale;
    anim.to(object, {.y = object->y + up, .xScale = sx * 1.5f, .yScale = sy * 1.5f}, scope_,
            {.time = 500, .ease = easing::outQuad});
    anim.to(object, {.y = 0.85f * H, .xScale = sx / 3, .yScale = sy / 3}, scope_,
            {.time = 300, .delay = 500, .ease = easing::inQuad});
  } else {
    anim.to(object, {.y = object->y + up}, scope_, {.time = 500, .ease = easing::outQuad});
    anim.to(object, {.y = 0.85f * H}, scope_, {.time = 300, .delay = 500, .ease = easing::inQuad});
  }
  anim.to(object, {.alpha = 0}, scope_, {.time = 50, .delay = 750});
}

// The end of a flight belongs to the screen, not to the drawing: its first step, the notice of a
// discovery's gift, runs even when the grill was left; the rest only on the drawing that started
// the flight.
void GrillScreen::scheduleFinish(Slot slot, double ms) {
  fx_.anim.delay(keeper_, ms, life_, [this, slot, drawing = scope_.ref()] {
    if (drawing.alive())
      collectFinish(slot);
    else
      settleDiscovery();
  });
}

void GrillScreen::settleDiscovery() {
  const grill::DiscoveryGift gift = std::exchange(giftNotice_, grill::DiscoveryGift::none);
  if (gift == grill::DiscoveryGift::riceFlour) talks_.shopNew(1);
  if (gift == grill::DiscoveryGift::newGoods) talks_.shopNew(0);
}

void GrillScreen::collectFinish(Slot slot) {
  settleDiscovery();
  SlotView& v = views_.at(slot);
  if (v.main) v.main->removeSelf();
  v = {};
  const bool notice = levels_.showLevelUp();
  refreshGauge();
  // The level-up's notice lies over the cut-in's band: the band comes once it has gone.
  if (discovery_) showCutIn(notice ? kNoticeMs : 0);
  if (!talks_.speaking() && shukka::overLimit(saves_.records().player))
    windows().stock().stockOver();
}

void GrillScreen::showCutIn(double bandAfter) {
  const grill::Discovery found = *std::exchange(discovery_, std::nullopt);
  if (!cutIn_) return;
  auto& anim = fx_.anim;
  anim.cancel(cutInTween_);
  anim.cancel(cutInPop_);
  drawCutInBand(found, bandAfter);
  cutIn_->toFront();
  cutIn_->alpha = 1;
  cutIn_->isVisible = true;
  cutIn_->active(
      states_.hasState(GameState::note));  // it leads to the notebook, once that is in the game
  // The tag pops up with a little overshoot; its hit box keeps its full size meanwhile.
  const float sx = cutIn_->xScale, sy = cutIn_->yScale;
  cutIn_->setScale(0.5f * sx, 0.5f * sy);
  cutInPop_ =
      anim.to(cutIn_, {.xScale = sx, .yScale = sy}, scope_, {.time = 350, .ease = easing::outBack});
  // The cut-in would cover the hint bubble's words: the bubble waits until it has gone.
  windows().item().holdBubbles(true);
  cutInTween_ = anim.to(cutIn_, {.alpha = 0}, scope_,
                        {.time = kCutInFadeMs, .delay = kCutInStayMs, .onComplete = [this] {
                           cutIn_->isVisible = false;
                           cutIn_->active(false);
                           cutIn_->alpha = 1;
                           windows().item().holdBubbles(false);
                         }});
}

// The band slides in from beyond the right edge and settles with a small bounce under the tag;
// the creature found hops twice in its medallion, and again later, with twinkles around it; the
// band drifts out as the tag fades. Coming late, it keeps to what still fits before that.
void GrillScreen::drawCutInBand(const grill::Discovery& found, double after) {
  auto& stage = fx_.stage;
  auto& anim = fx_.anim;
  if (cutInBand_) cutInBand_->removeSelf();
  cutInBand_ = stage.newGroup(root_.get());
  platform::Group* band = cutInBand_.get();
  // The band's picture is 380 x 130: the medallion (radius 50) centred 65 from its left and
  // top, the ribbon's middle 67 from its top and its paper right of the medallion.
  const float bandX = W - 4 * s - 190 * s, bandY = 0.15f * H + 84 * s;
  band->x = W + 200 * s;
  band->y = bandY;
  // Out of sight beyond the edge until it comes, also where the window shows past the frame.
  band->isVisible = false;
  anim.delay(cutInBand_, after, scope_, [this](const platform::ObjectPtr& target) {
    target->isVisible = true;
    fx_.se.play("sound/discovery.wav");
  });
  auto plate = stage.newImage(band, "image/yaki/cutin_band.png");
  plate->setScale(s);
  const float medallionX = (65 - 190) * s;

  if (const char* name = data::kindName(found.kind)) {
    auto label = stage.newText(band, text_style::balloon(fx_.font, grill::kCutInNameSize, name));
    label->x = (243 - 190) * s;
    label->y = 2 * s;
    if (label->width() > grill::kCutInNameWidth)
      label->setScale(grill::kCutInNameWidth / label->width());
  }

  // The portrait stands in the medallion, on its lower rim.
  auto creature = stage.newImage(band, grill::discoveryPicture(found));
  const float cs = 0.75f * s, groundY = 48 * s;
  creature->setScale(cs);
  creature->anchorY = 1;
  creature->x = medallionX;
  creature->y = groundY;
  auto hop = [&](double at) {
    anim.to(creature, {.y = groundY - 24 * s}, scope_,
            {.time = 170, .delay = at, .ease = easing::outQuad});
    anim.to(creature, {.y = groundY}, scope_,
            {.time = 170, .delay = at + 170, .ease = easing::inQuad});
    anim.to(creature, {.xScale = 1.12f * cs, .yScale = 0.88f * cs}, scope_,
            {.time = 80, .delay = at + 340, .ease = easing::outQuad});
    anim.to(creature, {.xScale = cs, .yScale = cs}, scope_,
            {.time = 140, .delay = at + 420, .ease = easing::outBack});
  };
  constexpr double kLastStart = kCutInStayMs - 600;
  for (const double at : {550.0, 1150.0, 2900.0}) {
    if (after + at <= kLastStart) hop(after + at);
  }

  // Twinkles pop up around the medallion, turn and shrink away.
  struct Twinkle {
    float dx, dy, scale;
    double at;
  };
  constexpr Twinkle kTwinkles[] = {
      {-60, -52, 0.9f, 500}, {56, -58, 0.7f, 650}, {-66, 40, 0.6f, 800}, {8, -76, 0.6f, 2850}};
  for (const Twinkle& t : kTwinkles) {
    if (after + t.at > kLastStart) continue;
    auto spark = stage.newImage(band, "image/yaki/cutin_sparkle.png");
    spark->x = medallionX + t.dx * s;
    spark->y = t.dy * s;
    spark->setScale(0);
    const float k = t.scale * s;
    anim.to(spark, {.xScale = k, .yScale = k}, scope_,
            {.time = 220, .delay = after + t.at, .ease = easing::outBack});
    anim.to(spark, {.xScale = 0, .yScale = 0, .rotation = 90}, scope_,
            {.time = 380, .delay = after + t.at + 360, .ease = easing::inQuad});
  }

  anim.to(cutInBand_, {.x = bandX}, scope_,
          {.time = 450, .delay = after + 80, .ease = easing::outBack});
  anim.to(cutInBand_, {.x = bandX + 30 * s, .alpha = 0}, scope_,
          {.time = kCutInFadeMs,
           .delay = kCutInStayMs,
           .ease = easing::inQuad,
           .onComplete = platform::removeTarget});
}

}  // namespace kp
