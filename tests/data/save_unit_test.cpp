// Save units: several keys that reach the disk together or not at all, through every kill and
// power cut, in order; the journal that carries them; and the writer that keeps the disk off
// the frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/main_entry.h"
#include "data/codec.h"
#include "data/save_store.h"
#include "disk_fakes.h"
#include "frame/extension_game_master.h"
#include "support/fake_platform.h"
#include "test_files.h"

namespace kp::data {
namespace {

using nlohmann::json;
using testing::GateFiles;
using testing::LogLines;
using testing::MemFiles;
using testing::PowerCutFiles;

constexpr std::int64_t kNow = 1'800'000'000;
const std::string kJournal(SaveWriter::kJournal);

void quiet(std::string_view) {}

// The files of a finished first run, all durable.
template <class Files>
Files firstRun() {
  Files files;
  SaveStore store(files, quiet);
  store.traceSaves = false;
  store.startUp(kNow);
  return files;
}

// A short play of four units: two keys, one key, four keys, then a unit of two keys of which one
// has not changed. `states` holds the save before the first unit and after each.
struct Play {
  std::vector<SaveData> states;
  int committed = 0;  // units whose commit returned, saying they were on disk, before the death

  void run(SaveStore& store, const PowerCutFiles& files) {
    SaveData& d = store.data;
    states = {d};
    auto unit = [&](KeySet keys) {
      const bool ok = store.commit(keys) && !files.dead();
      if (ok && committed + 1 == static_cast<int>(states.size())) ++committed;
      states.push_back(d);
    };
    // A sale on the grill: the creature leaves the slot, the money comes in.
    d.player.money += 50;
    d.player.exp += 3;
    d.kurupon.at1(2).time[0] = kNow + 1;
    unit({Key::player, Key::kurupon});
    d.yatai.nTime = kNow + 40;
    d.yatai.raikyaku += 1;
    unit({Key::yatai});
    d.player.stock.push({4, 2, 1});
    d.kurupon.at1(2).time[0] = kNow + 2;
    d.moto[1].num += 4;
    d.note[4] = NoteEntry{{1, 0}, 1};
    unit({Key::kurupon, Key::moto, Key::player, Key::note});
    d.player.money -= 20;
    unit({Key::player, Key::yatai});
  }
};

// A fresh start on the files a crash left, as the next process would see them.
SaveData restartOn(const std::map<std::string, std::string>& docs, LogLines& log) {
  MemFiles files;
  files.docs = docs;
  SaveStore store(files, log.sink());
  store.traceSaves = false;
  store.startUp(kNow + 5);
  SaveData seen = store.data;
  // The unit a journal held was finished: a second start finds the same and no journal.
  SaveStore again(files, log.sink());
  again.traceSaves = false;
  again.startUp(kNow + 6);
  EXPECT_EQ(again.data, seen);
  EXPECT_FALSE(files.docs.contains(kJournal));
  return seen;
}

// Which state of the play `seen` is, or -1.
int stateOf(const Play& play, const SaveData& seen) {
  for (std::size_t i = 0; i < play.states.size(); ++i) {
    if (play.states[i] == seen) return static_cast<int>(i);
  }
  return -1;
}

TEST(SaveUnitTest, AKillOrAPowerCutAtEveryStepLeavesEachUnitWholeAndEarlierUnitsKept) {
  const PowerCutFiles base = firstRun<PowerCutFiles>();
  int steps = 0;
  {
    PowerCutFiles files = base;
    SaveStore store(files, quiet);
    store.traceSaves = false;
    store.startUp(kNow + 1);
    Play play;
    files.steps = 0;
    play.run(store, files);
    steps = files.steps;
    ASSERT_EQ(play.committed, 4);
    LogLines log;
    ASSERT_EQ(stateOf(play, restartOn(files.afterKill(), log)), 4);
  }
  ASSERT_GT(steps, 30);

  int cuts = 0;
  for (int die = 0; die <= steps; ++die) {
    PowerCutFiles files = base;
    SaveStore store(files, quiet);
    store.traceSaves = false;
    store.startUp(kNow + 1);
    files.steps = 0;
    files.dieAtStep = die;
    Play play;
    play.run(store, files);
    ASSERT_LE(files.unsyncedChanges(), 8u);

    std::vector<std::pair<std::string, std::map<std::string, std::string>>> ends;
    ends.emplace_back("kill", files.afterKill());
    for (std::uint32_t kept = 0; kept < (1u << files.unsyncedChanges()); ++kept) {
      ends.emplace_back("power cut keeping " + std::to_string(kept), files.afterPowerCut(kept));
    }
    for (const auto& [how, docs] : ends) {
      LogLines log;
      const int seen = stateOf(play, restartOn(docs, log));
      // The unit being written when the process died is all old or all new, the ones before it
      // are there, none after it is.
      ASSERT_TRUE(seen == play.committed || seen == play.committed + 1)
          << how << " at step " << die << ": state " << seen << ", committed " << play.committed;
      for (const auto& line : log.lines) {
        ASSERT_EQ(line.find("restored"), std::string::npos) << how << " at " << die << ": " << line;
      }
      ++cuts;
    }
  }
  EXPECT_GT(cuts, steps * 2);
}

TEST(SaveUnitTest, FsyncsPerUnitAndNoneForAnUnchangedKey) {
  PowerCutFiles files = firstRun<PowerCutFiles>();
  SaveStore store(files, quiet);
  store.traceSaves = false;
  store.startUp(kNow + 1);
  struct Case {
    const char* what;
    KeySet keys;
    bool change;
    int fsyncs;
  };
  // what | keys | changed | fsyncs
  const Case cases[] = {
      {"one key", {Key::player}, true, 2},
      {"one key again, unchanged", {Key::player}, false, 0},
      {"four keys", {Key::player, Key::kurupon, Key::yatai, Key::moto}, true, 7},
      {"four keys, unchanged", {Key::player, Key::kurupon, Key::yatai, Key::moto}, false, 0},
      {"one key after a unit", {Key::player}, true, 2},
  };
  for (const auto& c : cases) {
    if (c.change) {
      store.data.player.money += 1;
      store.data.yatai.raikyaku += 1;
      store.data.moto[1].num += 1;
      store.data.kurupon.at1(1).time[0] += 1;
    }
    const int before = files.fsyncs();
    EXPECT_TRUE(store.commit(c.keys)) << c.what;
    EXPECT_EQ(files.fsyncs() - before, c.fsyncs) << c.what;
  }
}

TEST(SaveUnitTest, ATornOrForeignJournalIsSetAsideAndLoggedOnce) {
  const MemFiles base = firstRun<MemFiles>();
  const std::string whole = [&] {
    // A journal as a unit leaves it, taken before its files were replaced.
    PowerCutFiles files = firstRun<PowerCutFiles>();
    SaveStore store(files, quiet);
    store.startUp(kNow + 1);
    store.data.player.money = 999;
    store.data.item.at1(1) = 3;
    files.dieAtStep = files.steps + 4;  // the journal is made durable, then the process dies
    store.commit({Key::player, Key::item});
    return *files.read(platform::Dir::documents, kJournal);
  }();
  const std::string foreign =
      R"({"files":{"../player":"{}","player":"{}"},"check":"0000000000000000"})";
  const std::string cases[] = {"", whole.substr(0, whole.size() / 2),
                               whole.substr(0, whole.size() - 1) + "x", foreign};
  for (const auto& journal : cases) {
    MemFiles files = base;
    files.docs[kJournal] = journal;
    LogLines log;
    for (int run = 0; run < 2; ++run) {
      SaveStore store(files, log.sink());
      store.traceSaves = false;
      store.startUp(kNow + 2);
      EXPECT_EQ(store.data.player.money, 0);
      EXPECT_EQ(store.data.item, Items{});
    }
    EXPECT_EQ(log.lines,
              std::vector<std::string>{"save savedata.journal: not a whole unit, kept as "
                                       "savedata.journal.bad; the key files stay as "
                                       "they are"});
    EXPECT_EQ(files.docs.at(kJournal + ".bad"), journal);
    EXPECT_EQ(files.docs.at("player"), base.docs.at("player"));
  }
  // The whole journal is replayed.
  MemFiles files = base;
  files.docs[kJournal] = whole;
  SaveStore store(files, quiet);
  store.startUp(kNow + 2);
  EXPECT_EQ(store.data.player.money, 999);
  EXPECT_EQ(store.data.item.at1(1), 3);
  EXPECT_FALSE(files.docs.contains(kJournal));
  EXPECT_EQ(json::parse(files.docs.at("item")), json::parse("[3,0,0,0,0]"));
}

// A journal found on a disk that has since become read-only still gives the newest save, and
// the unit is finished once the disk takes writes again; nothing on disk is lost meanwhile.
TEST(SaveUnitTest, AJournalThatCannotBeReplayedYetStillGivesTheNewestSave) {
  PowerCutFiles files = firstRun<PowerCutFiles>();
  {
    SaveStore store(files, quiet);
    store.startUp(kNow + 1);
    store.data.player.money = 700;
    store.data.moto[1].num = 9;
    files.dieAtStep = files.steps + 4;
    store.commit({Key::player, Key::moto});
  }
  MemFiles disk;
  disk.docs = files.afterKill();
  testing::ReadOnlySwitch readOnly(disk);
  readOnly.readOnly = true;
  LogLines log;
  SaveStore store(readOnly, log.sink());
  store.traceSaves = false;
  store.startUp(kNow + 2);
  EXPECT_EQ(store.data.player.money, 700);
  EXPECT_EQ(store.data.moto.at(1).num, 9);
  EXPECT_TRUE(disk.docs.contains(kJournal));
  EXPECT_EQ(log.count("cannot write"), 2);  // player and moto, once each

  store.data.player.koban = 4;  // a later unit waits behind the journal's
  EXPECT_FALSE(store.save(Key::player));
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(log.count("cannot write"), 2);
  readOnly.readOnly = false;
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(disk.docs.contains(kJournal));
  LogLines after;
  const SaveData seen = restartOn(disk.docs, after);
  EXPECT_EQ(seen.player.money, 700);
  EXPECT_EQ(seen.player.koban, 4);
  EXPECT_EQ(seen.moto.at(1).num, 9);
}

// The writer's own thread: the game only queues, the disk work comes later, in order.
struct Background {
  GateFiles files;
  LogLines log;
  std::optional<SaveStore> store;
  Background() {
    store.emplace(files, log.sink(), SaveStore::Writing::background);
    store->traceSaves = false;
    store->startUp(kNow);
    EXPECT_TRUE(store->flush());
  }
  json onDisk(Key key) { return json::parse(*files.file(std::string(keyName(key)))); }
};

TEST(SaveWriterTest, ACommitDoesNotWaitForTheDiskAndSupersededUnitsAreMerged) {
  Background b;
  SaveStore& store = *b.store;
  const std::size_t renamedBefore = b.files.renamed().size();
  b.files.hold();
  store.data.player.money = 1;
  EXPECT_TRUE(store.save(Key::player));  // A
  b.files.waitUntilHeld();               // the writer has A in hand, held at the disk
  store.data.player.money = 2;
  store.data.yatai.nTime = 2;
  EXPECT_TRUE(store.commit({Key::player, Key::yatai}));  // B
  store.data.player.money = 3;
  store.data.yatai.nTime = 3;
  EXPECT_TRUE(store.commit({Key::player, Key::yatai}));  // C holds all of B: B goes
  store.data.item.at1(2) = 3;
  EXPECT_TRUE(store.save(Key::item));  // D
  EXPECT_EQ(b.onDisk(Key::player)["money"], 0);

  b.files.release();
  EXPECT_TRUE(store.flush());
  const auto renamed = b.files.renamed();
  EXPECT_EQ(
      std::vector<std::string>(renamed.begin() + static_cast<long>(renamedBefore), renamed.end()),
      (std::vector<std::string>{"player", kJournal, "player", "yatai", "item"}));
  EXPECT_EQ(b.onDisk(Key::player)["money"], 3);
  EXPECT_EQ(b.onDisk(Key::yatai)["nTime"], 3);
  EXPECT_EQ(b.onDisk(Key::item)[1], 3);
}

TEST(SaveWriterTest, AFullDiskIsRetriedAfterAPauseLoggedOnceAndNothingOnDiskIsDamaged) {
  Background b;
  SaveStore& store = *b.store;
  const json before = b.onDisk(Key::player);
  b.files.refuse(true);
  store.data.player.money = 10;
  store.data.kurupon.at1(3).time[0] = 5;
  EXPECT_TRUE(store.commit({Key::player, Key::kurupon}));  // not known yet
  EXPECT_FALSE(store.flush());
  const int tries = b.files.refusals();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(b.files.refusals(), tries);  // it waits before trying again, it does not spin

  store.data.player.money = 20;
  EXPECT_FALSE(store.save(Key::player));
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(b.log.count("save player: cannot write the file (No space left on device)"), 1);
  EXPECT_EQ(b.log.count("save kurupon: cannot write"), 1);
  EXPECT_EQ(b.onDisk(Key::player), before);

  b.files.refuse(false);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(b.onDisk(Key::player)["money"], 20);
  EXPECT_EQ(b.onDisk(Key::kurupon)[2]["time"]["0"], 5);
}

TEST(SaveWriterTest, TheStoreFinishesItsQueueBeforeItGoes) {
  Background b;
  b.files.hold();
  b.store->data.player.money = 5;
  b.store->save(Key::player);
  std::thread open([&] {
    b.files.waitUntilHeld();
    b.files.release();
  });
  b.store.reset();
  open.join();
  EXPECT_EQ(b.onDisk(Key::player)["money"], 5);
}

// The system may end a suspended or closing app at once: the events return only when what the
// game saved is on disk.
TEST(SaveWriterTest, SuspendAndExitWaitForTheWriter) {
  test::TestPlatform t;
  GateFiles files;
  t.pf.files = &files;
  t.pf.backgroundSaves = true;
  GameEntry entry(t.pf, "mode_logo");
  for (int i = 0; i < 60 && !entry.master().saveStore; ++i) {
    t.advance(1000.0 / 60.0);
    entry.onFrame();
  }
  ASSERT_TRUE(entry.master().saveStore);
  SaveStore& store = *entry.master().saveStore;
  ASSERT_TRUE(store.flush());
  for (auto event : {platform::SystemEvent::suspend, platform::SystemEvent::exit}) {
    files.hold();
    store.data.player.money += 100;
    store.save(Key::player);
    files.waitUntilHeld();
    std::atomic<bool> returned = false;
    std::thread system([&] {
      entry.onSystem(event);
      returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned);
    files.release();
    system.join();
    EXPECT_EQ(json::parse(*files.file("player"))["money"], store.data.player.money);
  }
}

}  // namespace
}  // namespace kp::data
