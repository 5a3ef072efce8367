// The driver's screenshot of the title: on the headless canvas the first shot (its pictures
// still undecoded, as in every headless run) and a later one; in the window (under the video
// driver of the environment) the first and a later one, the pictures on the renderer already.
// The floor writes the same pixels to a file unencoded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <type_traits>
#include <vector>

#include "app/driver.h"
#include "app/game_host.h"
#include "app/headless_backend.h"
#include "app/window_backend.h"
#include "platform/sdl/window.h"
#include "support/temp_dir.h"

namespace kp {
namespace {

// The title of a first run, its fade over, on the backend the game runs with.
struct HeadlessTitle {
  HeadlessBackend backend{KP_DEFAULT_ASSETS, 2};  // the default scale
  bool ok() const { return backend.ok(); }
};
struct WindowTitle {
  std::unique_ptr<platform::SdlWindow> window = [] {
    platform::WindowOptions wo;
    wo.assetDir = KP_DEFAULT_ASSETS;
    return platform::SdlWindow::open(wo);
  }();
  test::TempDir documents{"kp-shot-store"};
  Options options;
  std::unique_ptr<WindowBackend> backend =
      window ? std::make_unique<WindowBackend>(*window, documents.path(), options) : nullptr;
  bool ok() const { return backend != nullptr; }
};

template <class Backend>
struct Title {
  test::TempDir dir{"kp-shot-bench"};
  Options options;
  Backend parts;
  std::unique_ptr<GameHost> host;
  Title() {
    if (!parts.ok()) return;
    options.seed = 7;
    auto& backend = [this]() -> HostBackend& {
      if constexpr (std::is_same_v<Backend, HeadlessTitle>) {
        return parts.backend;
      } else {
        return *parts.backend;
      }
    }();
    host = std::make_unique<GameHost>(options, backend, dir.path());
    if constexpr (std::is_same_v<Backend, HeadlessTitle>) parts.backend.useClock(&host->clock());
    host->start();
    Driver driver(*host);
    std::istringstream script("wait 3000\n");
    driver.run(script);
  }
  bool shot() {
    return host && host->backend().shot(host->stage(), (dir.path() / "shot.png").string());
  }
};

template <class Backend>
void BM_ShotFirst(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Title<Backend> title;
      const auto t0 = Clock::now();
      if (!title.shot()) state.SkipWithError("no shot");
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
      state.ResumeTiming();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}

template <class Backend>
void BM_ShotLater(benchmark::State& state) {
  Title<Backend> title;
  title.shot();
  for (auto _ : state) {
    if (!title.shot()) state.SkipWithError("no shot");
  }
}

BENCHMARK(BM_ShotFirst<HeadlessTitle>)
    ->Name("BM_ShotFirstOfTheTitleHeadless")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotLater<HeadlessTitle>)
    ->Name("BM_ShotLaterOfTheTitleHeadless")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotFirst<WindowTitle>)
    ->Name("BM_ShotFirstOfTheTitleInTheWindow")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotLater<WindowTitle>)
    ->Name("BM_ShotLaterOfTheTitleInTheWindow")
    ->Unit(benchmark::kMillisecond);

// The floor: the shot's 640 x 960 pixels written as they are.
void BM_ShotFloorRawPixels(benchmark::State& state) {
  const test::TempDir dir("kp-shot-floor");
  const std::vector<std::uint32_t> pixels(640 * 960, 0xFF336699u);
  const auto path = (dir.path() / "shot.raw").string();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) state.SkipWithError("cannot write");
    if (f != nullptr) {
      std::fwrite(pixels.data(), sizeof pixels[0], pixels.size(), f);
      std::fclose(f);
    }
  }
}
BENCHMARK(BM_ShotFloorRawPixels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kp
