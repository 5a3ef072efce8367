#pragma once
// `data_tsuki`: the built-in pounding recipe table `tsukiData` and recipe matching.
#include <span>

#include "data/catalog.h"

namespace kp::data {

class SaveStore;

inline constexpr int kTsukiDataVersion = 100;

TsukiData buildTsukiData();
int tsukiDataVarCheck();
// Replaces the stored table with the built-in one and writes "tsukiData".
void tsukiDataCreate(SaveStore& store);

// What a pounding of a base and a set of flavours gives.
struct RecipeMatch {
  int kind = 1;
  double divisor = 8;
  bool success = false;
  bool operator==(const RecipeMatch&) const = default;
};
inline constexpr RecipeMatch kFailedPounding{1, 8, false};

// Finds the recipe whose base is `base` and whose flavours are exactly `flavours` (numbers 1..6;
// order and repeats do not matter); without one, kind 1 with divisor 8, as a failure.
RecipeMatch matchRecipe(const TsukiData& tsuki, int base, std::span<const int> flavours);

// Seeds a pounding gives: the pound count divided by the divisor, rounded down.
int poundYield(int pounds, double divisor);

}  // namespace kp::data
