// kurupon_site DIR [PORT]: serves the recommended-apps pages on 127.0.0.1 until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "site/site_server.h"

namespace {
kp::site::SiteServer* server = nullptr;
extern "C" void onSignal(int) {
  // A signal before the pointer is set does nothing; afterwards it only clears the flag that run()
  // tests.
  if (server != nullptr) server->requestStop();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kurupon_site DIR [PORT]\n");
    return 2;
  }
  kp::site::SiteServer site(argv[1]);
  const auto port = site.listen(argc == 3 ? std::atoi(argv[2]) : 8080);
  if (!port) {
    std::fprintf(stderr, "kurupon_site: cannot listen\n");
    return 1;
  }
  std::printf("serving %s on http://127.0.0.1:%d/\n", argv[1], *port);
  // run() blocks from here on, so the line is pushed out now for a reader on a pipe.
  std::fflush(stdout);
  server = &site;
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  site.run();
  return 0;
}
