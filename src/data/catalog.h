#pragma once
// The typed records of the three built-in catalogues. Their rows are in
// data_kurupon, data_shop and data_tsuki; their JSON form is in codec.h.
#include <map>
#include <optional>
#include <string>

#include "data/list1.h"

namespace kp::data {

// A kind of `kpData`. An empty string or list stands for a field the catalogue leaves out
// (kind 2 has no fields at all); `zairyo` keeps "absent" (kind 0) apart from "empty" (21..29).
struct KindRecord {
  std::string name;
  List1<int> time;   // 6 moments after placing, seconds
  List1<int> rand;   // 6 jitter widths, seconds
  List1<int> money;  // value of quality 1, quality 2, burnt
  std::optional<List1<int>> zairyo;
  bool operator==(const KindRecord&) const = default;
};

struct KpData {
  int version = 0;  // entry "99"
  std::map<int, KindRecord> kinds;
  bool operator==(const KpData&) const = default;
};

// A category of `shopData`; lists are indexed by item number 1..num.
struct ShopCategory {
  int num = 0;
  List1<int> money;
  List1<int> data;
  std::optional<int> tmpNum;   // flag base of the shop lock (categories 1 to 4)
  List1<std::string> name;     // categories 4 to 8
  List1<std::string> comment;  // categories 4 to 8
  List1<int> num2;             // categories 7 and 8
  bool operator==(const ShopCategory&) const = default;
};

struct ShopData {
  int version = 0;  // entry "0"
  std::map<int, ShopCategory> categories;
  bool operator==(const ShopData&) const = default;
};

struct Recipe {
  int baseZairyo = 0;
  Array1<bool, 6> ajiZairyo;
  int type = 0;
  double dif = 1;
  bool operator==(const Recipe&) const = default;
};

struct TsukiData {
  int version = 0;  // entry "0"
  std::map<int, Recipe> recipes;
  bool operator==(const TsukiData&) const = default;
};

}  // namespace kp::data
