/*
 * Turns deroze's level and an order into the numbers of one pounding, and books its seeds in the
 * save data. One level, bonus included, drives the plan: the period it gives sets the pounding
 * time and the onomatopoeia shown, while the count it gives is divided into the yield. Orders are
 * repaired separately, and planning does not repeat that check. The rest draws an onomatopoeia and
 * places the result's buttons.
 */
#include "pounding/tsuki_rules.h"

#include <algorithm>
#include <cmath>

#include "data/data_tsuki.h"
#include "data/progress.h"
#include "platform/stage.h"

namespace kp::tsuki {

int bonusLevels(bool pestle) {
  return pestle ? kPestleBonus : 0;
}

// Level 0 gives 600 ms and level 10 gives 486. The result would reach 0 from level 53 on, so
// callers must keep the level below that.
int poundPeriod(int level) {
  return static_cast<int>(std::floor((200.0 - level * 3.8) * 3.0));
}

int poundCount(int level) {
  return 15 + 5 * level;
}

// The integer division counts the whole loops. A period of 600 has 5 of them, so the time is 372 +
// 3000 = 3372 ms. The guard avoids dividing by zero.
int poundingTime(int period) {
  if (period <= 0) return 0;
  return static_cast<int>(std::floor(0.62 * period)) + period * (kPoundingSpanMs / period);
}

int poundsShown(int period) {
  return period > 0 ? kPoundingSpanMs / period : 0;
}

int poundYield(int count, double divisor) {
  return data::poundYield(count, divisor);
}

PoundPlan planPounding(int derozeLv, bool pestle, double divisor) {
  PoundPlan plan;
  // The level is clamped before the bonus is added, so the pestle still counts at deroze's highest
  // level.
  plan.level = std::clamp(derozeLv, 0, data::kDerozeLvMax) + bonusLevels(pestle);
  plan.period = poundPeriod(plan.level);
  plan.count = poundCount(plan.level);
  plan.yield = poundYield(plan.count, divisor);
  plan.time = poundingTime(plan.period);
  plan.shown = poundsShown(plan.period);
  return plan;
}

CheckedOrder checkOrder(const std::optional<TsukiOrder>& given) {
  CheckedOrder out;
  if (!given) {
    out.damage = "no pounding order";
    return out;  // TsukiOrder's defaults are the failed pounding
  }
  out.order = *given;
  auto& o = out.order;
  auto note = [&out](const std::string& what) {
    out.damage += (out.damage.empty() ? "" : ", ") + what;
  };
  const bool badKind = !isPoundableKind(o.type);
  const bool badDivisor = !std::isfinite(o.dif) || o.dif <= 0;
  if (badKind) note("unknown kind " + std::to_string(o.type));
  if (badDivisor) note("divisor " + std::to_string(o.dif));
  // One bad value replaces both kind and divisor, as they belong together; the bonus, the flavours
  // and `granted` stay as given.
  if (badKind || badDivisor) {
    o.type = data::kFailedPounding.kind;
    o.dif = data::kFailedPounding.divisor;
    o.success = false;
  }
  const auto before = o.aji.size();
  std::erase_if(o.aji, [](int n) { return n < 1 || n > 6; });
  if (o.aji.size() != before) note("flavours outside 1..6");
  return out;
}

std::int64_t grantSeeds(data::Moto& moto, int kind, int yield, bool firstRun) {
  // Done before the yield is added, so with kind 1 a single starting seed is replaced by the yield
  // rather than added to it. A missing entry is not created here.
  if (firstRun) {
    auto it = moto.find(1);
    if (it != moto.end() && it->second.num > 0) --it->second.num;
  }
  // try_emplace leaves an existing entry untouched; `made` tells whether the yield is already in
  // it.
  auto [it, made] = moto.try_emplace(kind, data::MotoEntry{kind, yield});
  if (!made) {
    // A count below 0 can only come from a damaged file; the new seeds count from nothing.
    it->second.type = kind;
    it->second.num = std::max<std::int64_t>(it->second.num, 0) + yield;
  }
  return it->second.num;
}

// Neither reads nor sets `order.granted`: each call adds the seeds again, so the caller has to
// keep track.
std::int64_t grantOrder(data::SaveData& data, const TsukiOrder& order) {
  const PoundPlan plan = planPounding(data.player.derozeLv, order.bonus, order.dif);
  return grantSeeds(data.moto, order.type, plan.yield, data::firstPoundingAhead(data.player));
}

namespace {
struct GionRow {
  int upTo;  // the highest draw of 1..100 that picks this row
  const char* image;
  const char* sound;
};
// Rows must ascend and end at 100, so that every draw finds one. The first row reaching the draw
// wins: 14 picks gion2, which covers 14 to 30.
constexpr GionRow kGionRows[] = {
    {3, "gion6.png", "sound/tsuki2.wav"},  {13, "gion5.png", "sound/tsuki3.wav"},
    {30, "gion2.png", "sound/tsuki1.wav"}, {50, "gion3.png", "sound/tsuki1.wav"},
    {70, "gion4.png", "sound/tsuki1.wav"}, {100, "gion1.png", "sound/tsuki1.wav"},
};
}  // namespace

Gion pickGion(platform::Random& random) {
  Gion g;
  const int r = random.range(1, 100);
  for (const auto& row : kGionRows) {
    if (r <= row.upTo) {
      g.image = std::string("image/mochitsuki/tsuki/") + row.image;
      g.sound = row.sound;
      break;
    }
  }
  // Gives a scale from 0.42 to 1, then offsets of -0.40 to 0.39 across and -0.30 to 0.49 down, and
  // a rotation of -45 to 45 degrees.
  g.scale = static_cast<float>(random.range(1, 30) + 20) / 50.0f;
  g.dx = static_cast<float>(random.range(1, 80) - 41) / 100.0f;
  g.dy = static_cast<float>(random.range(1, 80) - 31) / 100.0f;
  g.rotation = static_cast<float>(random.range(1, 91) - 46);
  return g;
}

namespace {
constexpr float kScale = platform::kContentWidth / 640.0f;
}

float resultButtonX(int button1) {
  return platform::kContentWidth / 2 +
         static_cast<float>(button1 - 2) * 1.25f * kResultButtonW * kScale;
}

float resultButtonY() {
  return platform::kContentHeight - kResultButtonH * kScale;
}

// The box is button 1's own area: its centre lies 1.25 widths left of the middle and one height
// above the bottom, with half a size to each side. It must change together with resultButtonX and
// resultButtonY.
bool toGrillBoxHit(float x, float y) {
  const float cx = platform::kContentWidth / 2, bottom = platform::kContentHeight;
  return x > cx - 1.75f * kResultButtonW * kScale && x < cx - 0.75f * kResultButtonW * kScale &&
         y > bottom - 1.5f * kResultButtonH * kScale && y < bottom - 0.5f * kResultButtonH * kScale;
}

}  // namespace kp::tsuki
