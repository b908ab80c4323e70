// The peer program of the window-message tests: one top-level window of the class and title its
// arguments give, answering the messages of peer_protocol.h until told to quit.
#include <cstdio>
#include <string>

#include "peer_protocol.h"
#include "platform/win/text.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ipc_peer class title\n");
    return 2;
  }
  // Arguments arrive in the system's UTF-8; window texts are CP932.
  peer::Window window;
  window.className = Utf8ToCp932(argv[1]);
  const std::string title = Utf8ToCp932(argv[2]);
  window.hwnd = RegisterWindow(&peer::Procedure, &window);
  if (window.hwnd == 0 || !PublishWindowRecord(window.hwnd, window.className.c_str(), title.c_str())) return 1;
  MSG msg;
  while (!window.quit && GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return 0;
}
