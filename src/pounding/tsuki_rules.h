#pragma once
// The pounding's rules as plain values: how fast and how long deroze pounds, how many pounds the
// player sees, what the pounding yields, which onomatopoeia pops up, and the seeds it grants.
// The scene plays the sprites for them; nothing here touches the display.
#include <optional>
#include <string>

#include "data/records.h"
#include "data/save_data.h"
#include "platform/clock.h"
#include "pounding/tsuki_order.h"

namespace kp::tsuki {

// Levels the pestle adds for the pounding it powers up.
inline constexpr int kPestleBonus = 10;
// The pounding itself lasts about this long, whatever deroze's level.
inline constexpr int kPoundingSpanMs = 3000;
// Frames of the pounding sheet, and the frame count at which a pound lands.
inline constexpr int kPoundFrames = 9;
inline constexpr int kPoundLandsAt = 6;
inline constexpr int kOpeningMs = 1500;
inline constexpr int kClosingMs = 1600;

int bonusLevels(bool pestle);
// Duration of one pounding loop, ms. level is deroze's level plus the bonus.
int poundPeriod(int level);
// `tsukiNum`, the pound count the yield is reckoned from.
int poundCount(int level);
// The pounding time D: the whole loops of the span and the start of one more.
int poundingTime(int period);
// One onomatopoeia per whole loop; the last, partial loop shows none.
int poundsShown(int period);
// Seeds a pounding gives: the pound count divided by the divisor, rounded down.
int poundYield(int count, double divisor);

// Everything one pounding needs, from deroze's saved level and the order.
struct PoundPlan {
  int level = 0;   // deroze's level plus the bonus
  int period = 0;  // P, ms
  int count = 0;   // tsukiNum
  int yield = 0;
  int time = 0;  // D, ms
  int shown = 0;
};
// derozeLv outside 0..40 is taken as the nearest level in range, so the period stays positive.
PoundPlan planPounding(int derozeLv, bool pestle, double divisor);

// Kinds a pounding can give seeds of: the plain kinds, which have a seed picture.
constexpr bool isPoundableKind(int kind) {
  return kind >= 0 && kind <= 11;
}

// The order to pound, and what was wrong with the one handed over (empty when it was sound).
struct CheckedOrder {
  TsukiOrder order;
  std::string damage;
};
// A missing order, an unknown kind or a divisor that is not a positive number gives the failed
// pounding (kind 1, divisor 8); flavours outside 1..6 are left out of the shown list.
CheckedOrder checkOrder(const std::optional<TsukiOrder>& order);

// Grants a pounding's seeds: on the first run the starting seed of kind 1 is taken back first
// (never below 0), then the yield is added to the kind, making its entry when there is none.
// Returns the kind's new seed count.
std::int64_t grantSeeds(data::Moto& moto, int kind, int yield, bool firstRun);
// Grants what the order yields at deroze's saved level. The selection and the pounding scene both
// grant through here, so the seeds are the same whichever of them grants.
std::int64_t grantOrder(data::SaveData& data, const TsukiOrder& order);

// One onomatopoeia, drawn in this order: which picture (and its sound), its scale relative to the
// scale factor, its offset from the centre as fractions of the content size, and its rotation.
struct Gion {
  std::string image;
  std::string sound;
  float scale = 1;
  float dx = 0, dy = 0;  // fractions of the content width and height
  float rotation = 0;    // degrees
};
Gion pickGion(platform::Random& random);

// The result's three buttons (1 to grill, 2 shop, 3 replay) stand side by side on the bottom
// edge, at their authored size of 172 x 88 times the scale factor.
inline constexpr float kResultButtonW = 172, kResultButtonH = 88;

// deroze's two remarks on the first pounding's result.
inline constexpr const char* kFirstRemark =
    "できましたね！\nざいりょうを まぜると\nちがう くるぽんの\nもとが できるんです！";
inline constexpr const char* kSecondRemark = "いろいろ くみあわせて\nためしてみましょう！";
float resultButtonX(int button1);
float resultButtonY();
// The to-grill button's box, the only place that answers while the tutorial points at it
// (bounds excluded).
bool toGrillBoxHit(float x, float y);

}  // namespace kp::tsuki
