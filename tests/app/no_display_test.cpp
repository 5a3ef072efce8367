// Without a display the played window is refused before anything reaches the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace kp {
namespace {

namespace fs = std::filesystem;

TEST(NoDisplayTest, APlayedWindowWithoutADisplaySaysSoNamesHeadlessAndWritesNothing) {
  // SDL's choice of video without a display, then the two virtual ones asked for by name.
  for (const std::string driver : {"", "offscreen", "dummy"}) {
    const test::TempDir home("kp-nodisplay");
    const std::string err = (home.path() / "stderr.txt").string();
    fs::create_directories(home.path() / "home");
    // The game would run on invisibly: the timeout stops it.
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u SDL_VIDEODRIVER" +
        (driver.empty() ? "" : " SDL_VIDEODRIVER=" + driver) +
        " HOME=" + (home.path() / "home").string() +
        " SDL_AUDIODRIVER=dummy timeout 20 " KP_BINARY " 2>" + err;
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << driver;
    EXPECT_EQ(WEXITSTATUS(raw), 1) << driver;
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    std::istringstream lines(text.str());
    int ours = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("kurupon: ")) continue;
      ++ours;
      EXPECT_NE(line.find("no display"), std::string::npos) << line;
      EXPECT_NE(line.find("--headless"), std::string::npos) << line;
    }
    EXPECT_EQ(ours, 1) << driver << ":\n" << text.str();
    EXPECT_TRUE(fs::is_empty(home.path() / "home")) << driver << ": something was written";
  }
}

}  // namespace
}  // namespace kp
