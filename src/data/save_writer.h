#pragma once
// Writes the save store's units to the documents directory, in order, each all or nothing across
// kills and power cuts; in the window on a thread of its own so that no frame waits on the disk.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace kp::data {

// One file of a unit: its name in the documents directory and its whole new text.
struct SaveFile {
  std::string name;
  std::string text;
};

// The copies of damaged files ("name.bad", ...), kept as the platform keeps them.
using platform::keepCopy;
using platform::setAside;

// Tells a whole set of files from a torn or altered one: FNV-1a 64-bit over each name and text,
// in name order, each followed by a 0xff byte; 16 hex digits.
std::string filesChecksum(const std::map<std::string, std::string>& files);

// Why saving first failed this session: the files' own words (path and cause) and the system's
// error number, for telling the player.
struct SaveTrouble {
  std::string why;
  int code = 0;
};

class SaveWriter {
 public:
  using LogSink = std::function<void(std::string_view)>;
  enum class Mode {
    immediate,   // a unit is on disk when `enqueue` returns (tests, the driver, replays)
    background,  // a thread writes; the caller only queues
  };
  // Holds a unit of several files while its files are replaced; present only from the unit's
  // commit until it is finished, and replayed at start-up when the game stopped in between.
  static constexpr std::string_view kJournal = "savedata.journal";

  SaveWriter(platform::Files& files, LogSink log, Mode mode);
  // Gives anything still queued one more try, then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Finishes the unit that a journal left behind, before any key is read. Returns its files:
  // their texts are the newest, also when the key files could not be written yet (the unit
  // then stays queued). A torn or foreign journal is set aside (`setAside`).
  std::vector<SaveFile> recover();

  // Queues a unit (each name at most once). An empty unit queues nothing. In immediate mode the
  // unit, and anything still waiting before it, is written before the call returns. Returns
  // false while writing is failing: the units stay queued and are tried again later.
  bool enqueue(std::vector<SaveFile> files);
  // Waits until every queued unit is on disk, or has failed once more. True when all are on disk.
  bool flush();
  // The number of the newest unit queued so far (0 before any): once `onDisk` of it is true,
  // everything queued until then is on disk, also the texts a later unit left out as unchanged.
  std::uint64_t lastQueued() const;
  bool onDisk(std::uint64_t unit) const;
  // The first failure of this writer's life, if any; it stays when writing recovers, so that
  // whoever tells the player does so once.
  std::optional<SaveTrouble> trouble() const;

 private:
  struct Unit {
    std::vector<SaveFile> files;
    bool journalDone = false;  // the journal on disk holds this unit: only the files remain
    std::uint64_t number = 0;  // the newest unit merged into it
  };

  void push(Unit unit);
  bool drain();
  bool apply(Unit& unit);
  bool failStep(const Unit& unit);
  void afterAttempt(Unit unit, bool ok);
  void run();

  platform::Files& files_;
  LogSink log_;
  Mode mode_;

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Unit> queue_;
  bool writing_ = false;  // the thread holds a unit it took off the queue
  bool failing_ = false;  // the last attempt failed
  bool hurry_ = false;    // a flush wants the next attempt now, not after the pause
  bool stop_ = false;
  // Its own lock: the immediate mode writes while holding mutex_.
  mutable std::mutex troubleMutex_;
  std::optional<SaveTrouble> trouble_;
  std::uint64_t flushes_ = 0;        // flushes asked for
  std::uint64_t failedFlushes_ = 0;  // flushes answered by a failed attempt
  std::uint64_t queued_ = 0;         // units numbered so far
  std::uint64_t written_ = 0;        // every unit up to this number is on disk
  std::chrono::milliseconds pause_{0};
  std::chrono::steady_clock::time_point retryAt_{};
  // Used only by whoever writes (the thread, or the caller in immediate mode).
  std::set<std::string> failingNames_;  // logged as failing, not written since
  bool journalOnDisk_ = false;          // a journal may be on disk, durable or not
  std::thread thread_;
};

}  // namespace kp::data
