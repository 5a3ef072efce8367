#include "site/site_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace kp::site {

namespace {

namespace fs = std::filesystem;

// Enough threads that a page's few requests never wait behind a crowd of idle connections; one
// that sends nothing for kIdleSeconds is dropped.
constexpr std::size_t kThreads = 32;
constexpr time_t kIdleSeconds = 2;
// A request's headers together; the library already refuses any one line above 8 kB.
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
constexpr const char* kAllowed = "GET, HEAD";

std::string contentType(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".css") return "text/css; charset=utf-8";
  if (ext == ".js") return "text/javascript; charset=utf-8";
  if (ext == ".svg") return "image/svg+xml";
  if (ext == ".png") return "image/png";
  if (ext == ".md" || ext == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A path with its %XX escapes undone; nothing for a bad escape or a NUL.
std::optional<std::string> decoded(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      out += path[i];
      continue;
    }
    if (i + 2 >= path.size()) return std::nullopt;
    const int hi = hexDigit(path[i + 1]), lo = hexDigit(path[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

Reply plain(int status, std::string_view text) {
  return {status, "text/plain; charset=utf-8", std::string(text) + "\n", ""};
}

// The real place of path when it exists and lies within the (real) root.
std::optional<fs::path> within(const fs::path& root, const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  const auto [r, p] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (r != root.end()) return std::nullopt;
  return real;
}

// The library's own refusals come with no body; one for a request line it has read means that a
// header line was too long (it answers 400 to that).
bool requestLineRead(const httplib::Request& req) {
  static constexpr std::array<std::string_view, 10> kMethods{
      "GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};
  if (std::find(kMethods.begin(), kMethods.end(), req.method) == kMethods.end()) return false;
  if (req.version != "HTTP/1.1" && req.version != "HTTP/1.0") return false;
  // It also refuses a target of more than two non-empty parts between question marks.
  std::size_t parts = 0;
  std::stringstream pieces(req.target);
  for (std::string piece; std::getline(pieces, piece, '?');) parts += piece.empty() ? 0 : 1;
  return parts <= 2;
}

// The text of the library's own refusals.
std::string_view refusal(int status) {
  switch (status) {
    case 414:
      return "URI too long";
    case 416:
      return "range not satisfiable";
    case 417:
      return "expectation failed";
    case 431:
      return "request header fields too large";
    default:
      return status < 500 ? "bad request" : "server error";
  }
}

void send(const Reply& reply, httplib::Response& res) {
  // A whole file's 200 is left to the library, which makes it 206 for a request of a range.
  if (reply.status != 200) res.status = reply.status;
  res.set_header("Cache-Control", "no-cache");
  if (!reply.location.empty()) res.set_header("Location", reply.location);
  if (reply.status == 405) res.set_header("Allow", kAllowed);
  res.set_content(reply.body, reply.type.c_str());
}

}  // namespace

Reply answer(const fs::path& root, const std::string& target) {
  const auto cut = target.find_first_of("?#");
  const std::string_view raw = std::string_view(target).substr(0, cut);
  std::string query;
  if (cut != std::string::npos && target[cut] == '?')
    query = target.substr(cut, target.find('#', cut) - cut);
  const auto path = decoded(raw);
  if (!path || path->empty() || path->front() != '/') return plain(400, "bad request");

  // No dot segments and no hidden files: ".." is refused rather than resolved.
  fs::path file = root;
  std::stringstream segments(path->substr(1));
  for (std::string segment; std::getline(segments, segment, '/');) {
    if (segment.starts_with('.')) return plain(404, "not found");
    if (!segment.empty()) file /= segment;
  }
  // Symbolic links are followed only as far as they stay within the site.
  std::error_code ec;
  const fs::path realRoot = fs::canonical(root, ec);
  if (ec) return plain(404, "not found");
  auto real = within(realRoot, file);
  if (real && fs::is_directory(*real, ec)) {
    if (!path->ends_with('/'))
      return {301, "text/plain; charset=utf-8", "moved\n", std::string(raw) + "/" + query};
    real = within(realRoot, *real / "index.html");
  }
  if (!real || !fs::is_regular_file(*real, ec)) return plain(404, "not found");
  std::ifstream in(*real, std::ios::binary);
  if (!in) return plain(404, "not found");
  std::ostringstream body;
  body << in.rdbuf();
  return {200, contentType(*real), body.str(), ""};
}

SiteServer::SiteServer(fs::path root) : root_(std::move(root)) {}

SiteServer::~SiteServer() {
  stop();
}

std::optional<int> SiteServer::start(int port) {
  stop();
  using Handled = httplib::Server::HandlerResponse;
  auto http = std::make_unique<httplib::Server>();
  http->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  // One request a connection: an answer never waits on what a client sent after a bad request.
  http->set_keep_alive_max_count(1);
  http->set_read_timeout(kIdleSeconds, 0);
  // The library's own options share the port with any other server that asks (SO_REUSEPORT);
  // ours only let a restarted server take it back at once.
  auto listener = std::make_shared<int>(-1);
  http->set_socket_options([listener](int sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    *listener = sock;
  });
  http->set_pre_routing_handler(
      [root = root_](const httplib::Request& req, httplib::Response& res) {
        std::size_t headerBytes = 0;
        for (const auto& [name, value] : req.headers) headerBytes += name.size() + value.size() + 4;
        if (req.method != "GET" && req.method != "HEAD")
          send(plain(405, "method not allowed"), res);
        else if (headerBytes > kMaxHeaderBytes)
          send(plain(431, "request header fields too large"), res);
        else
          send(answer(root, req.target), res);
        return Handled::Handled;
      });
  const httplib::Server::HandlerWithResponse refused = [](const httplib::Request& req,
                                                          httplib::Response& res) {
    if (!res.body.empty()) return Handled::Unhandled;  // one of ours
    if (res.status == 400 && requestLineRead(req)) res.status = 431;
    send(plain(res.status, refusal(res.status)), res);
    return Handled::Handled;
  };
  http->set_error_handler(refused);
  constexpr const char* kHost = "127.0.0.1";
  const int bound =
      port == 0 ? http->bind_to_any_port(kHost) : (http->bind_to_port(kHost, port) ? port : -1);
  if (bound <= 0) return std::nullopt;
  // It listens with a queue of 5, and a sixth client connecting at once would wait a second to
  // try again; Linux lets a listening socket be given a longer one.
  ::listen(*listener, SOMAXCONN);
  http_ = std::move(http);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([server = http_.get(), ended] {
    server->listen_after_bind();
    *ended = true;
  });
  // stop() is heard only once the server is running.
  while (!http_->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (*ended) {
    stop();
    return std::nullopt;
  }
  return bound;
}

void SiteServer::stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
  http_.reset();
}

}  // namespace kp::site
