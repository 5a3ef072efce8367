#pragma once
// A random source that answers from a script and records every range it was asked for, so a
// test can say which draws happen and what they give.
#include <deque>
#include <utility>
#include <vector>

#include "grill/grill_rules.h"

namespace kp::test {

struct ScriptedGrillDraw {
  // fallback is answered once the script runs out; -1 answers the range's low end.
  explicit ScriptedGrillDraw(int answerWhenEmpty = -1) : fallback(answerWhenEmpty) {}

  std::deque<int> answers;
  std::vector<std::pair<int, int>> asked;
  int fallback;

  grill::Draw draw() {
    return [this](int lo, int hi) {
      asked.emplace_back(lo, hi);
      if (answers.empty()) return fallback < 0 ? lo : fallback;
      const int v = answers.front();
      answers.pop_front();
      return v;
    };
  }
};

}  // namespace kp::test
