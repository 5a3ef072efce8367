#pragma once
// The HTTP server of the recommended-apps pages: one folder's files on the loopback address, GET
// and HEAD only, on cpp-httplib's pool of threads so that an idle or slow client holds up only its
// own connection. Tests and `kurupon_site` use it; the game itself opens the shipped pages as
// files.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace kp::site {

struct Reply {
  int status = 200;
  std::string type;  // Content-Type
  std::string body;
  std::string location;  // where a 301 moves to
};

// What a GET of target (the request line's, escapes and query included) answers from the files
// under root. A folder's address answers with its index.html, and moves to its slash when it has
// none; nothing outside root is ever served, through ".." or a symbolic link.
Reply answer(const std::filesystem::path& root, const std::string& target);

class SiteServer {
 public:
  explicit SiteServer(std::filesystem::path root);
  ~SiteServer();
  SiteServer(const SiteServer&) = delete;
  SiteServer& operator=(const SiteServer&) = delete;

  // Serves on 127.0.0.1:port (0: any free port) on threads of its own until stop(); the port
  // listened on, or nothing when it cannot listen.
  std::optional<int> start(int port);
  // Stops listening and waits for the requests in progress.
  void stop();

 private:
  std::filesystem::path root_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
};

}  // namespace kp::site
