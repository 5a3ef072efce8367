// One frame of a played scene in the SDL window: the game's frame and its drawing, without the
// wait for the display. The scene is the grill's demonstration at the end of the first run that
// the browser build's test plays (tests/web/first_run.txt), so the page's frame time in
// headless chromium (tests/web/measure.mjs) can be set beside it; the floor is the same frame's
// logic with nothing drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/window_backend.h"
#include "support/temp_dir.h"

namespace kp {
namespace {

// The window's backend, drawing only when asked and never waiting for the display.
class BenchBackend : public WindowBackend {
 public:
  explicit BenchBackend(platform::SdlWindow& window) : WindowBackend(window), window_(window) {}
  void present(const platform::Stage& stage) override {
    if (drawing) window_.present(stage);
  }
  bool drawing = false;

 private:
  platform::SdlWindow& window_;
};

void BM_WindowFrameGrillDemonstration(benchmark::State& state) {
  platform::WindowOptions wo;
  wo.assetDir = KP_DEFAULT_ASSETS;
  auto window = platform::SdlWindow::open(wo);
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  const test::TempDir data("kp-window-frame-bench");
  Options options;
  options.seed = 7;
  BenchBackend backend(*window);
  GameHost host(options, backend, data.path());
  host.start();
  Driver driver(host);
  std::ifstream script(std::filesystem::path(__FILE__).parent_path() /
                       "../tests/web/first_run.txt");
  for (std::string line; std::getline(script, line);) {
    if (line.starts_with("dump")) continue;
    std::string message;
    if (driver.line(line, message) != Driver::Result::ok) {
      state.SkipWithError(message.c_str());
      return;
    }
  }
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double, std::micro> drawn{0}, logic{0};
  for (auto _ : state) {
    backend.drawing = true;
    const auto t0 = Clock::now();
    host.frame();
    const auto t1 = Clock::now();
    backend.drawing = false;
    host.frame();
    const auto t2 = Clock::now();
    drawn += t1 - t0;
    logic += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = drawn.count() / n;
  state.counters["logic_floor_us"] = logic.count() / n;
}
BENCHMARK(BM_WindowFrameGrillDemonstration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kp
