// One start of reception between the real programs: the main program's link hands the companion
// the request table (kind 7) and asks for the index values and the bulk prices; the companion
// answers from the data service with the index block and a quote block of 4,000 records. Against
// it, the same bytes over a plain Unix-domain socket: the table one way, the two blocks back.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_folder.h"
#include "libs/quotepull/quotepull.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/safe_write.h"
#include "platform/win/window_records.h"
#include "protocol/intake.h"
#include "protocol/messages.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"

namespace {

constexpr int kQuotes = 4000;

bool Put(const std::string& path, const std::string& text) {
  return WriteFileSafely(path, text.data(), text.size(), false);
}

// The main program's window: takes the companion's blocks as the frame does, whole, and hands its
// reports to the link, which takes the log-in's answer from them.
struct MainWindow {
  HWND hwnd = 0;
  CNorrowLink* link = nullptr;
  std::unique_ptr<QuoteBlock> quotes = std::make_unique<QuoteBlock>();
  bool gotIndex = false;
  std::int32_t quoteCount = -1;

  static LRESULT Procedure(void* context, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<MainWindow*>(context);
    if (message == WM_NORROW_PROGRESS || message == WM_NORROW_FAILED) {
      self->link->TakeLoginReport(message, wParam, lParam);
      return 1;
    }
    if (message != WM_COPYDATA) return 0;
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!TakeBlock(data, *self->quotes)) return FALSE;
    if (data.dwData == COPYKIND_INDEX_DATA) self->gotIndex = true;
    if (data.dwData == COPYKIND_PRICE_DATA) self->quoteCount = self->quotes->count;
    return TRUE;
  }
};

// The two programs' folders, the data service with its 4,000 quotes, and this program's window.
struct Exchange {
  BenchFolder runtime, config, service;  // declared first: removed after the companion has ended
  MainWindow main;
  CNorrowLink link;
  ChildProcess companion;
  bool ready = false;

  Exchange() {
    if (runtime.path().empty() || config.path().empty() || service.path().empty()) return;
    setenv("TESVANE_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("TESVANE_CONFIG_DIR", config.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string quotes;
    for (int i = 0; i < kQuotes; ++i) {
      char line[128];
      std::snprintf(line, sizeof line, "%d,1,NAME%d,12,15,10,5,1000,1010,990,1005,5,12000,1006,1005\n", 1003 + i, i);
      quotes += line;
    }
    if (SetQuotepullServiceFolder(service.path()) != 0 || !Put(service.path() + "accounts.txt", "bench,pw\n") ||
        !Put(service.path() + "quotes.txt", quotes) ||
        !Put(service.path() + "indexes.txt", "1,12,15,10,5,1500,1510,1490,1505,5\n2,12,15,10,5,15000,15100,14900,15050,50\n")) {
      return;
    }
    main.link = &link;
    main.hwnd = RegisterWindow(&MainWindow::Procedure, &main);
    PublishWindowRecord(main.hwnd, kTesvaneWindowClass, kTesvaneWindowTitle);
    g_hMainWnd = main.hwnd;
    g_bReceptionEnabled = 1;
    g_strServiceId = "bench";
    g_strServicePassword = "pw";
    g_szHostSet = "origin";
    ready = true;
  }
  ~Exchange() { companion.Terminate(0); }

  // A companion of its own for each round, attached, logged in and past its first request (a new
  // process draws its texts for the first time): the bulk request's 50-second guard lets each
  // process make one at once.
  bool FreshCompanion() {
    companion.Terminate(0);
    companion.Wait(5000);
    if (!companion.Start(TESVANE_NORROW, {}, "", SW_SHOWMINNOACTIVE)) return false;
    if (WaitForInputIdle(companion.Pid(), 5000) != WAIT_OBJECT_0) return false;
    auto launched = std::make_shared<std::optional<BOOL>>();
    link.Launch([launched](BOOL ran, DWORD) { *launched = ran; });
    if (!ServeUntil([&] { return launched->has_value(); }) || !**launched || link.Login(FALSE) != 0) return false;
    if (!ServeUntil([this] { return link.IsLoggedIn() || link.LoginUnanswered(); }) || !link.IsLoggedIn()) return false;
    main.gotIndex = false;
    PostMessage(FindWindow(kNorrowWindowClass, kNorrowWindowTitle), WM_NORROW_GET_INDEX, 1, 0);
    return ServeUntil([this] { return main.gotIndex; });
  }

  // Serves this program's queue until done() holds, at most 30 s.
  template <class Done>
  bool ServeUntil(Done done) {
    const ULONGLONG deadline = RealTickCount64() + 30000;
    MSG msg;
    while (!done() && RealTickCount64() < deadline) {
      if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
      } else {
        usleep(100);
      }
    }
    return done();
  }
};

double SecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) + static_cast<double>(now.tv_nsec - start.tv_nsec) * 1e-9;
}

void BM_ReceptionStartBetweenThePrograms(benchmark::State& state) {
  static Exchange exchange;
  if (!exchange.ready) return state.SkipWithError("no service folder");
  for (auto _ : state) {
    if (!exchange.FreshCompanion()) return state.SkipWithError("the companion did not start or log in");
    exchange.main.gotIndex = false;
    exchange.main.quoteCount = -1;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    if (exchange.link.StartReceive() != 0) return state.SkipWithError("reception did not start");
    Exchange& e = exchange;
    if (!e.ServeUntil([&e] { return e.main.gotIndex && e.main.quoteCount >= 0; }) || e.main.quoteCount != kQuotes) {
      return state.SkipWithError("the blocks did not come");
    }
    state.SetIterationTime(SecondsSince(start));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (sizeof(IssueRequestBlock) + 2 * sizeof(QuoteBlock)));
}
BENCHMARK(BM_ReceptionStartBetweenThePrograms)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  for (std::size_t sent = 0; sent < size;) {
    const ssize_t n = write(fd, bytes + sent, size - sent);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* bytes, std::size_t size) {
  for (std::size_t got = 0; got < size;) {
    const ssize_t n = read(fd, bytes + got, size - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// The yardstick: the table written to a socket and read whole by a thread, which answers with the
// two blocks, read whole. A thread, not a forked copy of this program: a fork of a process with
// threads may only read and write, and its copied pages are faulted in while it is timed.
void BM_PlainSocketOfTheSameBytes(benchmark::State& state) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return state.SkipWithError("socketpair");
  std::thread peer([fd = fds[1]] {
    std::vector<char> table(sizeof(IssueRequestBlock)), index(sizeof(QuoteBlock), 'i'), quotes(sizeof(QuoteBlock), 'q');
    while (ReadAll(fd, table.data(), table.size()) && WriteAll(fd, index.data(), index.size()) &&
           WriteAll(fd, quotes.data(), quotes.size())) {
    }
  });
  std::vector<char> table(sizeof(IssueRequestBlock), 't'), index(sizeof(QuoteBlock)), quotes(sizeof(QuoteBlock));
  for (auto _ : state) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    if (!WriteAll(fds[0], table.data(), table.size()) || !ReadAll(fds[0], index.data(), index.size()) ||
        !ReadAll(fds[0], quotes.data(), quotes.size())) {
      state.SkipWithError("socket");
      break;
    }
    state.SetIterationTime(SecondsSince(start));
  }
  shutdown(fds[0], SHUT_RDWR);
  peer.join();
  close(fds[0]);
  close(fds[1]);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (sizeof(IssueRequestBlock) + 2 * sizeof(QuoteBlock)));
}
BENCHMARK(BM_PlainSocketOfTheSameBytes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
