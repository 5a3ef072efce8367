// Crash points: the process stops at every write step of every key and of every unit the game
// writes (the first run, each key alone, the game's units, the start-up's own rewrites), and a
// power cut may drop any name change the directory had not synced. The next start must find
// each key old or new, each unit all old or all new, nothing repaired and no file set aside.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/disk_fakes.h"
#include "data/save_store.h"
#include "data/test_files.h"
#include "reliability/played_save.h"

namespace kp::data {
namespace {

using testing::LogLines;
using testing::MemFiles;
using testing::PowerCutFiles;

using reliability::changes;
using reliability::kNow;
using reliability::quiet;

// Every way a restart may find the files when the process stops at this moment.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> ends(
    const PowerCutFiles& files) {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> out;
  out.emplace_back("kill", files.afterKill());
  for (std::uint32_t kept = 0; kept < (1u << files.unsyncedChanges()); ++kept) {
    out.emplace_back("power cut keeping " + std::to_string(kept), files.afterPowerCut(kept));
  }
  return out;
}

// The files a start reads: a stray "name.tmp" is never read and is written over by the next save.
std::map<std::string, std::string> saveFiles(std::map<std::string, std::string> docs) {
  std::erase_if(docs, [](const auto& f) { return f.first.ends_with(".tmp"); });
  return docs;
}

// The names of the files that differ, to keep a failure's message short.
std::string differing(const std::map<std::string, std::string>& a,
                      const std::map<std::string, std::string>& b) {
  std::string out;
  for (const auto& [name, text] : a) {
    if (!b.contains(name) || b.at(name) != text) out += name + " ";
  }
  for (const auto& [name, text] : b) {
    if (!a.contains(name)) out += name + "(new) ";
  }
  return out;
}

struct Restart {
  SaveData data;
  LogLines log;
  std::map<std::string, std::string> docs;  // after the start-up's own writes
};

// The next process: a start-up on what the crash left, then a second one that must change
// nothing, since whatever the first wrote loads again as it is. Many stops leave the same files;
// each set of files is started on once.
Restart restartOn(const std::map<std::string, std::string>& docs) {
  static std::map<std::map<std::string, std::string>, Restart> seen;
  if (const auto it = seen.find(docs); it != seen.end()) return it->second;
  Restart& r = seen[docs];
  MemFiles files;
  files.docs = docs;
  {
    SaveStore store(files, r.log.sink());
    store.traceSaves = false;
    store.startUp(kNow + 5);
    r.data = store.data;
  }
  r.docs = files.docs;
  LogLines again;
  SaveStore second(files, again.sink());
  second.traceSaves = false;
  second.startUp(kNow + 5);
  EXPECT_EQ(second.data, r.data);
  EXPECT_EQ(differing(files.docs, r.docs), "");
  EXPECT_TRUE(again.lines.empty()) << again.lines.front();
  return r;
}

// Nothing the crash left may look damaged or out of range, and no file may have been moved.
void expectNoRepair(const Restart& r, const std::string& where) {
  for (const auto& line : r.log.lines) {
    EXPECT_EQ(line.find("brought into range"), std::string::npos) << where << ": " << line;
    EXPECT_EQ(line.find("kept as"), std::string::npos) << where << ": " << line;
    EXPECT_EQ(line.find("not JSON"), std::string::npos) << where << ": " << line;
  }
  for (const auto& [name, text] : r.docs) {
    EXPECT_EQ(name.find(".bad"), std::string::npos) << where << ": " << name;
  }
}

template <class Files>
Files firstRun(std::int64_t now = kNow) {
  Files files;
  SaveStore store(files, quiet);
  store.traceSaves = false;
  store.startUp(now);
  return files;
}

SaveData finishedFirstRun() {
  MemFiles files = firstRun<MemFiles>(kNow + 5);
  SaveStore store(files, quiet);
  store.startUp(kNow + 5);
  return store.data;
}

TEST(CrashPointsTest, AFirstRunStoppedAtAnyStepStartsAgainAsTheSameNewGame) {
  int steps = 0;
  {
    PowerCutFiles files;
    SaveStore store(files, quiet);
    store.traceSaves = false;
    store.startUp(kNow + 5);
    steps = files.steps;
  }
  ASSERT_GT(steps, 40);  // twelve keys and the marker
  const SaveData fresh = finishedFirstRun();
  int starts = 0;
  for (int die = 0; die <= steps; ++die) {
    PowerCutFiles files;
    files.dieAtStep = die;
    {
      SaveStore store(files, quiet);
      store.traceSaves = false;
      store.startUp(kNow + 5);
    }
    for (const auto& [how, docs] : ends(files)) {
      const std::string where = how + " at step " + std::to_string(die);
      const Restart r = restartOn(docs);
      // A key the first run had not written yet gets the same default the first run gives it;
      // the marker comes back, so the third start is an ordinary one.
      EXPECT_EQ(r.data, fresh) << where;
      EXPECT_EQ(r.docs.count("savedata.txt"), 1u) << where;
      expectNoRepair(r, where);
      ++starts;
    }
  }
  RecordProperty("crash_points", steps + 1);
  RecordProperty("starts", starts);
}

// The start after a cut first run fills in the keys it lacks; cut again at any step, it must
// leave no half-made key behind for the start after it.
TEST(CrashPointsTest, TheStartAfterACutFirstRunCanBeCutAgainAtAnyStep) {
  const SaveData fresh = finishedFirstRun();
  int starts = 0;
  for (int first = 1;; first += 3) {
    PowerCutFiles cut;
    cut.dieAtStep = first;
    {
      SaveStore store(cut, quiet);
      store.traceSaves = false;
      store.startUp(kNow + 5);
    }
    if (!cut.dead()) break;
    for (int die = 0;; ++die) {
      PowerCutFiles files;
      for (const auto& [name, text] : cut.afterKill())
        files.write(platform::Dir::documents, name, text);
      files.steps = 0;
      files.dieAtStep = die;
      {
        SaveStore store(files, quiet);
        store.traceSaves = false;
        store.startUp(kNow + 5);
      }
      const std::string where =
          "first run cut at " + std::to_string(first) + ", its repair at " + std::to_string(die);
      const Restart r = restartOn(files.afterKill());
      EXPECT_EQ(r.data, fresh) << where;
      expectNoRepair(r, where);
      ++starts;
      if (!files.dead()) break;
      ASSERT_LT(die, 200) << where;
    }
  }
  RecordProperty("crash_points", starts);
  EXPECT_GT(starts, 50);
}

// Each key alone, the units of the game's actions (docs/save-format.md) and suspend's.
std::vector<std::vector<Key>> units() {
  std::vector<std::vector<Key>> u;
  for (const auto& [key, change] : changes()) u.push_back({key});
  const std::vector<std::vector<Key>> game{
      {Key::kurupon, Key::player, Key::note, Key::item, Key::flags, Key::zairyo},  // collecting
      {Key::kurupon, Key::player, Key::note, Key::item},                           // burnt
      {Key::item, Key::kurupon},                                                   // fan, sauce
      {Key::item, Key::player},                            // booster, pestle, deroze
      {Key::yatai, Key::player},                           // stock and stall, a sale
      {Key::item, Key::player, Key::yatai},                // megaphone
      {Key::zairyo, Key::player},                          // pounding
      {Key::kurupon, Key::moto, Key::player},              // the grill's schedule
      {Key::kurupon, Key::player, Key::yatai, Key::moto},  // the scene's end, suspend
  };
  u.insert(u.end(), game.begin(), game.end());
  return u;
}

TEST(CrashPointsTest, EveryUnitOfTheGameIsAllOldOrAllNewAfterAStopAtAnyStep) {
  // A save that has been played a little, so that old and new differ in every key.
  PowerCutFiles base;
  const SaveData before = reliability::playInto(base);
  int points = 0, starts = 0;
  for (const auto& unit : units()) {
    for (int die = 0;; ++die) {
      PowerCutFiles files = base;
      SaveStore store(files, quiet);
      store.traceSaves = false;
      store.startUp(kNow + 2);
      ASSERT_EQ(store.data, before);
      KeySet keys;
      for (Key k : unit) {
        changes().at(k)(store.data);
        keys.add(k);
      }
      const SaveData after = store.data;
      files.steps = 0;
      files.dieAtStep = die;
      const bool written = store.commit(keys) && !files.dead();
      std::string name;
      for (Key k : unit) name += std::string(keyName(k)) + " ";
      for (const auto& [how, docs] : ends(files)) {
        const std::string where = name + how + " at step " + std::to_string(die);
        const Restart r = restartOn(docs);
        if (written) {
          EXPECT_EQ(r.data, after) << where;
        } else {
          EXPECT_TRUE(r.data == before || r.data == after) << where;
        }
        expectNoRepair(r, where);
        ++starts;
      }
      ++points;
      if (written) break;  // the step after the last one: the unit went through whole
      ASSERT_LT(die, 100) << name;
    }
  }
  RecordProperty("crash_points", points);
  RecordProperty("starts", starts);
  EXPECT_GT(points, 100);
}

// What the start-up writes by itself: a rebuilt catalogue, a request timer an old save lacks, the
// emptied slot of an evolved creature that had not burst, the marker a returning player lost.
TEST(CrashPointsTest, TheStartUpsOwnRewritesSurviveAStopAtAnyStep) {
  struct Case {
    std::string name;
    std::function<void(std::map<std::string, std::string>&)> damage;
  };
  const std::vector<Case> cases{
      {"outdated catalogues",
       [](auto& docs) {
         docs["kpData"] = R"({"99": 99})";
         docs["shopData"] = R"({"0": 99})";
         docs["tsukiData"] = R"({"0": 99})";
       }},
      {"no rndOnegai",
       [](auto& docs) {
         auto p = nlohmann::json::parse(docs["player"]);
         p.erase("rndOnegai");
         docs["player"] = p.dump();
       }},
      {"evolved slot below its burst",
       [](auto& docs) {
         auto g = nlohmann::json::parse(docs["kurupon"]);
         g[0] = {{"flg", true},
                 {"type", 25},
                 {"name", 25},
                 {"state", 3},
                 {"time", {{"0", kNow}, {"1", kNow}, {"2", kNow}, {"3", kNow}}}};
         docs["kurupon"] = g.dump();
       }},
      {"marker lost", [](auto& docs) { docs.erase("savedata.txt"); }},
  };
  const MemFiles fresh = firstRun<MemFiles>();
  int points = 0;
  for (const auto& c : cases) {
    auto damaged = fresh.docs;
    c.damage(damaged);
    // The start-up's result when nothing stops it.
    const Restart whole = restartOn(damaged);
    for (int die = 0;; ++die) {
      PowerCutFiles files;
      for (const auto& [name, text] : damaged) files.write(platform::Dir::documents, name, text);
      files.steps = 0;
      files.dieAtStep = die;
      {
        SaveStore store(files, quiet);
        store.traceSaves = false;
        store.startUp(kNow + 5);
      }
      const bool done = !files.dead();
      for (const auto& [how, docs] : ends(files)) {
        const std::string where = c.name + ": " + how + " at step " + std::to_string(die);
        const Restart r = restartOn(docs);
        EXPECT_EQ(r.data, whole.data) << where;
        auto found = saveFiles(r.docs);
        // The marker is made empty at the first check; empty, it already counts as present.
        if (found["savedata.txt"].empty()) found["savedata.txt"] = "OK";
        EXPECT_EQ(differing(found, saveFiles(whole.docs)), "") << where;
      }
      ++points;
      if (done) break;
      ASSERT_LT(die, 100) << c.name;
    }
  }
  RecordProperty("crash_points", points);
}

}  // namespace
}  // namespace kp::data
