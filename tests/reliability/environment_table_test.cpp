// The environment table: the documents directory read-only (for a user without rights over it,
// since root ignores permissions), on a full filesystem, or its path a file or a dangling link.
// The game must play on, and nothing already on disk may be lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "support/grill_save.h"
#include "support/run_driver.h"

namespace kp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Into the grill, three seeds placed, cooking, a creature collected, a suspend and an hour away.
constexpr const char* kPlay =
    "wait 2500\ntap 160 300\nwait 1500\ntap 290 400\nwait 400\n"
    "press bt_w2_1\npress bt_w2_1\npress bt_w2_3\ntap 300 280\nwait 40000\ntap 142 200\n"
    "wait 2500\nsuspend\nresume\naway 3600\nwait 2000\ndump $OUT/end.json\nquit\n";

std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out[e.path().filename().string()] = s.str();
  }
  return out;
}

// A first run: through the opening scene's first taps.
constexpr const char* kFirstPlay =
    "wait 2500\ntap 160 300\nwait 3000\ntap 160 400\nwait 3000\ntap 160 400\nsuspend\n"
    "resume\nwait 1000\ndump $OUT/end.json\nquit\n";

// Runs the game on `data` with the script (kPlay unless given), as `user` when given (through
// setpriv); the end dump and standard error go to `out`, which must be writable by that user.
int play(const fs::path& data, const fs::path& out, const std::string& user = "",
         std::string script = kPlay) {
  for (std::size_t at; (at = script.find("$OUT")) != std::string::npos;)
    script.replace(at, 4, out.string());
  std::ofstream(out / "script.txt") << script;
  const std::string as =
      user.empty() ? "" : "setpriv --reuid=" + user + " --regid=" + user + " --clear-groups ";
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + as + KP_BINARY +
                          " --headless --data '" + data.string() + "' --script " +
                          (out / "script.txt").string() + " 2>" + (out / "stderr.txt").string() +
                          " >/dev/null";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void expectPlayedOn(test::DriverRun& r, int status, const std::string& where,
                    const std::string& scene = "mode_game") {
  EXPECT_EQ(status, 0) << where << ": " << r.text("stderr.txt");
  const json end = r.json("end.json");
  ASSERT_TRUE(end.is_object()) << where;
  EXPECT_EQ(end["scene"], scene) << where;
}

// The player was told once, on screen and in the log, that progress is not being kept: the
// folder (when there is one) and the cause in their words, and the alert waits over the game.
void expectToldOnce(const json& end, const std::string& log, const fs::path& folder,
                    const std::string& cause) {
  ASSERT_TRUE(end.is_object());
  ASSERT_EQ(end["alerts"].size(), 1u) << end["alerts"];
  EXPECT_EQ(end["alerts"][0]["title"], "セーブできません");
  const std::string message = end["alerts"][0]["message"];
  EXPECT_NE(message.find(cause), std::string::npos) << message;
  if (!folder.empty()) {
    EXPECT_NE(message.find("保存先：" + folder.string()), std::string::npos) << message;
  }
  const std::string line = "save: progress is not being kept in ";
  std::size_t lines = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << log;
  if (!folder.empty()) {
    EXPECT_NE(log.find(line + folder.string()), std::string::npos) << log;
  }
}

// A returning player's save with creatures on the grill.
void prepare(test::DriverRun& r) {
  test::prepareGrillSave(r, false);
  std::ofstream(r.dir / "script.txt") << "";
  ASSERT_EQ(play(r.dir / "data", r.dir), 0) << r.text("stderr.txt");
}

TEST(EnvironmentTableTest, AReadOnlyDocumentsDirectoryPlaysOnAndKeepsTheSave) {
  std::string user;
  if (::geteuid() == 0) {
    // Root writes through any permission: play as nobody.
    if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0)
      GTEST_SKIP() << "running as root and setpriv cannot drop to an unprivileged user";
    user = "65534";
  }
  test::DriverRun r("env-readonly");
  prepare(r);
  const auto before = filesIn(r.dir / "data");
  fs::permissions(r.dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  const fs::path out = r.dir / "out";
  fs::create_directories(out);
  fs::permissions(out, fs::perms::all);
  for (const auto& [name, text] : before)
    fs::permissions(r.dir / "data" / name,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(r.dir / "data", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);

  const int status = play(r.dir / "data", out, user);
  fs::permissions(r.dir / "data", fs::perms::owner_all);
  EXPECT_EQ(status, 0) << std::ifstream(out / "stderr.txt").rdbuf();
  std::ifstream endFile(out / "end.json");
  EXPECT_EQ(json::parse(endFile, nullptr, false)["scene"], "mode_game");
  EXPECT_EQ(filesIn(r.dir / "data"), before);
  std::stringstream err;
  err << std::ifstream(out / "stderr.txt").rdbuf();
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << "the directory was writable";
  std::ifstream told(out / "end.json");
  expectToldOnce(json::parse(told, nullptr, false), err.str(), r.dir / "data", "読み取り専用");

  // Writable again: the save loads as it was, nothing to repair.
  ASSERT_EQ(play(r.dir / "data", r.dir), 0);
  EXPECT_EQ(r.text("stderr.txt").find("load "), std::string::npos) << r.text("stderr.txt");
}

// A tmpfs of its own, filled to the last block; unmounted with the object.
struct FullDisk {
  fs::path dir;
  bool mounted = false;
  explicit FullDisk(const fs::path& at) : dir(at) {
    fs::create_directories(dir);
    mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  void fill() {
    std::ofstream f(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (f.write(block.data(), static_cast<std::streamsize>(block.size()))) f.flush();
  }
  ~FullDisk() {
    if (mounted) ::umount(dir.c_str());
  }
};

TEST(EnvironmentTableTest, AFullFilesystemPlaysOnAndKeepsTheSave) {
  test::DriverRun r("env-full");
  prepare(r);
  FullDisk disk(r.dir / "disk");
  if (!disk.mounted) {
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root); the full disk is covered in "
                    "memory by SaveWriterTest.AFullDiskIsRetriedAfterAPauseLoggedOnceAndNothing"
                    "OnDiskIsDamaged";
  }
  fs::copy(r.dir / "data", disk.dir / "data", fs::copy_options::recursive);
  const auto before = filesIn(disk.dir / "data");
  disk.fill();

  expectPlayedOn(r, play(disk.dir / "data", r.dir), "full");
  EXPECT_NE(r.text("stderr.txt").find("No space left"), std::string::npos) << "the disk had room";
  expectToldOnce(r.json("end.json"), r.text("stderr.txt"), disk.dir / "data", "空き");
  const auto after = filesIn(disk.dir / "data");
  for (const auto& [name, text] : before) {
    ASSERT_TRUE(after.contains(name)) << name;
    // Unchanged, or a whole newer text that found room.
    if (after.at(name) != text && name != "savedata.txt") {
      EXPECT_FALSE(json::parse(after.at(name), nullptr, false).is_discarded()) << name;
    }
  }
  fs::remove(disk.dir / "filler");
  ASSERT_EQ(play(disk.dir / "data", r.dir), 0);
  EXPECT_EQ(r.text("stderr.txt").find("load "), std::string::npos) << r.text("stderr.txt");
}

TEST(EnvironmentTableTest, ADocumentsPathThatIsAFileOrADanglingLinkPlaysOnAndKeepsIt) {
  {
    test::DriverRun r("env-file");
    std::ofstream(r.dir / "documents") << "the player's own file";
    expectPlayedOn(r, play(r.dir / "documents", r.dir, "", kFirstPlay), "a file", "mode_mission");
    expectToldOnce(r.json("end.json"), r.text("stderr.txt"), r.dir / "documents", "フォルダ");
    std::ifstream in(r.dir / "documents");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "the player's own file");
  }
  {
    test::DriverRun r("env-link");
    fs::create_symlink(r.dir / "gone", r.dir / "documents");
    expectPlayedOn(r, play(r.dir / "documents", r.dir, "", kFirstPlay), "a dangling link",
                   "mode_mission");
    expectToldOnce(r.json("end.json"), r.text("stderr.txt"), r.dir / "documents", "フォルダ");
    EXPECT_TRUE(fs::is_symlink(r.dir / "documents"));
    EXPECT_EQ(fs::read_symlink(r.dir / "documents"), r.dir / "gone");
  }
}

// Without HOME there is no per-user data folder at all: the game plays the first run on, says
// so once, and reads or writes nothing where it was started.
TEST(EnvironmentTableTest, NoDataFolderPlaysOnAndTellsThePlayerOnce) {
  test::DriverRun r("env-nohome");
  std::string script = kFirstPlay;
  script.replace(script.find("$OUT"), 4, r.dir.string());
  std::ofstream(r.dir / "script.txt") << script;
  const std::string cmd = "cd " + (r.dir / "data").string() +
                          " && env -u HOME -u XDG_DATA_HOME SDL_VIDEODRIVER=dummy "
                          "SDL_AUDIODRIVER=dummy " KP_BINARY " --headless --script " +
                          (r.dir / "script.txt").string() + " 2>" +
                          (r.dir / "stderr.txt").string() + " >/dev/null";
  const int raw = std::system(cmd.c_str());
  expectPlayedOn(r, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "no HOME", "mode_mission");
  expectToldOnce(r.json("end.json"), r.text("stderr.txt"), {}, "保存するフォルダがありません");
  EXPECT_TRUE(fs::is_empty(r.dir / "data")) << "the game wrote where it was started";
  EXPECT_NE(r.text("stderr.txt").find("no data folder"), std::string::npos) << r.text("stderr.txt");
}

}  // namespace
}  // namespace kp
