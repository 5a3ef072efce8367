// JSON forms of "player", "flags" and "note".
#include "data/codec_util.h"

namespace kp::data {

using namespace codec;

namespace codec {

// The order kind, quality, count is fixed by position; stockFrom reads the same three indexes.
json stockJson(const StockEntry& e) {
  return json::array({e.kind, e.quality, e.count});
}

// A stock entry of a known kind and quality; a count of 0 or less drops it, a count over the
// limit is lowered to it.
std::optional<StockEntry> stockFrom(const json& j, int countMax, Repairs& r) {
  // An unusable entry gives nullopt without counting a repair, so the caller has to note it. A
  // lowered count is noted here: [3, 2, 25] with a countMax of 20 gives 20 units and one repair.
  if (!j.is_array() || j.size() != 3) return std::nullopt;
  const auto kind = asInt(j[0]);
  const auto quality = asInt(j[1]);
  const auto count = asInt(j[2]);
  if (!kind || !quality || !count || !isKnownKind(static_cast<int>(*kind)) ||
      (*quality != 1 && *quality != 2) || *count <= 0) {
    return std::nullopt;
  }
  // The minimum is taken in 64 bits before the cast, since asInt can return counts far larger than
  // an int holds.
  StockEntry e{static_cast<int>(*kind), static_cast<int>(*quality),
               static_cast<int>(std::min<std::int64_t>(*count, countMax))};
  if (*count > countMax) r.note();
  return e;
}

}  // namespace codec

namespace {

// The shape tells the decoder which sort of request it has: a nested array for a random one, a
// plain number for a main one, and [0, 0] for none.
json onegaiJson(const OnegaiEntry& e) {
  if (e.isRandom()) return json::array({e.num, json::array({e.customer, e.wanted, e.count})});
  if (e.isMain()) return json::array({e.num, e.seen});
  return json::array({0, 0});
}

// Every path that cannot make sense of the entry falls through to the end, where it counts one
// repair and becomes "none". A leading 0 returns at once, without looking at the second element.
OnegaiEntry onegaiFrom(const json& j, Repairs& r) {
  if (j.is_array() && j.size() == 2) {
    const auto num = asInt(j[0]);
    if (num && *num == 0) return OnegaiEntry::none();
    // The second element is forced into 0..1, so [3, 5] is kept as request 3 with `seen` 1 and one
    // repair.
    if (num && *num >= 1 && *num <= 7) {
      return OnegaiEntry::mainRequest(static_cast<int>(*num),
                                      static_cast<int>(intIn(j[1], 0, 0, 1, r)));
    }
    // The array and size tests must precede j[1][1], because indexing a const JSON array past its
    // end is undefined.
    if (num && *num == OnegaiEntry::kRandom && j[1].is_array() && j[1].size() == 3 &&
        j[1][1].is_string()) {
      const auto& body = j[1];
      const auto customer = asInt(body[0]);
      const auto count = asInt(body[2]);
      const std::string wanted = body[1].get<std::string>();
      // A bad customer, an unreadable `wanted` or a count below 1 discards the request, while a
      // count above 10 is only lowered: 25 becomes 10 with one repair.
      if (customer && count && parseWanted(wanted) && *customer >= 1 && *customer <= 7 &&
          *count >= 1) {
        return OnegaiEntry::random(static_cast<int>(*customer), wanted,
                                   static_cast<int>(intIn(body[2], 1, 1, 10, r)));
      }
    }
  }
  r.note();
  return OnegaiEntry::none();
}

// The player's fields that are lists, each read into p; anything missing or dropped is a repair.
void readEqu(const json& j, Player& p, Repairs& r) {
  const auto equ = j.find("equ");
  if (equ == j.end() || !equ->is_array() || equ->size() != p.equ.size()) r.note();
  if (equ != j.end() && equ->is_array()) {
    for (std::size_t i = 1; i <= p.equ.size() && i <= equ->size(); ++i) {
      p.equ.at1(i) = static_cast<int>(intIn((*equ)[i - 1], 1, 1, 3, r));
    }
  }
}

void readStock(const json& j, Player& p, Repairs& r) {
  const auto stock = j.find("stock");
  if (stock != j.end() && stock->is_array()) {
    for (const auto& item : *stock) {
      // An entry holding more than it may is split into full entries, so no unit is lost.
      if (auto e = stockFrom(item, kUnitsCap, r)) {
        if (e->count > kStockCountMax) r.note();
        for (int left = e->count; left > 0; left -= kStockCountMax) {
          p.stock.push({e->kind, e->quality, std::min(left, kStockCountMax)});
        }
      } else {
        r.note();
      }
    }
  } else {
    r.note();
  }
}

void readOnegai(const json& j, Player& p, Repairs& r) {
  const auto onegai = j.find("onegai");
  if (onegai == j.end() || !onegai->is_array() || onegai->size() != p.onegai.size()) r.note();
  if (onegai != j.end() && onegai->is_array()) {
    for (std::size_t i = 1; i <= p.onegai.size() && i <= onegai->size(); ++i) {
      p.onegai.at1(i) = onegaiFrom((*onegai)[i - 1], r);
    }
  }
}

}  // namespace

json toJson(const Player& v) {
  json j = json::object();
  j["state"] = v.state;
  j["money"] = v.money;
  j["koban"] = v.koban;
  j["lv"] = v.lv;
  j["exp"] = v.exp;
  j["equ"] = json::array();
  for (int level : v.equ) j["equ"].push_back(level);
  j["stock"] = json::array();
  // An entry emptied while a state is shown stays in memory until the next state is drawn; the
  // file only ever holds entries with units, as the loader accepts.
  for (const auto& e : v.stock) {
    if (e.count > 0) j["stock"].push_back(stockJson(e));
  }
  j["stockNum"] = v.stockNum;
  j["onegai"] = json::array();
  for (const auto& e : v.onegai) j["onegai"].push_back(onegaiJson(e));
  j["yataiNum"] = v.yataiNum;
  j["yataiNum2"] = v.yataiNum2;
  j["derozeLv"] = v.derozeLv;
  j["derozeExp"] = v.derozeExp;
  j["derozeBonus"] = v.derozeBonus;
  j["vTime"] = v.vTime;
  j["yTime"] = v.yTime;
  if (v.rndOnegai) j["rndOnegai"] = json::array({v.rndOnegai->time, v.rndOnegai->countdown});
  if (v.seenTime) j["seenTime"] = *v.seenTime;
  return j;
}

bool fromJson(const json& j, Player& out, Repairs& r) {
  if (!j.is_object()) return false;
  Player p;
  p.state = static_cast<int>(fieldIn(j, "state", 0, 0, 10, r));
  p.money = fieldIn(j, "money", 0, 0, kBig, r);
  p.koban = fieldIn(j, "koban", 0, 0, kBig, r);
  p.lv = static_cast<int>(fieldIn(j, "lv", 0, 0, kLvMax, r));
  p.exp = fieldIn(j, "exp", 0, 0, kBig, r);

  readEqu(j, p, r);

  readStock(j, p, r);

  p.stockNum = static_cast<int>(fieldIn(j, "stockNum", 3, 3, 1'000'000, r));

  readOnegai(j, p, r);

  p.yataiNum = static_cast<int>(fieldIn(j, "yataiNum", 2, 2, 1'000'000, r));
  p.yataiNum2 =
      static_cast<int>(fieldIn(j, "yataiNum2", kStallCountMax, kStallCountMax, kStallCountMax, r));
  p.derozeLv = static_cast<int>(fieldIn(j, "derozeLv", 0, 0, kDerozeLvMax, r));
  p.derozeExp = fieldIn(j, "derozeExp", 0, 0, kBig, r);
  p.derozeBonus = fieldIn(j, "derozeBonus", 0, 0, kBig, r);
  p.vTime = fieldIn(j, "vTime", 0, -kBig, kBig, r);
  p.yTime = fieldIn(j, "yTime", 0, -kBig, kBig, r);

  // An absent timer is not a fault: start-up gives it its later-run value.
  const auto rnd = j.find("rndOnegai");
  if (rnd != j.end()) {
    if (rnd->is_array() && rnd->size() == 2 && asInt((*rnd)[0]) && asInt((*rnd)[1])) {
      p.rndOnegai = RndOnegai{intIn((*rnd)[0], 0, -kBig, kBig, r),
                              static_cast<int>(intIn((*rnd)[1], 150, -1'000'000, 1'000'000, r))};
    } else {
      r.note();
    }
  }
  // Absent in saves older than it: start-up takes the clock it starts at. A damaged one is
  // dropped rather than brought into range, where it would shift every timer by the damage.
  if (const auto seen = j.find("seenTime"); seen != j.end()) {
    Repairs repaired;
    const std::int64_t v = intIn(*seen, 0, -kBig, kBig, repaired);
    if (repaired.count == 0) {
      p.seenTime = v;
    } else {
      r.note();
    }
  }
  out = std::move(p);
  return true;
}

json toJson(const Flags& v) {
  json j = json::array();
  for (bool b : v) j.push_back(b);
  return j;
}

bool fromJson(const json& j, Flags& out, Repairs& r) {
  if (!j.is_array()) return false;
  Flags f;
  // A length mismatch counts once: flags beyond a short array keep their defaults, and extra
  // elements are ignored.
  if (j.size() != f.size()) r.note();
  for (std::size_t i = 1; i <= f.size() && i <= j.size(); ++i) {
    const json& b = j[i - 1];
    // Only true and false are taken. A number such as 1 is counted as a repair and the flag keeps
    // its default.
    if (b.is_boolean()) {
      f.at1(i) = b.get<bool>();
    } else {
      r.note();
    }
  }
  out = f;
  return true;
}

json toJson(const Note& v) {
  json j = json::object();
  for (const auto& [kind, e] : v) {
    j[keyText(kind)] = {{"num", json::array({e.num.at1(1), e.num.at1(2)})}, {"state", e.state}};
  }
  return j;
}

bool fromJson(const json& j, Note& out, Repairs& r) {
  if (!j.is_object()) return false;
  Note note;
  for (const auto& [key, value] : j.items()) {
    const auto kind = parseKey(key);
    // A bad entry is dropped and counted while the rest of the note survives.
    if (!kind || !isKnownKind(*kind) || !value.is_object()) {
      r.note();
      continue;
    }
    NoteEntry e;
    const auto num = value.find("num");
    if (num == value.end() || !num->is_array() || num->size() != 2) r.note();
    if (num != value.end() && num->is_array()) {
      for (std::size_t i = 1; i <= 2 && i <= num->size(); ++i)
        e.num.at1(i) = intIn((*num)[i - 1], 0, 0, kBig, r);
    }
    const bool fine = e.num.at1(1) > 0;
    const bool ordinary = e.num.at1(2) > 0;
    // Position 1 of `num` counts fine units and position 2 ordinary ones: [4, 0] gives 1, [0, 5]
    // gives 2, [4, 5] gives 3, and [0, 0] also gives 1. This is used only when "state" is missing
    // or not numeric; a stored state within 1..3 is kept even if it disagrees.
    const int derived = fine && ordinary ? 3 : (ordinary ? 2 : 1);
    e.state = static_cast<int>(fieldIn(value, "state", derived, 1, 3, r));
    note[*kind] = e;
  }
  out = std::move(note);
  return true;
}

}  // namespace kp::data
