/*
 * Checks that a folder lock has one holder at a time, ends with its holder even when that holder
 * is killed, and is unavailable where there is no folder to lock. The crash case uses a real child
 * process, because SIGKILL runs no destructor.
 */
#include "platform/data_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "support/temp_dir.h"

namespace kp::platform {
namespace {

namespace fs = std::filesystem;
using State = DataLock::State;

// Takes the folder's lock in a child process that then dies by SIGKILL, as a killed game does.
void lockAndDie(const fs::path& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    const DataLock lock(folder);
    if (lock.state() == State::held) ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  // Reaping the child first means it is fully gone, its lock with it, before the caller tries the
  // folder again.
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child never held the lock";
}

TEST(DataLockTest, OneHolderPerFolderAndACrashLeavesNoStaleLock) {
  const test::TempDir temp("kp-lock");
  const fs::path folder = temp.path() / "data";
  {
    const DataLock first(folder);
    EXPECT_EQ(first.state(), State::held) << first.why();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder)) << "the lock writes nothing";
    // Refused within the same process too, so the lock belongs to the object and not to the
    // process.
    const DataLock second(folder);
    EXPECT_EQ(second.state(), State::busy);
    EXPECT_NE(second.why(), "");
  }
  // The temporary is destroyed at the end of the statement, which leaves the folder free for the
  // child.
  EXPECT_EQ(DataLock(folder).state(), State::held) << "a lock is let go with its holder";
  lockAndDie(folder);
  EXPECT_EQ(DataLock(folder).state(), State::held) << "a killed holder left its lock behind";
}

TEST(DataLockTest, NoFolderToLockIsUnavailableAndLeftAsItIs) {
  const test::TempDir temp("kp-lock");
  std::ofstream(temp.path() / "file") << "the player's own file";
  fs::create_symlink(temp.path() / "gone", temp.path() / "link");
  // folder, what the lock finds
  const std::pair<fs::path, State> cases[] = {
      {{}, State::unavailable},
      {temp.path() / "file", State::unavailable},
      {temp.path() / "link", State::unavailable},
  };
  for (const auto& [folder, state] : cases) {
    const DataLock lock(folder);
    EXPECT_EQ(lock.state(), state) << folder;
    EXPECT_NE(lock.why(), "") << folder;
  }
  EXPECT_TRUE(fs::is_regular_file(temp.path() / "file"));
  EXPECT_TRUE(fs::is_symlink(temp.path() / "link"));
  // Following the dangling link to create its target would show here.
  EXPECT_FALSE(fs::exists(temp.path() / "gone"));
}

}  // namespace
}  // namespace kp::platform
