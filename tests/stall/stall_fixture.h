#pragma once
// A stall on its own: the records the rules change, the catalogue, and draws chosen per range.
#include <deque>
#include <functional>
#include <map>
#include <utility>

#include "data/data_kurupon.h"
#include "data/records.h"
#include "stall/yatai_rules.h"

namespace kp::test {

// Draws taken in turn from a queue kept per range; an empty queue answers with the range's
// default (the top of the range unless set), so an unscripted draw never sells, never gives up.
struct ScriptedDraw {
  std::map<std::pair<int, int>, std::deque<int>> queued;
  std::map<std::pair<int, int>, int> defaults;
  int calls = 0;

  void push(int lo, int hi, std::initializer_list<int> values) {
    for (int v : values) queued[{lo, hi}].push_back(v);
  }
  stall::Draw fn() {
    return [this](int lo, int hi) {
      ++calls;
      auto& q = queued[{lo, hi}];
      if (!q.empty()) {
        const int v = q.front();
        q.pop_front();
        return v;
      }
      const auto d = defaults.find({lo, hi});
      return d != defaults.end() ? d->second : hi;
    };
  }
};

inline constexpr std::int64_t kNow = 1'800'000'000;

struct StallFixture {
  data::Yatai yatai;
  data::Player player = data::defaultPlayer(kNow);
  data::KpData kp = data::buildKpData();
  bool yobikomi = false;
  stall::StallRefs refs{yatai, player, kp, yobikomi};

  void setSlots(std::initializer_list<std::optional<data::StockEntry>> slots) {
    yatai.kurupon.clear();
    for (const auto& s : slots) yatai.kurupon.push(s);
    yatai.state = stall::unitsOnStall(yatai) > 0 ? 1 : 0;
  }
  int stockUnits() const {
    int n = 0;
    for (const auto& e : player.stock) n += e.count;
    return n;
  }
  int allUnits() const { return stockUnits() + stall::unitsOnStall(yatai); }
};

}  // namespace kp::test
