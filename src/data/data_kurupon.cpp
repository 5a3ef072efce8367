/*
 * Builds the creature catalogue in memory, hands it to the save store, and answers lookups of
 * records, names and prices. buildKpData fills the map by kind number, and kpDataCreate puts the
 * result into the store and then saves its key. kindPrice goes through kindRecord, so a kind
 * without a record ends as price 0, while kindName reads a constant table of its own and needs no
 * catalogue.
 */
#include "data/data_kurupon.h"

#include "data/save_store.h"

namespace kp::data {

namespace {

// The six time and rand values are shared by the kinds built here. A nullopt zairyo stays distinct
// from an empty list.
KindRecord cooked(const char* name, int ordinary, int fine, int burnt,
                  std::optional<List1<int>> zairyo) {
  KindRecord k;
  k.name = name;
  k.time = {9, 18, 27, 36, 45, 54};
  k.rand = {3, 3, 3, 3, 3, 3};
  k.money = {ordinary, fine, burnt};
  k.zairyo = std::move(zairyo);
  return k;
}

// The name is the number as text, time and rand keep their defaults, and zairyo is present but
// empty.
KindRecord evolved(int kind, int ordinary, int fine, int burnt) {
  KindRecord k;
  k.name = std::to_string(kind);
  k.money = {ordinary, fine, burnt};
  k.zairyo = List1<int>{};
  return k;
}

struct KindName {
  int kind;
  const char* name;
};
constexpr KindName kKindNames[] = {
    {0, "おもち"},
    {1, "くるぽん"},
    {2, "こげぽん"},
    {3, "あんころくるぽん"},
    {4, "くさくるぽん"},
    {5, "きなこくるぽん"},
    {6, "しらたまくるぽん"},
    {7, "まっちゃくるぽん"},
    {8, "いそべくるぽん"},
    {9, "みたらしくるぽん"},
    {10, "さくらくるぽん"},
    {11, "だいふくくるぽん"},
    {21, "すすりくるぽん"},
    {22, "三色だんくるぽん"},
    {23, "おはぎくるぽん"},
    {24, "さきほこりくるぽん"},
    {25, "あんみつくるぽん"},
    {26, "きびだんくるぽん"},
    {27, "いやしくるぽん"},
    {28, "しるこくるぽん"},
    {29, "ぞうにくるぽん"},
};

}  // namespace

KpData buildKpData() {
  KpData kp;
  kp.version = kKpDataVersion;
  // Prices in the table's order: ordinary, fine, burnt.
  kp.kinds[0] = cooked("mochi", 35, 50, 10, std::nullopt);
  kp.kinds[1] = cooked("kurupon", 35, 50, 10, List1<int>{1});
  // A default record, so kindRecord finds kind 2 instead of returning nullptr.
  kp.kinds[2] = KindRecord{};
  kp.kinds[3] = cooked("anmochi", 84, 120, 24, List1<int>{1, 1});
  kp.kinds[4] = cooked("kusa", 140, 200, 40, List1<int>{1, 2});
  kp.kinds[5] = cooked("kinako", 196, 280, 56, List1<int>{1, 3});
  kp.kinds[6] = cooked("shiratama", 130, 185, 37, List1<int>{2});
  kp.kinds[7] = cooked("maccha", 386, 552, 110, List1<int>{2, 1, 4});
  kp.kinds[8] = cooked("isobe", 501, 716, 143, List1<int>{1, 5});
  kp.kinds[9] = cooked("mitarashi", 562, 803, 161, List1<int>{2, 5});
  kp.kinds[10] = cooked("sakura", 717, 1024, 205, List1<int>{2, 1, 2});
  kp.kinds[11] = cooked("daifuku", 935, 1336, 267, List1<int>{2, 1, 6});
  kp.kinds[21] = evolved(21, 175, 250, 50);
  kp.kinds[22] = evolved(22, 295, 422, 84);
  kp.kinds[23] = evolved(23, 233, 333, 66);
  kp.kinds[24] = evolved(24, 1940, 2771, 554);
  kp.kinds[25] = evolved(25, 414, 591, 118);
  kp.kinds[26] = evolved(26, 451, 645, 129);
  kp.kinds[27] = evolved(27, 758, 1083, 216);
  kp.kinds[28] = evolved(28, 1555, 2222, 444);
  kp.kinds[29] = evolved(29, 1154, 1648, 329);
  return kp;
}

int kpDataVarCheck() {
  return kKpDataVersion;
}

void kpDataCreate(SaveStore& store) {
  // Assigned first, because save is given only the key.
  store.data.kpData = buildKpData();
  store.save(Key::kpData);
}

const KindRecord* kindRecord(const KpData& kp, int kind) {
  // The pointer leads into kp's own map, so it must not outlive kp or that entry.
  const auto it = kp.kinds.find(kind);
  return it == kp.kinds.end() ? nullptr : &it->second;
}

const char* kindName(int kind) {
  for (const KindName& k : kKindNames)
    if (k.kind == kind) return k.name;
  return nullptr;
}

std::int64_t kindPrice(const KpData& kp, int kind, int grade) {
  const KindRecord* k = kindRecord(kp, kind);
  // A negative grade turns into a huge index in the cast and fails has1, just as grade 0 does.
  if (k == nullptr || !k->money.has1(static_cast<std::size_t>(grade))) return 0;
  return k->money.at1(static_cast<std::size_t>(grade));
}

}  // namespace kp::data
