/*
 * Does the chooser's disk work on one path by treating the path's folder as the documents
 * directory of a short-lived DirFiles. Both entry points answer with a ChosenFile: done with the
 * path, or failed with the path and whatever reason the file system or DirFiles gave.
 */
#include "platform/file_chooser.h"

#include <system_error>

#include "platform/files.h"

namespace kp::platform {

namespace {
// The folder of a chosen path as the documents directory of files of its own, so the atomic write
// of every save key serves here too.
DirFiles folderOf(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  // A bare name such as "save.txt" has an empty parent path, and DirFiles takes an empty folder as
  // no folder and refuses to write, so the current directory stands in.
  if (dir.empty()) dir = ".";
  return DirFiles(dir, {}, {});
}

ChosenFile failed(const std::filesystem::path& path, std::string error) {
  ChosenFile c;
  c.outcome = ChosenFile::Outcome::failed;
  c.where = path.string();
  c.error = std::move(error);
  return c;
}
}  // namespace

ChosenFile writeChosen(const std::filesystem::path& path, const std::string& text) {
  if (path.filename().empty()) return failed(path, "no file name");
  DirFiles folder = folderOf(path);
  if (!folder.write(Dir::documents, path.filename().string(), text))
    return failed(path, folder.lastError());
  ChosenFile c;
  c.outcome = ChosenFile::Outcome::done;
  c.where = path.string();
  return c;
}

ChosenFile readChosen(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return failed(path, ec.message());
  if (size > kChosenFileMaxBytes) return failed(path, std::to_string(size) + " bytes, too large");
  DirFiles folder = folderOf(path);
  auto text = folder.read(Dir::documents, path.filename().string());
  if (!text) return failed(path, folder.lastError());
  ChosenFile c;
  c.outcome = ChosenFile::Outcome::done;
  c.text = std::move(*text);
  c.where = path.string();
  return c;
}

}  // namespace kp::platform
