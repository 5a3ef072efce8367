/*
 * Looks up what a moving creature can become beside its neighbours, using a fixed table and a
 * random draw. revo() passes each matching row to eligible() for the left and then the right side,
 * and the first draw that succeeds ends the search, so row order sets priority.
 */
#include "grill/revo_rules.h"

namespace kp::grill {

const std::array<RevoRule, 14> kRevoRules{{
    {1, 1, false, 21, "revo susuri 1", "revo susuri 1"},
    {3, 3, false, 23, "revo ohagi 1", "revo ohagi 2"},
    {3, 6, false, 25, "revo anmitsu 1", "revo anmitsu 2"},
    {3, 21, true, 28, "revo shiruko 1", "revo shiruko 2"},
    {4, 7, false, 27, "revo iyashi 1", "revo iyashi 2"},
    {5, 6, false, 26, "revo kibidan 1", "revo kibidan 2"},
    {6, 6, false, 22, "revo three 1", "revo three 2"},
    {6, 3, false, 25, "revo anmitsu 3", "revo anmitsu 4"},
    {6, 5, false, 26, "revo kibidan 3", "revo kibidan 4"},
    {7, 4, false, 27, "revo iyashi 3", "revo iyashi 4"},
    {8, 21, true, 29, "revo zouni 1", "revo zouni 2"},
    {9, 21, true, 29, "revo zouni 3", "revo zouni 4"},
    {10, 10, false, 24, "revo sakihoko 1", "revo sakihoko 1"},
    {11, 21, true, 28, "revo shiruko 3", "revo shiruko 4"},
}};

namespace {

// An empty neighbour means there is no slot on that side. The two state demands exclude each
// other: a kind 3 in state 10 fails the 3+3 row, which wants state 3 or 4.
bool eligible(const data::Grill& grill, std::optional<int> neighbour, const RevoRule& rule) {
  if (!neighbour) return false;
  const data::GrillSlot& n = grill.at1(static_cast<std::size_t>(*neighbour));
  if (!n.flg || n.type != rule.neighbour) return false;
  return rule.neighbourEvolved ? n.state == kEvolved : (n.state == kNearlyBest || n.state == kBest);
}

}  // namespace

RevoResult revo(const data::Grill& grill, int slot, const data::Flags& flags, const Draw& draw) {
  if (!flags.at1(10)) return {};
  const int kind = grill.at1(static_cast<std::size_t>(slot)).type;
  for (const RevoRule& rule : kRevoRules) {
    if (rule.moving != kind) continue;
    const std::optional<int> sides[2] = {leftNeighbour(slot), rightNeighbour(slot)};
    const char* labels[2] = {rule.leftLabel, rule.rightLabel};
    for (int side = 0; side < 2; ++side) {
      if (!eligible(grill, sides[side], rule)) continue;
      // Only eligible sides use up a draw. Draws 1 to 49 succeed, so two eligible sides give 0.49
      // + 0.51 × 0.49, about 74%.
      if (draw(1, 100) < 50) return {true, *sides[side], rule.becomes, labels[side]};
    }
  }
  return {};
}

}  // namespace kp::grill
