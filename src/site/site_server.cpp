/*
 * Answers HTTP requests with files from one folder. listen() opens the socket and run() accepts
 * clients one after another, handing each to serveOne(), which reads the request head, gets a
 * Reply from answer() and sends it. answer() needs no socket, only the folder, method and target.
 * start() puts run() on its own thread; running_ is the flag shared between that thread and
 * whoever stops it, and run() looks at it between clients.
 */
#include "site/site_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace kp::site {

namespace {

std::string contentType(const std::filesystem::path& file) {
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

// The path of a target with its %XX escapes undone; nothing for a bad escape or a NUL.
std::optional<std::string> decodedPath(const std::string& target) {
  // Query and fragment are cut off before decoding, so an escaped "?" (%3F) stays part of the file
  // name.
  const std::string path = target.substr(0, target.find_first_of("?#"));
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      out += path[i];
      continue;
    }
    // Both digits must be present: in "/a%4" the escape starts at 2, and 2 + 2 reaches the size 4,
    // so it is refused.
    if (i + 2 >= path.size()) return std::nullopt;
    const int hi = hexDigit(path[i + 1]), lo = hexDigit(path[i + 2]);
    if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
    // For "%41" this is 4 * 16 + 1 = 65, the letter A.
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

Reply plain(int status, const std::string& text) {
  return {status, "text/plain; charset=utf-8", text + "\n"};
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    default:
      return "Error";
  }
}

}  // namespace

Reply answer(const std::filesystem::path& root, const std::string& method,
             const std::string& target) {
  if (method != "GET" && method != "HEAD") return plain(405, "method not allowed");
  const auto path = decodedPath(target);
  if (!path || path->empty() || path->front() != '/') return plain(400, "bad request");
  // Any ".." segment is refused outright rather than resolved, so no address climbs out of root.
  std::filesystem::path file = root;
  // The split works on the decoded path, so "%2e%2e" arrives here as ".." and an escaped slash
  // separates segments like a plain one.
  std::stringstream segments(path->substr(1));
  std::string segment;
  while (std::getline(segments, segment, '/')) {
    if (segment == "..") return plain(404, "not found");
    // Empty and "." segments are dropped: "//a/./b" becomes root/a/b.
    if (!segment.empty() && segment != ".") file /= segment;
  }
  // With an error code these queries report failure as false instead of throwing, which ends in a
  // 404.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) file /= "index.html";
  if (!std::filesystem::is_regular_file(file, ec)) return plain(404, "not found");
  std::ifstream in(file, std::ios::binary);
  if (!in) return plain(404, "not found");
  std::ostringstream body;
  body << in.rdbuf();
  Reply reply{200, contentType(file), body.str()};
  if (method == "HEAD") reply.body.clear();
  return reply;
}

std::optional<int> SiteServer::start(int port) {
  const auto bound = listen(port);
  if (!bound) return std::nullopt;
  running_ = true;
  thread_ = std::thread([this] { run(); });
  return bound;
}

std::optional<int> SiteServer::listen(int port) {
  // Ends an earlier run first, so its thread is joined and its socket closed before listener_ is
  // replaced.
  stop();
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) return std::nullopt;
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof addr;
  // getsockname writes the real address back into addr, so after a request for port 0 the port
  // returned is the one the system chose.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listener_);
    listener_ = -1;
    return std::nullopt;
  }
  // Must be set before run(), whose loop would otherwise end at once.
  running_ = true;
  return ntohs(addr.sin_port);
}

void SiteServer::stop() {
  // The order matters: the flag lets the thread finish, join waits for it, and only then is the
  // socket it polls closed. Without a thread or a socket the steps do nothing, so repeated calls
  // are harmless.
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void SiteServer::run() {
  while (running_) {
    // Wakes now and then to see whether it should stop.
    pollfd p{listener_, POLLIN, 0};
    // A timeout gives 0 and an interrupting signal -1; both lead back to the flag, so an idle
    // server notices a stop within about 100 ms.
    if (::poll(&p, 1, 100) <= 0) continue;
    const int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    // The socket is closed here and not in serveOne, which can therefore return early at any
    // point.
    serveOne(client);
    ::close(client);
  }
}

void SiteServer::serveOne(int client) {
  // The request line and headers; a client that sends nothing in 2 s is dropped.
  std::string request;
  char buf[2048];
  // The blank line may be split between two reads, so the whole text is searched each time; at
  // 16384 bytes reading stops and the first line is used as it is.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<std::size_t>(n));
  }
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, target;
  // A line with a single word leaves target empty, which is answered with 400.
  line >> method >> target;
  const Reply reply = target.empty() ? plain(400, "bad request") : answer(root_, method, target);
  std::ostringstream head;
  head << "HTTP/1.1 " << reply.status << ' ' << reason(reply.status) << "\r\n"
       << "Content-Type: " << reply.type << "\r\n"
       << "Content-Length: " << reply.body.size() << "\r\n"
       << "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
  const std::string out = head.str() + reply.body;
  std::size_t sent = 0;
  while (sent < out.size()) {
    // send may take only part of the data, hence the loop; MSG_NOSIGNAL turns a client that has
    // gone into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace kp::site
