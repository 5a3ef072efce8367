// Writing and reading back every key, and what a later start-up does with damaged or unwritable
// save files.
#include <gtest/gtest.h>

#include "data/codec.h"
#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "data/data_tsuki.h"
#include "data/save_store.h"
#include "test_files.h"

namespace kp::data {
namespace {

using nlohmann::json;
using platform::MemFiles;
using testing::LogLines;
using testing::ReadOnlySwitch;
using testing::readText;
using testing::TempFiles;
using testing::writeText;

constexpr std::int64_t kNow = 1'800'000'000;

// A save with every form the files must keep: an empty first stall position, grill times with
// hundredths and a burst time, a numeric slot name, the three request forms, gaps in maps.
SaveData busySave() {
  SaveData d;
  d.player = defaultPlayer(kNow);
  d.player.state = 6;
  d.player.money = 123456;
  d.player.koban = 7;
  d.player.stock = {{1, 2, 20}, {10, 1, 3}, {23, 2, 1}};
  d.player.onegai = {OnegaiEntry::mainRequest(3, 1), OnegaiEntry::random(5, "4_2", 6),
                     OnegaiEntry::none()};
  d.player.equ = {2, 1, 3, 1};
  d.flags.at1(47) = true;
  d.flags.at1(62) = false;
  d.note[10] = NoteEntry{{4, 2}, 3};
  d.note[23] = NoteEntry{{1, 0}, 1};
  GrillSlot& slot = d.kurupon.at1(6);
  slot.flg = true;
  slot.type = 4;
  slot.name = SlotName::folder("kusa");
  slot.state = 3;
  slot.time = {{0, kNow},         {1, kNow + 7.51},  {2, kNow + 18.49}, {3, kNow + 26.5},
               {4, kNow + 36.01}, {5, kNow + 45.99}, {6, kNow + 54.1}};
  GrillSlot& evolved = d.kurupon.at1(12);
  evolved.flg = true;
  evolved.type = 25;
  evolved.name = SlotName::kind(25);
  evolved.state = 10;
  evolved.time[7] = kNow + 300;
  d.yatai.state = 1;
  d.yatai.place = 2;
  d.yatai.nTime = kNow + 12;
  d.yatai.kurupon = {std::nullopt, StockEntry{3, 2, 10}, std::nullopt};
  d.moto[7] = MotoEntry{7, 0};
  d.yaki[1][2] = true;
  d.zairyo.base[2] = 1;
  d.zairyo.aji[6] = 4;
  d.item = {1, 0, 2, 0, 9};
  d.kpData = buildKpData();
  d.shopData = buildShopData();
  d.tsukiData = buildTsukiData();
  return d;
}

TEST(SaveDataTest, EveryKeyWrittenAndReadBackIsUnchanged) {
  TempFiles t;
  SaveStore writer(t.files);
  writer.data = busySave();
  for (Key k : kAllKeys) ASSERT_TRUE(writer.save(k)) << keyName(k);

  SaveStore reader(t.files);
  for (Key k : kAllKeys) ASSERT_EQ(reader.load(k), SaveStore::LoadResult::loaded) << keyName(k);
  EXPECT_EQ(reader.data, writer.data);

  const json yatai = json::parse(readText(t.doc("yatai")));
  EXPECT_EQ(yatai["kurupon"], json::parse("[null,[3,2,10],null]"));
  EXPECT_FALSE(reader.data.yatai.kurupon.at1(1).has_value());
  const json grill = json::parse(readText(t.doc("kurupon")));
  EXPECT_EQ(grill[5]["time"]["1"], 1800000007.51);
  EXPECT_EQ(grill[5]["time"].size(), 7u);
  EXPECT_TRUE(grill[11]["name"].is_number());
  EXPECT_EQ(grill[11]["time"]["7"], kNow + 300);
  EXPECT_NE(readText(t.doc("kurupon")).find("\"1\":1800000007.51"), std::string::npos);
  EXPECT_EQ(json::parse(readText(t.doc("player")))["onegai"],
            json::parse(R"([[3,1],[100,[5,"4_2",6]],[0,0]])"));
}

// An entry emptied during play (a clean quit on the stall writes what is in memory) is left out
// of the file, so the next start reads back the stock with no repair.
TEST(SaveDataTest, EmptiedStockEntriesAndStallSlotsLoadAgainWithoutRepair) {
  Player p = defaultPlayer(kNow);
  p.stock = {{10, 2, 0}, {1, 2, 3}, {4, 1, -1}, {5, 1, 20}};
  Yatai y;
  y.kurupon = {StockEntry{3, 2, 0}, StockEntry{2, 1, 4}, std::nullopt};

  Repairs r;
  Player p2;
  ASSERT_TRUE(fromJson(toJson(p), p2, r));
  Yatai y2;
  ASSERT_TRUE(fromJson(toJson(y), y2, r));
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(p2.stock, (List1<StockEntry>{{1, 2, 3}, {5, 1, 20}}));
  EXPECT_EQ(y2.kurupon,
            (List1<std::optional<StockEntry>>{std::nullopt, StockEntry{2, 1, 4}, std::nullopt}));
  // Written again, the record read back is the same record.
  Repairs again;
  Player p3;
  ASSERT_TRUE(fromJson(toJson(p2), p3, again));
  EXPECT_EQ(p3, p2);
  EXPECT_EQ(again.count, 0);
}

// What a damaged file of a key can hold; every kind is tried for every key.
struct Damage {
  const char* what;
  std::optional<std::string> text;  // nullopt: the file is missing
};
const Damage kDamages[] = {
    {"missing", std::nullopt},
    {"empty", ""},
    {"not JSON", "{\"state\":1,"},
    {"wrong shape", "\"player\""},
    {"binary", std::string("\0\xff\xfe[", 4)},
};

TEST(SaveDataTest, EachDamagedKeyFileIsRestoredAloneAndKeptAsBad) {
  for (Key key : kAllKeys) {
    for (const Damage& damage : kDamages) {
      const std::string name(keyName(key));
      SCOPED_TRACE(name + " " + damage.what);
      TempFiles t;
      SaveStore writer(t.files);
      writer.traceSaves = false;
      writer.startUp(kNow);
      writer.data = busySave();
      for (Key k : kAllKeys) writer.save(k);
      if (damage.text) {
        writeText(t.doc(name), *damage.text);
      } else {
        std::filesystem::remove(t.doc(name));
      }

      LogLines log;
      SaveStore store(t.files, log.sink());
      store.traceSaves = false;
      EXPECT_NO_THROW(store.startUp(kNow + 60));

      SaveData expected = busySave();
      switch (key) {
        case Key::player:
          expected.player = defaultPlayer(kNow + 60);
          break;
        case Key::flags:
          expected.flags = {};
          break;
        case Key::note:
          expected.note = defaultNote();
          break;
        case Key::kurupon:
          expected.kurupon = {};
          break;
        case Key::yatai:
          expected.yatai = {};
          break;
        case Key::moto:
          expected.moto = defaultMoto();
          break;
        case Key::yaki:
          expected.yaki = defaultYaki();
          break;
        case Key::zairyo:
          expected.zairyo = {};
          break;
        case Key::item:
          expected.item = {};
          break;
        default:
          break;
      }
      EXPECT_EQ(store.data, expected);

      EXPECT_EQ(log.count("load " + name + ": "), 1);
      EXPECT_EQ(static_cast<int>(log.lines.size()), 1) << log.lines.back();
      EXPECT_EQ(std::filesystem::exists(t.doc(name + ".bad")), damage.text.has_value());
      if (damage.text) {
        EXPECT_EQ(readText(t.doc(name + ".bad")), *damage.text);
      }
      // The restored key is on disk again and the next start-up is clean.
      LogLines again;
      SaveStore next(t.files, again.sink());
      next.traceSaves = false;
      next.startUp(kNow + 120);
      EXPECT_EQ(next.data, store.data);
      EXPECT_TRUE(again.lines.empty()) << again.lines.front();
    }
  }
}

TEST(SaveDataTest, ADirectoryOrAnAbsurdKeyFileIsMovedAside) {
  TempFiles t;
  {
    SaveStore first(t.files);
    first.traceSaves = false;
    first.startUp(kNow);
    first.data.note[4] = NoteEntry{{1, 1}, 3};
    first.save(Key::note);
  }
  std::filesystem::remove(t.doc("flags"));
  std::filesystem::create_directories(t.doc("flags") / "inside");                 // no file at all
  writeText(t.doc("item"), std::string(200000, '[') + std::string(200000, ']'));  // deep nesting
  LogLines log;
  SaveStore store(t.files, log.sink());
  store.traceSaves = false;
  store.startUp(kNow);
  EXPECT_EQ(store.data.flags, Flags{});
  EXPECT_EQ(store.data.item, Items{});
  EXPECT_EQ(store.data.note.at(4).state, 3);
  EXPECT_TRUE(std::filesystem::is_directory(t.doc("flags.bad") / "inside"));
  EXPECT_EQ(log.count("load flags: not a file, kept as flags.bad, restored to its default"), 1);
  EXPECT_EQ(log.count("load item: "), 1);  // an array, but of nothing the game can count
  EXPECT_EQ(json::parse(readText(t.doc("flags"))), toJson(Flags{}));
}

TEST(SaveDataTest, ValuesOutOfRangeAreBroughtIntoRange) {
  MemFiles files;
  SaveStore first(files);
  first.traceSaves = false;
  first.startUp(kNow);
  files.docs["player"] =
      R"({"state":42,"money":-5,"koban":1.5,"lv":1000000,"equ":[1,7],"stockNum":1,"derozeLv":99,
      "stock":[[1,2,25],[15,1,1],[4,3,1],[5,1,0],"x",[6,1,2]],"onegai":[[100,[9,"4_2",3]],[8,0],[2,1],[0,0]],
      "rndOnegai":[1800000000,150]})";
  files.docs["flags"] = "[true, 1, null]";
  files.docs["item"] = "[1,-2,3,4,5,6,7]";
  files.docs["kurupon"] = R"([{"flg":true,"type":15,"name":"x","state":2,"time":{"0":1}},
      {"flg":true,"type":1,"name":"kurupon","state":8,"time":{"0":1}},
      {"flg":true,"type":1,"name":"kurupon","state":2,"time":{"0":1,"1":2}}])";
  files.docs["yatai"] = R"({"state":3,"place":9,"kurupon":[null,[1,2,11],[99,1,1],[3,1,-1]]})";
  files.docs["note"] =
      R"({"1":{"num":[2,-1],"state":7},"x":{},"15":{"num":[1,0],"state":1},"01":{}})";
  files.docs["moto"] = R"({"1":{"type":4,"num":-3},"12":{"type":12,"num":1}})";
  files.docs["zairyo"] = R"({"1":{"1":5,"9":1},"2":{"2":-4,"7":1}})";

  LogLines log;
  SaveStore store(files, log.sink());
  store.traceSaves = false;
  store.startUp(kNow);
  const Player& p = store.data.player;
  EXPECT_EQ(p.state, 10);
  EXPECT_EQ(p.money, 0);
  EXPECT_EQ(p.koban, 1);
  EXPECT_EQ(p.lv, kLvMax);
  EXPECT_EQ(p.equ, (Array1<int, 4>{1, 3, 1, 1}));
  EXPECT_EQ(p.stockNum, 3);
  EXPECT_EQ(p.derozeLv, 40);
  // An overfull entry is split rather than cut, so no unit is lost.
  EXPECT_EQ(p.stock, (List1<StockEntry>{{1, 2, 20}, {1, 2, 5}, {6, 1, 2}}));
  EXPECT_EQ(p.onegai, (Array1<OnegaiEntry, 3>{OnegaiEntry::none(), OnegaiEntry::none(),
                                              OnegaiEntry::mainRequest(2, 1)}));
  EXPECT_EQ(store.data.flags.at1(1), true);
  EXPECT_EQ(store.data.flags.at1(2), false);
  EXPECT_EQ(store.data.flags.at1(31), true);  // missing entries take their defaults
  EXPECT_EQ(store.data.item, (Items{1, 0, 3, 4, 5}));
  EXPECT_EQ(store.data.kurupon, Grill{});  // unknown kind, unknown state, missing times
  EXPECT_EQ(store.data.yatai.state, 1);
  EXPECT_EQ(store.data.yatai.place, 3);
  EXPECT_EQ(store.data.yatai.kurupon,
            (List1<std::optional<StockEntry>>{std::nullopt, StockEntry{1, 2, 11}, std::nullopt,
                                              std::nullopt}));
  EXPECT_EQ(store.data.note, (Note{{1, NoteEntry{{2, 0}, 3}}}));
  EXPECT_EQ(store.data.moto, (Moto{{1, MotoEntry{1, 0}}}));
  EXPECT_EQ(store.motoNum, 1);
  EXPECT_EQ(store.data.zairyo.base, (std::map<int, int>{{1, 1}}));
  EXPECT_EQ(store.data.zairyo.aji, (std::map<int, std::int64_t>{{2, 0}}));
  EXPECT_EQ(log.count("values brought into range"), 8);  // one line per repaired key
}

// Whatever a load changes (a repair into range, a number clamped on reading, an entry dropped)
// keeps the file as it was, byte for byte, as "key.bad" with one line; an unchanged key keeps none.
TEST(SaveDataTest, ALoadThatChangesAKeyKeepsTheOriginalAsBad) {
  MemFiles fresh;
  {
    SaveStore first(fresh);
    first.traceSaves = false;
    first.startUp(kNow);
  }
  const json player = json::parse(fresh.docs.at("player"));
  auto playerWith = [&](const char* field, const json& value) {
    json j = player;
    j[field] = value;
    return j.dump();
  };
  struct Case {
    const char* what;
    Key key;
    std::string text;
    bool changed;
  };
  const Case cases[] = {
      {"as written", Key::player, fresh.docs.at("player"), false},
      {"the same with other spacing", Key::player, player.dump(2), false},
      {"a huge number", Key::player, playerWith("money", 1e300), true},
      {"an integer above 1e15", Key::player, playerWith("koban", 2'000'000'000'000'000LL), true},
      {"a fraction", Key::player, playerWith("money", 12.5), true},
      {"NaN as text", Key::player, playerWith("money", "NaN"), true},
      {"a negative count", Key::item, "[1,-2,3,4,5]", true},
      {"a list too short", Key::flags, "[true]", true},
      {"a key not in its canonical form", Key::note, R"({"02":{"num":[1,0],"state":1}})", true},
  };
  for (const Case& c : cases) {
    const std::string name(keyName(c.key));
    MemFiles files = fresh;
    files.docs[name] = c.text;
    LogLines log;
    SaveStore store(files, log.sink());
    store.traceSaves = false;
    store.startUp(kNow);
    EXPECT_EQ(files.docs.count(name + ".bad"), c.changed ? 1u : 0u) << c.what;
    EXPECT_EQ(log.count("load " + name), c.changed ? 1 : 0) << c.what;
    if (!c.changed) continue;
    EXPECT_EQ(log.count("the original kept as " + name + ".bad"), 1) << c.what;
    {
      // The repair is written at once: the next start finds nothing more to keep.
      LogLines again;
      SaveStore next(files, again.sink());
      next.traceSaves = false;
      next.startUp(kNow);
      EXPECT_EQ(again.count("load " + name), 0) << c.what;
    }
    KeySet all;
    for (Key k : kAllKeys) all.add(k);
    store.commit(all);
    EXPECT_EQ(files.docs.at(name + ".bad"), c.text) << c.what;
    EXPECT_NE(files.docs.at(name), c.text) << c.what;
  }
}

// A crash at any byte of a save leaves the key readable, as the old value or the new.
TEST(SaveDataTest, ASaveInterruptedAtEveryByteLeavesTheOldOrTheNewValue) {
  TempFiles t;
  SaveStore store(t.files);
  store.traceSaves = false;
  store.startUp(kNow);
  const Player oldPlayer = store.data.player;
  store.data = busySave();
  const std::string newText = toJson(store.data.player).dump();
  for (std::size_t n = 0; n <= newText.size() + 1; ++n) {
    t.files.crashAfterBytes = n;
    const bool written = store.save(Key::player);
    t.files.crashAfterBytes.reset();
    SaveStore reader(t.files);
    ASSERT_EQ(reader.load(Key::player), SaveStore::LoadResult::loaded) << n;
    ASSERT_EQ(reader.data.player, written ? store.data.player : oldPlayer) << n;
    ASSERT_FALSE(written) << n;  // the hook always crashes before the rename
  }
  ASSERT_TRUE(store.save(Key::player));
  SaveStore reader(t.files);
  reader.load(Key::player);
  EXPECT_EQ(reader.data.player, store.data.player);
}

TEST(SaveDataTest, AnUnwritableDirectoryKeepsTheGameRunningAndLogsEachKeyOnce) {
  TempFiles t;
  {
    SaveStore first(t.files);
    first.startUp(kNow);
  }
  const auto before = readText(t.doc("player"));
  ReadOnlySwitch files(t.files);
  files.readOnly = true;
  LogLines log;
  SaveStore store(files, log.sink());
  store.traceSaves = false;
  std::filesystem::remove(t.doc("item"));  // a key the start-up must restore but cannot write
  writeText(t.doc("note"), "{\"4\":");     // a damaged key that cannot be moved aside
  store.startUp(kNow + 10);
  EXPECT_EQ(store.data.item, Items{});
  EXPECT_EQ(store.data.note, defaultNote());
  EXPECT_EQ(log.count("save item: cannot write"), 1);
  EXPECT_EQ(log.count("load note: not valid JSON or the wrong shape, left in place"), 1);
  EXPECT_EQ(readText(t.doc("note")), "{\"4\":");

  for (int i = 0; i < 3; ++i) {
    store.data.player.money += 100;
    EXPECT_FALSE(store.save(Key::player));
    ++store.data.yatai.raikyaku;  // an unchanged key is not written at all
    EXPECT_FALSE(store.save(Key::yatai));
  }
  EXPECT_EQ(store.data.player.money, 300);
  EXPECT_EQ(log.count("save player: cannot write"), 1);
  EXPECT_EQ(log.count("save yatai: cannot write"), 1);
  EXPECT_EQ(readText(t.doc("player")), before);

  files.readOnly = false;
  EXPECT_TRUE(store.save(Key::player));
  files.readOnly = true;
  store.data.player.money += 1;
  EXPECT_FALSE(store.save(Key::player));
  EXPECT_EQ(log.count("save player: cannot write"), 2);  // failing again after a success
}

TEST(SaveDataTest, AFirstRunInADirectoryThatCannotBeMadeRunsOnDefaults) {
  TempFiles t;
  writeText(t.dir.path() / "blocker", "");
  platform::DirFiles files(t.dir.path() / "blocker" / "documents", t.dir.path(), t.dir.path());
  LogLines log;
  SaveStore store(files, log.sink());
  store.traceSaves = false;
  store.startUp(kNow);
  EXPECT_TRUE(store.firstRun());
  EXPECT_EQ(store.motoNum, 1);
  EXPECT_EQ(store.data.kpData, buildKpData());
  EXPECT_EQ(log.count("cannot write"), 14);  // thirteen keys and the marker, once each
}

// No file, however damaged, stops the start-up: every key cut short, at cuts that are dense at
// both ends of the file, where the shapes break.
TEST(SaveDataTest, EveryKeyFileCutShortStillStartsUp) {
  MemFiles files;
  SaveStore writer(files);
  writer.traceSaves = false;
  writer.startUp(kNow);
  writer.data = busySave();
  for (Key k : kAllKeys) writer.save(k);
  const auto whole = files.docs;
  for (Key k : kAllKeys) {
    const std::string name(keyName(k));
    const std::string text = whole.at(name);
    for (std::size_t step = 0; step < text.size(); step += 1 + step / 4) {
      for (std::size_t cut : {step, text.size() - 1 - step}) {
        files.docs = whole;
        files.docs[name] = text.substr(0, cut);
        SaveStore store(files, [](std::string_view) {});
        store.traceSaves = false;
        ASSERT_NO_THROW(store.startUp(kNow)) << name << " cut at " << cut;
        ASSERT_EQ(store.data.kpData, buildKpData());
        ASSERT_EQ(store.data.player.stock.size(), k == Key::player ? 0u : 3u);
      }
    }
  }
}

// A busy save on `disk`, written by a first run and every key saved.
void writeBusySave(platform::Files& disk) {
  SaveStore writer(disk);
  writer.traceSaves = false;
  writer.startUp(kNow);
  writer.data = busySave();
  for (Key k : kAllKeys) writer.save(k);
}

TEST(SaveDataTest, AKeyThatCannotBeReadIsPlayedOnDefaultsAndNeverWrittenOver) {
  MemFiles disk;
  writeBusySave(disk);
  const auto before = disk.docs;
  ReadOnlySwitch files(disk);
  files.unreadable = {"player"};
  LogLines log;
  SaveStore store(files, log.sink());
  store.traceSaves = false;
  store.startUp(kNow + 60);
  EXPECT_FALSE(store.firstRun());
  EXPECT_EQ(store.data.player, defaultPlayer(kNow + 60));
  EXPECT_EQ(store.data.yatai, busySave().yatai);
  EXPECT_EQ(log.count("load player: file unreadable (Input/output error), the game plays on "
                      "defaults and leaves the file as it is"),
            1);
  EXPECT_EQ(static_cast<int>(log.lines.size()), 1) << log.lines.back();
  EXPECT_FALSE(disk.exists(platform::Dir::documents, "player.bad"));
  EXPECT_TRUE(store.withheld(Key::player));

  // A sale's unit is held back whole: the stall must not lose its stock without the money.
  store.data.player.money += 500;
  store.data.yatai.kurupon = {};
  store.commit({Key::yatai, Key::player});
  // Later units of the held keys stay held; other keys are written as ever.
  ++store.data.yatai.raikyaku;
  store.save(Key::yatai);
  store.data.item.at1(2) += 1;
  EXPECT_TRUE(store.save(Key::item));
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(log.count("save yatai: not written until the next start"), 1);
  EXPECT_TRUE(store.withheld(Key::yatai));
  EXPECT_FALSE(store.withheld(Key::item));
  auto expected = before;
  expected["item"] = disk.docs.at("item");
  EXPECT_EQ(disk.docs, expected);
  EXPECT_EQ(json::parse(disk.docs.at("item")), toJson(store.data.item));
  EXPECT_NE(disk.docs.at("item"), before.at("item"));

  // Once it reads again, the player's save is all there.
  files.unreadable.clear();
  LogLines again;
  SaveStore next(files, again.sink());
  next.traceSaves = false;
  next.startUp(kNow + 120);
  EXPECT_EQ(next.data.player, busySave().player);
  EXPECT_EQ(next.data.yatai, busySave().yatai);
  EXPECT_TRUE(again.lines.empty()) << again.lines.front();
}

TEST(SaveDataTest, AnUnreadableCatalogueIsRebuiltInMemoryOnly) {
  MemFiles disk;
  writeBusySave(disk);
  disk.docs["kpData"] = "[1,2,3]";  // damaged, and unreadable as well
  ReadOnlySwitch files(disk);
  files.unreadable = {"kpData"};
  LogLines log;
  SaveStore store(files, log.sink());
  store.traceSaves = false;
  store.startUp(kNow);
  EXPECT_EQ(store.data.kpData, buildKpData());
  EXPECT_EQ(disk.docs.at("kpData"), "[1,2,3]");
  EXPECT_EQ(log.count("load kpData: file unreadable"), 1);
  EXPECT_EQ(static_cast<int>(log.lines.size()), 1) << log.lines.back();
}

TEST(SaveDataTest, EachDamageOfAKeyKeepsEveryEarlierBadCopy) {
  MemFiles disk;
  writeBusySave(disk);
  const std::vector<std::string> damages = {"{\"4\":", "\"note\"", "[[["};
  const std::vector<std::string> copies = {"note.bad", "note.bad.2", "note.bad.3"};
  for (std::size_t i = 0; i < damages.size(); ++i) {
    disk.docs["note"] = damages[i];
    LogLines log;
    SaveStore store(disk, log.sink());
    store.traceSaves = false;
    store.startUp(kNow);
    EXPECT_EQ(store.data.note, defaultNote());
    EXPECT_EQ(log.count("kept as " + copies[i] + ", restored"), 1) << log.lines.front();
  }
  for (std::size_t i = 0; i < damages.size(); ++i) EXPECT_EQ(disk.docs.at(copies[i]), damages[i]);
}

}  // namespace
}  // namespace kp::data
