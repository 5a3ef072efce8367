#pragma once
// A small HTTP server of our own for the recommended-apps pages: it serves one folder's files on
// the loopback address, GET and HEAD only, one request per connection. Tests and the browser
// build use it; the game itself opens the shipped pages as files.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace kp::site {

struct Reply {
  int status = 200;
  std::string type;  // Content-Type
  std::string body;
};

// What the server answers to one request line's method and target, from the files under root.
// A folder's address answers with its index.html; nothing outside root is ever served.
Reply answer(const std::filesystem::path& root, const std::string& method,
             const std::string& target);

class SiteServer {
 public:
  explicit SiteServer(std::filesystem::path root) : root_(std::move(root)) {}
  ~SiteServer() { stop(); }
  SiteServer(const SiteServer&) = delete;
  SiteServer& operator=(const SiteServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port); the port listened on, or nothing when it
  // cannot listen.
  std::optional<int> listen(int port);
  // listen(), then serves on a thread of its own until stop().
  std::optional<int> start(int port);
  void stop();
  // Serves on the calling thread until requestStop(), which a signal handler may call.
  void run();
  void requestStop() { running_ = false; }

 private:
  void serveOne(int client);

  std::filesystem::path root_;
  int listener_ = -1;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

}  // namespace kp::site
