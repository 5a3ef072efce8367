// The stall screen's frame: the customers' sprites, the sales' hops, flowers and effects, deroze's
// faces and the crowd.
#include <cmath>
#include <string>

#include "data/save_data.h"
#include "frame/facilities.h"
#include "stall/proc_yatai.h"

namespace kp {

namespace {

constexpr float W = metrics::W;
constexpr float H = metrics::H;
constexpr float s = metrics::s;

constexpr int kFrameW = 170, kFrameH = 255;
// The drawn height of one frame. A customer's sprite is anchored at its feet, so `-kBodyH` in its
// group is the top of the frame, where the flowers start.
constexpr float kBodyH = kFrameH * s;
constexpr int kWalking = 1, kHappy = 2, kSad = 3;  // the customers' and deroze's frames
constexpr int kDerozeNormal = 1;
constexpr double kEffectMs = 1000;

}  // namespace

// Turns a 1-based street slot into its entry in `views_`. An index outside the table gives null,
// so each caller tests the result before use.
StallScreen::CustomerView* StallScreen::view(int slot) {
  const auto place = data::Slot::fromOneBased(slot);
  if (!views_.has(place)) return nullptr;
  return &views_.at(place);
}

void StallScreen::yataiPlay() {
  if (!shown()) return;
  // The stall talk holds the street still.
  if (talks_.talk()->helpNow() == talk::talks::stall) return;
  auto r = refs();
  // The step refills `frame_` from scratch, so everything below reads only this frame's events.
  // The rules have already changed the records by then; the rest saves and draws the outcome.
  street_.step(r, sd().flags, now(), draw_, frame_);

  // Whatever the frame's arrival and sales changed is written once, as one unit.
  data::KeySet unit;
  if (frame_.saveYatai) unit.add(data::Key::yatai);
  if (frame_.catchUp) {
    if (away::AwayReport* report = talks_.awayTally())
      report->addSale(frame_.catchUp->units, frame_.catchUp->money);
  }
  // A catch-up that sells the last unit closes the stall, which leaves `saveYatai` false for this
  // frame. The units sold are then what gets the stall record written, along with the player's
  // money.
  if (frame_.catchUp && frame_.catchUp->units > 0) {
    afterSales(frame_.catchUp->counterChanged);
    unit.add({data::Key::yatai, data::Key::player});
  }
  if (frame_.megaphoneEnded && megaButton_) megaButton_->active(true);
  // An eviction and an arrival in one frame name the same slot. The old view must go first, or the
  // newcomer's sprites would be the ones removed.
  if (frame_.evicted != 0) removeCustomer(frame_.evicted);
  if (frame_.arrived != 0) makeCustomer(frame_.arrived);
  for (const auto& sale : frame_.sales) {
    if (sale.sold()) {
      afterSales(sale.sale->closedUp);
      unit.add({data::Key::yatai, data::Key::player});
      playSold(sale.slot, sale.serial);
    } else {
      playUnsold(sale.slot);
    }
  }
  saves_.commit(unit);
  for (int slot : frame_.removed) removeCustomer(slot);
  // Placing comes after the arrivals and removals, so a newcomer stands at its street position in
  // its first frame.
  for (int slot = 1; slot <= stall::kCustomerSlots; ++slot) {
    if (const stall::Customer* c = street_.at1(slot)) placeCustomer(slot, *c);
  }

  const float crowd = street_.crowdOpacity();
  // With the crowd at 0 and the sprites already at 0 nothing is written. The test on `gaya2_` lets
  // the last step of a fade, say 0.04 to 0, still reach both sprites.
  if (gaya1_ && gaya2_ && (crowd != 0 || gaya2_->alpha != 0)) {
    gaya1_->alpha = crowd;
    gaya2_->alpha = crowd;
  }
}

void StallScreen::afterSales(bool counterChanged) {
  // A catch-up's many checks fall in one frame: one sound stands for them all.
  fx_.se.play("sound/buy.wav");
  wallet_.rollMoney();
  yataiYataiDraw();
  if (counterChanged) yataiKPDraw();
}

// Builds the sprites for a customer the street already holds, and copies its serial into the view.
// Later steps compare that serial to tell this customer from the next one in the same slot.
void StallScreen::makeCustomer(int slot) {
  const stall::Customer* c = street_.at1(slot);
  CustomerView* v = view(slot);
  if (c == nullptr || v == nullptr || !customersLayer_) return;
  const std::string sheet = stall::lookSheet(c->look);
  if (!fx_.sprite.seekSeet(sheet)) {
    layers_.loadStateSheet(sheet, kFrameW, kFrameH, 3);
    customerSheets_.push_back(sheet);
  }
  auto body = fx_.sprite.newSprite(sheet, "customer", 1, 3, 0, 0);
  if (!body) return;
  auto group = fx_.stage.newGroup(customersLayer_.get());
  group->insert(body);
  body->setScale(s);
  body->anchorY = 1;  // the feet
  body->setFrame(kWalking);
  *v = {c->serial, group, body, nullptr};
}

void StallScreen::putCustomer(int slot, const stall::Customer& c) {
  if (!shown()) return;
  removeCustomer(slot);
  // `put` gives the customer a fresh serial, and `makeCustomer` reads the customer back from the
  // street, so this order is needed.
  street_.put(slot, c);
  makeCustomer(slot);
}

// Clears only the view; the street's own record of the customer is left as it is.
void StallScreen::removeCustomer(int slot) {
  CustomerView* v = view(slot);
  if (v == nullptr) return;
  // The effect and the flowers go with the customer's group.
  if (v->group) v->group->removeSelf();
  *v = {};
}

void StallScreen::placeCustomer(int slot, const stall::Customer& c) {
  CustomerView* v = view(slot);
  if (v == nullptr || !v->group || v->serial != c.serial) return;
  // Position 600, for example, gives 600 * 0.0012625 = 0.7575 of the width, less half the drawn
  // frame.
  const float x = stall::customerX(c.position, kFrameW * s, W);
  v->group->x = x;
  v->group->y = stall::customerY(x, yataiY_ + 0.17f * H);
  // Only the body is mirrored, so the effect and flowers in the group keep their orientation.
  v->body->xScale = c.facingLeft ? -s : s;
}

void StallScreen::derozeFace(int frame) {
  if (deroze_ && !deroze_->removed()) deroze_->setFrame(frame);
}

// Chains three tweens of 75, 250 and 150 ms, so a buyer starts to leave about 475 ms after the
// sale. Until then its speed stays 0 and it stands at the counter.
void StallScreen::playSold(int slot, std::uint32_t serial) {
  CustomerView* v = view(slot);
  if (v == nullptr || !v->body || v->serial != serial) return;
  derozeFace(kHappy);
  auto& anim = fx_.anim;
  // Each step finds its customer again: the customer may have gone from the street.
  auto here = [this, slot, serial]() -> CustomerView* {
    if (!customerHere(slot, serial)) return nullptr;
    CustomerView* cv = view(slot);
    return cv != nullptr && cv->serial == serial && cv->body ? cv : nullptr;
  };
  anim.to(v->body, {.y = 0.05f * kBodyH}, scope_,
          {.time = 75, .onComplete = [this, here, slot, serial] {
             CustomerView* cv = here();
             if (cv == nullptr) return;
             cv->body->setFrame(kHappy);
             auto& stage = fx_.stage;
             auto& tweens = fx_.anim;
             for (int k = 0; k < 5; ++k) {
               auto flower = stage.newImage(
                   cv->group.get(), k % 2 == 0 ? "image/yatai/hana1.png" : "image/yatai/hana2.png");
               flower->setScale((0.5f + 0.12f * static_cast<float>(k)) * s);
               flower->y = -kBodyH;
               // The five angles run from 18 to 162 degrees in steps of 36, fanning the flowers
               // from left to right. The middle one, at 90 degrees, rises straight up by `50 * s`.
               const float angle = 3.14159265f * (0.1f + 0.2f * static_cast<float>(k));
               tweens.to(flower,
                         {.x = -std::cos(angle) * 60 * s, .y = -kBodyH - std::sin(angle) * 50 * s},
                         scope_, {.time = 400, .onComplete = platform::removeTarget});
             }
             tweens.to(cv->body, {.y = -0.10f * kBodyH}, scope_,
                       {.time = 250, .onComplete = [this, here, slot, serial] {
                          CustomerView* cv2 = here();
                          if (cv2 == nullptr) return;
                          fx_.anim.to(cv2->body, {.y = 0}, scope_,
                                      {.time = 150, .onComplete = [this, here, slot, serial] {
                                         // `showEffect` takes no serial, so without this test the
                                         // effect could appear over a newcomer in the slot.
                                         if (here() == nullptr) return;
                                         street_.leave(slot, serial);
                                         showEffect(slot, "image/yatai/good_ss.png");
                                       }});
                        }});
           }});
}

// Needs no serial, as it runs in the same frame as the failed sale. The street has already turned
// this customer back.
void StallScreen::playUnsold(int slot) {
  CustomerView* v = view(slot);
  if (v == nullptr || !v->body) return;
  v->body->setFrame(kSad);
  derozeFace(kSad);
  showEffect(slot, "image/yatai/bad_ss.png");
}

void StallScreen::showEffect(int slot, const std::string& sheet) {
  CustomerView* v = view(slot);
  if (v == nullptr || !v->group) return;
  layers_.loadStateSheet(sheet, 120, 125, 4);
  // A view holds one effect at a time, so an earlier one is removed before its pointer is
  // replaced.
  if (v->effect) v->effect->removeSelf();
  auto effect = fx_.sprite.newSprite(sheet, "effect", 1, 4, 400, 0);
  if (!effect) return;
  v->group->insert(effect);
  effect->setScale(s);
  effect->y = -kBodyH - 22 * s;
  SpriteRegistry::play(*effect);
  v->effect = effect;
  auto& anim = fx_.anim;
  anim.delay(effect, kEffectMs, scope_, platform::removeTarget);
  if (deroze_) {
    // Deroze's face returns to normal `kEffectMs` after the effect starts. For a sale that is
    // about 475 + 1000 = 1475 ms after the happy face was set.
    anim.delay(deroze_, kEffectMs, scope_, [this] { derozeFace(kDerozeNormal); });
  }
}

}  // namespace kp
