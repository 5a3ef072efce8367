#pragma once
// The save store: `save_data` as typed records, one JSON file per key in the
// documents directory, and the start-up that builds or loads and repairs them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/keys.h"
#include "data/save_data.h"
#include "data/save_writer.h"
#include "platform/files.h"

namespace kp::data {

class SaveStore {
 public:
  using LogSink = std::function<void(std::string_view)>;
  using Writing = SaveWriter::Mode;

  // `log` receives the diagnostic lines (platform::logLine when not given). In the background
  // the disk work runs on a thread of the store's own (the game's way); immediately, every
  // commit is on disk when it returns (for tests that read the files at once).
  explicit SaveStore(platform::Files& files, LogSink log = {},
                     Writing writing = Writing::immediate);
  // Waits for the writer: what was committed is on disk, or has been tried once more.
  ~SaveStore();

  SaveData data;
  int motoNum = 0;         // entries of "moto", counted at start-up
  bool traceSaves = true;  // a diagnostic line naming each key written

  // Writes several keys as one unit: after a kill or a power cut at any moment the files hold
  // all of them as before the call or all as now, and units reach the disk in the order they
  // were committed. With the background writer the caller pays only for encoding the keys. A
  // key whose text is the same as when it was last committed or loaded is left out. When writing
  // fails the records stay as they are in memory, nothing on disk is damaged, the unit stays queued
  // and is tried again later (at the next commit or flush, or after a pause in the background), and
  // the first failure of each file is logged once until it is written again. Returns false while
  // writes are failing; immediately, true means the unit is on disk, in the background that it is
  // queued. A key that could not be read at start-up is never written in this session, and a
  // unit holding it is held back whole: its other changed keys join it, so that no unit reaches
  // the disk in part.
  bool commit(KeySet keys);
  // A unit of one key.
  bool save(Key key) { return commit(KeySet{key}); }
  // Waits until every committed unit is on disk, or has failed once more; suspend and exit call
  // it. True when everything is on disk.
  bool flush() { return writer_.flush(); }
  // A mark for everything committed so far; `onDisk` of it turns true once all of that is on
  // disk (at once when writing immediately). For whatever may only be told once a commit is
  // durable, such as finishing a store transaction.
  std::uint64_t commitMark() const { return writer_.lastQueued(); }
  bool onDisk(std::uint64_t mark) const { return writer_.onDisk(mark); }
  // Why saving first failed in this session, if it ever did (see SaveWriter::trouble).
  std::optional<SaveTrouble> trouble() const { return writer_.trouble(); }

  enum class LoadResult { loaded, missing, unreadable, notAFile, invalid };
  // Reads one key back. Only `loaded` changes the record; values out of range are brought
  // into range (and logged). A missing file is not created.
  // `unreadable` is a file that exists but fails to read: it may hold the player's data intact.
  LoadResult load(Key key);

  // The first-run or later-run start-up, in its fixed order.
  void startUp(std::int64_t nowSeconds);
  bool firstRun() const { return firstRun_; }
  // True for a key this session does not write: unreadable at start-up, or changed in a unit
  // with one that was.
  bool withheld(Key key) const { return withheld_.contains(key); }

  platform::Files& files() { return files_; }
  // A key's text as last committed or loaded (what the disk holds once the writer is idle);
  // nothing for a key that was neither, such as one that could not be read.
  const std::optional<std::string>& committedText(Key key) const {
    return committed_[static_cast<std::size_t>(key)];
  }

 private:
  LoadResult decode(Key key, const std::string& text);
  // Keeps the text a load changed as "key.bad" (byte for byte) and logs one line.
  void keepOriginal(Key key, const std::string& text, int repairs);
  void restoreAfterLoad(Key key, LoadResult why, std::int64_t now);
  // The steps of startUp: a new player's save, or every key read (restoring those that fail, which
  // it returns), what the clock settles in them and the catalogues that differ from the game's.
  void createFirstSave(std::int64_t now);
  std::set<Key> loadKeys(const std::map<std::string, std::string>& newest, std::int64_t now);
  void settleLoaded(std::int64_t now);
  void rebuildOutdatedCatalogues(const std::set<Key>& restored);
  void logLine(std::string_view line);

  platform::Files& files_;
  LogSink log_;
  std::mutex logMutex_;  // the writer's thread logs too
  // Each key's text as last committed or loaded: what the disk holds once the writer is idle.
  std::array<std::optional<std::string>, kAllKeys.size()> committed_;
  bool firstRun_ = false;
  std::set<Key> withheld_;
  SaveWriter writer_;  // last: it stops before the rest goes
};

}  // namespace kp::data
