// A restart with the wall clock far from the save's own time (a thousand years on, 2^53): the
// grill's drawing and its first second of frames, with twelve creatures cooking and the stall
// open, beside the same restart at the save's own time (the floor) in the same iteration. The
// catch-up after such a jump must stay within that second, as after a week away.
#include <benchmark/benchmark.h>

#include "../tests/support/game_screen_fixture.h"

#include <chrono>

#include "data/data_kurupon.h"
#include "grill/grill_rules.h"

namespace kp::grill {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
using Clock = std::chrono::steady_clock;

// Milliseconds from the grill's drawing to the end of its first second, restarted at `wall`.
double restartAt(std::int64_t wall) {
  test::GameScreenFixture f;
  auto& d = f.data();
  platform::Random random(5);
  const Draw draw = platform::drawFrom(random);
  for (const data::Slot slot : data::grillSlots()) {
    const int kind = 1 + static_cast<int>(slot.index() % 5);
    placeSeed(d.kurupon.at(slot), kind, *data::kindRecord(d.kpData, kind),
              kNow - 20 - 2 * static_cast<std::int64_t>(slot.index()), draw);
  }
  d.player.yataiNum = 4;
  for (int kind : {1, 3, 4, 5}) d.yatai.kurupon.push(data::StockEntry{kind, 2, 10});
  d.yatai.state = 1;
  d.yatai.nTime = kNow + 5;
  d.player.vTime = kNow + 1000;
  d.player.yTime = kNow + 100;
  f.make();
  f.t.clock.setWall(wall);
  const auto t0 = Clock::now();
  f.gsm->initDraw(GameState::yaki);
  for (int i = 0; i < 60; ++i) f.frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void BM_RestartAtAFarClockFirstSecond(benchmark::State& state) {
  const std::int64_t far =
      state.range(0) == 0 ? kNow + 1000LL * 365 * 86400 : std::int64_t{1} << 53;
  double farMs = 0, floorMs = 0;
  for (auto _ : state) {
    farMs += restartAt(far);
    state.PauseTiming();
    floorMs += restartAt(kNow + 30);
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["far_clock_ms"] = farMs / n;
  state.counters["own_clock_ms"] = floorMs / n;
}
BENCHMARK(BM_RestartAtAFarClockFirstSecond)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kp::grill
