// JSON forms of "kurupon", "yatai", "moto", "yaki", "zairyo" and "item".
#include "data/codec_util.h"

namespace kp::data {

using namespace codec;

namespace {

json slotJson(const GrillSlot& s) {
  json time = json::object();
  for (const auto& [step, t] : s.time) time[keyText(step)] = timeJson(t);
  // The JSON type carries the meaning: the decoder turns a number into a kind name and a text into
  // a folder name. If a numeric name's text does not parse as a key, the slot's type is written in
  // its place.
  json name = s.name.isNumber ? json(parseKey(s.name.text).value_or(s.type)) : json(s.name.text);
  return {{"flg", s.flg}, {"type", s.type}, {"name", name}, {"state", s.state}, {"time", time}};
}

// An occupied slot must carry the times its state machine reads, or the grill would have
// nothing to compare the clock with.
bool hasNeededTimes(const GrillSlot& s) {
  // An empty slot and state 9 need no times. An evolved kind needs only step 7, and only in state
  // 10; any other kind needs all of steps 0 to 6, whatever state it is in.
  if (!s.flg || s.state == 9) return true;
  if (isEvolvedKind(s.type)) return s.state != 10 || s.time.contains(7);
  for (int step = 0; step <= 6; ++step) {
    if (!s.time.contains(step)) return false;
  }
  return true;
}

// Fields are read leniently first, and the slot is judged as a whole at the end, so one damaged
// slot can add several repairs before it is replaced by an empty one.
GrillSlot slotFrom(const json& j, Repairs& r) {
  if (!j.is_object()) {
    r.note();
    return {};
  }
  GrillSlot s;
  const auto flg = j.find("flg");
  if (flg != j.end() && flg->is_boolean()) {
    s.flg = flg->get<bool>();
  } else {
    r.note();
  }
  // These wide bounds only keep the values within an int. Whether the kind and state exist is
  // decided by the final check.
  s.type = static_cast<int>(fieldIn(j, "type", 0, -1'000'000, 1'000'000, r));
  s.state = static_cast<int>(fieldIn(j, "state", 0, -1'000'000, 1'000'000, r));

  const auto name = j.find("name");
  if (name != j.end() && name->is_string()) {
    s.name = SlotName::folder(name->get<std::string>());
  } else if (name != j.end() && asInt(*name)) {
    s.name = SlotName::kind(static_cast<int>(*asInt(*name)));
  } else {
    r.note();
  }

  const auto time = j.find("time");
  if (time != j.end() && time->is_object()) {
    // Default times are removed so that hasNeededTimes sees only the steps the file really
    // supplied.
    s.time.clear();
    for (const auto& [key, value] : time->items()) {
      const auto step = parseKey(key);
      // is_number must be tested before get<double>, which throws on a text, and decoding must not
      // throw.
      if (!step || *step < 0 || *step > 7 || !value.is_number() ||
          !std::isfinite(value.get<double>())) {
        r.note();
        continue;
      }
      // Times are rounded to hundredths on the way in, so 12.3456 is kept as 12.35.
      s.time[*step] = hundredths(value.get<double>());
    }
  } else {
    r.note();
  }

  // This has to run after the times are read. An occupied slot of an ordinary kind whose step 4
  // was rejected above fails here and is emptied entirely, since part of a schedule is no use to
  // it.
  if (!isKnownKind(s.type) || !isKnownSlotState(s.state) || !hasNeededTimes(s)) {
    r.note();
    return {};
  }
  return s;
}

}  // namespace

json toJson(const Grill& v) {
  json j = json::array();
  for (const auto& s : v) j.push_back(slotJson(s));
  return j;
}

bool fromJson(const json& j, Grill& out, Repairs& r) {
  if (!j.is_array()) return false;
  Grill grill;
  // The array position is the slot's place on the grill. A short array leaves the remaining slots
  // at their defaults, and extra elements are ignored; either way one repair is counted.
  if (j.size() != grill.size()) r.note();
  for (std::size_t i = 1; i <= grill.size() && i <= j.size(); ++i)
    grill.at1(i) = slotFrom(j[i - 1], r);
  out = std::move(grill);
  return true;
}

json toJson(const Yatai& v) {
  json stall = json::array();
  // A slot without units is written as the empty slot it is.
  for (const auto& slot : v.kurupon)
    stall.push_back(slot && slot->count > 0 ? stockJson(*slot) : json(nullptr));
  // The stall's slots are stored under "kurupon", with null for an empty one, so the array keeps
  // one element per slot.
  return {{"state", v.state},
          {"place", v.place},
          {"nTime", v.nTime},
          {"kurupon", stall},
          {"raikyaku", v.raikyaku}};
}

bool fromJson(const json& j, Yatai& out, Repairs& r) {
  if (!j.is_object()) return false;
  Yatai y;
  y.state = static_cast<int>(fieldIn(j, "state", 0, 0, 1, r));
  y.place = static_cast<int>(fieldIn(j, "place", 1, 1, 3, r));
  y.nTime = fieldIn(j, "nTime", 0, -kBig, kBig, r);
  y.raikyaku = fieldIn(j, "raikyaku", 0, 0, kBig, r);
  const auto stall = j.find("kurupon");
  if (stall != j.end() && stall->is_array()) {
    for (const auto& slot : *stall) {
      if (slot.is_null()) {
        // An empty slot is still pushed, because skipping it would move every later slot forward
        // by one.
        y.kurupon.push(std::nullopt);
        continue;
      }
      // Units over a slot's limit are kept: drawing the stall sends them back to the stock.
      auto e = stockFrom(slot, kUnitsCap, r);
      if (!e) r.note();
      // An unreadable entry is pushed as an empty slot for the same reason: [null, bad, good]
      // keeps the good one in third place.
      y.kurupon.push(e);
    }
  } else {
    r.note();
  }
  out = std::move(y);
  return true;
}

json toJson(const Moto& v) {
  json j = json::object();
  for (const auto& [kind, e] : v) j[keyText(kind)] = {{"type", e.type}, {"num", e.num}};
  return j;
}

bool fromJson(const json& j, Moto& out, Repairs& r) {
  if (!j.is_object()) return false;
  Moto moto;
  for (const auto& [key, value] : j.items()) {
    const auto kind = parseKey(key);
    if (!kind || !isKnownKind(*kind) || !value.is_object()) {
      r.note();
      continue;
    }
    const auto type = value.find("type");
    // The map key decides the kind. Under key "5", a "type" of 3, or one that is missing or not a
    // number, counts one repair and the entry is stored with type 5. Comparing optionals covers
    // the non-numeric case too.
    if (type == value.end() || asInt(*type) != std::optional<std::int64_t>(*kind)) r.note();
    moto[*kind] = MotoEntry{*kind, fieldIn(value, "num", 0, 0, kBig, r)};
  }
  out = std::move(moto);
  return true;
}

json toJson(const Yaki& v) {
  json j = json::object();
  for (const auto& [category, levels] : v) {
    // The result is nested by category and then level, with a boolean for each level.
    json owned = json::object();
    for (const auto& [level, has] : levels) owned[keyText(level)] = has;
    j[keyText(category)] = owned;
  }
  return j;
}

bool fromJson(const json& j, Yaki& out, Repairs& r) {
  if (!j.is_object()) return false;
  Yaki yaki;
  for (const auto& [key, value] : j.items()) {
    const auto category = parseKey(key);
    if (!category || *category < 1 || *category > 4 || !value.is_object()) {
      r.note();
      continue;
    }
    // Indexing creates the category even if no level below turns out valid, so {"2": {}} decodes
    // to category 2 with no levels added.
    auto& levels = yaki[*category];
    for (const auto& [levelKey, has] : value.items()) {
      const auto level = parseKey(levelKey);
      // A bad level is skipped on its own, leaving its category and the other levels in place.
      if (!level || *level < 1 || *level > 3 || !has.is_boolean()) {
        r.note();
        continue;
      }
      levels[*level] = has.get<bool>();
    }
  }
  out = std::move(yaki);
  return true;
}

json toJson(const Zairyo& v) {
  json base = json::object();
  for (const auto& [n, owned] : v.base) base[keyText(n)] = owned;
  json aji = json::object();
  for (const auto& [n, count] : v.aji) aji[keyText(n)] = count;
  // The keys "1" and "2" tell the two maps apart, and fromJson reads them back under the same
  // names.
  return {{"1", base}, {"2", aji}};
}

bool fromJson(const json& j, Zairyo& out, Repairs& r) {
  if (!j.is_object()) return false;
  Zairyo z;
  // Reads one of the two maps; `maxKey` bounds the ingredient numbers, `maxValue` the values.
  auto readMap = [&r](const json& parent, const char* name, int maxKey, std::int64_t maxValue,
                      auto& into) {
    const auto it = parent.find(name);
    // Returning before clear() means a missing map leaves the defaults of a new Zairyo in place,
    // at the cost of one repair.
    if (it == parent.end() || !it->is_object()) {
      r.note();
      return;
    }
    into.clear();
    for (const auto& [key, value] : it->items()) {
      const auto n = parseKey(key);
      if (!n || *n < 1 || *n > maxKey) {
        r.note();
        continue;
      }
      // intIn returns 64 bits, while the two maps may hold different value types, so the cast
      // takes its type from the map itself. The value is already limited to maxValue by then.
      into[*n] =
          static_cast<std::remove_reference_t<decltype(into[*n])>>(intIn(value, 0, 0, maxValue, r));
    }
  };
  // The base map takes keys 1..2 with values 0..1, so a stored 5 becomes 1 with a repair; the
  // other takes keys 1..6 with counts up to kBig.
  readMap(j, "1", 2, 1, z.base);
  readMap(j, "2", 6, kBig, z.aji);
  out = std::move(z);
  return true;
}

json toJson(const Items& v) {
  json j = json::array();
  for (auto count : v) j.push_back(count);
  return j;
}

bool fromJson(const json& j, Items& out, Repairs& r) {
  if (!j.is_array()) return false;
  Items items;
  // Items are matched by position, so a short array leaves the later counts at their defaults and
  // a long one is cut, for one repair.
  if (j.size() != items.size()) r.note();
  for (std::size_t i = 1; i <= items.size() && i <= j.size(); ++i)
    items.at1(i) = intIn(j[i - 1], 0, 0, kBig, r);
  out = items;
  return true;
}

json toJson(const Credited& v) {
  // The library's own container conversion writes the identifiers as an array in their stored
  // order, which the trimming in fromJson depends on.
  return json(v);
}

// Anything but a text is dropped; the newest identifiers are kept when there are too many.
bool fromJson(const json& j, Credited& out, Repairs& r) {
  if (!j.is_array()) return false;
  Credited ids;
  for (const auto& e : j) {
    if (e.is_string() && !e.get<std::string>().empty()) {
      ids.push_back(e.get<std::string>());
    } else {
      r.note();
    }
  }
  // New identifiers are expected at the end, so the surplus is erased from the front: two too many
  // removes the first two and counts one repair. The size test also keeps the iterator arithmetic
  // from going before begin().
  if (ids.size() > kCreditedKept) {
    ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kCreditedKept));
    r.note();
  }
  out = std::move(ids);
  return true;
}

}  // namespace kp::data
