// A second copy of the game on a data folder another copy plays on.
#include <gtest/gtest.h>

#include "platform/data_lock.h"
#include "support/run_driver.h"

namespace kp {
namespace {

namespace fs = std::filesystem;

TEST(SecondCopyTest, HeadlessSaysTheGameIsRunningEndsAndChangesNothing) {
  test::DriverRun r("second-copy");
  const std::string script = "wait 3000\ntap 160 300\nwait 1000\nquit\n";
  {
    // The first copy's lock, as its process holds it.
    const platform::DataLock first(r.dir / "data");
    ASSERT_EQ(first.state(), platform::DataLock::State::held);
    EXPECT_EQ(r.run(script), 1);
    EXPECT_TRUE(fs::is_empty(r.dir / "data")) << "the second copy wrote its save";
    const std::string err = r.text("stderr.txt");
    EXPECT_NE(err.find("already running on " + (r.dir / "data").string()), std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  EXPECT_EQ(r.run(script), 0) << r.text("stderr.txt");
  EXPECT_FALSE(fs::is_empty(r.dir / "data"));
}

}  // namespace
}  // namespace kp
