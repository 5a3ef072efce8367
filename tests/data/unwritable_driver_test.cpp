// The game on a documents directory that cannot be written: it plays, suspends and quits as
// usual, and tells once per file that it cannot save.
#include <gtest/gtest.h>

#include <fstream>

#include "data/keys.h"
#include "support/run_driver.h"

namespace kp {
namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(UnwritableDocuments, TheGamePlaysOnAndLogsEachFileOnce) {
  test::DriverRun r("unwritable");
  std::ofstream(r.dir / "blocker") << "";  // a documents path through a file cannot be made
  const std::string script =
      "wait 1500\ntap 160 300\nwait 3000\nsuspend\nwait 100\nresume\nwait 500\n"
      "suspend\nkill\n";
  ASSERT_EQ(r.run(script, "--data " + (r.dir / "blocker" / "docs").string()), 0)
      << r.text("stderr.txt");
  const std::string log = r.text("stderr.txt");
  for (data::Key key : data::kAllKeys) {
    EXPECT_EQ(count(log, "save " + std::string(data::keyName(key)) + ": cannot write"), 1)
        << data::keyName(key) << "\n"
        << log;
  }
  EXPECT_EQ(count(log, "save savedata.txt: cannot write"), 1);
}

}  // namespace
}  // namespace kp
