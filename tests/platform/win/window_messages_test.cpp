// Window records and messages between two real processes: this test program and the peer
// program (ipc_peer), each with one top-level window.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ipc_peer/peer_protocol.h"
#include "platform/win/ipc_frame.h"
#include "platform/win/ipc_link.h"
#include "platform/win/process.h"
#include "platform/win/window_records.h"
#include "scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace {

std::uint64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
}

// Dispatches this thread's messages until done() holds or 10 s have passed; returns done().
template <typename Done>
bool PumpUntil(Done done) {
  const std::uint64_t deadline = NowMs() + 10000;
  MSG msg;
  while (!done() && NowMs() < deadline) {
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (!done()) usleep(1000);
  }
  return done();
}

// An isolated runtime folder, this program's own window and one started peer.
class WindowMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    own_.className = "TTestOwn";
    own_.hwnd = RegisterWindow(&peer::Procedure, &own_);
    ASSERT_NE(own_.hwnd, 0u);
    ASSERT_TRUE(PublishWindowRecord(own_.hwnd, "TTestOwn", "test window"));
  }
  void TearDown() override {
    if (peer_.IsRunning()) peer_.Terminate(0);
  }

  // Starts the peer with a window of the class and title; its handle, 0 when it never came.
  HWND StartPeer(const char* className = "TPeerMain", const char* title = "ピア") {
    if (!peer_.Start(TESVANE_IPC_PEER, {className, title}, "", SW_SHOWNORMAL)) return 0;
    if (WaitForInputIdle(peer_.Pid(), 5000) != WAIT_OBJECT_0) return 0;
    return FindWindow(className, nullptr);
  }

  ScratchFolder runtime_;
  ScopedEnv env_{"TESVANE_RUNTIME_DIR", runtime_.path()};
  peer::Window own_;
  ChildProcess peer_;
};

TEST_F(WindowMessages, FindWindowByClassAndTitleOverAllProcesses) {
  const HWND hwnd = StartPeer("TPeerMain", "ピア");
  ASSERT_NE(hwnd, 0u);
  struct Case {
    const char* className;
    const char* title;
    HWND found;
  } cases[] = {
      {"TPeerMain", nullptr, hwnd}, {nullptr, "ピア", hwnd},   {"tpeermain", "ピア", hwnd},
      {"TPeerMain", "other", 0},    {"TOther", nullptr, 0},    {"TTestOwn", nullptr, own_.hwnd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindWindow(c.className, c.title), c.found) << (c.className ? c.className : "-") << " / "
                                                         << (c.title ? c.title : "-");
  }
  EXPECT_TRUE(IsWindow(hwnd));

  // A new title replaces the old one in the record.
  ASSERT_EQ(SendMessage(hwnd, peer::kRetitle, 0, 0), TRUE);
  EXPECT_EQ(FindWindow(nullptr, "ピア"), 0u);
  EXPECT_EQ(FindWindow("TPeerMain", peer::kNewTitle), hwnd);

  // A destroyed window's record goes with it.
  ASSERT_TRUE(PostMessage(hwnd, peer::kQuit, 0, 0));
  ASSERT_EQ(peer_.Wait(10000), WAIT_OBJECT_0);
  EXPECT_EQ(FindWindow("TPeerMain", nullptr), 0u);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowMessages, RecordsOfEndedProcessesAreIgnoredAndRemoved) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  std::string socket;
  ASSERT_TRUE(MessageSocketPath(peer_.Pid(), socket));
  ASSERT_TRUE(std::filesystem::exists(socket));
  // Killed: it leaves its record and socket behind.
  ASSERT_TRUE(peer_.Terminate(9));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PostMessage(hwnd, peer::kNumbered, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessage(hwnd, peer::kNumberedCount, 0, 0), 0);
  EXPECT_EQ(FindWindow("TPeerMain", nullptr), 0u);
  EXPECT_FALSE(std::filesystem::exists(runtime_ + "windows/" + [&] {
    char name[16];
    std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(hwnd));
    return std::string(name);
  }()));
  EXPECT_FALSE(std::filesystem::exists(socket));
  // Our own record stays.
  EXPECT_EQ(FindWindow("TTestOwn", nullptr), own_.hwnd);
}

TEST_F(WindowMessages, WaitForInputIdleIsBounded) {
  ChildProcess silent;
  ASSERT_TRUE(silent.Start("/bin/sleep", {"10"}, "", SW_SHOWNORMAL));
  EXPECT_EQ(WaitForInputIdle(silent.Pid(), 100), WAIT_TIMEOUT);
  silent.Terminate(0);
  EXPECT_EQ(WaitForInputIdle(silent.Pid(), 100), WAIT_FAILED);
  // No wait is longer than the limit, whatever is asked.
  ASSERT_TRUE(silent.Start("/bin/sleep", {"10"}, "", SW_SHOWNORMAL));
  const std::uint64_t start = NowMs();
  EXPECT_EQ(WaitForInputIdle(silent.Pid(), INFINITE), WAIT_TIMEOUT);
  EXPECT_LT(NowMs() - start, kInputIdleLimitMs + 2000);
  silent.Terminate(0);
}

TEST_F(WindowMessages, PostedMessagesOfOneSenderArriveInOrder) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(PostMessage(hwnd, peer::kNumbered, static_cast<WPARAM>(i), 0));
  // A sent message is served before the posted ones waiting, so the count is asked until they
  // are all in; any one out of order makes it -1.
  EXPECT_TRUE(PumpUntil([&] { return SendMessage(hwnd, peer::kNumberedCount, 0, 0) == 5000; }));
}

TEST_F(WindowMessages, CopyDataOfAQuoteBlockBothWays) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  constexpr DWORD kSize = 3328008;
  EXPECT_EQ(peer::SendBlock(own_.hwnd, hwnd, kSize), peer::PatternHash(peer::kBlockKind, kSize));
  // The peer sends one back while our send to it waits: we serve it meanwhile.
  EXPECT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, kSize), peer::PatternHash(peer::kBlockKind, kSize));
  EXPECT_EQ(own_.blocks, 1);
  EXPECT_EQ(own_.lastSize, kSize);
  EXPECT_EQ(own_.lastSender, hwnd);
  // An empty block arrives as one.
  EXPECT_EQ(peer::SendBlock(own_.hwnd, hwnd, 0), peer::PatternHash(peer::kBlockKind, 0));
}

TEST_F(WindowMessages, SendingToEachOtherAtOnceNeverDeadlocks) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  constexpr long kCount = 300;
  const LRESULT expected = peer::PatternHash(peer::kBlockKind, 1000);
  ASSERT_TRUE(PostMessage(hwnd, peer::kFlood, own_.hwnd, kCount));
  long right = 0;
  for (long i = 0; i < kCount; ++i) {
    if (peer::SendBlock(own_.hwnd, hwnd, 1000) == expected) ++right;
    ASSERT_TRUE(PostMessage(hwnd, peer::kNumbered, static_cast<WPARAM>(i), 0));
  }
  EXPECT_EQ(right, kCount);
  ASSERT_TRUE(PumpUntil([&] { return own_.floodDone >= 0; }));
  EXPECT_EQ(own_.floodDone, kCount);
  EXPECT_EQ(own_.blocks, kCount);
  EXPECT_FALSE(own_.outOfOrder);
  EXPECT_EQ(own_.numbered, kCount);
  EXPECT_TRUE(PumpUntil([&] { return SendMessage(hwnd, peer::kNumberedCount, 0, 0) == kCount; }));
}

TEST_F(WindowMessages, PeerKilledWhileASendWaits) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  const pid_t pid = peer_.Pid();
  std::thread killer([pid] {
    usleep(200000);
    kill(pid, SIGKILL);
  });
  const std::uint64_t start = NowMs();
  SetLastError(0);
  EXPECT_EQ(SendMessage(hwnd, peer::kSlow, 0, 60000), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  // At once when the socket closes, not at the time limit.
  EXPECT_LT(NowMs() - start, kRemoteSendTimeoutMs / 2);
  killer.join();
  peer_.Wait(10000);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowMessages, SendGivesUpAtTheTimeLimit) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  SetRemoteSendTimeout(200);
  EXPECT_EQ(SendMessage(hwnd, peer::kSlow, 0, 1000), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  SetRemoteSendTimeout(kRemoteSendTimeoutMs);
  // The late answer is not taken for the next one.
  EXPECT_EQ(SendMessage(hwnd, peer::kNumberedCount, 0, 0), 0);
}

// Connects to this process's socket as the given user (effective uid; the file system is still
// accessed as root), sends one frame and tells what came back: 0 no answer (dropped),
// 1 answered, 2 could not connect.
int SendRawFrame(uid_t uid, const FrameHeader& header) {
  std::string path;
  if (!MessageSocketPath(getpid(), path)) return 2;
  unsigned char bytes[sizeof(FrameHeader)];
  EncodeFrame(header, bytes);
  pid_t child = fork();
  if (child == 0) {
    if (uid != getuid()) {
      if (setresuid(0, uid, 0) != 0) _exit(3);
      setfsuid(0);
    }
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(2);
    // The receiver may drop a foreign peer before the frame is written: no SIGPIPE then.
    if (send(fd, bytes, sizeof bytes, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof bytes)) _exit(0);
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) _exit(4);
    unsigned char reply[sizeof(FrameHeader)];
    _exit(read(fd, reply, sizeof reply) == static_cast<ssize_t>(sizeof reply) ? 1 : 0);
  }
  int status = 0;
  // Our window answers while the child waits.
  PumpUntil([&] { return waitpid(child, &status, WNOHANG) == child; });
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(WindowMessages, OnlyTheSameUserAndWellFormedFramesAreServed) {
  const std::uint32_t send = static_cast<std::uint32_t>(FrameKind::kSend);
  const FrameHeader ask{send, own_.hwnd, peer::kNumberedCount, 0, 0, 0};
  EXPECT_EQ(SendRawFrame(getuid(), ask), 1);
  // Frames no sender of ours makes close the connection unanswered.
  EXPECT_EQ(SendRawFrame(getuid(), FrameHeader{send, own_.hwnd, WM_COPYDATA, kMaxFrameData + 1, 0, 0}), 0);
  EXPECT_EQ(SendRawFrame(getuid(), FrameHeader{send, own_.hwnd, peer::kNumberedCount, 16, 0, 0}), 0);
  EXPECT_EQ(SendRawFrame(getuid(), FrameHeader{99, own_.hwnd, peer::kNumberedCount, 0, 0, 0}), 0);
  if (getuid() != 0) GTEST_SKIP() << "another user's connection needs root to make";
  EXPECT_EQ(SendRawFrame(65534, ask), 0);
}

}  // namespace
