// Damaged saves: every key and the marker, each damaged in every way a disk, an editor or a
// half-finished copy damages a file, on a save that has been played. The start-up must not crash
// or hang, must restore only that key, must keep every damaged file byte for byte as `.bad` and
// must leave the other keys as they were, on disk and in memory.
#include <gtest/gtest.h>

#include <random>

#include "data/codec.h"
#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "data/data_tsuki.h"
#include "data/test_files.h"
#include "data/with_key.h"
#include "reliability/played_save.h"

namespace kp::data {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using reliability::kNow;
using testing::LogLines;
using testing::ReadOnlySwitch;
using testing::TempFiles;

json keyJson(const SaveData& d, Key key) {
  return withKey(d, key, [](const auto& v) { return toJson(v); });
}

// Every number in `j` replaced by what `to` makes of it.
json mapNumbers(const json& j, const std::function<json(const json&)>& to) {
  if (j.is_number()) return to(j);
  json out = j;
  if (j.is_structured()) {
    for (auto it = out.begin(); it != out.end(); ++it) *it = mapNumbers(*it, to);
  }
  return out;
}

enum class Outcome {
  restored,  // set aside as `.bad` and given its default
  missing,   // given its default, nothing to set aside
  withheld,  // cannot be read: default in memory, the file left as it is
  inRange,   // loaded, values brought into range, or restored when the shape breaks
};

struct Damage {
  std::string name;
  Outcome outcome;
  // The damaged text, from the file's text; nullopt for damages that are no text.
  std::function<std::string(const std::string&)> text;
};

const std::vector<Damage>& damages() {
  static const std::vector<Damage> d{
      {"empty", Outcome::restored, [](const std::string&) { return std::string(); }},
      {"truncated", Outcome::restored,
       [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"not JSON", Outcome::restored,
       [](const std::string&) { return std::string("{\"a\": oops"); }},
      {"wrong JSON type", Outcome::restored,
       [](const std::string& t) { return std::string(t.front() == '[' ? "{}" : "[1, 2]"); }},
      {"huge numbers", Outcome::inRange,
       [](const std::string& t) {
         return mapNumbers(json::parse(t), [](const json&) { return json(1e300); }).dump();
       }},
      {"largest integers", Outcome::inRange,
       [](const std::string& t) {
         return mapNumbers(
                    json::parse(t),
                    [](const json&) { return json(std::numeric_limits<std::int64_t>::max()); })
             .dump();
       }},
      {"negative numbers", Outcome::inRange,
       [](const std::string& t) {
         return mapNumbers(json::parse(t), [](const json&) { return json(-2147483649LL); }).dump();
       }},
      {"NaN-like strings", Outcome::inRange,
       [](const std::string& t) {
         return mapNumbers(
                    json::parse(t),
                    [](const json& n) { return json(n.is_number_integer() ? "NaN" : "-Infinity"); })
             .dump();
       }},
      {"10 MB", Outcome::inRange,
       [](const std::string& t) {
         // The save's own data carrying ten megabytes more in one string.
         json j = json::parse(t, nullptr, false);
         const std::string pad(10u << 20, 'a');
         if (j.is_object()) {
           j["pad"] = pad;
         } else if (j.is_array()) {
           j.push_back(pad);
         } else {
           return t + pad;
         }
         return j.dump();
       }},
      {"nested 100000 deep", Outcome::inRange,
       [](const std::string&) { return std::string(100000, '[') + std::string(100000, ']'); }},
      {"binary", Outcome::restored,
       [](const std::string&) {
         std::mt19937 rng(7);
         std::string b(4096, '\0');
         for (auto& c : b) c = static_cast<char>(rng() & 0xff);
         return b;
       }},
      {"a directory", Outcome::restored, {}},
      {"unreadable", Outcome::withheld, {}},
      {"deleted", Outcome::missing, {}},
  };
  return d;
}

// The save files of the played save, and what the records were.
struct Played {
  std::map<std::string, std::string> docs;
  SaveData data;
  SaveData fresh;  // defaults, at the same time as the damaged start
};

const Played& played() {
  static const Played p = [] {
    Played out;
    platform::MemFiles files;
    out.data = reliability::playInto(files);
    out.docs = files.docs;
    platform::MemFiles empty;
    SaveStore store(empty, reliability::quiet);
    store.startUp(kNow + 5);
    out.fresh = store.data;
    return out;
  }();
  return p;
}

void copyPlayed(TempFiles& t) {
  fs::create_directories(t.dir.path() / "documents");
  for (const auto& [file, text] : played().docs) testing::writeText(t.doc(file), text);
}

std::vector<std::string> allFiles() {
  std::vector<std::string> names;
  for (Key k : kAllKeys) names.emplace_back(keyName(k));
  names.emplace_back(kMarkerFile);
  return names;
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    out[name] = e.is_directory() ? "<directory>" : testing::readText(e.path());
  }
  return out;
}

TEST(DamagedSavesTest, EachKeyAndTheMarkerDamagedInEveryWayRestoresOnlyThatOne) {
  int starts = 0;
  for (const std::string& name : allFiles()) {
    const bool marker = name == kMarkerFile;
    const std::optional<Key> key = [&]() -> std::optional<Key> {
      for (Key k : kAllKeys) {
        if (keyName(k) == name) return k;
      }
      return std::nullopt;
    }();
    for (const Damage& damage : damages()) {
      const std::string where = name + " " + damage.name;
      if (marker && damage.text && damage.name != "empty" && damage.name != "binary" &&
          damage.name != "10 MB")
        continue;  // plain text: any content is a marker
      TempFiles t;
      copyPlayed(t);
      const std::string original = played().docs.at(name);
      std::string damaged;
      if (damage.text) {
        damaged = damage.text(original);
        testing::writeText(t.doc(name), damaged);
      } else if (damage.name == "a directory") {
        fs::remove(t.doc(name));
        fs::create_directories(t.doc(name) / "inside");
        testing::writeText(t.doc(name) / "inside" / "note", "kept");
      } else if (damage.name == "deleted") {
        fs::remove(t.doc(name));
      }
      ReadOnlySwitch files(t.files);
      if (damage.outcome == Outcome::withheld) files.unreadable.insert(name);

      LogLines log;
      SaveData seen;
      {
        SaveStore store(files, log.sink());
        store.traceSaves = false;
        store.startUp(kNow + 5);
        seen = store.data;
        // Play goes on and saves everything; a withheld key stays as it is on disk.
        KeySet all;
        for (Key k : kAllKeys) all.add(k);
        store.commit(all);
      }
      ++starts;
      const auto after = filesIn(t.dir.path() / "documents");

      for (const std::string& other : allFiles()) {
        if (other == name) continue;
        EXPECT_EQ(after.at(other), played().docs.at(other)) << where << ": " << other;
      }
      for (Key k : kAllKeys) {
        if (k == key) continue;
        EXPECT_EQ(keyJson(seen, k), keyJson(played().data, k)) << where << ": " << keyName(k);
      }
      if (marker) {
        if (damage.name == "a directory") {
          EXPECT_EQ(after.at(name), "<directory>") << where;
        } else if (damage.name == "deleted") {
          EXPECT_EQ(after.at(name), "OK") << where;
          EXPECT_EQ(log.count("savedata.txt: file missing but save keys present"), 1) << where;
        } else {
          EXPECT_EQ(after.at(name), damage.text ? damaged : original) << where;
        }
        EXPECT_EQ(after.count(name + ".bad"), 0u) << where;
        continue;
      }

      const json defaults = keyJson(played().fresh, *key);
      const bool badKept = after.contains(name + ".bad");
      switch (damage.outcome) {
        case Outcome::restored:
          ASSERT_TRUE(badKept) << where;
          EXPECT_EQ(after.at(name + ".bad"), damage.text ? damaged : "<directory>") << where;
          if (!damage.text) {
            EXPECT_EQ(testing::readText(t.doc(name + ".bad") / "inside" / "note"), "kept");
          }
          EXPECT_EQ(keyJson(seen, *key), defaults) << where;
          EXPECT_EQ(json::parse(after.at(name)), defaults) << where;
          break;
        case Outcome::missing:
          EXPECT_FALSE(badKept) << where;
          EXPECT_EQ(keyJson(seen, *key), defaults) << where;
          EXPECT_EQ(json::parse(after.at(name)), defaults) << where;
          break;
        case Outcome::withheld:
          EXPECT_FALSE(badKept) << where;
          EXPECT_EQ(keyJson(seen, *key), defaults) << where;
          EXPECT_EQ(after.at(name), original) << where;
          break;
        case Outcome::inRange: {
          // Whatever the load changed (or restored, when the shape broke) keeps the file as it
          // was, byte for byte; a catalogue is only rebuilt.
          const json found = json::parse(damaged, nullptr, false);
          if (!isCatalogue(*key) && (found.is_discarded() || keyJson(seen, *key) != found)) {
            ASSERT_TRUE(badKept) << where;
          }
          if (badKept) {
            EXPECT_EQ(after.at(name + ".bad"), damaged) << where;
          }
          // Whatever was made of it is within the rules' ranges: it loads again unrepaired.
          SaveData again;
          Repairs repairs;
          const bool ok = withKey(again, *key, [&](auto& v) {
            return fromJson(json::parse(after.at(name)), v, repairs);
          });
          EXPECT_TRUE(ok) << where;
          EXPECT_EQ(repairs.count, 0) << where << ": " << after.at(name).substr(0, 200);
          break;
        }
      }
      EXPECT_EQ(after.count(name + ".bad.2"), 0u) << where;
    }
  }
  RecordProperty("damaged_starts", starts);
}

// A key damaged again after an earlier `.bad` keeps both copies, each as it was.
TEST(DamagedSavesTest, ARepeatedDamageKeepsEveryEarlierCopy) {
  TempFiles t;
  copyPlayed(t);
  for (const std::string first : {"{broken", "\"words\""}) {
    for (Key k : kAllKeys) testing::writeText(t.doc(std::string(keyName(k))), first);
    SaveStore store(t.files, reliability::quiet);
    store.startUp(kNow + 5);
  }
  for (Key k : kAllKeys) {
    const std::string name(keyName(k));
    EXPECT_EQ(testing::readText(t.doc(name + ".bad")), "{broken") << name;
    EXPECT_EQ(testing::readText(t.doc(name + ".bad.2")), "\"words\"") << name;
  }
}

}  // namespace
}  // namespace kp::data
