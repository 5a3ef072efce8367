#pragma once
// Each save key's conversion to and from its JSON form (docs/save-format.md), in one place per
// key. Decoding never throws: it returns false when the value has the wrong shape (the caller
// then restores the key), and brings every value that is out of range back into it, counting
// each such repair.
#include <nlohmann/json.hpp>

#include "data/catalog.h"
#include "data/records.h"

namespace kp::data {

struct Repairs {
  int count = 0;
  void note() { ++count; }
};

nlohmann::json toJson(const Player& v);
nlohmann::json toJson(const Flags& v);
nlohmann::json toJson(const Note& v);
nlohmann::json toJson(const Grill& v);
nlohmann::json toJson(const Yatai& v);
nlohmann::json toJson(const Moto& v);
nlohmann::json toJson(const Yaki& v);
nlohmann::json toJson(const Zairyo& v);
nlohmann::json toJson(const Items& v);
nlohmann::json toJson(const KpData& v);
nlohmann::json toJson(const ShopData& v);
nlohmann::json toJson(const TsukiData& v);
nlohmann::json toJson(const Credited& v);

bool fromJson(const nlohmann::json& j, Player& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Flags& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Note& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Grill& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Yatai& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Moto& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Yaki& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Zairyo& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Items& out, Repairs& r);
bool fromJson(const nlohmann::json& j, KpData& out, Repairs& r);
bool fromJson(const nlohmann::json& j, ShopData& out, Repairs& r);
bool fromJson(const nlohmann::json& j, TsukiData& out, Repairs& r);
bool fromJson(const nlohmann::json& j, Credited& out, Repairs& r);

}  // namespace kp::data
