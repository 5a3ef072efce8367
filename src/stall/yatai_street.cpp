#include "stall/yatai_street.h"

#include <algorithm>
#include <cmath>

namespace kp::stall {

const char* lookSheet(Look look) {
  switch (look) {
    case Look::folk1:
      return "image/yatai/customer/1_ss.png";
    case Look::folk2:
      return "image/yatai/customer/2_ss.png";
    case Look::folk3:
      return "image/yatai/customer/3_ss.png";
    case Look::folk4:
      return "image/yatai/customer/4_ss.png";
    case Look::folk5:
      return "image/yatai/customer/5_ss.png";
    case Look::folk6:
      return "image/yatai/customer/6_ss.png";
    case Look::folk7:
      return "image/yatai/customer/7_ss.png";
    case Look::shokunin:
      return "image/onegai/shokunin.png";
    case Look::onesan:
      return "image/onegai/onesan.png";
    case Look::gari:
      return "image/onegai/gari.png";
    case Look::dancer:
      return "image/onegai/dancer.png";
  }
  return "image/yatai/customer/1_ss.png";
}

Look customerLook(int d, const data::Flags& flags) {
  // Each band of 200 is one townsfolk; the first 30 of bands 4 to 7 go to a story visitor once
  // the matching main request is done (flags 21 to 24).
  struct Band {
    int from;
    Look folk;
    std::size_t flag;
    Look visitor;
  };
  static constexpr Band kBands[] = {
      {1, Look::folk1, 0, Look::folk1},      {201, Look::folk2, 0, Look::folk2},
      {401, Look::folk3, 0, Look::folk3},    {601, Look::folk4, 21, Look::shokunin},
      {801, Look::folk5, 22, Look::onesan},  {1001, Look::folk6, 23, Look::gari},
      {1201, Look::folk7, 24, Look::dancer},
  };
  const Band* band = &kBands[0];
  for (const auto& b : kBands) {
    if (d >= b.from) band = &b;
  }
  if (band->flag != 0 && d < band->from + 30 && flags.at1(band->flag)) return band->visitor;
  return band->folk;
}

int lookDrawTop(int place) {
  return place == 1 ? 1000 : 1400;
}

void StreetFrame::clear() {
  catchUp.reset();
  evicted = arrived = 0;
  saveYatai = megaphoneEnded = false;
  gaveUp.clear();
  sales.clear();
  removed.clear();
  queue = 0;
}

void Street::clear() {
  for (auto& c : slots_) c.reset();
  humanNum_ = 1;
}

std::optional<Customer>& Street::slot1(int slot) {
  return slots_[static_cast<std::size_t>(std::clamp(slot, 1, kCustomerSlots) - 1)];
}

Customer* Street::at1(int slot) {
  if (slot < 1 || slot > kCustomerSlots) return nullptr;
  auto& c = slot1(slot);
  return c ? &*c : nullptr;
}

const Customer* Street::at1(int slot) const {
  return const_cast<Street*>(this)->at1(slot);
}

int Street::count() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& c) { return c.has_value(); }));
}

Customer& Street::put(int slot, Customer c) {
  c.serial = nextSerial_++;
  auto& opt = slot1(slot);
  opt = c;
  return *opt;
}

bool Street::leave(int slot, std::uint32_t serial) {
  Customer* c = at1(slot);
  if (c == nullptr || c->serial != serial) return false;
  c->facingLeft = true;
  c->speed = -5;
  return true;
}

float Street::crowdOpacity() const {
  return static_cast<float>(std::min(yataiAlpha, 1.0));
}

namespace {
// One who walks up to the stall may give up on the way, joins the queue's end (q customers
// already stand in it), or walks on once there is room again.
void approach(Customer& c, int slot, const Draw& draw, int& q, StreetFrame& out) {
  if (c.position > 200 && draw(1, 1000) == 1) {
    c.facingLeft = true;
    c.speed = -5;
    out.gaveUp.push_back(slot);
  } else if (c.position >= kStallPosition - 100 * q) {
    c.speed = 0;
    ++q;
  } else if (c.speed == 0) {
    c.speed = 5;
  }
}

// One who waits at the counter buys when the wait is over; until then it keeps its place.
void waitToBuy(Customer& c, int slot, StallRefs& s, const Draw& draw, int& q, StreetFrame& out) {
  if (c.wait == 1) {
    StallSale sale{slot, c.serial, yataiSellCheck(s, SellMode::atStall, draw)};
    // One who finds nothing turns back at once; a buyer turns once its hop is over.
    if (!sale.sold()) {
      c.facingLeft = true;
      c.speed = -5;
    }
    out.sales.push_back(std::move(sale));
  } else {
    ++q;
  }
  --c.wait;
}

// A customer's move of one frame; q counts those standing in the queue so far.
void walk(Customer& c, int slot, StallRefs& s, const Draw& draw, int& q, StreetFrame& out) {
  c.position += c.speed;
  if (c.speed >= 0 && c.position < kStallPosition) {
    approach(c, slot, draw, q, out);
  } else if (c.position == kStallPosition && c.wait < 0) {
    const bool passes = draw(1, 100) <= (s.yobikomi ? 10 : 20) || s.yatai.state == 0;
    if (!passes) {
      c.speed = 0;
      c.wait = s.yobikomi ? 10 : 199 + draw(1, 351);
    }
  } else if (c.wait > 0) {
    waitToBuy(c, slot, s, draw, q, out);
  }
}
}  // namespace

void Street::step(StallRefs& s, const data::Flags& flags, std::int64_t now, const Draw& draw,
                  StreetFrame& out) {
  out.clear();
  auto& yatai = s.yatai;
  // A clock set back while the stall is open must not keep its customers away until then.
  if (yatai.state == 1 && boundNextArrival(yatai, now)) out.saveYatai = true;
  if (yatai.nTime < now) {
    // More than five seconds behind: settle the missed arrivals at once, without walkers.
    if (yatai.nTime + 5 < now) {
      out.catchUp = catchUpArrivals(s, now, draw);
      out.megaphoneEnded |= out.catchUp->megaphoneEnded;
    }
    const Look look = customerLook(draw(1, lookDrawTop(yatai.place)), flags);
    const int speed = s.yobikomi ? 6 : 4;
    out.megaphoneEnded |= yataiNextTime(s, now, draw).megaphoneEnded;
    auto& slot = slot1(humanNum_);
    // The table is used in turn; a customer still on the street in this slot makes way.
    if (slot) out.evicted = humanNum_;
    slot = Customer{nextSerial_++, look, 0, speed, -1, false};
    out.arrived = humanNum_;
    humanNum_ = humanNum_ % kCustomerSlots + 1;
    // An open stall counts every arrival, so a restart must not count this one again; a closed
    // stall's next arrival is only a walker, and a restart finds its own.
    out.saveYatai = yatai.state == 1;
  }

  int q = 0;
  for (int i = 1; i <= kCustomerSlots; ++i) {
    auto& opt = slot1(i);
    if (!opt) continue;
    walk(*opt, i, s, draw, q, out);
  }

  for (int i = 1; i <= kCustomerSlots; ++i) {
    auto& opt = slot1(i);
    if (opt && (opt->position < 0 || opt->position > kStreetEnd)) {
      opt.reset();
      out.removed.push_back(i);
    }
  }

  if (q >= 3) {
    yataiAlpha += 0.04;
  } else if (yataiAlpha > 0) {
    yataiAlpha = std::max(0.0, yataiAlpha - 0.04);
  }
  if (s.yobikomi) yataiAlpha = 1;
  out.queue = q;
}

float customerX(int position, float drawnWidth, float screenW) {
  // One step is this fraction of the width: position 600 stands a customer before the left half
  // of the counter (the stall fills the right half of the street), not at its left post.
  constexpr float kStep = 0.0012625f;
  return -drawnWidth / 2 + kStep * screenW * static_cast<float>(position);
}

float customerY(float x, float baseY) {
  float t = std::fmod(x, 40.0f);
  if (t < 0) t += 40.0f;
  if (t >= 20) t = 40 - t;
  return baseY - t / 4;
}

}  // namespace kp::stall
