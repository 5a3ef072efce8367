// kurupon_site DIR [PORT]: serves the recommended-apps pages on 127.0.0.1 until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "site/site_server.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kurupon_site DIR [PORT]\n");
    return 2;
  }
  // The signals that end it are taken here, not by whichever of the server's threads they reach.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);

  kp::site::SiteServer site(argv[1]);
  const auto port = site.start(argc == 3 ? std::atoi(argv[2]) : 8080);
  if (!port) {
    std::fprintf(stderr, "kurupon_site: cannot listen\n");
    return 1;
  }
  std::printf("serving %s on http://127.0.0.1:%d/\n", argv[1], *port);
  std::fflush(stdout);
  int signal = 0;
  sigwait(&ending, &signal);
  // Nothing to save: it ends at once rather than wait on a client that is still sending.
  std::_Exit(0);
}
