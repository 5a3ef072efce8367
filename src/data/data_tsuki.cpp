/*
 * Builds the fixed table of pounding recipes and matches a pounding against it. Creation puts a
 * fresh table in the store's data before saving, because the save encodes what is there. A match
 * carries the divisor that the yield calculation takes.
 */
#include "data/data_tsuki.h"

#include <cmath>

#include "data/save_store.h"

namespace kp::data {

namespace {

Recipe recipe(int base, std::initializer_list<int> flavours, int type, double dif) {
  Recipe r;
  r.baseZairyo = base;
  for (int f : flavours) r.ajiZairyo.at1(static_cast<std::size_t>(f)) = true;
  r.type = type;
  r.dif = dif;
  return r;
}

}  // namespace

TsukiData buildTsukiData() {
  TsukiData t;
  t.version = kTsukiDataVersion;
  t.recipes[1] = recipe(1, {}, 1, 3);
  t.recipes[2] = recipe(0, {}, 2, 3.5);
  t.recipes[3] = recipe(1, {1}, 3, 4);
  t.recipes[4] = recipe(1, {2}, 4, 4.5);
  t.recipes[5] = recipe(1, {3}, 5, 5);
  t.recipes[6] = recipe(2, {}, 6, 5.5);
  t.recipes[7] = recipe(2, {1, 4}, 7, 6);
  t.recipes[8] = recipe(1, {5}, 8, 7);
  t.recipes[9] = recipe(2, {5}, 9, 8);
  t.recipes[10] = recipe(2, {1, 2}, 10, 9);
  t.recipes[11] = recipe(2, {1, 6}, 11, 10);
  return t;
}

int tsukiDataVarCheck() {
  return kTsukiDataVersion;
}

void tsukiDataCreate(SaveStore& store) {
  store.data.tsukiData = buildTsukiData();
  store.save(Key::tsukiData);
}

RecipeMatch matchRecipe(const TsukiData& tsuki, int base, std::span<const int> flavours) {
  Array1<bool, 6> chosen;
  // A negative number becomes a huge size_t in the cast, so the range check rejects it too.
  for (int f : flavours) {
    // A flavour outside 1..6 is one no recipe asks for, so nothing can match.
    if (!chosen.has1(static_cast<std::size_t>(f))) return kFailedPounding;
    chosen.at1(static_cast<std::size_t>(f)) = true;
  }
  for (const auto& [n, r] : tsuki.recipes) {
    // The whole flavour set must agree: base 2 with flavour 1 alone fails, though recipe 7 holds 1
    // and 4.
    if (r.baseZairyo == base && r.ajiZairyo == chosen) return {r.type, r.dif, true};
  }
  return kFailedPounding;
}

int poundYield(int pounds, double divisor) {
  // The negated comparison also turns away NaN.
  if (!(divisor > 0) || pounds <= 0) return 0;
  // For example, 20 pounds at 3.5 give 5.71, so 5.
  return static_cast<int>(std::floor(pounds / divisor));
}

}  // namespace kp::data
