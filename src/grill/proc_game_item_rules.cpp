/*
 * Applies the three items to the grill slots and the player's record, picks the dialog's question,
 * and decides which speech bubble comes next. Nothing here draws or reads a clock: the caller
 * passes in the records and the current time. build() fills a FukiList from a view whose figures
 * the three functions at the end can supply, and draw() steps through that list, telling the
 * caller what to hide and what to show.
 */
#include "grill/proc_game_item_rules.h"

namespace kp::item {

void applySauce(data::Grill& grill) {
  for (auto& slot : grill) {
    if (!slot.flg) continue;
    auto burst = slot.time.find(7);
    if (burst != slot.time.end())
      burst->second += kSauceSeconds;
    else
      slot.time[6] += kSauceSeconds;
  }
}

bool applyFan(data::Grill& grill, std::int64_t now) {
  bool changed = false;
  const double t = static_cast<double>(now);
  for (auto& slot : grill) {
    if (!slot.flg || slot.state > 4) continue;
    slot.state = 3;
    slot.time[4] = t - 5;
    slot.time[5] = t + 300;
    slot.time[6] = t + 600;
    changed = true;
  }
  return changed;
}

void applyBooster(data::Player& player, std::int64_t now) {
  // Counts from now, not from the old vTime. ask() offers no second booster until now reaches
  // vTime, so no remaining time is lost.
  player.vTime = now + kBoosterSeconds;
}

Ask ask(int n, bool creatureOnGrill, std::int64_t now, std::int64_t vTime) {
  if (n == kFan && !creatureOnGrill) return Ask::noCreature;
  if (n == kBooster && now < vTime) return Ask::inUse;
  return Ask::use;
}

const char* askText(Ask a) {
  switch (a) {
    case Ask::use:
      return "アイテムを使用しますか？";
    case Ask::noCreature:
      return "焼いているくるぽんが\nありません！";
    case Ask::inUse:
      return "このアイテムを使用中です";
  }
  return "";
}

bool FukiList::listed(int n) const {
  for (int b : list_) {
    if (b == n) return true;
  }
  return false;
}

FukiList::Step FukiList::draw(int n) {
  Step step;
  if (list_.has1(static_cast<std::size_t>(now_)))
    step.hide = list_.at1(static_cast<std::size_t>(now_));
  if (n != 0) {
    for (std::size_t i = list_.size(); i >= 1; --i) {
      if (list_.at1(i) != n) continue;
      list_.erase1(i);
      // Stepping back keeps the ++now_ below from skipping a bubble: with {1, 5}, position 1 shown
      // and n = 1, now_ goes to 0, then 1, and 5 is shown.
      if (static_cast<int>(i) <= now_) --now_;
      break;
    }
  }
  if (list_.empty()) return step;
  ++now_;
  if (now_ > static_cast<int>(list_.size()) || now_ < 1) now_ = 1;
  step.show = list_.at1(static_cast<std::size_t>(now_));
  return step;
}

void build(FukiList& fuki, const GrillView& view) {
  fuki.clear();
  if (view.stallSeen) {
    if (view.stallUnits == 0)
      fuki.add(1);
    else if (view.stallUnits <= 3)
      fuki.add(2);
  }
  // At most one of these three is listed; cooking creatures outrank missing seeds, which outrank
  // empty stock.
  if (view.anyOccupied)
    fuki.add(5);
  else if (view.seeds == 0)
    fuki.add(3);
  else if (view.stockEmpty)
    fuki.add(4);
}

std::int64_t stallUnits(const data::Yatai& yatai) {
  std::int64_t units = 0;
  for (const auto& slot : yatai.kurupon) {
    if (slot) units += slot->count;
  }
  return units;
}

std::int64_t seedsHeld(const data::Moto& moto) {
  std::int64_t seeds = 0;
  for (const auto& [kind, entry] : moto) seeds += entry.num;
  return seeds;
}

bool anyOccupied(const data::Grill& grill) {
  for (const auto& slot : grill) {
    if (slot.flg) return true;
  }
  return false;
}

}  // namespace kp::item
