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
#include "platform/sdl/window.h"
#include "support/temp_dir.h"

namespace kp {
namespace {

class BenchBackend : public HostBackend {
 public:
  explicit BenchBackend(platform::SdlWindow& window) : window_(window) {}
  platform::Textures& textures() override { return window_.textures(); }
  platform::Audio& audio() override { return window_.audio(); }
  platform::Alerts& alerts() override { return window_.alerts(); }
  platform::WebPopup& web() override { return window_.web(); }
  platform::StoreService& store() override { return window_.store(); }
  void present(const platform::Stage& stage) override {
    if (drawing) window_.present(stage);
  }
  bool shot(const platform::Stage&, const std::string&) override { return false; }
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
