#include "data/save_store.h"

#include <algorithm>
#include <map>

#include "data/clock_back.h"
#include "data/codec.h"
#include "data/data_kurupon.h"
#include "data/data_shop.h"
#include "data/data_tsuki.h"
#include "data/extension_function.h"
#include "data/with_key.h"
#include "platform/log.h"

namespace kp::data {

namespace {

// The value a key is restored to when its file is lost. Catalogues are left empty here; the
// version check of start-up rebuilds them.
void setDefault(SaveData& d, Key key, std::int64_t now) {
  const SaveData fresh;
  switch (key) {
    case Key::player:
      d.player = defaultPlayer(now);
      break;
    case Key::flags:
      d.flags = fresh.flags;
      break;
    case Key::note:
      d.note = fresh.note;
      break;
    case Key::kurupon:
      d.kurupon = fresh.kurupon;
      break;
    case Key::yatai:
      d.yatai = fresh.yatai;
      break;
    case Key::moto:
      d.moto = fresh.moto;
      break;
    case Key::yaki:
      d.yaki = fresh.yaki;
      break;
    case Key::zairyo:
      d.zairyo = fresh.zairyo;
      break;
    case Key::item:
      d.item = fresh.item;
      break;
    case Key::kpData:
      d.kpData = fresh.kpData;
      break;
    case Key::shopData:
      d.shopData = fresh.shopData;
      break;
    case Key::tsukiData:
      d.tsukiData = fresh.tsukiData;
      break;
    case Key::credited:
      d.credited = fresh.credited;
      break;
  }
}

constexpr std::string_view describe(SaveStore::LoadResult why) {
  switch (why) {
    case SaveStore::LoadResult::missing:
      return "file missing";
    case SaveStore::LoadResult::unreadable:
      return "file unreadable";
    case SaveStore::LoadResult::notAFile:
      return "not a file";
    case SaveStore::LoadResult::invalid:
      return "not valid JSON or the wrong shape";
    case SaveStore::LoadResult::loaded:
      return "loaded";
  }
  return "";
}

// Far above any real save (the largest, a full stock, is a few kilobytes): larger is garbage.
constexpr std::size_t kMaxFileBytes = 16 << 20;

constexpr Key kFirstRunOrder[] = {Key::player, Key::flags, Key::kurupon, Key::note, Key::yatai,
                                  Key::moto,   Key::yaki,  Key::zairyo,  Key::item, Key::credited};
constexpr Key kLoadOrder[] = {
    Key::player, Key::flags, Key::note,   Key::kurupon,  Key::yatai,     Key::moto,    Key::yaki,
    Key::zairyo, Key::item,  Key::kpData, Key::shopData, Key::tsukiData, Key::credited};

}  // namespace

SaveStore::SaveStore(platform::Files& files, LogSink log, Writing writing)
    : files_(files),
      log_(std::move(log)),
      writer_(
          files, [this](std::string_view line) { logLine(line); }, writing) {}

SaveStore::~SaveStore() = default;

void SaveStore::logLine(std::string_view line) {
  std::lock_guard lock(logMutex_);
  if (log_) {
    log_(line);
  } else {
    platform::logLine(line);
  }
}

bool SaveStore::commit(KeySet keys) {
  const bool held = std::any_of(kAllKeys.begin(), kAllKeys.end(),
                                [&](Key k) { return keys.contains(k) && withheld_.contains(k); });
  std::vector<SaveFile> unit;
  for (Key key : kAllKeys) {
    if (!keys.contains(key)) continue;
    const nlohmann::json j = withKey(data, key, [](const auto& v) { return toJson(v); });
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto& last = committed_[static_cast<std::size_t>(key)];
    if (last == text) continue;
    std::string name(keyName(key));
    if (held) {
      // Written later on its own, it would carry this unit's change without the rest of it.
      if (withheld_.insert(key).second) {
        logLine("save " + name +
                ": not written until the next start, changed together with a key that could "
                "not be read");
      }
      continue;
    }
    last = text;
    if (traceSaves) logLine("save " + name);
    unit.push_back({std::move(name), std::move(text)});
  }
  // An empty unit still gives a failed one its next try.
  return writer_.enqueue(std::move(unit));
}

SaveStore::LoadResult SaveStore::load(Key key) {
  const std::string name(keyName(key));
  // A missing key is not made as an empty file, as the marker is: a kill before its default
  // is written would leave a key that no longer parses.
  if (!files_.exists(platform::Dir::documents, name)) return LoadResult::missing;
  const auto text = files_.read(platform::Dir::documents, name);
  if (!text) {
    return files_.notAFile(platform::Dir::documents, name) ? LoadResult::notAFile
                                                           : LoadResult::unreadable;
  }
  return decode(key, *text);
}

SaveStore::LoadResult SaveStore::decode(Key key, const std::string& text) {
  const std::string name(keyName(key));
  if (text.size() > kMaxFileBytes) return LoadResult::invalid;
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return LoadResult::invalid;
  Repairs repairs;
  bool ok = false;
  try {
    ok = withKey(data, key, [&](auto& target) {
      std::decay_t<decltype(target)> value;
      if (!fromJson(j, value, repairs)) return false;
      target = std::move(value);
      return true;
    });
  } catch (const std::exception&) {
    ok = false;  // the decoders check every type first; this is the last guard, not a path
  }
  if (!ok) return LoadResult::invalid;
  committed_[static_cast<std::size_t>(key)] = text;
  // Any change the load made, counted or not (a dropped entry, a number clamped on reading),
  // would replace the only copy at the key's next save. A catalogue holds nothing of the
  // player's: one that differs from the built-in rows is rebuilt, with its own line.
  const bool changed =
      !isCatalogue(key) &&
      (repairs.count > 0 || withKey(data, key, [](const auto& v) { return toJson(v); }) != j);
  if (changed) keepOriginal(key, text, repairs.count);
  return LoadResult::loaded;
}

void SaveStore::keepOriginal(Key key, const std::string& text, int repairs) {
  const std::string name(keyName(key));
  std::string line = "load " + name + ": " +
                     (repairs > 0 ? std::to_string(repairs) + " values brought into range"
                                  : std::string("values changed on loading"));
  if (const auto copy = keepCopy(files_, name, text)) {
    logLine(line + ", the original kept as " + *copy);
    // Written now, as a restored key is: the next start finds nothing more to repair.
    save(key);
    return;
  }
  // Without a copy the repaired value must not be written over the original.
  withheld_.insert(key);
  const std::string error = files_.lastError();
  logLine(line + ", but no copy could be kept" + (error.empty() ? "" : " (" + error + ")") +
          "; the file is left as it is until the next start");
}

void SaveStore::restoreAfterLoad(Key key, LoadResult why, std::int64_t now) {
  const std::string name(keyName(key));
  setDefault(data, key, now);
  std::string line = "load " + name + ": " + std::string(describe(why));
  if (why == LoadResult::unreadable) {
    // Perhaps only for now (permissions, a failing read): the file may hold the whole save, so it
    // is neither moved nor written over; the next start reads it again.
    withheld_.insert(key);
    const std::string error = files_.lastError();
    logLine(line + (error.empty() ? "" : " (" + error + ")") +
            ", the game plays on defaults and leaves the file as it is");
    return;
  }
  bool keptOnDisk = false;
  if (why != LoadResult::missing) {
    if (const auto copy = setAside(files_, name)) {
      line += ", kept as " + *copy;
    } else {
      // Writing the default now would destroy the only copy; it is written when next saved.
      keptOnDisk = true;
      const std::string error = files_.lastError();
      line += ", left in place" + (error.empty() ? "" : " (" + error + ")");
    }
  }
  line += isCatalogue(key) ? ", rebuilt" : ", restored to its default";
  logLine(line);
  if (!keptOnDisk && !isCatalogue(key)) save(key);
}

void SaveStore::startUp(std::int64_t now) {
  // A unit the game committed but did not finish is finished before any key is read; its texts
  // are the newest even while the key files cannot be written.
  std::map<std::string, std::string> newest;
  for (auto& f : writer_.recover()) newest[f.name] = std::move(f.text);

  const std::string marker(kMarkerFile);
  const bool markerExisted = files_.exists(platform::Dir::documents, marker);
  const auto markerText = dataLoadSys(files_, marker);
  // Only a directory without save keys is a new player's: a lost marker must not cost the save.
  const bool keysFound = std::any_of(kAllKeys.begin(), kAllKeys.end(), [&](Key k) {
    const std::string name(keyName(k));
    return newest.contains(name) || files_.exists(platform::Dir::documents, name);
  });
  const bool markerLost = !markerText && !markerExisted && keysFound;
  firstRun_ = !markerText && !markerExisted && !keysFound;

  if (firstRun_) {
    createFirstSave(now);
    return;
  }
  data = SaveData{};
  const std::set<Key> restored = loadKeys(newest, now);
  settleLoaded(now);
  rebuildOutdatedCatalogues(restored);
  motoNum = static_cast<int>(data.moto.size());

  if (markerLost) {
    logLine("load " + marker +
            ": file missing but save keys present, loaded them and wrote it again");
    writer_.enqueue({{marker, "OK"}});
  }
}

void SaveStore::createFirstSave(std::int64_t now) {
  data = SaveData{};
  data.player = defaultPlayer(now);
  for (Key key : kFirstRunOrder) {
    save(key);
    if (key == Key::moto) motoNum = static_cast<int>(data.moto.size());
  }
  kpDataCreate(*this);
  shopDataCreate(*this);
  tsukiDataCreate(*this);
  writer_.enqueue(
      {{std::string(kMarkerFile), "OK"}});  // after every key, as units keep their order
}

std::set<Key> SaveStore::loadKeys(const std::map<std::string, std::string>& newest,
                                  std::int64_t now) {
  std::set<Key> restored;
  for (Key key : kLoadOrder) {
    const auto recovered = newest.find(std::string(keyName(key)));
    const LoadResult result =
        recovered != newest.end() ? decode(key, recovered->second) : load(key);
    if (result != LoadResult::loaded) {
      restoreAfterLoad(key, result, now);
      restored.insert(key);
    }
  }
  return restored;
}

void SaveStore::settleLoaded(std::int64_t now) {
  bool emptied = false;
  for (auto& slot : data.kurupon) {
    if (slot.type > 20 && slot.state < 7) {
      slot.flg = false;
      emptied = true;
    }
  }
  if (emptied) save(Key::kurupon);

  // A clock put back since the last run shifts what is pending before anything reads it (the
  // game follows the clock from its first frame on).
  if (data.player.seenTime && now < *data.player.seenTime) commit(followClock(data, now));
  if (!data.player.rndOnegai) {
    data.player.rndOnegai = RndOnegai{now + 1200, 150};
    save(Key::player);
  }
  // A timer set while the clock ran ahead must not outlast its own duration now.
  if (boundItemTimers(data.player, now)) save(Key::player);
}

void SaveStore::rebuildOutdatedCatalogues(const std::set<Key>& restored) {
  // Beyond the version number, a catalogue that differs in any row from the built-in
  // one is rebuilt too: the game only ever reads the built-in rows.
  auto outdated = [&](Key key, int stored, int builtIn, bool sameRows) {
    if (stored == builtIn && sameRows) return false;
    if (!restored.contains(key)) {
      logLine("load " + std::string(keyName(key)) + ": " +
              (stored != builtIn
                   ? "version " + std::to_string(stored) + " is not " + std::to_string(builtIn)
                   : std::string("rows differ from the built-in catalogue")) +
              ", rebuilt");
    }
    return true;
  };
  if (outdated(Key::kpData, data.kpData.version, kpDataVarCheck(), data.kpData == buildKpData())) {
    kpDataCreate(*this);
  }
  if (outdated(Key::shopData, data.shopData.version, shopDataVarCheck(),
               data.shopData == buildShopData())) {
    shopDataCreate(*this);
  }
  if (outdated(Key::tsukiData, data.tsukiData.version, tsukiDataVarCheck(),
               data.tsukiData == buildTsukiData())) {
    tsukiDataCreate(*this);
  }
}

}  // namespace kp::data
