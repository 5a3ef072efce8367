#pragma once
// The pounding selection's rules as plain values: which ingredients sit in which slot, what is
// selected, what a start uses up and orders, and what a pestle does. The screen draws them.
#include "data/list1.h"
#include "data/save_data.h"
#include "pounding/tsuki_order.h"

namespace kp::mochitsuki {

inline constexpr int kBaseSlots = 2;
inline constexpr int kAjiSlots = 6;
inline constexpr int kMaxAji = 2;
inline constexpr int kFlavours = 6;
inline constexpr std::size_t kPestle = 5;  // the item number of the mysterious pestle
inline constexpr int kPestlePoundings = 3;

// One visit's selection; rebuilt whenever the screen is drawn, never saved.
struct Selection {
  data::List1<int> zBase;                       // base slot -> base number
  data::List1<int> zAji;                        // flavour slot -> flavour number
  int baseZairyoFlag = 1;                       // the selected base number
  data::Array1<bool, kFlavours> ajiZairyoFlag;  // by flavour number, not slot
  int ajiCount = 0;

  bool hasBaseSlot(int slot) const { return zBase.has1(static_cast<std::size_t>(slot)); }
  bool hasAjiSlot(int slot) const { return zAji.has1(static_cast<std::size_t>(slot)); }
  int baseAt(int slot) const { return zBase.at1(static_cast<std::size_t>(slot)); }
  int ajiAt(int slot) const { return zAji.at1(static_cast<std::size_t>(slot)); }
  bool ajiSelected(int flavour) const {
    return ajiZairyoFlag.has1(static_cast<std::size_t>(flavour)) &&
           ajiZairyoFlag.at1(static_cast<std::size_t>(flavour));
  }
};

// Owned bases in ascending order fill the base slots and every flavour ever obtained (even at
// count 0) fills the flavour slots; base slot 1 starts selected, no flavour does.
Selection makeSelection(const data::Zairyo& zairyo);

// Moves the selection to the base in `slot`; false when nothing changed (same base, no slot).
bool selectBaseZairyo(Selection& sel, int slot);

enum class AjiToggle { none, selected, deselected };
// Selects the flavour in `slot` if it is held and fewer than two are chosen, or deselects it.
AjiToggle selectAjiZairyo(Selection& sel, int slot, const data::Zairyo& zairyo);

// What a start does to the save data: the chosen flavours are used up whether or not a recipe
// matches, and a powered-up pounding is spent. Returns the order for the pounding scene; the
// caller writes "zairyo", and "player" when the order is `bonus`.
TsukiOrder takeOrder(const Selection& sel, data::SaveData& data);

// Uses one pestle: three poundings powered up. False (and nothing changed) without a pestle.
// The caller writes "item" and "player" together.
bool tsukiItemUse(data::SaveData& data);

// The pestle button answers only while no powered-up pounding is left.
inline bool pestleUsable(const data::Player& player) {
  return player.derozeBonus == 0;
}

}  // namespace kp::mochitsuki
