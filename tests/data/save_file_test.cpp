// The save carried in one file: an export imported elsewhere gives the same files byte for byte,
// the save it replaces is kept beside it, and every file that is not a whole save of ours is
// refused with nothing changed on disk; also through the driver and the command line.
#include "data/save_file.h"

#include <gtest/gtest.h>

#include <map>

#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "data/data_tsuki.h"
#include "support/run_driver.h"
#include "test_files.h"

namespace kp::data {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::LogLines;
using testing::readText;
using testing::TempFiles;
using testing::writeText;

constexpr std::int64_t kNow = 1'800'000'000;

// Every file of the documents directory, by name.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    out[e.path().filename().string()] = e.is_directory() ? "<directory>" : readText(e.path());
  return out;
}
std::map<std::string, std::string> docsOf(const TempFiles& t) {
  return filesIn(t.dir.path() / "documents");
}

// A played save: past the first run, with money, stock, items, a discovery and a purchase.
void played(TempFiles& t, int money) {
  SaveStore store(t.files, [](std::string_view) {});
  store.traceSaves = false;
  store.startUp(kNow);
  store.data.player.money = money;
  store.data.player.state = 6;
  store.data.player.stock = {{1, 2, 20}, {10, 1, 3}};
  store.data.flags.at1(47) = true;
  store.data.item = {1, 0, 2, 0, 9};
  store.data.credited = {"t1", "t2"};
  KeySet all;
  for (Key k : kAllKeys) all.add(k);
  store.commit(all);
}

std::string exported(TempFiles& t) {
  std::string text;
  EXPECT_TRUE(exportFrom(t.files, kNow, text, {}).ok());
  return text;
}

// The save's own files: every key and the marker.
std::map<std::string, std::string> saveFiles(const TempFiles& t) {
  auto all = docsOf(t);
  std::map<std::string, std::string> out;
  for (Key k : kAllKeys) out[std::string(keyName(k))] = all[std::string(keyName(k))];
  out[std::string(kMarkerFile)] = all[std::string(kMarkerFile)];
  return out;
}

TEST(SaveFileTest, AnExportImportedElsewhereGivesTheSameFilesAndKeepsTheSaveItReplaces) {
  TempFiles from;
  played(from, 4321);
  const auto before = docsOf(from);
  const std::string text = exported(from);
  EXPECT_EQ(docsOf(from), before);  // exporting writes nothing
  EXPECT_TRUE(text.starts_with(R"({"format":"kurupon-save","version":1,"files":{)")) << text;

  // Into a directory with no save: the same files, byte for byte, and no backup.
  TempFiles empty;
  ASSERT_TRUE(importInto(empty.files, text, kNow, {}).ok());
  EXPECT_EQ(saveFiles(empty), saveFiles(from));
  EXPECT_FALSE(fs::exists(empty.doc(std::string(kBackupFile))));
  EXPECT_FALSE(fs::exists(empty.doc(std::string(SaveWriter::kJournal))));
  EXPECT_EQ(exported(empty), text);

  // Over another save: that one is kept beside it as a save file of its own, then a second.
  TempFiles other;
  played(other, 5);
  const std::string previous = exported(other);
  LogLines log;
  const SaveFileResult result = importInto(other.files, text, kNow, log.sink());
  ASSERT_TRUE(result.ok()) << result.log;
  EXPECT_EQ(result.log, "save file: imported, the previous save kept as savedata.backup");
  EXPECT_EQ(result.message(), "");
  EXPECT_EQ(saveFiles(other), saveFiles(from));
  EXPECT_EQ(readText(other.doc("savedata.backup")), previous);
  ASSERT_TRUE(importInto(other.files, previous, kNow, {}).ok());
  EXPECT_EQ(readText(other.doc("savedata.backup.2")), text);
  EXPECT_EQ(readText(other.doc("savedata.backup")), previous);

  // What was imported is what the next start loads.
  SaveStore store(other.files);
  store.startUp(kNow);
  EXPECT_EQ(store.data.player.money, 5);
}

// A text of the save file's shape with these files, its checksum right for them.
std::string saveFileWith(const std::map<std::string, std::string>& files, int version = 1) {
  json names = json::object();
  for (const auto& [n, t] : files) names[n] = t;
  return R"({"format":"kurupon-save","version":)" + std::to_string(version) + R"(,"files":)" +
         names.dump() + R"(,"check":")" + filesChecksum(files) + "\"}";
}

TEST(SaveFileTest, AFileThatIsNotAWholeSaveOfOursIsRefusedAndChangesNothing) {
  TempFiles from;
  played(from, 4321);
  const std::string good = exported(from);
  std::map<std::string, std::string> parts;
  const json goodJson = json::parse(good);
  for (const auto& [name, text] : goodJson["files"].items()) parts[name] = text.get<std::string>();
  ASSERT_EQ(parts.size(), kAllKeys.size() + 1);
  auto without = [&](const std::string& name) {
    auto p = parts;
    p.erase(name);
    return p;
  };
  auto with = [&](const std::string& name, const std::string& text) {
    auto p = parts;
    p[name] = text;
    return p;
  };
  std::string flipped = good;
  flipped[flipped.find("4321") + 1] = '9';  // the money, the checksum left as it was

  using R = SaveFileRefusal;
  struct Case {
    const char* what;
    std::string text;
    R refusal;
  };
  const Case cases[] = {
      {"empty", "", R::notASave},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), R::notASave},
      {"another program's JSON", R"({"format":"other","version":1,"files":{}})", R::notASave},
      {"a single key file", parts.at("player"), R::notASave},
      {"cut short", good.substr(0, good.size() / 2), R::damaged},
      {"cut before its checksum", good.substr(0, good.rfind(",\"check\"")) + "}", R::damaged},
      {"a byte changed", flipped, R::damaged},
      {"newer", saveFileWith(parts, 2), R::newer},
      {"no version", R"({"format":"kurupon-save","files":{},"check":""})", R::damaged},
      {"a key missing", saveFileWith(without("yatai")), R::damaged},
      {"the marker missing", saveFileWith(without(std::string(kMarkerFile))), R::damaged},
      {"a file not of the save", saveFileWith(with("settings", "{}")), R::damaged},
      {"a key that does not load", saveFileWith(with("player", "[1,2]")), R::damaged},
      {"a key that is not JSON", saveFileWith(with("note", "{\"2\":")), R::damaged},
  };
  for (const Case& c : cases) {
    for (const bool hasOne : {true, false}) {
      TempFiles t;
      if (hasOne) played(t, 77);
      const auto before = docsOf(t);
      const SaveFileResult result = importInto(t.files, c.text, kNow, {});
      EXPECT_EQ(result.refusal, c.refusal) << c.what << ": " << result.log;
      EXPECT_FALSE(result.message().empty()) << c.what;
      EXPECT_TRUE(result.log.starts_with("save file: ")) << c.what;
      EXPECT_EQ(docsOf(t), before) << c.what;
    }
  }
}

// The driver imports as the player choosing a file: a refusal is in the dump with what the
// player is told, an import restarts the game on the new save; the command line does the same
// with no game running.
TEST(SaveFileTest, TheDriverAndTheCommandLineExportAndImport) {
  test::DriverRun run("savefile");
  ASSERT_EQ(run.run("frames 300\nexport $D/first.kurupon\nquit\n"), 0) << run.text("stderr.txt");
  const std::string first = run.text("first.kurupon");
  ASSERT_FALSE(first.empty());
  writeText(run.dir / "foreign.txt", "hello");
  const auto before = filesIn(run.dir / "data");
  ASSERT_EQ(run.run("import $D/foreign.txt\ndump $D/refused.json\nimport $D/none\n"
                    "dump $D/missing.json\nquit\n"),
            0);
  EXPECT_EQ(run.json("refused.json")["import"]["done"], false);
  EXPECT_EQ(run.json("refused.json")["import"]["message"],
            "くるぽんの セーブファイルでは\nありません。");
  EXPECT_EQ(run.json("missing.json")["import"]["message"], "ファイルを よみこめませんでした。");
  EXPECT_EQ(filesIn(run.dir / "data"), before);

  ASSERT_EQ(run.run("frames 300\nimport $D/first.kurupon\nframes 1\ndump $D/imported.json\nquit\n"),
            0);
  const json d = run.json("imported.json");
  EXPECT_EQ(d["import"]["done"], true);
  EXPECT_EQ(d["frame"], 1);  // the game started again
  EXPECT_TRUE(run.exists("data/savedata.backup"));

  const std::string bin = KP_BINARY;
  const std::string data = " --data " + (run.dir / "data").string();
  const std::string err = " 2>" + (run.dir / "cli.txt").string();
  EXPECT_EQ(
      std::system((bin + " --export " + (run.dir / "cli.kurupon").string() + data + err).c_str()),
      0);
  EXPECT_TRUE(readSaveFile(run.text("cli.kurupon")).result.ok());
  const auto kept = filesIn(run.dir / "data");
  EXPECT_NE(
      std::system((bin + " --import " + (run.dir / "foreign.txt").string() + data + err).c_str()),
      0);
  EXPECT_NE(run.text("cli.txt").find("くるぽんの セーブファイルでは"), std::string::npos);
  EXPECT_NE(run.text("cli.txt").find("save file: not a kurupon save file"), std::string::npos);
  EXPECT_EQ(filesIn(run.dir / "data"), kept);
  EXPECT_EQ(
      std::system((bin + " --import " + (run.dir / "cli.kurupon").string() + data + err).c_str()),
      0);
  EXPECT_TRUE(run.exists("data/savedata.backup.2"));
}

}  // namespace
}  // namespace kp::data
