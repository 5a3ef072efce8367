#pragma once
// `revo`: whether a creature moving on merges with a neighbour into a rare kind.
#include "data/records.h"
#include "grill/grill_rules.h"

namespace kp::grill {

struct RevoResult {
  bool happens = false;
  int partner = 0;  // slot used up
  int newKind = 0;
  const char* label = nullptr;  // diagnostic line of the rule that fired
};

// One row of the rule table: the moving kind beside a neighbour of a kind in a state.
struct RevoRule {
  int moving;
  int neighbour;
  bool neighbourEvolved;  // the neighbour waits in state 10; otherwise it is in state 3 or 4
  int becomes;
  const char* leftLabel;
  const char* rightLabel;
};

extern const std::array<RevoRule, 14> kRevoRules;

// Tests the rows of the slot's kind in table order, each left neighbour then right; every
// eligible test draws 1..100 and fires below 50. Changes nothing. Locked until flag 10.
RevoResult revo(const data::Grill& grill, int slot, const data::Flags& flags, const Draw& draw);

}  // namespace kp::grill
