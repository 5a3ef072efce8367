// The recommended-apps pages as the loopback server serves them: both agents' pages with their
// close link and what they load, and no address that reaches outside the site.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "site/site_server.h"

namespace kp {
namespace {

// One request over a fresh connection; the whole answer, head and body.
std::string fetch(int port, const std::string& request) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(s);
    return "";
  }
  ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buf[4096];
  for (ssize_t n; (n = ::recv(s, buf, sizeof buf, 0)) > 0;)
    answer.append(buf, static_cast<std::size_t>(n));
  ::close(s);
  return answer;
}

std::string get(int port, const std::string& target, const std::string& method = "GET") {
  return fetch(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

struct SiteFixture : ::testing::Test {
  site::SiteServer server{KP_DEFAULT_SITE};
  int port = 0;
  void SetUp() override {
    const auto bound = server.start(0);
    ASSERT_TRUE(bound.has_value());
    port = *bound;
  }
};

TEST_F(SiteFixture, ServesEachAgentsPageWithItsCloseLinkAndWhatItLoads) {
  for (const char* agent : {"iOS", "Android"}) {
    const std::string page = get(port, std::string("/main/recapp/") + agent + "/10/");
    EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK\r\n")) << agent;
    EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("href=\"kurupon://close\""), std::string::npos) << agent;
  }
  // What the pages refer to, relative to their folder.
  const std::string script = get(port, "/main/recapp/apps.js");
  EXPECT_TRUE(script.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_NE(script.find("text/javascript"), std::string::npos);
  EXPECT_NE(script.find("<svg"), std::string::npos);
  EXPECT_NE(get(port, "/main/recapp/recapp.css?v=2").find("text/css"), std::string::npos);
  // HEAD answers with the head alone.
  const std::string head = get(port, "/main/recapp/Android/10/", "HEAD");
  EXPECT_TRUE(head.starts_with("HTTP/1.1 200 OK\r\n"));
  EXPECT_TRUE(head.ends_with("\r\n\r\n"));
}

TEST_F(SiteFixture, NothingOutsideTheSiteAndNoOtherMethod) {
  const struct {
    const char *request, *status;
  } cases[] = {
      {"GET /main/recapp/Android/1/ HTTP/1.1\r\n\r\n", "404"},
      {"GET /../CMakeLists.txt HTTP/1.1\r\n\r\n", "404"},
      {"GET /main/%2e%2e/%2e%2e/../README.md HTTP/1.1\r\n\r\n", "404"},
      {"GET /main/recapp/%00 HTTP/1.1\r\n\r\n", "400"},
      {"GET main/recapp/ HTTP/1.1\r\n\r\n", "400"},
      {"GET\r\n\r\n", "400"},
      {"POST /main/recapp/Android/10/ HTTP/1.1\r\n\r\n", "405"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(fetch(port, c.request).starts_with(std::string("HTTP/1.1 ") + c.status))
        << c.request;
  }
}

}  // namespace
}  // namespace kp
