#pragma once
// The whole save as one file, to keep or to carry to another device (the browser's and the
// desktop's are the same): every key and the first-run marker, with the format's version and a
// checksum (docs/save-format.md). An import checks the file with the loaders the game starts
// with, keeps the current save beside it as a backup, and replaces it as one unit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/save_store.h"
#include "data/save_writer.h"
#include "platform/files.h"

namespace kp::data {

inline constexpr std::string_view kSaveFileFormat = "kurupon-save";
inline constexpr int kSaveFileVersion = 1;
// The current save kept by an import: "savedata.backup", then ".2", ".3", ... (a save file).
inline constexpr std::string_view kBackupFile = "savedata.backup";

enum class SaveFileRefusal {
  none,
  unreadable,         // the chosen file cannot be read
  notASave,           // not a save file of this game
  damaged,            // torn, altered, or a key that does not load
  newer,              // made by a newer version of the game
  noSave,             // an export with no save to export
  currentUnreadable,  // the current save cannot be read whole, so it cannot be kept
  cannotWrite,        // the backup or the new save could not be written
};

struct SaveFileResult {
  SaveFileRefusal refusal = SaveFileRefusal::none;
  std::string log;  // one English line for the log, naming the cause
  bool ok() const { return refusal == SaveFileRefusal::none; }
  // What the player is told, in the game's voice; empty when nothing was refused.
  std::string message() const;
};

// The save as the store last committed or loaded it, as a save file's text; nothing (and `why`
// filled) when a key could not be read.
std::optional<std::string> exportSave(const SaveStore& store, SaveFileResult* why = nullptr);

// A save file read and checked: its files (every key and the marker) when it is whole.
struct SaveFileContents {
  std::vector<SaveFile> files;
  SaveFileResult result;
};
SaveFileContents readSaveFile(std::string_view text);

// The text of a file the player chose, anywhere; nothing (and `why` filled) when it cannot be read.
std::optional<std::string> readChosenFile(const std::filesystem::path& path, SaveFileResult& why);
// Writes a save file where the player chose, atomically; false (and `why` filled) when it fails.
bool writeChosenFile(const std::filesystem::path& path, const std::string& text,
                     SaveFileResult& why);

// True when the documents directory holds a save, whole or in part.
bool hasSave(platform::Files& files);

// The documents directory's save, started up as the game starts it, as a save file's text.
// No game may be running on that directory.
SaveFileResult exportFrom(platform::Files& files, std::int64_t now, std::string& out,
                          const SaveStore::LogSink& log);
// Replaces the documents directory's save with the save file `text` as one unit, after keeping
// the current one beside it (`kBackupFile`). A refused file changes nothing on disk. No game may
// be running on that directory; the next start loads the new save.
SaveFileResult importInto(platform::Files& files, std::string_view text, std::int64_t now,
                          const SaveStore::LogSink& log);

}  // namespace kp::data
