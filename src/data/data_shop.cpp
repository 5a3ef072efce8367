/*
 * Builds the shop catalogue from fixed values and turns a category and item number into one
 * combined ShopItem. Each category keeps parallel 1-based lists, so position n in the prices,
 * names, comments and other lists describes the same item. buildShopData fills them through two
 * helpers, and shopDataCreate places the result in the store's data before saving it. shopItem
 * gathers the lists again for a single item.
 */
#include "data/data_shop.h"

#include "data/save_store.h"

namespace kp::data {

namespace {

// `data` is fixed at three entries, so pass three prices to keep the lists in step.
ShopCategory equipment(List1<int> money, int tmpNum) {
  ShopCategory c;
  c.num = static_cast<int>(money.size());
  c.money = std::move(money);
  c.data = {1, 2, 3};
  c.tmpNum = tmpNum;
  return c;
}

ShopCategory named(List1<int> money, List1<std::string> name, List1<std::string> comment) {
  ShopCategory c;
  // The size has to be read before `money` is moved away on the next line. The names and comments
  // should match this length, or shopItem leaves the missing texts at their defaults.
  c.num = static_cast<int>(money.size());
  c.money = std::move(money);
  for (int i = 1; i <= c.num; ++i) c.data.push(i);
  c.name = std::move(name);
  c.comment = std::move(comment);
  return c;
}

}  // namespace

ShopData buildShopData() {
  ShopData shop;
  shop.version = kShopDataVersion;
  shop.categories[1] = equipment({2500, 30000, 200000}, 30);
  shop.categories[2] = equipment({2500, 15000, 100000}, 35);
  shop.categories[3] = equipment({2500, 15000, 100000}, 40);

  shop.categories[4] = named({150, 300, 450, 600, 800, 1000},
                             {"あんこ", "はっぱ", "きなこ", "まっちゃ", "しょうゆ", "きのみ"},
                             {"小豆餡", "香りが強い", "大豆粉", "てん茶の粉末",
                              "汎用性の高い\n調味料", "きのみと果物の\nつめあわせ"});
  // shopItem adds the item number to this base, so items 1 to 6 get lock flags 50 to 55.
  shop.categories[4].tmpNum = 49;

  shop.categories[5] =
      named({1, 1, 1, 1, 1},
            {"もちもちうちわ", "不思議なタレ", "経験値アップ", "呼び込みメガホン", "不思議な杵"},
            {"くるぽんがすべて\nベストタイミングになる", "くるぽんが長時間\n焦げなくなる",
             "30分の間経験値が\n10倍になる", "来客が増え、\n売れ行きも増える",
             "もちつきが3回\nパワーアップ"});

  shop.categories[6] =
      named({5, 5}, {"在庫枠", "売り場枠"}, {"在庫の枠を増やす", "売り場の枠を増やす"});

  shop.categories[7] =
      named({1, 5, 25}, {"所持金5000", "所持金30000", "所持金180000"},
            {"小判と\n所持金5000を\n交換します", "小判と\n所持金30000を\n交換します",
             "小判と\n所持金180000を\n交換します"});
  // Matched to the prices by position: item 2 costs 5 and gives 30000.
  shop.categories[7].num2 = {5000, 30000, 180000};

  shop.categories[8] = named({85, 450, 2000}, {"小判1枚", "小判6枚", "小判30枚"},
                             {"小判を1枚補充", "小判を6枚補充", "小判を30枚補充"});
  shop.categories[8].num2 = {1, 6, 30};
  return shop;
}

int shopDataVarCheck() {
  return kShopDataVersion;
}

void shopDataCreate(SaveStore& store) {
  store.data.shopData = buildShopData();
  store.save(Key::shopData);
}

// The pointer leads into `shop` and must not outlive it or a replacement of its contents.
const ShopCategory* shopCategory(const ShopData& shop, int category) {
  const auto it = shop.categories.find(category);
  return it == shop.categories.end() ? nullptr : &it->second;
}

std::optional<ShopItem> shopItem(const ShopData& shop, int category, int item) {
  const ShopCategory* c = shopCategory(shop, category);
  // Items count from 1 to `num`; anything outside that, or an unknown category, gives nullopt.
  if (c == nullptr || item < 1 || item > c->num) return std::nullopt;
  const auto i = static_cast<std::size_t>(item);
  ShopItem s;
  if (c->money.has1(i)) s.price = c->money.at1(i);
  if (c->data.has1(i)) s.picture = c->data.at1(i);
  // A category without `tmpNum` leaves the lock flag at its default. In category 1 the base is 30,
  // so item 2 gets 32.
  if (c->tmpNum) s.lockFlag = *c->tmpNum + item;
  if (c->name.has1(i)) s.name = c->name.at1(i);
  if (c->comment.has1(i)) s.comment = c->comment.at1(i);
  if (c->num2.has1(i)) s.gives = c->num2.at1(i);
  return s;
}

}  // namespace kp::data
