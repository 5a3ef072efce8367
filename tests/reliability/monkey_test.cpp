// A short monkey run for every suite run; scripts/monkey.sh runs long ones (see
// docs/reliability.md). KP_MONKEY_SEED, KP_MONKEY_RUNS and KP_MONKEY_STEPS choose the runs.
#include "reliability/monkey.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace kp::reliability {
namespace {

// Plays a series of random sessions with consecutive seeds, each in its own directory, and sums
// their figures into one total. Settings come from the environment through this reader: unset or
// empty gives the fallback, but text without a leading number gives 0. Failures a run reports do
// not stop the later runs; they are judged only after the last one, once the summary is printed.
long fromEnv(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(MonkeyTest, RandomPlayWithKillsKeepsEveryFileWholeAndEverySaveAcrossKills) {
  const auto seed = static_cast<std::uint32_t>(fromEnv("KP_MONKEY_SEED", 1));
  const long runs = fromEnv("KP_MONKEY_RUNS", 2);
  const long steps = fromEnv("KP_MONKEY_STEPS", 300);
  MonkeyFigures total;
  for (long i = 0; i < runs; ++i) {
    test::TempDir dir("kurupon-monkey");
    // The seed alone does not fix a run, since the starting save depends on whether i is odd. With
    // the defaults, the second run has seed 2 and a rich save; seed 2 with one run would begin on
    // a first run instead.
    Monkey monkey(dir.path(), seed + static_cast<std::uint32_t>(i));
    // Every other run starts on a rich save, the others on a first run.
    const MonkeyFigures f = monkey.run(steps, i % 2 == 1);
    // KP_MONKEY_KEEP=DIR keeps each run's save files (scripts/fuzz.sh makes seeds of them).
    if (const char* keep = std::getenv("KP_MONKEY_KEEP"); keep != nullptr && *keep != '\0') {
      const auto to = std::filesystem::path(keep) / ("seed-" + std::to_string(seed + i));
      std::filesystem::create_directories(to);
      // Copies what is inside data, not the folder itself, and must happen before dir goes out of
      // scope at the end of this pass. Keeping the same seed again overwrites files of the same
      // name and leaves others in place.
      std::filesystem::copy(dir.path() / "data", to,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    }
    total.events += f.events;
    total.kills += f.kills;
    total.scriptedKills += f.scriptedKills;
    total.restarts += f.restarts;
    total.starts += f.starts;
    total.checks += f.checks;
    // Each pair holds a pointer into total, so adding through the copied binding still changes the
    // sum. The first pair spells out the type that the braced ones take.
    for (auto [sum, part] : {std::pair{&total.purchasesAsked, f.purchasesAsked},
                             {&total.purchased, f.purchased},
                             {&total.cancelled, f.cancelled},
                             {&total.failed, f.failed},
                             {&total.pendingKills, f.pendingKills},
                             {&total.answerKills, f.answerKills},
                             {&total.storeToggles, f.storeToggles},
                             {&total.credits, f.credits},
                             {&total.creditedKoban, f.creditedKoban}})
      *sum += part;
    total.failures.insert(total.failures.end(), f.failures.begin(), f.failures.end());
    for (const auto& [place, n] : f.places) total.places[place] += n;
  }
  std::printf(
      "monkey: seeds %u..%u, %ld events, %ld kills (%ld scripted), %ld restarts, %ld "
      "starts, %ld file checks, %zu failures\n",
      seed, seed + static_cast<std::uint32_t>(runs) - 1, total.events, total.kills,
      total.scriptedKills, total.restarts, total.starts, total.checks, total.failures.size());
  std::printf(
      "monkey: store: %ld pack touches, answered %ld purchased, %ld cancelled, %ld failed; "
      "%ld kills while a purchase waited, %ld just after one was purchased, %ld forbid/allow; %ld "
      "credits (%ld koban)\n",
      total.purchasesAsked, total.purchased, total.cancelled, total.failed, total.pendingKills,
      total.answerKills, total.storeToggles, total.credits, total.creditedKoban);
  std::printf("monkey: steps spent in");
  for (const auto& [place, n] : total.places) std::printf(" %s %ld,", place.c_str(), n);
  std::printf("\n");
  for (const auto& f : total.failures) std::printf("monkey failure: %s\n", f.c_str());
  RecordProperty("events", static_cast<int>(total.events));
  RecordProperty("kills", static_cast<int>(total.kills));
  // front() is evaluated only when the check fails, so it is never called on an empty list.
  EXPECT_TRUE(total.failures.empty()) << total.failures.front();
  // A series without a single kill has not tested survival, so it fails even with no failures
  // reported; zero runs end here too.
  EXPECT_GT(total.kills, 0);
}

}  // namespace
}  // namespace kp::reliability
