// The built-in catalogues and recipe matching.
#include <gtest/gtest.h>

#include <vector>

#include "data/codec.h"
#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "data/data_tsuki.h"

namespace kp::data {
namespace {

TEST(DataCatalogTest, KindPricesFollowTheQualityAndTheBurntGrade) {
  const KpData kp = buildKpData();
  // The second number is the kind and the third the grade. Grade 2 gives the full price, and the
  // expected 717 and 205 are 0.7 and 0.2 of 1024 (716.8 and 204.8) rounded, not cut off.
  EXPECT_EQ(kindPrice(kp, 10, 2), 1024);
  EXPECT_EQ(kindPrice(kp, 10, 1), 717);
  EXPECT_EQ(kindPrice(kp, 10, 3), 205);
  EXPECT_EQ(kindPrice(kp, 24, 2), 2771);
  EXPECT_EQ(kindPrice(kp, 2, 1), 0);   // the burnt creature has no record fields
  EXPECT_EQ(kindPrice(kp, 15, 1), 0);  // kinds 12 to 20 do not exist
  for (int kind = 12; kind <= 20; ++kind) EXPECT_EQ(kindRecord(kp, kind), nullptr) << kind;
  // Kind 2 has a record equal to a default-built one, unlike kinds 12 to 20, which give a null
  // pointer. Both price at 0, so a price of 0 does not tell whether a record exists.
  ASSERT_NE(kindRecord(kp, 2), nullptr);
  EXPECT_EQ(*kindRecord(kp, 2), KindRecord{});
  EXPECT_EQ(kindRecord(kp, 7)->name, "maccha");
  // A record can exist without any times, so a non-null result does not promise a filled `time`.
  EXPECT_EQ(kindRecord(kp, 29)->name, "29");
  EXPECT_TRUE(kindRecord(kp, 29)->time.empty());
  EXPECT_EQ(kp.version, kpDataVarCheck());
}

// Every recipe makes the kind whose catalogue `zairyo` shows that recipe's base and flavours.
TEST(DataCatalogTest, RecipesAgreeWithTheCreatureCatalogue) {
  const KpData kp = buildKpData();
  const TsukiData tsuki = buildTsukiData();
  ASSERT_EQ(tsuki.recipes.size(), 11u);
  for (const auto& [n, recipe] : tsuki.recipes) {
    if (n == 2) continue;  // the burnt creature: no recipe in its record
    const auto& zairyo = kindRecord(kp, recipe.type)->zairyo;
    // Stops the test here, because the lines below read through the optional.
    ASSERT_TRUE(zairyo.has_value()) << n;
    EXPECT_EQ(zairyo->at1(1), recipe.baseZairyo) << n;
    // The first entry of `zairyo` is the base; the rest are the flavours.
    std::vector<int> flavours(zairyo->begin() + 1, zairyo->end());
    EXPECT_EQ(matchRecipe(tsuki, recipe.baseZairyo, flavours),
              (RecipeMatch{recipe.type, recipe.dif, true}))
        << n;
  }
}

TEST(DataCatalogTest, MatchingAChoiceAndItsYield) {
  const TsukiData tsuki = buildTsukiData();
  struct Case {
    int base;
    std::vector<int> flavours;
    RecipeMatch match;
    // The quotient is cut to a whole number: 15 / 4.5 is 3.33 and gives 3, and 15 / 8 is 1.875 and
    // gives 1.
    int yieldOf15;
  };
  // base | flavours | kind, divisor, success | seeds from 15 pounds
  const Case cases[] = {
      {1, {}, {1, 3, true}, 5},       {1, {1}, {3, 4, true}, 3},    {1, {2}, {4, 4.5, true}, 3},
      {1, {3}, {5, 5, true}, 3},      {2, {}, {6, 5.5, true}, 2},   {2, {4, 1}, {7, 6, true}, 2},
      {1, {5}, {8, 7, true}, 2},      {2, {5}, {9, 8, true}, 1},    {2, {1, 2}, {10, 9, true}, 1},
      {2, {6, 1}, {11, 10, true}, 1}, {2, {1}, kFailedPounding, 1}, {1, {1, 2}, kFailedPounding, 1},
      {0, {}, {2, 3.5, true}, 4},     {3, {}, kFailedPounding, 1},  {1, {1, 1}, {3, 4, true}, 3},
      {1, {0}, kFailedPounding, 1},   {1, {7}, kFailedPounding, 1},
  };
  // The cases also fix the edges of matching: a repeated flavour counts once, so {1, 1} matches
  // like {1}, while a flavour of 0 is not the same as having none and fails.
  for (const auto& c : cases) {
    const RecipeMatch m = matchRecipe(tsuki, c.base, c.flavours);
    EXPECT_EQ(m, c.match) << "base " << c.base << " with " << c.flavours.size() << " flavours";
    EXPECT_EQ(poundYield(15, m.divisor), c.yieldOf15) << "base " << c.base;
  }
  // With no pounds the yield is 0, and a divisor of 0 also gives 0 instead of a division.
  EXPECT_EQ(poundYield(0, 3), 0);
  EXPECT_EQ(poundYield(20, 0), 0);
  EXPECT_EQ(poundYield(27, 4.5), 6);
}

TEST(DataCatalogTest, ShopItemsCarryPriceLockAndGift) {
  const ShopData shop = buildShopData();
  ASSERT_EQ(shop.categories.size(), 8u);
  const auto exchange = shopItem(shop, 7, 2);
  ASSERT_TRUE(exchange);
  EXPECT_EQ(exchange->price, 5);
  EXPECT_EQ(exchange->gives, 30000);
  EXPECT_EQ(shopItem(shop, 4, 4)->lockFlag, 53);
  EXPECT_EQ(shopItem(shop, 4, 6)->lockFlag, 55);
  EXPECT_EQ(shopItem(shop, 1, 3)->lockFlag, 33);
  EXPECT_EQ(shopItem(shop, 3, 2)->price, 15000);
  EXPECT_EQ(shopItem(shop, 5, 3)->comment, "30分の間経験値が\n10倍になる");
  EXPECT_EQ(shopItem(shop, 8, 3)->gives, 30);
  EXPECT_EQ(shopItem(shop, 8, 3)->price, 2000);
  EXPECT_FALSE(shopItem(shop, 5, 1)->lockFlag);
  // A number past the end of a category, or a category that is not there, gives an empty result.
  EXPECT_FALSE(shopItem(shop, 6, 3));
  EXPECT_FALSE(shopItem(shop, 9, 1));
  for (const auto& [category, c] : shop.categories) {
    EXPECT_EQ(c.money.size(), static_cast<std::size_t>(c.num)) << category;
    EXPECT_EQ(c.data.size(), static_cast<std::size_t>(c.num)) << category;
  }
}

TEST(DataCatalogTest, CataloguesSurviveTheirJsonForm) {
  // One counter serves all three catalogues, so the check at the end covers every load: reading
  // back what was written must need no repair.
  Repairs r;
  KpData kp;
  ASSERT_TRUE(fromJson(toJson(buildKpData()), kp, r));
  EXPECT_EQ(kp, buildKpData());
  ShopData shop;
  ASSERT_TRUE(fromJson(toJson(buildShopData()), shop, r));
  EXPECT_EQ(shop, buildShopData());
  TsukiData tsuki;
  ASSERT_TRUE(fromJson(toJson(buildTsukiData()), tsuki, r));
  EXPECT_EQ(tsuki, buildTsukiData());
  EXPECT_EQ(r.count, 0);
}

}  // namespace
}  // namespace kp::data
