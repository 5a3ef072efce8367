/*
 * Holds the rules of the pounding selection, apart from any drawing. A selection is made from the
 * save and changed slot by slot, and the save itself is touched only when an order is taken or a
 * pestle used. The return values tell the caller whether there is anything to redraw or commit.
 */
#include "pounding/proc_mochitsuki_rules.h"

#include "data/data_tsuki.h"

namespace kp::mochitsuki {

namespace {
std::int64_t ajiHeld(const data::Zairyo& zairyo, int flavour) {
  const auto it = zairyo.aji.find(flavour);
  return it == zairyo.aji.end() ? 0 : it->second;
}
}  // namespace

Selection makeSelection(const data::Zairyo& zairyo) {
  Selection sel;
  // Only bases 1 and 2 exist; a stray key from a damaged save gets no slot.
  for (const auto& [base, owned] : zairyo.base) {
    if (base >= 1 && base <= kBaseSlots && sel.zBase.size() < kBaseSlots) sel.zBase.push(base);
  }
  // A flavour with a count of 0 still gets a slot; it just can't be chosen.
  for (const auto& [flavour, count] : zairyo.aji) {
    if (flavour >= 1 && flavour <= kFlavours && sel.zAji.size() < kAjiSlots) sel.zAji.push(flavour);
  }
  if (sel.hasBaseSlot(1)) sel.baseZairyoFlag = sel.baseAt(1);
  return sel;
}

bool selectBaseZairyo(Selection& sel, int slot) {
  if (!sel.hasBaseSlot(slot) || sel.baseAt(slot) == sel.baseZairyoFlag) return false;
  sel.baseZairyoFlag = sel.baseAt(slot);
  return true;
}

AjiToggle selectAjiZairyo(Selection& sel, int slot, const data::Zairyo& zairyo) {
  if (!sel.hasAjiSlot(slot)) return AjiToggle::none;
  const int flavour = sel.ajiAt(slot);
  bool& chosen = sel.ajiZairyoFlag.at1(static_cast<std::size_t>(flavour));
  // Dropping a flavour comes before the checks on stock and number, so it works even when kMaxAji
  // are chosen.
  if (chosen) {
    chosen = false;
    --sel.ajiCount;
    return AjiToggle::deselected;
  }
  if (ajiHeld(zairyo, flavour) <= 0 || sel.ajiCount >= kMaxAji) return AjiToggle::none;
  chosen = true;
  ++sel.ajiCount;
  return AjiToggle::selected;
}

// Relies on selectAjiZairyo() having checked the stock, and takes one of each chosen flavour
// unchecked. Counting up from 1 puts the flavours in rising order: choosing 5 and then 2 gives {2,
// 5} for the recipe match.
TsukiOrder takeOrder(const Selection& sel, data::SaveData& data) {
  TsukiOrder order;
  for (int flavour = 1; flavour <= kFlavours; ++flavour) {
    if (!sel.ajiSelected(flavour)) continue;
    order.aji.push_back(flavour);
    --data.zairyo.aji[flavour];
  }
  const data::RecipeMatch match = data::matchRecipe(data.tsukiData, sel.baseZairyoFlag, order.aji);
  order.type = match.kind;
  order.dif = match.divisor;
  order.success = match.success;
  if (data.player.derozeBonus > 0) {
    --data.player.derozeBonus;
    order.bonus = true;
  }
  return order;
}

bool tsukiItemUse(data::SaveData& data) {
  auto& pestles = data.item.at1(kPestle);
  if (pestles <= 0) return false;
  --pestles;
  // Added to the poundings still left, so using a second pestle early loses none.
  data.player.derozeBonus += kPestlePoundings;
  return true;
}

}  // namespace kp::mochitsuki
