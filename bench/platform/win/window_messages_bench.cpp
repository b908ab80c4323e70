// Window messages between two processes: a WM_SETTEXT of the main window's title and a
// quote-block-sized WM_COPYDATA round trip, each against a plain socket write and read of the
// same bytes, and a burst of small posted messages.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "bench/support/bench_folder.h"
#include "ipc_peer/peer_protocol.h"
#include "platform/win/process.h"

namespace {

constexpr DWORD kQuoteBlockSize = 3328008;
constexpr char kTitle[] = "「Tesvane」Brenlowバージョン";

// This program's window and one peer, in a runtime folder of their own, for the whole run.
struct Peers {
  BenchFolder runtime;  // declared first: removed after the peer has ended
  peer::Window own;
  ChildProcess child;
  HWND peer = 0;

  Peers() {
    if (runtime.path().empty()) return;
    setenv("TESVANE_RUNTIME_DIR", runtime.c_str(), 1);
    own.hwnd = RegisterWindow(&peer::Procedure, &own);
    PublishWindowRecord(own.hwnd, "TBenchOwn", "bench");
    if (!child.Start(TESVANE_IPC_PEER, {"TBenchPeer", "peer"}, "", SW_SHOWNORMAL)) return;
    if (WaitForInputIdle(child.Pid(), 5000) == WAIT_OBJECT_0) peer = FindWindow("TBenchPeer", nullptr);
  }
  ~Peers() { child.Terminate(0); }
};

Peers& Shared() {
  static Peers peers;
  return peers;
}

void BM_CopyDataRoundTrip(benchmark::State& state) {
  Peers& p = Shared();
  if (p.peer == 0) return state.SkipWithError("no peer");
  std::string bytes = peer::PatternBytes(kQuoteBlockSize);
  COPYDATASTRUCT block{peer::kSizeOnlyKind, kQuoteBlockSize, bytes.data()};
  for (auto _ : state) {
    LRESULT r = SendMessage(p.peer, WM_COPYDATA, p.own.hwnd, reinterpret_cast<LPARAM>(&block));
    if (r != static_cast<LRESULT>(kQuoteBlockSize)) return state.SkipWithError("wrong answer");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kQuoteBlockSize);
}
BENCHMARK(BM_CopyDataRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SetTextAcrossProcesses(benchmark::State& state) {
  Peers& p = Shared();
  if (p.peer == 0) return state.SkipWithError("no peer");
  for (auto _ : state) {
    if (SendMessage(p.peer, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTitle)) != TRUE) {
      return state.SkipWithError("not set");
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (sizeof kTitle - 1));
}
BENCHMARK(BM_SetTextAcrossProcesses)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The yardstick: the same bytes (the argument's count) written to a Unix-domain socket, read
// whole by another thread into its own buffer, and a small answer back.
void BM_PlainSocketRoundTrip(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return state.SkipWithError("socketpair");
  std::thread reader([fd = fds[1], size] {
    std::string in(size, '\0');
    for (;;) {
      std::size_t got = 0;
      while (got < size) {
        ssize_t n = read(fd, in.data() + got, size - got);
        if (n <= 0) return;
        got += static_cast<std::size_t>(n);
      }
      std::uint64_t answer = got;
      if (write(fd, &answer, sizeof answer) != sizeof answer) return;
    }
  });
  std::string bytes = peer::PatternBytes(static_cast<DWORD>(size));
  for (auto _ : state) {
    std::size_t sent = 0;
    while (sent < size) {
      ssize_t n = write(fds[0], bytes.data() + sent, size - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    std::uint64_t answer = 0;
    if (read(fds[0], &answer, sizeof answer) != sizeof answer) break;
  }
  close(fds[0]);
  reader.join();
  close(fds[1]);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_PlainSocketRoundTrip)->Arg(sizeof kTitle - 1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainSocketRoundTrip)->Arg(kQuoteBlockSize)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 small posted messages, until the peer has taken the last one.
void BM_TenThousandPosts(benchmark::State& state) {
  Peers& p = Shared();
  if (p.peer == 0) return state.SkipWithError("no peer");
  long next = static_cast<long>(SendMessage(p.peer, peer::kNumberedCount, 0, 0));
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) PostMessage(p.peer, peer::kNumbered, static_cast<WPARAM>(next++), 0);
    // Sent messages are served before posted ones: ask until the peer has taken them all.
    LRESULT taken = 0;
    while ((taken = SendMessage(p.peer, peer::kNumberedCount, 0, 0)) >= 0 && taken < next) usleep(100);
    if (taken != next) return state.SkipWithError("lost or out of order");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
}
BENCHMARK(BM_TenThousandPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
