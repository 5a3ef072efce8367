#pragma once
// A directory of its own under the system's temporary directory, removed with the object, so
// two runs of the suite at once never share a file.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kp::test {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "kp") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    path_ = made != nullptr ? made : pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kp::test
