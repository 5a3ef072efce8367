// The recommended-apps pages as the loopback server serves them: both agents' pages with their
// close link and what they load, the answers to odd and oversized requests, no address that
// reaches outside the site, and idle or slow clients that hold up no one else.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "site/site_server.h"
#include "support/temp_dir.h"

namespace kp {
namespace {

// One connection to the server. Every wait is bounded, so a server that stops answering fails the
// test instead of hanging it.
class Client {
 public:
  explicit Client(int port) : s_(::socket(AF_INET, SOCK_STREAM, 0)) {
    const timeval limit{3, 0};
    ::setsockopt(s_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(s_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    connected_ = ::connect(s_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { ::close(s_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool connected() const { return connected_; }
  // A server may answer and close before a long request is all sent; the answer still counts.
  void send(const std::string& data) const {
    for (std::size_t sent = 0; sent < data.size();) {
      const ssize_t n = ::send(s_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  // Everything until the server closes (or the wait runs out).
  std::string answer() const {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::recv(s_, buf, sizeof buf, 0)) > 0;)
      out.append(buf, static_cast<std::size_t>(n));
    return out;
  }

 private:
  int s_;
  bool connected_ = false;
};

std::string fetch(int port, const std::string& request) {
  const Client c(port);
  c.send(request);
  return c.answer();
}

std::string get(int port, const std::string& target, const std::string& method = "GET") {
  return fetch(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

// The value of a header of an answer, or "-" when it has none.
std::string header(const std::string& answer, const std::string& name) {
  const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
  const std::string key = "\r\n" + name + ": ";
  const auto at = head.find(key);
  if (at == std::string::npos) return "-";
  const auto from = at + key.size();
  return head.substr(from, head.find("\r\n", from) - from);
}

std::string body(const std::string& answer) {
  const auto at = answer.find("\r\n\r\n");
  return at == std::string::npos ? "" : answer.substr(at + 4);
}

struct Served {
  site::SiteServer server;
  int port = 0;
  explicit Served(std::filesystem::path root) : server(std::move(root)) {
    port = server.start(0).value_or(0);
  }
};

TEST(SiteServer, ServesEachAgentsPageWithItsCloseLinkAndWhatItLoads) {
  Served site(KP_DEFAULT_SITE);
  ASSERT_NE(site.port, 0);
  for (const char* agent : {"iOS", "Android"}) {
    const std::string page = get(site.port, std::string("/main/recapp/") + agent + "/10/");
    EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK\r\n")) << agent;
    EXPECT_EQ(header(page, "Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page.find("href=\"kurupon://close\""), std::string::npos) << agent;
  }
  // What the pages refer to, relative to their folder.
  const std::string script = get(site.port, "/main/recapp/apps.js");
  EXPECT_TRUE(script.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_EQ(header(script, "Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_NE(script.find("<svg"), std::string::npos);
  EXPECT_EQ(header(get(site.port, "/main/recapp/recapp.css?v=2"), "Content-Type"),
            "text/css; charset=utf-8");
  // HEAD answers with the head GET would send, the length of the body it leaves out included.
  const std::string page = get(site.port, "/main/recapp/Android/10/");
  const std::string head = get(site.port, "/main/recapp/Android/10/", "HEAD");
  EXPECT_TRUE(head.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_EQ(header(head, "Content-Length"), std::to_string(body(page).size()));
  EXPECT_TRUE(head.ends_with("\r\n\r\n"));
}

TEST(SiteServer, APortInUseIsNotShared) {
  Served site(KP_DEFAULT_SITE);
  ASSERT_NE(site.port, 0);
  site::SiteServer second(KP_DEFAULT_SITE);
  EXPECT_FALSE(second.start(site.port).has_value());
}

TEST(SiteServer, AnswersOddAndOversizedRequestsWithTheirStatus) {
  Served site(KP_DEFAULT_SITE);
  ASSERT_NE(site.port, 0);
  const std::string big(100'000, 'a');
  std::string manyHeaders;
  for (int i = 0; i < 5000; ++i) manyHeaders += "X-" + std::to_string(i) + ": aaaaaaaaaa\r\n";
  const struct {
    std::string request, status, header, value;  // header "": no header to check
  } cases[] = {
      {"GET /main/recapp/Android/1/ HTTP/1.1\r\n\r\n", "404", "", ""},
      // A folder without its slash moves there, so that its page's relative links hold.
      {"GET /main/recapp/Android/10 HTTP/1.1\r\n\r\n", "301", "Location",
       "/main/recapp/Android/10/"},
      {"HEAD /main/recapp?from=title HTTP/1.1\r\n\r\n", "301", "Location",
       "/main/recapp/?from=title"},
      {"GET /main/recapp/apps.js HTTP/1.1\r\nRange: bytes=0-9\r\n\r\n", "206", "Content-Length",
       "10"},
      {"GET /main/recapp/%00 HTTP/1.1\r\n\r\n", "400", "", ""},
      {"GET /main/recapp/%zz HTTP/1.1\r\n\r\n", "400", "", ""},
      {"GET main/recapp/ HTTP/1.1\r\n\r\n", "400", "", ""},
      {"GET\r\n\r\n", "400", "", ""},
      {"POST /main/recapp/Android/10/ HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi", "405", "Allow",
       "GET, HEAD"},
      {"DELETE /main/recapp/apps.js HTTP/1.1\r\n\r\n", "405", "Allow", "GET, HEAD"},
      {"GET /" + big + " HTTP/1.1\r\n\r\n", "414", "", ""},
      {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + big + "\r\n\r\n", "431", "", ""},
      {"GET / HTTP/1.1\r\nX-Big: " + big + "\r\n\r\n", "431", "", ""},
      {"GET / HTTP/1.1\r\n" + manyHeaders + "\r\n", "431", "", ""},
  };
  for (const auto& c : cases) {
    const std::string answer = fetch(site.port, c.request);
    const std::string shown = c.request.substr(0, 60);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + c.status + " ")) << shown << "\n" << answer;
    if (!c.header.empty()) {
      EXPECT_EQ(header(answer, c.header), c.value) << shown;
    }
  }
}

TEST(SiteServer, NoAddressReachesOutsideTheSite) {
  // site/ beside a secret, with links out of it and one within it.
  const test::TempDir dir("site-out");
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "site";
  fs::create_directories(root / "in");
  fs::create_directories(dir.path() / "outside");
  std::ofstream(root / "in" / "index.html") << "inside";
  std::ofstream(dir.path() / "secret.txt") << "secret";
  std::ofstream(dir.path() / "outside" / "index.html") << "secret";
  fs::create_symlink(dir.path() / "secret.txt", root / "out.txt");
  fs::create_symlink(dir.path() / "outside", root / "outdir");
  fs::create_symlink("in/index.html", root / "within.html");
  Served site(root);
  ASSERT_NE(site.port, 0);

  const struct {
    const char *target, *status;
  } cases[] = {
      {"/in/", "200"},
      {"/within.html", "200"},
      {"/../secret.txt", "404"},
      {"/in/../../secret.txt", "404"},
      {"/%2e%2e/secret.txt", "404"},
      {"/%2e%2e%2fsecret.txt", "404"},
      {"/out.txt", "404"},
      {"/outdir/", "404"},
      {"/outdir", "404"},
      {"/outdir/index.html", "404"},
      {"/in/index.html%00.png", "400"},
  };
  for (const auto& c : cases) {
    const std::string answer = get(site.port, c.target);
    EXPECT_TRUE(answer.starts_with(std::string("HTTP/1.1 ") + c.status + " ")) << c.target << "\n"
                                                                               << answer;
    EXPECT_EQ(answer.find("secret"), std::string::npos) << c.target;
  }
}

TEST(SiteServer, IdleAndSlowClientsHoldUpNoOneElse) {
  Served site(KP_DEFAULT_SITE);
  ASSERT_NE(site.port, 0);
  // Twenty connections that say nothing, and one sending its request a piece at a time.
  std::vector<std::unique_ptr<Client>> idle;
  for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<Client>(site.port));
  const Client slow(site.port);
  ASSERT_TRUE(slow.connected());
  slow.send("GET /main/recapp/And");

  // Meanwhile, eight others at once are each answered in full.
  std::vector<std::future<std::string>> others;
  for (int i = 0; i < 8; ++i) {
    others.push_back(std::async(std::launch::async,
                                [&site] { return get(site.port, "/main/recapp/Android/10/"); }));
  }
  for (auto& other : others) EXPECT_TRUE(other.get().starts_with("HTTP/1.1 200 OK\r\n"));

  // The slow one is answered too, once its request is whole.
  for (const char* piece : {"roid/10/ HTT", "P/1.1\r\nHost: 127.0.0.1\r\n", "\r\n"}) {
    ::usleep(100'000);
    slow.send(piece);
  }
  EXPECT_TRUE(slow.answer().starts_with("HTTP/1.1 200 OK\r\n"));
  idle.clear();
}

}  // namespace
}  // namespace kp
