#pragma once
// Runs the game binary headless on a script in a fresh temporary directory of its own, so two
// suite runs at once never share one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace kp::test {

struct DriverRun {
  std::filesystem::path dir;  // holds data/, the script, and whatever the script writes
  int status = -1;

  explicit DriverRun(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("kurupon-test-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    dir = pattern;
    std::filesystem::create_directories(dir / "data");
  }
  ~DriverRun() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  DriverRun(const DriverRun&) = delete;
  DriverRun& operator=(const DriverRun&) = delete;

  // Runs the script; "$D" in it stands for the run's directory.
  int run(std::string script, const std::string& extra = "") {
    for (std::size_t at; (at = script.find("$D")) != std::string::npos;)
      script.replace(at, 2, dir.string());
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                            KP_BINARY + " --headless --data " + (dir / "data").string() + " " +
                            extra + " --script " + (dir / "script.txt").string() + " 2>" +
                            (dir / "stderr.txt").string() + " >/dev/null";
    const int raw = std::system(cmd.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status;
  }
  nlohmann::json json(const std::string& file) const {
    std::ifstream in(dir / file);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string text(const std::string& file) const {
    std::ifstream in(dir / file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& file) const { return std::filesystem::exists(dir / file); }
};

}  // namespace kp::test
