// DirFiles: whole-file storage with atomic replacement, and the documents-directory pair
// `dataSaveSys` / `dataLoadSys` built on it.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "../data/test_files.h"
#include "data/extension_function.h"

namespace kp {
namespace {

using platform::Dir;
using testing::readText;
using testing::TempFiles;

TEST(FilesTest, WriteThenReadGivesTheTextAndMakesTheDirectory) {
  TempFiles t;
  ASSERT_TRUE(t.files.write(Dir::documents, "player", "{\"money\":5}"));
  EXPECT_EQ(t.files.read(Dir::documents, "player"), "{\"money\":5}");
  EXPECT_TRUE(t.files.exists(Dir::documents, "player"));
  // The temporary file beside the target must be gone once a write succeeds.
  EXPECT_FALSE(std::filesystem::exists(t.doc("player.tmp")));
  ASSERT_TRUE(t.files.write(Dir::temporary, "x", ""));
  // An empty file reads as an empty string, while a missing one reads as nullopt; the last check
  // also shows that the directories don't share names.
  EXPECT_EQ(t.files.read(Dir::temporary, "x"), "");
  EXPECT_EQ(t.files.read(Dir::documents, "x"), std::nullopt);
}

TEST(FilesTest, RenameMovesWithinTheDirectory) {
  TempFiles t;
  ASSERT_TRUE(t.files.write(Dir::documents, "note", "[1"));
  ASSERT_TRUE(t.files.rename(Dir::documents, "note", "note.bad"));
  EXPECT_FALSE(t.files.exists(Dir::documents, "note"));
  // The cut-off JSON comes back unchanged, since renaming never looks at the content.
  EXPECT_EQ(t.files.read(Dir::documents, "note.bad"), "[1");
  EXPECT_FALSE(t.files.rename(Dir::documents, "missing", "missing.bad"));
}

TEST(FilesTest, ADirectoryIsNotAReadableFile) {
  TempFiles t;
  std::filesystem::create_directories(t.doc("flags"));
  EXPECT_EQ(t.files.read(Dir::documents, "flags"), std::nullopt);
  // The name is taken by a directory, so the write has to report failure.
  EXPECT_FALSE(t.files.write(Dir::documents, "flags", "[]"));
}

// A crash after any number of bytes leaves the old content whole; the next write succeeds.
TEST(FilesTest, WriteInterruptedAtEveryByteLeavesTheOldContent) {
  TempFiles t;
  const std::string oldText = "[true,false,true]";
  const std::string newText = "{\"1\":{\"type\":1,\"num\":12},\"3\":{\"type\":3,\"num\":0}}";
  ASSERT_TRUE(t.files.write(Dir::documents, "moto", oldText));
  // The bound is inclusive: the last round stops after all of the new text is written but before
  // it replaces the old file, and even that must leave the old content.
  for (std::size_t n = 0; n <= newText.size(); ++n) {
    t.files.crashAfterBytes = n;
    EXPECT_FALSE(t.files.write(Dir::documents, "moto", newText)) << n;
    // Without the reset, the write after the loop would be cut short as well.
    t.files.crashAfterBytes.reset();
    ASSERT_EQ(t.files.read(Dir::documents, "moto"), oldText) << "crash after " << n << " bytes";
  }
  // Succeeds in spite of whatever the interrupted rounds left behind, and leaves no temporary file
  // itself.
  ASSERT_TRUE(t.files.write(Dir::documents, "moto", newText));
  EXPECT_EQ(t.files.read(Dir::documents, "moto"), newText);
  EXPECT_FALSE(std::filesystem::exists(t.doc("moto.tmp")));
}

TEST(FilesTest, UnwritableDirectoryFailsTheWriteAndKeepsTheOldFile) {
  TempFiles t;
  ASSERT_TRUE(t.files.write(Dir::documents, "item", "[0,0,0,0,0]"));
  // A documents path that runs through a regular file cannot be created, even by root.
  platform::DirFiles blocked(t.doc("item") / "docs", t.dir.path(), t.dir.path());
  EXPECT_FALSE(blocked.write(Dir::documents, "item", "[1,1,1,1,1]"));
  // The error text names the cause, here the system's message for a path that has a file where a
  // directory is needed.
  EXPECT_NE(blocked.lastError().find("Not a directory"), std::string::npos) << blocked.lastError();
  EXPECT_EQ(blocked.read(Dir::documents, "item"), std::nullopt);
  EXPECT_EQ(readText(t.doc("item")), "[0,0,0,0,0]");

  if (::geteuid() != 0) {  // permission bits do not stop root
    // The directory can still be listed and entered but takes no new entries. The file keeps its
    // own permissions, so the write fails only because it needs a new entry beside the old file.
    std::filesystem::permissions(
        t.doc(""), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(t.files.write(Dir::documents, "item", "[1,1,1,1,1]"));
    // Given back before the checks so that the temporary directory can be removed afterwards.
    std::filesystem::permissions(t.doc(""), std::filesystem::perms::owner_all);
    EXPECT_EQ(readText(t.doc("item")), "[0,0,0,0,0]");
  }
}

TEST(FilesTest, DataLoadSysOfAMissingNameCreatesItEmpty) {
  TempFiles t;
  // The first load reports the name as missing yet creates it, so the second finds an empty file
  // and returns an empty string.
  EXPECT_EQ(data::dataLoadSys(t.files, "savedata.txt"), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(t.doc("savedata.txt")));
  EXPECT_EQ(data::dataLoadSys(t.files, "savedata.txt"), "");
}

TEST(FilesTest, DataSaveSysThenDataLoadSysGivesTheSameText) {
  TempFiles t;
  // Multibyte characters and the final newline must survive unchanged.
  const std::string text = "{\"name\":\"くるぽん\",\"t\":1800000009.49}\n";
  ASSERT_TRUE(data::dataSaveSys(t.files, "kurupon", text));
  EXPECT_EQ(data::dataLoadSys(t.files, "kurupon"), text);
}

}  // namespace
}  // namespace kp
