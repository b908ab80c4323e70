// The frames another process of the user writes to this process's message socket, as its reader
// takes them: the input is the byte stream of one connection, written whole and closed. A window
// with a record, served on a thread of its own, takes what reaches it; a handle of 1 in a
// frame's header stands for that window. Whatever comes, the reader answers or drops the
// connection, and each block and text it hands on lies inside what it received.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/ipc_frame.h"
#include "platform/win/ipc_link.h"
#include "platform/win/le_bytes.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_records.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Reads every byte of what it is handed, so that the sanitizer sees a block or text that reaches
// past what arrived.
LRESULT Procedure(void*, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  static volatile unsigned sum = 0;
  if (message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const auto* bytes = static_cast<const unsigned char*>(block->lpData);
    for (DWORD i = 0; i < block->cbData; ++i) sum = sum + bytes[i];
    return TRUE;
  }
  if (message == WM_SETTEXT) return static_cast<LRESULT>(std::strlen(reinterpret_cast<const char*>(lParam)));
  if (message == WM_GETTEXT && wParam > 0) {
    char* out = reinterpret_cast<char*>(lParam);
    const std::size_t room = static_cast<std::size_t>(wParam);
    std::memset(out, 'a', room - 1);
    out[room - 1] = '\0';
    return static_cast<LRESULT>(room - 1);
  }
  return 0;
}

// The window and its thread, made once: the thread serves its queue for the program's life.
HWND Window() {
  static const HWND hwnd = [] {
    const std::string runtime = fuzz::Folder() + "run";
    mkdir(runtime.c_str(), 0700);
    setenv("TESVANE_RUNTIME_DIR", runtime.c_str(), 1);
    HWND made = 0;
    bool ready = false;
    std::mutex mutex;
    std::condition_variable madeSignal;
    std::thread([&] {
      const HWND own = RegisterWindow(&Procedure, nullptr);
      if (own == 0 || !PublishWindowRecord(own, "TFuzzFrames", "frames")) std::abort();
      {
        std::lock_guard lock(mutex);
        made = own;
        ready = true;
      }
      madeSignal.notify_one();
      MSG msg;
      // A WM_QUIT that arrives from the socket does not end the window's thread.
      for (;;) {
        if (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
      }
    }).detach();
    std::unique_lock lock(mutex);
    madeSignal.wait(lock, [&] { return ready; });
    return made;
  }();
  return hwnd;
}

int Connect() {
  std::string path;
  if (!MessageSocketPath(getpid(), path)) std::abort();
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HWND window = Window();
  std::string stream(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at + sizeof(FrameHeader) <= stream.size();) {
    auto* header = reinterpret_cast<unsigned char*>(stream.data() + at);
    if (LoadLe32(header + offsetof(FrameHeader, hwnd)) == 1) StoreLe32(header + offsetof(FrameHeader, hwnd), window);
    at += sizeof(FrameHeader) + LoadLe32(header + offsetof(FrameHeader, dataSize));
  }
  const int fd = Connect();
  // Replies are read while the stream goes out, so that neither side waits on a full socket.
  std::thread replies([fd] {
    char buffer[65536];
    while (recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
  });
  for (std::size_t sent = 0; sent < stream.size();) {
    const ssize_t n = send(fd, stream.data() + sent, stream.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;  // the reader gave the connection up
    sent += static_cast<std::size_t>(n);
  }
  shutdown(fd, SHUT_WR);
  replies.join();
  close(fd);
  return 0;
}
