// Serves a folder over HTTP on the loopback address until it is ended (SIGTERM or SIGINT): the
// demo's download host. Prints the host ("127.0.0.1:<port>") on the first line of its output once
// it listens, so a script can hand it to the main program's settings.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/loopback-server/loopback_server.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: file-server <folder> [port (0: any free one)]\n");
    return 2;
  }
  const long port = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (port < 0 || port > 65535) return 2;
  // Blocked before the server's thread starts, so only sigwait takes them.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  LoopbackFileServer server(argv[1]);
  if (!server.Start(static_cast<std::uint16_t>(port))) {
    std::fprintf(stderr, "file-server: cannot listen on 127.0.0.1:%ld\n", port);
    return 1;
  }
  std::printf("%s\n", server.Host().c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&ending, &signal);
  return 0;
}
