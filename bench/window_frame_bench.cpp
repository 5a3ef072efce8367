// One frame of a played scene in the SDL window: the game's frame and its drawing, without the
// wait for the display. The scenes are those the browser build's measurement plays
// (tests/web/measure.mjs), so the page's frame time in headless chromium can be set beside them:
// the grill's demonstration at the end of the first run (tests/web/first_run.txt), and a full
// grill of twelve cooking creatures (the saves of tests/web/full_grill.json). The floor is the
// same frames' logic with nothing drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/window_backend.h"
#include "support/temp_dir.h"

namespace kp {
namespace {

// The window's backend, drawing only when asked and never waiting for the display.
class BenchBackend : public WindowBackend {
 public:
  BenchBackend(platform::SdlWindow& window, const std::filesystem::path& documents,
               const Options& options)
      : WindowBackend(window, documents, options), window_(window) {}
  void present(const platform::Stage& stage) override {
    if (drawing) window_.present(stage);
  }
  bool drawing = false;

 private:
  platform::SdlWindow& window_;
};

// From the title to the grill of a returning player.
constexpr const char* kFullGrillScript = "wait 3000\ntap 160 400\nwait 3000\n";

const std::filesystem::path kWebTests =
    std::filesystem::path(__FILE__).parent_path() / "../tests/web";

// Plays the script's lines (dumps left out) from the saves, then times drawn and undrawn frames.
void windowFrames(benchmark::State& state, const std::string& script, const nlohmann::json& saves) {
  platform::WindowOptions wo;
  wo.assetDir = KP_DEFAULT_ASSETS;
  auto window = platform::SdlWindow::open(wo);
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  const test::TempDir data("kp-window-frame-bench");
  for (const auto& [name, text] : saves.items())
    std::ofstream(data.path() / name, std::ios::binary) << text.get<std::string>();
  Options options;
  options.seed = 7;
  BenchBackend backend(*window, data.path(), options);
  GameHost host(options, backend, data.path());
  host.start();
  Driver driver(host);
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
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

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_WindowFrameGrillDemonstration(benchmark::State& state) {
  windowFrames(state, readText(kWebTests / "first_run.txt"), nlohmann::json::object());
}
BENCHMARK(BM_WindowFrameGrillDemonstration)->Unit(benchmark::kMicrosecond);

void BM_WindowFrameFullGrill(benchmark::State& state) {
  const auto saves = nlohmann::json::parse(readText(kWebTests / "full_grill.json"), nullptr, false);
  windowFrames(state, kFullGrillScript, saves);
}
BENCHMARK(BM_WindowFrameFullGrill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kp
