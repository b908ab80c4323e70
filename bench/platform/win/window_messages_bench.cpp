// Window messages between two processes: a WM_SETTEXT of the main window's title and a
// quote-block-sized WM_COPYDATA round trip, each in pairs with a plain socket write and read of
// the same bytes to another process; the block on a new connection, as reception sends each one,
// in pairs with the same bytes over a new socket connection to that process; and a burst of small
// posted messages. The bench and every peer it starts run on one processor (PinToOneProcessor):
// a round trip is then the same two hand-overs on both sides of a pair, wherever the scheduler
// would have put the peers. Counted by strace -c -f, a small send's round trip is 6 calls (the
// sender's sendmsg, its poll for the answer, which also watches for messages sent to its own
// windows meanwhile, and its recvfrom; the window thread's poll of its queue and connections, its
// recvfrom and its sendmsg of the reply), the yardstick's 5 (write and read on this side; poll,
// read and write in its peer, which watches its connection and its listener): the one more is the
// sender's wait that serves its own windows, which a send cannot do without.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/paired_ratio.h"
#include "bench/support/pinned_processor.h"
#include "ipc_peer/peer_protocol.h"
#include "platform/win/ipc_link.h"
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
  int processor = PinToOneProcessor();  // before any peer starts: they inherit it

  Peers() {
    if (runtime.path().empty() || processor < 0) return;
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

// The yardstick's peer, another process as the window's peer is: it reads frames of a size
// whole into its own buffer and answers each with a small count over a Unix-domain socket, frame
// after frame on one connection, and one frame on each new connection to a socket of its own.
class SocketPeer {
 public:
  SocketPeer(const std::string& folder, std::size_t size) : size_(size) {
    const std::string path = folder + "yardstick-" + std::to_string(size);
    const std::string own = folder + "yardstick-listening-" + std::to_string(size);
    sockaddr_un addr{};
    addr.sun_family = ownAddr_.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path || own.size() >= sizeof ownAddr_.sun_path) return;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    std::memcpy(ownAddr_.sun_path, own.c_str(), own.size() + 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return;
    // The peer listens on its own socket before it connects to this one.
    pollfd ready{listener, POLLIN, 0};
    if (bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 && listen(listener, 1) == 0 &&
        child_.Start(TESVANE_SOCKET_PEER, {path, std::to_string(size), own}, "", SW_HIDE) &&
        poll(&ready, 1, 5000) == 1) {
      fd_ = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    close(listener);
    unlink(path.c_str());
  }
  ~SocketPeer() {
    if (fd_ >= 0) close(fd_);
    child_.Wait(5000);
  }
  bool ready() const { return fd_ >= 0; }

  // One round trip on the resting connection: the bytes written, their count read back.
  bool RoundTrip(const std::string& bytes) { return WriteAndRead(fd_, bytes); }
  // The same on a connection of its own, closed after it.
  bool RoundTripOnNewConnection(const std::string& bytes) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool right = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&ownAddr_), sizeof ownAddr_) == 0 &&
                       WriteAndRead(fd, bytes);
    if (fd >= 0) close(fd);
    return right;
  }

 private:
  bool WriteAndRead(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < size_;) {
      const ssize_t n = write(fd, bytes.data() + sent, size_ - sent);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    std::uint64_t answer = 0;
    return read(fd, &answer, sizeof answer) == sizeof answer && answer == size_;
  }

  std::size_t size_;
  sockaddr_un ownAddr_{};
  ChildProcess child_;
  int fd_ = -1;
};

// trips round trips of a message to the peer's window, paired with as many of its bytes over the
// yardstick's socket, 40 pairs.
template <class Send>
void PairWithSocket(benchmark::State& state, std::size_t size, int trips, Send send) {
  Peers& p = Shared();
  if (p.peer == 0) return state.SkipWithError("no peer");
  SocketPeer yardstick(p.runtime.path(), size);
  if (!yardstick.ready()) return state.SkipWithError("no yardstick peer");
  const std::string bytes = peer::PatternBytes(static_cast<DWORD>(size));
  bool right = true;
  for (auto _ : state) {
    const PairedRatio r = MeasurePairs(
        40,
        [&] {
          for (int i = 0; i < trips; ++i) right = send(p) && right;
        },
        [&] {
          for (int i = 0; i < trips; ++i) right = yardstick.RoundTrip(bytes) && right;
        });
    if (!right) return state.SkipWithError("wrong answer");
    ReportPairs(state, r);
    state.counters["processor"] = p.processor;
  }
}

// A quote block's WM_COPYDATA round trip over the same bytes' round trip on a socket.
void BM_CopyDataOverSocketRoundTrip(benchmark::State& state) {
  const std::string bytes = peer::PatternBytes(kQuoteBlockSize);
  COPYDATASTRUCT block{peer::kSizeOnlyKind, kQuoteBlockSize, const_cast<char*>(bytes.data())};
  PairWithSocket(state, kQuoteBlockSize, 4, [&](Peers& p) {
    return SendMessage(p.peer, WM_COPYDATA, p.own.hwnd, reinterpret_cast<LPARAM>(&block)) ==
           static_cast<LRESULT>(kQuoteBlockSize);
  });
}
BENCHMARK(BM_CopyDataOverSocketRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A quote block's WM_COPYDATA on a connection of its own (this program's resting connection is
// replaced before every send, as one is after resting half the idle limit) over the same bytes
// on a new socket connection to the yardstick's peer, 60 pairs.
void BM_CopyDataOnNewConnection(benchmark::State& state) {
  Peers& p = Shared();
  if (p.peer == 0) return state.SkipWithError("no peer");
  SocketPeer yardstick(p.runtime.path(), kQuoteBlockSize);
  if (!yardstick.ready()) return state.SkipWithError("no yardstick peer");
  const std::string bytes = peer::PatternBytes(kQuoteBlockSize);
  COPYDATASTRUCT block{peer::kSizeOnlyKind, kQuoteBlockSize, const_cast<char*>(bytes.data())};
  bool right = true;
  SetIdleConnectionTimeout(1);
  for (auto _ : state) {
    const PairedRatio r = MeasurePairs(
        60,
        [&] {
          right = SendMessage(p.peer, WM_COPYDATA, p.own.hwnd, reinterpret_cast<LPARAM>(&block)) ==
                      static_cast<LRESULT>(kQuoteBlockSize) &&
                  right;
        },
        [&] { right = yardstick.RoundTripOnNewConnection(bytes) && right; });
    ReportPairs(state, r);
    state.counters["processor"] = p.processor;
  }
  SetIdleConnectionTimeout(kIdleConnectionTimeoutMs);
  if (!right) state.SkipWithError("wrong answer");
}
BENCHMARK(BM_CopyDataOnNewConnection)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window's title set by WM_SETTEXT over the same bytes' round trip on a socket.
void BM_SetTextOverSocketRoundTrip(benchmark::State& state) {
  PairWithSocket(state, sizeof kTitle - 1, 500, [](Peers& p) {
    return SendMessage(p.peer, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTitle)) == TRUE;
  });
}
BENCHMARK(BM_SetTextOverSocketRoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
