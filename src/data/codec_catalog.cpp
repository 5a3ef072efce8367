// JSON forms of the catalogues "kpData", "shopData" and "tsukiData". A catalogue holds no player
// progress, so anything unexpected in one makes it the wrong shape and start-up rebuilds it.
#include "data/codec_util.h"

namespace kp::data {

using namespace codec;

namespace {

// Entries go out in list order, so the one at position 1 of the 1-based list becomes array index
// 0.
template <class T>
json listJson(const List1<T>& list) {
  json j = json::array();
  for (const auto& v : list) j.push_back(v);
  return j;
}

// An empty array passes, but one element that is not stored as an integer fails the whole list:
// 35.0 is refused where 35 is accepted. On failure `out` keeps the elements read so far, so
// callers must pass a temporary record that they then discard.
bool intList(const json& j, List1<int>& out) {
  if (!j.is_array()) return false;
  out.clear();
  for (const auto& v : j) {
    if (!v.is_number_integer()) return false;
    out.push(v.get<int>());
  }
  return true;
}

bool textList(const json& j, List1<std::string>& out) {
  if (!j.is_array()) return false;
  out.clear();
  for (const auto& v : j) {
    if (!v.is_string()) return false;
    out.push(v.get<std::string>());
  }
  return true;
}

// Reads an optional field with `read`; a field present with the wrong form fails the whole.
template <class F>
bool optionalField(const json& obj, const char* key, F read) {
  // A key present with null counts as present: null reaches `read`, and the readers used here
  // reject it.
  const auto it = obj.find(key);
  return it == obj.end() || read(*it);
}

// Unlike optionalField, a missing key is a failure here, and `out` is left as it was.
bool intField(const json& obj, const char* key, int& out) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) return false;
  out = it->get<int>();
  return true;
}

// A missing or non-integer version reads as 0 instead of failing the decode, so the catalogue's
// contents are still judged on their own.
int versionOf(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

json toJson(const KpData& v) {
  json j = json::object();
  // The version shares the object with the kinds, so 99 can never be used as a kind number.
  j["99"] = v.version;
  for (const auto& [kind, k] : v.kinds) {
    json rec = json::object();
    // Empty fields are left out, and the decoder reads an absent field as empty. The blank record
    // of kind 2 is therefore written as {}.
    if (!k.name.empty()) rec["name"] = k.name;
    if (!k.time.empty()) rec["time"] = listJson(k.time);
    if (!k.rand.empty()) rec["rand"] = listJson(k.rand);
    if (!k.money.empty()) rec["money"] = listJson(k.money);
    // Absent and empty differ here: "mochi" has no list and gets no key, while the evolved kinds
    // hold an empty list and are written with [].
    if (k.zairyo) rec["zairyo"] = listJson(*k.zairyo);
    j[keyText(kind)] = rec;
  }
  return j;
}

bool fromJson(const json& j, KpData& out, Repairs&) {
  if (!j.is_object()) return false;
  // Decoding fills a local copy, so `out` is untouched whenever false is returned.
  KpData data;
  data.version = versionOf(j, "99");
  for (const auto& [key, value] : j.items()) {
    // This must come before the object check, because the version is a plain number and would fail
    // it.
    if (key == "99") continue;
    const auto kind = parseKey(key);
    if (!kind || !value.is_object()) return false;
    KindRecord k;
    // The chain stops at the first bad field. For "zairyo", emplace() makes the list present
    // before it is read, so a stored [] comes back as an empty list and not as an absent one.
    const bool ok =
        optionalField(value, "name",
                      [&](const json& n) {
                        if (!n.is_string()) return false;
                        k.name = n.get<std::string>();
                        return true;
                      }) &&
        optionalField(value, "time", [&](const json& t) { return intList(t, k.time); }) &&
        optionalField(value, "rand", [&](const json& t) { return intList(t, k.rand); }) &&
        optionalField(value, "money", [&](const json& t) { return intList(t, k.money); }) &&
        optionalField(value, "zairyo",
                      [&](const json& t) { return intList(t, k.zairyo.emplace()); });
    if (!ok) return false;
    data.kinds[*kind] = std::move(k);
  }
  out = std::move(data);
  return true;
}

json toJson(const ShopData& v) {
  json j = json::object();
  j["0"] = v.version;
  for (const auto& [category, c] : v.categories) {
    // These three fields are written even when empty because the decoder requires them; the ones
    // below are optional on both sides.
    json rec = {{"num", c.num}, {"money", listJson(c.money)}, {"data", listJson(c.data)}};
    if (c.tmpNum) rec["tmpNum"] = *c.tmpNum;
    if (!c.name.empty()) rec["name"] = listJson(c.name);
    if (!c.comment.empty()) rec["comment"] = listJson(c.comment);
    if (!c.num2.empty()) rec["num2"] = listJson(c.num2);
    j[keyText(category)] = rec;
  }
  return j;
}

bool fromJson(const json& j, ShopData& out, Repairs&) {
  if (!j.is_object()) return false;
  ShopData data;
  data.version = versionOf(j, "0");
  for (const auto& [key, value] : j.items()) {
    // Key "0" holds the version here, so categories have to be numbered from something else.
    if (key == "0") continue;
    const auto category = parseKey(key);
    if (!category || !value.is_object()) return false;
    ShopCategory c;
    // A missing "money" or "data" is replaced by null, which intList rejects, and that is what
    // makes both fields required.
    const bool ok =
        intField(value, "num", c.num) && intList(value.value("money", json()), c.money) &&
        intList(value.value("data", json()), c.data) &&
        optionalField(value, "tmpNum",
                      [&](const json& t) {
                        if (!t.is_number_integer()) return false;
                        c.tmpNum = t.get<int>();
                        return true;
                      }) &&
        optionalField(value, "name", [&](const json& t) { return textList(t, c.name); }) &&
        optionalField(value, "comment", [&](const json& t) { return textList(t, c.comment); }) &&
        optionalField(value, "num2", [&](const json& t) { return intList(t, c.num2); });
    if (!ok) return false;
    data.categories[*category] = std::move(c);
  }
  out = std::move(data);
  return true;
}

json toJson(const TsukiData& v) {
  json j = json::object();
  j["0"] = v.version;
  for (const auto& [n, recipe] : v.recipes) {
    json aji = json::array();
    for (bool b : recipe.ajiZairyo) aji.push_back(b);
    // timeJson writes a whole `dif` such as 2.0 as the integer 2, so the decoder has to accept
    // either number form.
    j[keyText(n)] = {{"baseZairyo", recipe.baseZairyo},
                     {"ajiZairyo", aji},
                     {"type", recipe.type},
                     {"dif", timeJson(recipe.dif)}};
  }
  return j;
}

bool fromJson(const json& j, TsukiData& out, Repairs&) {
  if (!j.is_object()) return false;
  TsukiData data;
  data.version = versionOf(j, "0");
  for (const auto& [key, value] : j.items()) {
    if (key == "0") continue;
    const auto n = parseKey(key);
    if (!n || !value.is_object()) return false;
    Recipe recipe;
    const auto aji = value.find("ajiZairyo");
    const auto dif = value.find("dif");
    // Each find result is compared with end() before it is used. The array must have exactly as
    // many elements as the recipe, and `!(x > 0)` refuses zero and negatives as well as NaN, which
    // `x <= 0` would let through.
    if (!intField(value, "baseZairyo", recipe.baseZairyo) ||
        !intField(value, "type", recipe.type) || aji == value.end() || !aji->is_array() ||
        aji->size() != recipe.ajiZairyo.size() || dif == value.end() || !dif->is_number() ||
        !(dif->get<double>() > 0)) {
      return false;
    }
    // The recipe counts from 1 and the JSON array from 0, hence the i - 1.
    for (std::size_t i = 1; i <= recipe.ajiZairyo.size(); ++i) {
      if (!(*aji)[i - 1].is_boolean()) return false;
      recipe.ajiZairyo.at1(i) = (*aji)[i - 1].get<bool>();
    }
    recipe.dif = dif->get<double>();
    data.recipes[*n] = recipe;
  }
  out = std::move(data);
  return true;
}

}  // namespace kp::data
