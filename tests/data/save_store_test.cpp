// The save store's start-up: first run, later runs, repairs and catalogue versions.
#include "data/save_store.h"

#include <gtest/gtest.h>

#include "data/codec.h"
#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "data/data_tsuki.h"
#include "test_files.h"

namespace kp::data {
namespace {

using nlohmann::json;
using testing::LogLines;
using testing::readText;
using testing::TempFiles;
using testing::writeText;

// The JSON literals in the first-run test hold times worked out from this value, such as
// 1799999995 (five seconds earlier) and 1800003600 (an hour later), so changing it means changing
// them too.
constexpr std::int64_t kNow = 1'800'000'000;

json fileJson(const TempFiles& t, std::string_view name) {
  // With exceptions turned off, a missing or malformed file yields a discarded value instead of
  // throwing, so the comparison in the calling test is what fails.
  return json::parse(readText(t.doc(std::string(name))), nullptr, false);
}

std::map<std::string, std::string> allKeyFiles(const TempFiles& t) {
  std::map<std::string, std::string> texts;
  // `readText` gives an empty string for a file that cannot be opened, so a missing key file and
  // an empty one look the same in this map.
  for (Key k : kAllKeys) texts[std::string(keyName(k))] = readText(t.doc(std::string(keyName(k))));
  return texts;
}

// A first run's files and data, then a later start-up of a second store over the same files.
struct LaterRun {
  // Member order matters: the stores are built on `t.files`, and the second one's sink points at
  // `log`. Members are destroyed in reverse, so both stores go before what they refer to. The sink
  // keeps a pointer to `log`, so a LaterRun must stay where it was built.
  TempFiles t;
  LogLines log;
  // This store is given no sink, so whatever lands in `log` comes from the second start-up.
  SaveStore first{t.files};
  LaterRun() {
    first.traceSaves = false;
    first.startUp(kNow);
  }
  SaveStore& startAgain(std::int64_t now = kNow + 100) {
    // `emplace` destroys any store from an earlier call, which leaves references returned by that
    // call dangling. `first` stays alive beside the new store, so tests can still compare against
    // its data.
    SaveStore& store = again.emplace(t.files, log.sink());
    store.traceSaves = false;
    store.startUp(now);
    return store;
  }
  std::optional<SaveStore> again;
};

TEST(SaveStoreTest, FirstRunWritesEveryKeyWithItsDefaultsThenTheMarker) {
  TempFiles t;
  SaveStore store(t.files);
  store.startUp(kNow);

  EXPECT_TRUE(store.firstRun());
  EXPECT_EQ(readText(t.doc("savedata.txt")), "OK");
  EXPECT_EQ(store.motoNum, 1);

  // The times follow from kNow: `vTime` and `yTime` are kNow - 5, and `rndOnegai` starts at kNow +
  // 3600. A player file that lacks the timer gets kNow + 1200 instead, as a later test checks.
  const json player = json::parse(R"({"state":0,"money":0,"koban":0,"lv":0,"exp":0,"equ":[1,1,1,1],
      "stock":[],"stockNum":3,"onegai":[[0,0],[0,0],[0,0]],"yataiNum":2,"yataiNum2":10,"derozeLv":0,
      "derozeExp":0,"derozeBonus":0,"vTime":1799999995,"yTime":1799999995,"rndOnegai":[1800003600,150]})");
  EXPECT_EQ(fileJson(t, "player"), player);

  json flags = json::array();
  // Flags are counted from 1 here but stored from 0, so flag 31 is element 30 of the array.
  for (int i = 1; i <= 90; ++i) {
    flags.push_back(i == 31 || i == 36 || i == 41 || i == 46 || i == 50 || i == 51 || i == 52 ||
                    i == 62);
  }
  EXPECT_EQ(fileJson(t, "flags"), flags);

  const json slot = json::parse(
      R"({"flg":false,"type":0,"name":"","state":0,"time":{"0":0,"1":0,"2":0,"3":0,"4":0,"5":0}})");
  EXPECT_EQ(fileJson(t, "kurupon"), json(std::vector<json>(12, slot)));
  EXPECT_EQ(fileJson(t, "note"), json::parse(R"({"2":{"num":[1,0],"state":1}})"));
  EXPECT_EQ(fileJson(t, "yatai"),
            json::parse(R"({"state":0,"place":1,"nTime":0,"kurupon":[],"raikyaku":0})"));
  EXPECT_EQ(fileJson(t, "moto"), json::parse(R"({"1":{"type":1,"num":1}})"));
  EXPECT_EQ(fileJson(t, "yaki"),
            json::parse(R"({"1":{"1":true},"2":{"1":true},"3":{"1":true},"4":{"1":true}})"));
  EXPECT_EQ(fileJson(t, "zairyo"), json::parse(R"({"1":{"1":1},"2":{"1":1}})"));
  EXPECT_EQ(fileJson(t, "item"), json::parse("[0,0,0,0,0]"));

  const json kp = fileJson(t, "kpData");
  EXPECT_EQ(kp["99"], 100);
  EXPECT_EQ(kp.size(), 22u);  // kinds 0..11 and 21..29, and "99"
  EXPECT_EQ(kp["2"], json::object());
  EXPECT_EQ(kp["10"],
            json::parse(R"({"name":"sakura","time":[9,18,27,36,45,54],"rand":[3,3,3,3,3,3],
      "money":[717,1024,205],"zairyo":[2,1,2]})"));
  // A kind without the field and a kind with an empty list are written differently: kind 0 has no
  // `zairyo` at all, while kind 21 below has `[]`.
  EXPECT_FALSE(kp["0"].contains("zairyo"));
  EXPECT_EQ(kp["21"], json::parse(R"({"name":"21","money":[175,250,50],"zairyo":[]})"));

  const json shop = fileJson(t, "shopData");
  EXPECT_EQ(shop["0"], 100);
  EXPECT_EQ(shop["1"],
            json::parse(R"({"num":3,"money":[2500,30000,200000],"data":[1,2,3],"tmpNum":30})"));
  EXPECT_EQ(shop["4"]["comment"][4], "汎用性の高い\n調味料");
  EXPECT_EQ(shop["7"]["num2"], json::parse("[5000,30000,180000]"));

  const json tsuki = fileJson(t, "tsukiData");
  EXPECT_EQ(tsuki["0"], 100);
  EXPECT_EQ(
      tsuki["2"],
      json::parse(
          R"({"baseZairyo":0,"ajiZairyo":[false,false,false,false,false,false],"type":2,"dif":3.5})"));
  EXPECT_EQ(tsuki["7"]["ajiZairyo"], json::parse("[true,false,false,true,false,false]"));
}

TEST(SaveStoreTest, AnEmptyMarkerTakesTheLoadPath) {
  TempFiles t;
  {
    SaveStore first(t.files);
    first.startUp(kNow);
    // The default is 0, so 777 surviving the second start shows that the key was loaded and not
    // rewritten with defaults.
    first.data.player.money = 777;
    first.save(Key::player);
  }
  // The presence of the marker decides the path, not its text: an empty one still counts as a
  // finished first run.
  writeText(t.doc("savedata.txt"), "");
  SaveStore store(t.files);
  store.startUp(kNow + 50);
  EXPECT_FALSE(store.firstRun());
  EXPECT_EQ(store.data.player.money, 777);
  EXPECT_EQ(readText(t.doc("savedata.txt")), "");  // the marker is never written again
}

TEST(SaveStoreTest, LaterRunLoadsEveryKeyAndCountsTheSeeds) {
  LaterRun run;
  // The new entry has `num` 0 and still counts: entries 1 and 3 make `motoNum` 2, whereas adding
  // up their `num` values would give 1.
  run.first.data.moto[3] = MotoEntry{3, 0};
  run.first.save(Key::moto);
  SaveStore& store = run.startAgain();
  EXPECT_EQ(store.motoNum, 2);
  EXPECT_EQ(store.data, run.first.data);
  EXPECT_TRUE(run.log.lines.empty()) << run.log.lines.front();
}

// Old catalogues are rebuilt; every other key file stays byte for byte as it was.
TEST(SaveStoreTest, AnOutdatedCatalogueIsRebuiltAndOtherKeysAreUntouched) {
  struct Case {
    const char* key;
    const char* entry;  // the version entry to damage
    json value;         // its new value, null to remove it
  };
  // The built-in version is 100. An older number, a missing entry and a newer number all lead to a
  // rebuild, so the check is for equality and not for "at least".
  const Case cases[] = {{"kpData", "99", 99}, {"shopData", "0", nullptr}, {"tsukiData", "0", 101}};
  for (const auto& c : cases) {
    LaterRun run;
    json stale = fileJson(run.t, c.key);
    if (c.value.is_null()) {
      stale.erase(c.entry);
    } else {
      stale[c.entry] = c.value;
    }
    writeText(run.t.doc(c.key), stale.dump());
    // Taken after the damage and before the restart, so a difference found later can come only
    // from the second start-up.
    auto before = allKeyFiles(run.t);
    before.erase(c.key);

    SaveStore& store = run.startAgain();
    const std::string key = c.key;
    auto after = allKeyFiles(run.t);
    // Copied out before the erase below, which drops the entry so that the remaining keys can be
    // compared as a whole.
    const std::string rebuilt = after[c.key];
    after.erase(c.key);
    EXPECT_EQ(after, before) << c.key;
    EXPECT_NE(json::parse(rebuilt), stale) << c.key;
    // An assertion that stops the test, because the next check reads `front()` in its failure
    // message and needs a line to be there.
    ASSERT_EQ(run.log.lines.size(), 1u) << c.key;
    EXPECT_EQ(run.log.count(key + ": version "), 1) << run.log.lines.front();
    const json built = key == "kpData"     ? toJson(buildKpData())
                       : key == "shopData" ? toJson(buildShopData())
                                           : toJson(buildTsukiData());
    EXPECT_EQ(json::parse(rebuilt), built) << c.key;
    EXPECT_EQ(store.data.kpData, buildKpData());
    EXPECT_EQ(store.data.shopData, buildShopData());
    EXPECT_EQ(store.data.tsukiData, buildTsukiData());
  }
  LaterRun run;
  json kp = fileJson(run.t, "kpData");
  // Element 1 of `[717,1024,205]` goes from 1024 to 1. `kindPrice` counts from 1, so its argument
  // 2 below reads this same element.
  kp["10"]["money"][1] = 1;  // the right version but a changed row
  writeText(run.t.doc("kpData"), kp.dump());
  SaveStore& store = run.startAgain();
  EXPECT_EQ(kindPrice(store.data.kpData, 10, 2), 1024);
  EXPECT_EQ(fileJson(run.t, "kpData")["10"]["money"][1], 1024);
  EXPECT_EQ(run.log.count("load kpData: rows differ from the built-in catalogue, rebuilt"), 1);
}

// The rows cover both sides of each limit: type 23 is emptied at states 0 and 5 but kept at 7 and
// 10, and type 11 is kept even at state 5.
TEST(SaveStoreTest, GrillRepairEmptiesOnlyEvolvedCreaturesBelowStateSeven) {
  struct Case {
    int type, state;
    bool emptied;
  };
  // type | state | emptied at start-up
  const Case cases[] = {
      {23, 5, true}, {23, 0, true}, {23, 10, false}, {23, 7, false}, {11, 5, false}};
  for (const auto& c : cases) {
    LaterRun run;
    // `at1` counts from 1, so slot 4 is element 3 in the file, as the last check of the loop reads
    // it.
    GrillSlot& slot = run.first.data.kurupon.at1(4);
    slot.flg = true;
    slot.type = c.type;
    slot.name = c.type > 20 ? SlotName::kind(c.type) : SlotName::folder("daifuku");
    slot.state = c.state;
    for (int k = 0; k <= 7; ++k) slot.time[k] = kNow + 9 * k;
    run.first.save(Key::kurupon);
    const std::string before = readText(run.t.doc("kurupon"));

    SaveStore& store = run.startAgain();
    const GrillSlot& loaded = store.data.kurupon.at1(4);
    // Emptying clears `flg` alone among the fields checked here; type and state keep their saved
    // values.
    EXPECT_EQ(loaded.flg, !c.emptied) << c.type << "/" << c.state;
    EXPECT_EQ(loaded.type, c.type);
    EXPECT_EQ(loaded.state, c.state);
    // The file must change exactly when the slot was emptied; a start-up that repairs nothing
    // leaves its bytes alone.
    EXPECT_EQ(readText(run.t.doc("kurupon")) != before, c.emptied) << c.type << "/" << c.state;
    EXPECT_EQ(fileJson(run.t, "kurupon")[3]["flg"], !c.emptied);
  }
}

TEST(SaveStoreTest, APlayerWithoutTheRequestTimerGetsItTwentyMinutesAhead) {
  LaterRun run;
  json player = fileJson(run.t, "player");
  player.erase("rndOnegai");
  writeText(run.t.doc("player"), player.dump());
  SaveStore& store = run.startAgain(kNow + 500);
  // Stops the test if the timer is absent, since the next line dereferences the optional.
  ASSERT_TRUE(store.data.player.rndOnegai);
  EXPECT_EQ(*store.data.player.rndOnegai, (RndOnegai{kNow + 500 + 1200, 150}));
  EXPECT_EQ(fileJson(run.t, "player")["rndOnegai"], json::array({kNow + 1700, 150}));
  // Filling in the timer is silent, unlike a catalogue rebuild, which logs a line.
  EXPECT_TRUE(run.log.lines.empty());
}

// An interrupted first run leaves the marker but not every key.
TEST(SaveStoreTest, AnInterruptedFirstRunIsCompletedWithDefaults) {
  TempFiles t;
  {
    SaveStore first(t.files);
    first.startUp(kNow);
  }
  // One ordinary key and one catalogue go missing, so both ways of filling a gap are exercised:
  // default values for `item`, a fresh build for `tsukiData`.
  std::filesystem::remove(t.doc("item"));
  std::filesystem::remove(t.doc("tsukiData"));
  writeText(t.doc("savedata.txt"), "");
  LogLines log;
  SaveStore store(t.files, log.sink());
  store.startUp(kNow);
  EXPECT_EQ(fileJson(t, "item"), json::parse("[0,0,0,0,0]"));
  EXPECT_EQ(fileJson(t, "tsukiData"), toJson(buildTsukiData()));
  EXPECT_EQ(store.data.tsukiData, buildTsukiData());
  EXPECT_EQ(log.count("load item: file missing"), 1);
  // A missing file is not treated as a damaged one, so no `.bad` copy appears.
  EXPECT_FALSE(std::filesystem::exists(t.doc("item.bad")));
}

// A lost marker: deleted, or a first run cut short after its keys but before the marker.
TEST(SaveStoreTest, KeysWithoutTheMarkerAreAReturningPlayersSave) {
  for (const bool catalogues : {true, false}) {
    SCOPED_TRACE(catalogues ? "marker deleted" : "first run cut short");
    TempFiles t;
    {
      SaveStore first(t.files);
      first.traceSaves = false;
      first.startUp(kNow);
      first.data.player.money = 4321;
      first.data.player.stock = {{1, 2, 5}};
      first.commit({Key::player});
    }
    std::filesystem::remove(t.doc("savedata.txt"));
    if (!catalogues) {
      for (const char* name : {"kpData", "shopData", "tsukiData"}) {
        std::filesystem::remove(t.doc(name));
      }
    }
    LogLines log;
    SaveStore store(t.files, log.sink());
    store.traceSaves = false;
    store.startUp(kNow + 100);
    // Taking this for a first run would write defaults over the save and turn 4321 back into 0.
    EXPECT_FALSE(store.firstRun());
    EXPECT_EQ(store.data.player.money, 4321);
    EXPECT_EQ(fileJson(t, "player")["money"], 4321);
    EXPECT_EQ(store.data.kpData, buildKpData());
    // Here the marker is written again because it was absent; an existing empty one is left as it
    // is.
    EXPECT_EQ(readText(t.doc("savedata.txt")), "OK");
    EXPECT_EQ(log.count("load savedata.txt: file missing but save keys present"), 1);
    EXPECT_EQ(log.count("load kpData: file missing"), catalogues ? 0 : 1);

    // A fresh log for a third start-up: it must stay empty, which shows that the repair reached
    // the disk and is not repeated at each start.
    LogLines again;
    SaveStore next(t.files, again.sink());
    next.traceSaves = false;
    next.startUp(kNow + 200);
    EXPECT_EQ(next.data.player.money, 4321);
    EXPECT_TRUE(again.lines.empty()) << again.lines.front();
  }
}

}  // namespace
}  // namespace kp::data
