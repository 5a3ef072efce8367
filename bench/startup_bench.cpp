// Cold start: the game's process started headless until its first frame has run, against a bare
// SDL program that initialises and presents once, each as a fresh process.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace kp {
namespace {

// Runs a program to its end; false when it could not start or failed.
bool runProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int made = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (made != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A documents directory that has seen one run already, as on every start but the first.
struct HeadlessStart {
  kp::test::TempDir temp{"kp-start"};
  std::filesystem::path dir = temp.path();
  std::filesystem::path script = dir / "script.txt";
  HeadlessStart() {
    std::ofstream(script) << "wait 1500\nquit\n";
    run();
    std::ofstream(script) << "frames 1\nkill\n";
  }
  bool run() const {
    return runProcess(
        {KP_BINARY, "--headless", "--data", dir.string(), "--script", script.string()});
  }
};

void quietDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void BM_ColdStartHeadlessToFirstFrame(benchmark::State& state) {
  quietDrivers();
  const HeadlessStart start;
  for (auto _ : state) {
    if (!start.run()) state.SkipWithError("the headless game did not run");
  }
}
BENCHMARK(BM_ColdStartHeadlessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColdStartFloorBareSdlPresent(benchmark::State& state) {
  quietDrivers();
  for (auto _ : state) {
    if (!runProcess({KP_BARE_SDL})) state.SkipWithError("the bare SDL program did not run");
  }
}
BENCHMARK(BM_ColdStartFloorBareSdlPresent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kp
