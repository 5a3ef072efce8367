// `kurupon --export FILE` and `kurupon --import FILE`: the save carried in one file, with no game
// running. The player reads the refusal in Japanese; the log line says the cause in English.
#include <cstdio>

#include "app/already_running.h"
#include "app/run_game.h"
#include "data/save_file.h"
#include "platform/clock.h"
#include "platform/data_lock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace kp {

int runSaveCommand(const Options& options) {
  std::filesystem::path documents = options.dataDir;
  if (documents.empty()) documents = platform::defaultDocumentsDir();
  if (documents.empty()) {
    platform::logLine("save file: no data directory (HOME is not set); give one with --data DIR");
    return 1;
  }
  // A game playing on the folder would write over an import, or change the save mid-export.
  const platform::DataLock lock(documents);
  if (lock.busy()) {
    platform::logLine(alreadyRunningLine(documents));
    return 1;
  }
  const std::int64_t now =
      options.clockGiven ? options.clock : platform::SystemTime().wallSeconds();
  platform::DirFiles files(documents, {}, {});
  const auto log = [](std::string_view line) { platform::logLine(line); };
  data::SaveFileResult result;
  if (!options.exportFile.empty()) {
    std::string text;
    result = data::exportFrom(files, now, text, log);
    if (result.ok() && data::writeChosenFile(options.exportFile, text, result)) {
      result.log = "save file: exported " + documents.string() + " to " + options.exportFile;
    }
  } else if (const auto text = data::readChosenFile(options.importFile, result)) {
    result = data::importInto(files, *text, now, log);
  }
  platform::logLine(result.log);
  if (result.ok()) return 0;
  std::fprintf(stderr, "%s\n", result.message().c_str());
  return 1;
}

}  // namespace kp
