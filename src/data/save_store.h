#pragma once
// The save store: `save_data` as typed records, one JSON file per key in the
// documents directory, and the start-up that builds or loads and repairs them.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "data/keys.h"
#include "data/save_data.h"
#include "platform/files.h"

namespace kp::data {

class SaveStore {
 public:
  using LogSink = std::function<void(std::string_view)>;

  // `log` receives the diagnostic lines (platform::logLine when not given).
  explicit SaveStore(platform::Files& files, LogSink log = {});

  SaveData data;
  int motoNum = 0;         // entries of "moto", counted at start-up
  bool traceSaves = true;  // a diagnostic line naming each key written

  // Writes the whole of one key. When the write fails the key stays as it is in memory and the
  // file on disk is untouched; the first failure of a key is logged, later ones are not until a
  // write of that key has succeeded again. Returns whether the write succeeded.
  bool save(Key key);

  enum class LoadResult { loaded, missing, unreadable, invalid };
  // Reads one key back. Only `loaded` changes the record; values out of range are brought
  // into range (and logged). A missing file is left behind empty, as `dataLoadSys` does.
  LoadResult load(Key key);

  // The first-run or later-run start-up, in its fixed order.
  void startUp(std::int64_t nowSeconds);
  bool firstRun() const { return firstRun_; }

  platform::Files& files() { return files_; }

 private:
  bool writeFile(const std::string& name, const std::string& text);
  void restoreAfterLoad(Key key, LoadResult why, std::int64_t now);
  void logLine(std::string_view line);

  platform::Files& files_;
  LogSink log_;
  std::set<std::string> failingWrites_;
  bool firstRun_ = false;
};

}  // namespace kp::data
