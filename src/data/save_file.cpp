/*
 * Turns the whole save into one JSON text and back, and puts such a text in place of the save on
 * disk. An export starts a store on the directory and copies the texts that store has committed,
 * not its live records. An import passes the text through every check in memory first, then makes
 * its backup by running that same export, and last hands the new files to the writer together.
 * Failures travel as a result holding a refusal, which picks the player's message, and a line for
 * the log.
 */
#include "data/save_file.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "data/keys.h"
#include "platform/file_chooser.h"

namespace kp::data {

namespace {

using nlohmann::json;
using Refusal = SaveFileRefusal;

// Far above a whole save (a few tens of kilobytes): larger is not one of ours.
constexpr std::size_t kMaxSaveFileBytes = 64u << 20;
// Far more backups than any player keeps; past it the import is refused rather than lose one.
constexpr int kMostBackups = 1000;

// The file opens with its format, so a file cut short is still known as ours.
std::string header() {
  // Gives {"format":"kurupon-save", with the comma and no spaces. The prefix test is byte for
  // byte, so a reformatted file fails it yet can still be read; the prefix only decides between
  // "damaged" and "not a save" when something else is wrong.
  return "{\"format\":" + json(std::string(kSaveFileFormat)).dump() + ",";
}

SaveFileResult refuse(Refusal why, std::string line) {
  return {why, "save file: " + std::move(line)};
}

// Bytes that are not valid UTF-8 become the replacement character; with the library's default
// handler, dump would throw on them.
std::string dumpText(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Sorted because the reader compares this list with names taken from a std::map, element by
// element; in key order a whole file would be refused.
std::vector<std::string> saveFileNames() {
  std::vector<std::string> names{std::string(kMarkerFile)};
  for (Key k : kAllKeys) names.emplace_back(keyName(k));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string SaveFileResult::message() const {
  switch (refusal) {
    case Refusal::none:
      return {};
    case Refusal::unreadable:
      return "ファイルを よみこめませんでした。";
    case Refusal::notASave:
      return "くるぽんの セーブファイルでは\nありません。";
    case Refusal::damaged:
      return "セーブファイルが こわれています。\nいまの データは そのままです。";
    case Refusal::newer:
      return "あたらしい バージョンの くるぽんで\nつくられた セーブファイルです。\n"
             "ゲームを アップデートしてから\nよみこんでください。";
    case Refusal::noSave:
      return "まだ セーブデータが ありません。";
    case Refusal::currentUnreadable:
      return "いまの セーブデータを よみこめないので\nいれかえられませんでした。";
    case Refusal::cannotWrite:
      return "セーブデータを かきこめませんでした。\nいまの データは そのままです。";
  }
  return {};
}

std::optional<std::string> exportSave(const SaveStore& store, SaveFileResult* why) {
  std::map<std::string, std::string> files;
  for (Key k : kAllKeys) {
    // A key whose file was unreadable at start-up has no committed text, so the defaults being
    // played on are not exported as if they were the player's.
    const auto& text = store.committedText(k);
    if (!text) {
      if (why != nullptr) {
        *why = refuse(Refusal::currentUnreadable,
                      std::string(keyName(k)) + " could not be read, so the save is not whole");
      }
      return std::nullopt;
    }
    files[std::string(keyName(k))] = *text;
  }
  // Every save that has keys has had its first run.
  files[std::string(kMarkerFile)] = "OK";
  // Assembled by hand because a json object sorts its members, which would put "check" first and
  // the format last. Each key's JSON goes in as a quoted string, not a nested object, so its exact
  // text comes back on import.
  std::string out = header() + "\"version\":" + std::to_string(kSaveFileVersion) + ",\"files\":{";
  bool first = true;
  for (const auto& [name, text] : files) {
    if (!first) out += ',';
    first = false;
    out += dumpText(name) + ':' + dumpText(text);
  }
  out += "},\"check\":" + dumpText(filesChecksum(files)) + "}\n";
  return out;
}

SaveFileContents readSaveFile(std::string_view text) {
  SaveFileContents out;
  auto& result = out.result;
  const bool ours = text.starts_with(header());
  // Tested before parsing, so an enormous file costs no parse.
  if (text.size() > kMaxSaveFileBytes) {
    result = refuse(ours ? Refusal::damaged : Refusal::notASave,
                    std::to_string(text.size()) + " bytes, far more than a save");
    return out;
  }
  const auto j = json::parse(text, nullptr, false);
  // A failed parse gives a discarded value, which is not an object. The contains test must precede
  // the lookup: on a const object, [] with an absent name is undefined.
  if (!j.is_object() || !j.contains("format") || j["format"] != kSaveFileFormat) {
    result = ours ? refuse(Refusal::damaged, "cut short or not valid JSON")
                  : refuse(Refusal::notASave, "not a kurupon save file");
    return out;
  }
  const auto version = j.find("version");
  // 1 passes; 0, "1" and 1.0 are damage.
  if (version == j.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
    result = refuse(Refusal::damaged, "no valid format version");
    return out;
  }
  // Decided before the other members are looked at, since a later format may lay them out
  // differently and would be reported as damaged.
  if (version->get<std::int64_t>() > kSaveFileVersion) {
    result =
        refuse(Refusal::newer, "format version " + std::to_string(version->get<std::int64_t>()) +
                                   " is newer than " + std::to_string(kSaveFileVersion));
    return out;
  }
  const auto files = j.find("files");
  const auto check = j.find("check");
  if (files == j.end() || !files->is_object() || check == j.end() || !check->is_string()) {
    result = refuse(Refusal::damaged, "no files or no checksum");
    return out;
  }
  std::map<std::string, std::string> byName;
  for (const auto& [name, value] : files->items()) {
    if (!value.is_string()) {
      result = refuse(Refusal::damaged, name + " is not a text");
      return out;
    }
    byName[name] = value.get<std::string>();
  }
  // Taken over the decoded texts, so spacing or escaping in the outer JSON does not affect it.
  if (check->get<std::string>() != filesChecksum(byName)) {
    result = refuse(Refusal::damaged, "the checksum does not match");
    return out;
  }
  std::vector<std::string> names;
  names.reserve(byName.size());
  for (const auto& [name, _] : byName) names.push_back(name);
  // An extra name would otherwise be written into the documents directory as a file.
  if (names != saveFileNames()) {
    result = refuse(Refusal::damaged, "it does not hold every key and the marker, and only them");
    return out;
  }
  // The loaders the game starts with, on a copy in memory: a key that would be restored to its
  // default at the next start is damage.
  platform::MemFiles scratch;
  for (const auto& [name, t] : byName) scratch.docs[name] = t;
  // The empty sink swallows the loader's lines; with no sink at all they would go to the platform
  // log. Copies and repairs it writes land in the scratch files.
  SaveStore loader(scratch, [](std::string_view) {});
  for (Key k : kAllKeys) {
    // A key with values brought into range still counts as loaded.
    if (loader.load(k) != SaveStore::LoadResult::loaded) {
      result = refuse(Refusal::damaged, std::string(keyName(k)) + " does not load");
      return out;
    }
  }
  out.files.reserve(byName.size());
  // These are the texts as they stood in the file, not the loader's repaired ones; the next start
  // makes the repairs again.
  for (auto& [name, t] : byName) out.files.push_back({name, std::move(t)});
  return out;
}

std::optional<std::string> readChosenFile(const std::filesystem::path& path, SaveFileResult& why) {
  platform::ChosenFile chosen = platform::readChosen(path);
  if (chosen.outcome == platform::ChosenFile::Outcome::done) return std::move(chosen.text);
  why = refuse(Refusal::unreadable, "cannot read " + path.string() + " (" + chosen.error + ")");
  return std::nullopt;
}

bool writeChosenFile(const std::filesystem::path& path, const std::string& text,
                     SaveFileResult& why) {
  const platform::ChosenFile chosen = platform::writeChosen(path, text);
  if (chosen.outcome == platform::ChosenFile::Outcome::done) return true;
  why = refuse(Refusal::cannotWrite, "cannot write " + path.string() + " (" + chosen.error + ")");
  return false;
}

bool hasSave(platform::Files& files) {
  const auto d = platform::Dir::documents;
  // The journal alone counts, since it may hold a unit whose key files were not yet written.
  if (files.exists(d, std::string(kMarkerFile)) ||
      files.exists(d, std::string(SaveWriter::kJournal)))
    return true;
  return std::any_of(kAllKeys.begin(), kAllKeys.end(),
                     [&](Key k) { return files.exists(d, std::string(keyName(k))); });
}

SaveFileResult exportFrom(platform::Files& files, std::int64_t now, std::string& out,
                          const SaveStore::LogSink& log) {
  // Must come before start-up, which would create a first save in an empty directory and export
  // that.
  if (!hasSave(files)) return refuse(Refusal::noSave, "there is no save to export");
  SaveStore store(files, log);
  store.traceSaves = false;
  store.startUp(now);
  SaveFileResult why;
  const auto text = exportSave(store, &why);
  if (!text) return why;
  out = *text;
  return {};
}

SaveFileResult importInto(platform::Files& files, std::string_view text, std::int64_t now,
                          const SaveStore::LogSink& log) {
  SaveFileContents contents = readSaveFile(text);
  if (!contents.result.ok()) return contents.result;
  std::string kept;
  if (hasSave(files)) {
    std::string current;
    if (auto why = exportFrom(files, now, current, log); !why.ok()) return why;
    // Takes the lowest free name: with the plain name and ".3" present it picks ".2", so the
    // numbers do not tell the backups' age.
    for (int n = 1; n <= kMostBackups && kept.empty(); ++n) {
      std::string name = std::string(kBackupFile) + (n == 1 ? "" : "." + std::to_string(n));
      if (!files.exists(platform::Dir::documents, name)) kept = std::move(name);
    }
    if (kept.empty()) return refuse(Refusal::cannotWrite, "no free name for the backup");
    // Written before the new save is begun, so a failure here returns with the current one not
    // replaced.
    if (!files.write(platform::Dir::documents, kept, current)) {
      return refuse(Refusal::cannotWrite,
                    "cannot keep the current save as " + kept + " (" + files.lastError() + ")");
    }
  }
  // One unit through the journal: a kill at any moment leaves the old save or the new one.
  bool written = false;
  std::string error;
  {
    SaveWriter writer(files, log, SaveWriter::Mode::immediate);
    written = writer.enqueue(std::move(contents.files));
    // Read straight after the failure, before the writer is destroyed.
    if (!written) error = files.lastError();
  }
  // The backup stays on disk in this case too.
  if (!written) {
    return refuse(Refusal::cannotWrite, "cannot write the new save (" + error +
                                            "); what reached its journal is finished at the next "
                                            "start");
  }
  // A success carries a log line as well; ok() looks only at the refusal.
  return {SaveFileRefusal::none,
          "save file: imported" + (kept.empty() ? std::string(", there was no save before")
                                                : ", the previous save kept as " + kept)};
}

}  // namespace kp::data
