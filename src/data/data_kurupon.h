#pragma once
// `data_kurupon`: the built-in creature catalogue `kpData` and its lookups.
#include <cstdint>

#include "data/catalog.h"

namespace kp::data {

class SaveStore;

inline constexpr int kKpDataVersion = 100;

KpData buildKpData();
int kpDataVarCheck();
// Replaces the stored catalogue with the built-in one and writes "kpData".
void kpDataCreate(SaveStore& store);

// The record of a kind, or nullptr when the catalogue has none (kinds 12 to 20, or unknown).
const KindRecord* kindRecord(const KpData& kp, int kind);
// The name the game's texts give a kind ("きなこくるぽん"), or null for a kind it has none for.
const char* kindName(int kind);
// The value of one unit: grade 1 ordinary, 2 fine, 3 burnt; 0 when the kind has no price.
std::int64_t kindPrice(const KpData& kp, int kind, int grade);

}  // namespace kp::data
