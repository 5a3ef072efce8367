// The stall's logic: one frame of the street with 20 customers on it, and the catch-up of an open
// stall after a week away at the castle town.
#include <benchmark/benchmark.h>

#include "../tests/support/game_screen_fixture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/data_kurupon.h"
#include "data/records.h"
#include "data/save_store.h"
#include "frame/extension_game_master.h"
#include "game/mode_game.h"
#include "game/proc_game.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "stall/proc_yatai.h"
#include "stall/yatai_rules.h"
#include "stall/yatai_street.h"

namespace kp::stall {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;

struct StallWorld {
  data::Yatai yatai;
  data::Player player = data::defaultPlayer(kNow);
  data::KpData kp = data::buildKpData();
  data::Flags flags;
  bool yobikomi = false;

  StallWorld(int slots, int units) {
    player.yataiNum = slots;
    for (int i = 1; i <= slots; ++i)
      yatai.kurupon.push(data::StockEntry{1 + i % 11, 1 + i % 2, units});
    yatai.state = 1;
    yatai.place = 3;
  }
};

// Twenty customers spread over the street: walking in, queueing, waiting, buying, walking back.
Street crowdedStreet() {
  Street street;
  for (int i = 1; i <= kCustomerSlots; ++i) {
    Customer c;
    c.position = (i * 61) % 1250 + 10;
    c.speed = i % 4 == 0 ? -5 : (i % 4 == 1 ? 0 : 4);
    if (i == 7) {
      c.position = kStallPosition;
      c.speed = 0;
      c.wait = 400;
    }
    street.put(i, c);
  }
  return street;
}

void BM_StallStreetFrame20Customers(benchmark::State& state) {
  const StallWorld start(4, 10);
  const Street startStreet = crowdedStreet();
  platform::Random rng(5);
  const Draw draw = [&rng](int lo, int hi) { return rng.range(lo, hi); };
  StreetFrame frame;
  StallWorld w = start;
  Street street = startStreet;
  StallRefs refs{w.yatai, w.player, w.kp, w.yobikomi};
  int frames = 0;
  for (auto _ : state) {
    // Every two seconds of frames the street is put back, so it stays full.
    if (++frames == 120) {
      frames = 0;
      w.yatai = start.yatai;
      street = startStreet;
    }
    w.yatai.nTime = frames == 1 ? kNow - 1 : kNow + 10;  // an arrival now and then
    street.step(refs, w.flags, kNow, draw, frame);
    benchmark::DoNotOptimize(frame.queue);
  }
}
BENCHMARK(BM_StallStreetFrame20Customers);

void catchUpWeek(benchmark::State& state, bool sells) {
  const StallWorld start(8, 10);
  platform::Random rng(9);
  const Draw draw = [&rng, sells](int lo, int hi) {
    // Without sales the stall stays open all week: every arrival is a check.
    if (!sells && hi == 1000) return hi;
    return rng.range(lo, hi);
  };
  std::int64_t arrivals = 0;
  for (auto _ : state) {
    StallWorld w = start;
    w.yatai.nTime = kNow - 7 * 24 * 3600;
    StallRefs refs{w.yatai, w.player, w.kp, w.yobikomi};
    const CatchUp c = catchUpArrivals(refs, kNow, draw);
    arrivals = c.arrivals;
    benchmark::DoNotOptimize(w.player.money);
  }
  state.counters["arrivals"] = static_cast<double>(arrivals);
}

void BM_StallCatchUpWeekAwayAtPlace3(benchmark::State& state) {
  catchUpWeek(state, true);
}
BENCHMARK(BM_StallCatchUpWeekAwayAtPlace3)->Unit(benchmark::kMicrosecond);

// The longest catch-up a week can make: nothing sells, so the stall never closes.
void BM_StallCatchUpWeekAwayNothingSells(benchmark::State& state) {
  catchUpWeek(state, false);
}
BENCHMARK(BM_StallCatchUpWeekAwayNothingSells)->Unit(benchmark::kMicrosecond);

// --- The whole stall screen's frame: the street's rules, 20 customers' sprites placed, the
// crowd, the tweens and sprites of the platform step.

struct StallGame {
  test::GameScreenFixture f;

  StallGame() {
    f.t.textures.sizeOf = [](const std::string& asset) -> test::FakeTextures::Size {
      if (asset.find("_ss.png") != std::string::npos) return {510, 255};
      return {160, 160};
    };
    f.t.random.seed(3);
    auto& d = f.data();
    d.flags.at1(2) = true;
    d.player.yataiNum = 4;
    for (int kind : {1, 3, 4, 5}) d.yatai.kurupon.push(data::StockEntry{kind, 2, 10});
    d.yatai.state = 1;
    d.yatai.nTime = f.t.clock.wallSeconds();
    d.yatai.place = 1;
    f.make().initDraw(GameState::yatai);
    fill();
  }
  StallScreen& screen() { return *f.gsm->screenAs<StallScreen>(GameState::yatai); }
  void fill() {
    const Street street = crowdedStreet();
    for (int i = 1; i <= kCustomerSlots; ++i) screen().putCustomer(i, *street.at1(i));
    f.data().yatai.nTime = f.t.clock.wallSeconds() + 100;
  }
  void frame() { f.frame(); }
};

void BM_StallScreenFrame20Customers(benchmark::State& state) {
  StallGame g;
  int frames = 0;
  for (auto _ : state) {
    g.frame();
    if (++frames == 120) {
      // Put the street back every two seconds, so twenty stay on it.
      state.PauseTiming();
      g.fill();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["customers"] = static_cast<double>(g.screen().street().count());
}
BENCHMARK(BM_StallScreenFrame20Customers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kp::stall
