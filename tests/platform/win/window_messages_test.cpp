// Window records and messages between two real processes: this test program and the peer
// program (ipc_peer), each with one top-level window.
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ended_process.h"
#include "ipc_peer/peer_protocol.h"
#include "platform/win/ipc_connections.h"
#include "platform/win/ipc_frame.h"
#include "platform/win/ipc_home.h"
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

// Dispatches this thread's messages until done() holds or 30 s (a loaded machine) have passed;
// returns done().
template <typename Done>
bool PumpUntil(Done done) {
  const std::uint64_t deadline = NowMs() + 30000;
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
    RemoveWindowRecord(own_.hwnd);
    UnregisterWindow(own_.hwnd);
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

// A peer that is alive with its connections open but reads nothing (stopped): a block larger than
// a socket holds and a post once its socket is full give up at the time limit, where they would
// otherwise wait for ever, and the half-written connections are never written to again.
TEST_F(WindowMessages, WritesToAPeerThatNeverReadsGiveUpAtTheTimeLimit) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  constexpr DWORD kLimitMs = 300;
  SetRemoteSendTimeout(kLimitMs);
  ASSERT_EQ(kill(peer_.Pid(), SIGSTOP), 0);
  std::uint64_t start = NowMs();
  SetLastError(0);
  EXPECT_EQ(peer::SendBlock(own_.hwnd, hwnd, 3328008), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_LT(NowMs() - start, kLimitMs + 1000);

  long posted = 0;
  bool refused = false;
  while (!refused && posted < 1000000) {
    start = NowMs();
    refused = !PostMessage(hwnd, peer::kNumbered, static_cast<WPARAM>(posted), 0);
    if (!refused) ++posted;
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_LT(NowMs() - start, kLimitMs + 1000);
  SetRemoteSendTimeout(kRemoteSendTimeoutMs);

  // Woken, the peer has every post that went and nothing of the parts; the next block arrives whole.
  ASSERT_EQ(kill(peer_.Pid(), SIGCONT), 0);
  EXPECT_TRUE(PumpUntil([&] { return SendMessage(hwnd, peer::kNumberedCount, 0, 0) == posted; }));
  EXPECT_EQ(peer::SendBlock(own_.hwnd, hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
}

// A frame as its sender writes it: the header, then the data.
std::string Wire(const FrameHeader& header, const std::string& data = "") {
  unsigned char bytes[sizeof(FrameHeader)];
  EncodeFrame(header, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes) + data;
}

// Connects to this process's socket as the given user (effective uid; the file system is still
// accessed as root), writes the bytes and tells what came back: 0 no answer (dropped), 1
// answered, 2 could not connect.
int SendRawFrame(uid_t uid, const std::string& wire) {
  std::string path;
  if (!MessageSocketPath(getpid(), path)) return 2;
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
    if (send(fd, wire.data(), wire.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(wire.size())) _exit(0);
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
  const std::uint32_t post = static_cast<std::uint32_t>(FrameKind::kPost);
  const FrameHeader ask{send, own_.hwnd, peer::kNumberedCount, 0, 0, 0};
  SetFrameStallTimeout(300);
  struct Case {
    const char* what;
    std::string wire;
    int answered;
  } cases[] = {
      {"a question", Wire(ask), 1},
      {"an empty block", Wire({send, own_.hwnd, WM_COPYDATA, 0, 0, peer::kBlockKind}), 1},
      {"a text without its pointer", Wire({send, own_.hwnd, WM_SETTEXT, 0, 0, 0x1234}), 1},
      // Frames no sender of ours makes close the connection unanswered.
      {"a block larger than any", Wire({send, own_.hwnd, WM_COPYDATA, kMaxFrameData + 1, 0, 0}), 0},
      {"data on a plain message", Wire({send, own_.hwnd, peer::kNumberedCount, 16, 0, 0}, std::string(16, 'x')), 0},
      {"an unknown kind", Wire({99, own_.hwnd, peer::kNumberedCount, 0, 0, 0}), 0},
      {"a posted block (a bare pointer)", Wire({post, own_.hwnd, WM_COPYDATA, 0, 0, 0x1234}), 0},
      {"a posted text", Wire({post, own_.hwnd, WM_SETTEXT, 0, 0, 0x1234}), 0},
      {"a notification's pointer", Wire({send, own_.hwnd, WM_NOTIFY, 0, 0, 0x1234}), 0},
      // Accepted only whole: a frame that stops half-way is given up, never delivered.
      {"a block that stops half-way",
       Wire({send, own_.hwnd, WM_COPYDATA, 1000, 0, peer::kBlockKind}, std::string(10, 'x')), 0},
      {"a header that stops half-way", Wire(ask).substr(0, 16), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SendRawFrame(getuid(), c.wire), c.answered) << c.what;
  SetFrameStallTimeout(kFrameStallTimeoutMs);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(own_.blocks, 1);
  EXPECT_EQ(own_.lastSize, 0u);
  if (getuid() != 0) GTEST_SKIP() << "another user's connection needs root to make";
  EXPECT_EQ(SendRawFrame(65534, Wire(ask)), 0);
}

TEST_F(WindowMessages, TextMessagesCarryTheirTextBothWays) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  const std::string title = "新しい題 (2)";
  EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str())), TRUE);
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), static_cast<LRESULT>(title.size()));
  char whole[64];
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, sizeof whole, reinterpret_cast<LPARAM>(whole)),
            static_cast<LRESULT>(title.size()));
  EXPECT_EQ(std::string(whole), title);
  // The text comes back bounded by the caller's buffer; nothing past it is touched.
  char area[8];
  std::memset(area, 'Z', sizeof area);
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(area)), 4);
  EXPECT_EQ(std::string(area, 8), title.substr(0, 4) + std::string("\0ZZZ", 4));
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(area)), 0);
  EXPECT_EQ(area[0], title[0]);
  EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, 0), TRUE);
  EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, sizeof whole, reinterpret_cast<LPARAM>(whole)), 0);
  EXPECT_EQ(whole[0], '\0');
}

TEST_F(WindowMessages, OtherPointerMessagesNeverCross) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  int pointed = 7;
  const LPARAM pointer = reinterpret_cast<LPARAM>(&pointed);
  for (UINT message : {WM_NOTIFY, WM_CREATE, WM_DRAWITEM, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_SIZING}) {
    SetLastError(0);
    EXPECT_EQ(SendMessage(hwnd, message, 0, pointer), 0) << message;
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED) << message;
  }
  // A post keeps nothing alive for a pointer, so none of them is posted, not even the marshalled.
  for (UINT message : {WM_NOTIFY, WM_SETTEXT, WM_GETTEXT, WM_COPYDATA}) {
    SetLastError(0);
    EXPECT_FALSE(PostMessage(hwnd, message, 0, pointer)) << message;
    EXPECT_EQ(GetLastError(), ERROR_MESSAGE_SYNC_ONLY) << message;
  }
  // The peer took none of them, and still answers.
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(SendMessage(hwnd, peer::kNumberedCount, 0, 0), 0);
}

// This process's resident memory and thread count, from /proc.
long ResidentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}
long Threads() {
  long n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task"); it != std::filesystem::directory_iterator(); ++it) ++n;
  return n;
}

// The connections this process's socket has accepted and still holds, from the peer process (any
// when 0): the descriptors whose own end is bound to the socket's name.
int AcceptedConnections(pid_t from = 0) {
  std::string path;
  if (!MessageSocketPath(getpid(), path)) return -1;
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_un own{};
    socklen_t length = sizeof own;
    ucred peer{};
    socklen_t credLength = sizeof peer;
    int listening = 0;
    socklen_t flagLength = sizeof listening;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length) != 0 || own.sun_family != AF_UNIX ||
        path != own.sun_path || getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagLength) != 0 || listening ||
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &credLength) != 0) {
      continue;
    }
    if (from == 0 || peer.pid == from) ++n;
  }
  return n;
}

// Whether the other end closed the connection.
bool ClosedByPeer(int fd) {
  char byte = 0;
  return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// A connection of this process to its own socket.
int ConnectToOwnSocket() {
  std::string path;
  if (!MessageSocketPath(getpid(), path)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A window takes messages from the moment another process can find its record: here the record's
// write is held (its temporary file is a pipe nobody reads yet) while a frame comes for the window.
TEST_F(WindowMessages, AWindowBeingPublishedIsAnsweredBeforeItsRecordIsThere) {
  peer::Window w;
  w.hwnd = RegisterWindow(&peer::Procedure, &w);
  char name[16];
  std::snprintf(name, sizeof name, "%08x", static_cast<unsigned>(w.hwnd));
  const std::string record = runtime_.path() + "/windows/" + name;
  ASSERT_EQ(mkfifo((record + ".tmp").c_str(), 0600), 0);
  std::atomic<BOOL> published{FALSE};
  std::thread publisher([&] { published = PublishWindowRecord(w.hwnd, "TBeingPublished", "on its way"); });
  EXPECT_TRUE(PumpUntil([&] { return IsPublishedHere(w.hwnd); }));
  const int fd = ConnectToOwnSocket();
  ASSERT_GE(fd, 0);
  const std::string ask = Wire({static_cast<std::uint32_t>(FrameKind::kSend), w.hwnd, peer::kSlow, 0, 0, 0});
  ASSERT_EQ(send(fd, ask.data(), ask.size(), MSG_NOSIGNAL), static_cast<ssize_t>(ask.size()));
  pollfd p{fd, POLLIN, 0};
  EXPECT_TRUE(PumpUntil([&] { return poll(&p, 1, 0) == 1; }));
  unsigned char bytes[sizeof(FrameHeader)];
  FrameHeader reply{};
  EXPECT_TRUE(recv(fd, bytes, sizeof bytes, 0) == sizeof bytes && DecodeFrame(bytes, &reply));
  EXPECT_EQ(reply.message, 1u) << "answered as no window of this process";
  EXPECT_EQ(static_cast<LRESULT>(reply.lParam), peer::kSlowAnswer);
  close(fd);
  // The record's write goes on once the pipe has a reader; the pipe it leaves in place goes too.
  const int reader = open((record + ".tmp").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  publisher.join();
  close(reader);
  EXPECT_TRUE(published.load());
  unlink(record.c_str());
  RemoveWindowRecord(w.hwnd);
  UnregisterWindow(w.hwnd);
}

TEST_F(WindowMessages, AnnouncedBlocksTakeMemoryOnlyAsTheyArrive) {
  const long before = ResidentKb();
  const std::string start = Wire({static_cast<std::uint32_t>(FrameKind::kSend), own_.hwnd, WM_COPYDATA,
                                  kMaxFrameData, 0, peer::kBlockKind},
                                 std::string(1000, 'x'));
  std::vector<int> connections;
  for (int i = 0; i < 12; ++i) {
    const int fd = ConnectToOwnSocket();
    ASSERT_GE(fd, 0);
    ASSERT_EQ(send(fd, start.data(), start.size(), MSG_NOSIGNAL), static_cast<ssize_t>(start.size()));
    connections.push_back(fd);
  }
  // The readers have taken what came once none of it waits in a connection.
  ASSERT_TRUE(PumpUntil([&] {
    for (int fd : connections) {
      int unread = 0;
      if (ioctl(fd, SIOCOUTQ, &unread) != 0 || unread > 0) return false;
    }
    return true;
  })) << "the readers never took the blocks' starts";
  // 12 blocks announced at 64 MiB each would be 768 MiB; less than one is there.
  EXPECT_LT(ResidentKb() - before, 64 * 1024);
  for (int fd : connections) close(fd);
  EXPECT_EQ(own_.blocks, 0);
}

TEST_F(WindowMessages, ConnectionsAndTheirReadersAreCapped) {
  const long before = Threads();
  std::vector<int> connections;
  for (int i = 0; i < 200; ++i) {
    const int fd = ConnectToOwnSocket();
    if (fd >= 0) connections.push_back(fd);
  }
  // Every connection past this process's own places is closed as the accepting thread takes it.
  ASSERT_TRUE(PumpUntil([&] {
    return std::count_if(connections.begin(), connections.end(), ClosedByPeer) >=
           static_cast<long>(connections.size()) - static_cast<long>(kMaxPeerConnections);
  })) << "the connections past the cap were never closed";
  EXPECT_LE(Threads() - before, static_cast<long>(kMaxPeerConnections) + 2);
  // Another process still reaches us: the cap is per peer before it is for all.
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  EXPECT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  // Closed connections give their places back.
  for (int fd : connections) close(fd);
  EXPECT_TRUE(PumpUntil([&] { return Threads() <= before + 4; }));
  const int fd = ConnectToOwnSocket();
  ASSERT_GE(fd, 0);
  const std::string ask = Wire({static_cast<std::uint32_t>(FrameKind::kSend), own_.hwnd, peer::kNumberedCount, 0, 0, 0});
  ASSERT_EQ(send(fd, ask.data(), ask.size(), MSG_NOSIGNAL), static_cast<ssize_t>(ask.size()));
  pollfd p{fd, POLLIN, 0};
  EXPECT_TRUE(PumpUntil([&] { return poll(&p, 1, 0) == 1; }));
  close(fd);
}

// Processes that each connect count times to this process's socket and hold the connections,
// resting, until killed.
class RestingPeers {
 public:
  RestingPeers(int processes, int count) {
    std::string path;
    if (!MessageSocketPath(getpid(), path)) return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    for (int i = 0; i < processes; ++i) {
      int ready[2];
      if (pipe(ready) != 0) return;
      const pid_t child = fork();
      if (child == 0) {
        for (int c = 0; c < count; ++c) {
          const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
          if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) _exit(1);
        }
        if (write(ready[1], "r", 1) != 1) _exit(1);
        pause();
        _exit(0);
      }
      close(ready[1]);
      char r = 0;
      if (child > 0 && read(ready[0], &r, 1) == 1) children_.push_back(child);
      close(ready[0]);
    }
  }
  ~RestingPeers() {
    for (pid_t child : children_) kill(child, SIGKILL);
    for (pid_t child : children_) waitpid(child, nullptr, 0);
  }
  std::size_t started() const { return children_.size(); }

 private:
  std::vector<pid_t> children_;
};

TEST_F(WindowMessages, RestingConnectionsNeverLockOutANewPeer) {
  // Four processes take every place with connections that carry nothing.
  RestingPeers resting(4, static_cast<int>(kMaxPeerConnections));
  ASSERT_EQ(resting.started(), 4u);
  ASSERT_TRUE(PumpUntil([] { return AcceptedConnections() >= static_cast<int>(kMaxMessageConnections); }))
      << "the resting connections never took every place: " << AcceptedConnections();
  // A new peer still gets through: the connection resting longest makes room.
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  EXPECT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  EXPECT_EQ(own_.blocks, 1);
}

// A reader has taken a frame's first bytes off its connection (no look at the socket sees them
// now) when a newcomer closes that connection, the one resting longest, to make room. The peer's
// write came before the close and succeeded: a post is served; a send is dropped unanswered, which
// makes its sender write it again.
TEST_F(WindowMessages, AFrameTakenFromAConnectionClosedForRoomIsServedWhenAPost) {
  const struct {
    FrameKind kind;
    UINT message;
    Served served;
    long numbered;
  } cases[] = {
      {FrameKind::kPost, peer::kNumbered, Served::kFrame, 1},
      {FrameKind::kSend, peer::kNumbered, Served::kEnded, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    own_.numbered = 0;
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    ASSERT_TRUE(TakeConnectionPlace(pair[0], getpid()));
    const std::string frame = Wire({static_cast<std::uint32_t>(k.kind), own_.hwnd, k.message, 0, 0, 0});
    ASSERT_EQ(send(pair[1], frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    ServedConnection c;
    c.fd = pair[0];
    const ssize_t taken = recv(c.fd, c.ahead, sizeof c.ahead, 0);
    ASSERT_EQ(taken, static_cast<ssize_t>(frame.size()));
    c.aheadEnd = static_cast<std::size_t>(taken);
    // Newcomers of processes of their own take places until this connection is closed for one.
    auto closed = [&] {
      char byte = 0;
      return recv(pair[1], &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    };
    std::vector<int> newcomers;
    for (pid_t fake = 1; !closed() && newcomers.size() < 2 * kMaxMessageConnections; ++fake) {
      int other[2];
      ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, other), 0);
      newcomers.insert(newcomers.end(), {other[0], other[1]});
      if (!TakeConnectionPlace(other[0], -fake)) break;
    }
    ASSERT_TRUE(closed());
    HWND window = 0;
    EXPECT_EQ(ServeOneFrame(c, false, 100, false, &window), k.served);
    EXPECT_TRUE(PumpUntil([&] { return own_.numbered == k.numbered; }));
    for (std::size_t i = 0; i < newcomers.size(); i += 2) GiveConnectionPlace(newcomers[i]);
    GiveConnectionPlace(pair[0]);
    for (int fd : newcomers) close(fd);
    close(pair[0]);
    close(pair[1]);
  }
}

// A window whose handler of a first block, before it looks at that block, lets another block of
// other bytes come on a connection of its own and be served in its nested loop.
struct NestingWindow {
  HWND hwnd = 0;
  std::string outer = peer::PatternBytes(3328008), inner = std::string(5000, 'Z');
  int innerFd = -1;
  LRESULT outerHash = 0, innerHash = 0;

  static LRESULT Procedure(void* context, HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    auto* self = static_cast<NestingWindow*>(context);
    if (message != WM_COPYDATA) return 0;
    const auto& block = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (block.cbData == self->inner.size()) {
      self->innerHash = peer::BlockHash(block.dwData, block.cbData, block.lpData);
      return self->innerHash;
    }
    const std::string frame = Wire({static_cast<std::uint32_t>(FrameKind::kSend), hwnd, WM_COPYDATA,
                                    static_cast<std::uint32_t>(self->inner.size()), 0, peer::kBlockKind},
                                   self->inner);
    self->innerFd = ConnectToOwnSocket();
    if (send(self->innerFd, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()) ||
        !PumpUntil([self] { return self->innerHash != 0; })) {
      return 0;
    }
    self->outerHash = peer::BlockHash(block.dwData, block.cbData, block.lpData);
    return self->outerHash;
  }
};

// The buffers of frames outlive their connections and serve the next frames; a block is still the
// one its sender wrote when its handler reads it after another block came meanwhile.
TEST_F(WindowMessages, ABlockServedInsideAnotherBlocksHandlerLeavesThatBlockAsItWas) {
  NestingWindow w;
  w.hwnd = RegisterWindow(&NestingWindow::Procedure, &w);
  ASSERT_TRUE(PublishWindowRecord(w.hwnd, "TNesting", "nesting"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    w.outerHash = w.innerHash = 0;
    const int fd = ConnectToOwnSocket();
    ASSERT_GE(fd, 0);
    const std::string frame = Wire({static_cast<std::uint32_t>(FrameKind::kSend), w.hwnd, WM_COPYDATA,
                                    static_cast<std::uint32_t>(w.outer.size()), 0, peer::kBlockKind},
                                   w.outer);
    ASSERT_EQ(send(fd, frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));
    EXPECT_TRUE(PumpUntil([&] { return w.outerHash != 0; }));
    EXPECT_EQ(w.innerHash, peer::BlockHash(peer::kBlockKind, static_cast<DWORD>(w.inner.size()), w.inner.data()));
    EXPECT_EQ(w.outerHash, peer::PatternHash(peer::kBlockKind, static_cast<DWORD>(w.outer.size())));
    close(w.innerFd);
    close(fd);
  }
  RemoveWindowRecord(w.hwnd);
  UnregisterWindow(w.hwnd);
}

TEST_F(WindowMessages, RestingConnectionsAreClosedAfterTheIdleLimit) {
  SetIdleConnectionTimeout(300);
  const int fd = ConnectToOwnSocket();
  ASSERT_GE(fd, 0);
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  EXPECT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  // The raw connection that never carried a frame is closed by this side.
  pollfd p{fd, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 5000), 1);
  char byte = 0;
  EXPECT_EQ(read(fd, &byte, 1), 0);
  close(fd);
  // The peer's connection to us was closed too while it rested; its next send takes a new one.
  pid_t peerPid = 0;
  ASSERT_TRUE(FindWindowOwner(hwnd, &peerPid));
  EXPECT_TRUE(PumpUntil([&] { return AcceptedConnections(peerPid) == 0; })) << "the resting peer's connection stays";
  EXPECT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  EXPECT_EQ(own_.blocks, 2);
  SetIdleConnectionTimeout(kIdleConnectionTimeoutMs);
}

// A window on a thread of its own that, asked, sends the peer a request to send a block to the
// test's window, and answers with that send's result.
struct RelayThread {
  static constexpr UINT kRelay = WM_USER + 50;
  HWND hwnd = 0;
  std::thread thread;
  static LRESULT Procedure(void*, HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRelay) return 0;
    return SendMessage(static_cast<HWND>(wParam), peer::kSendBlockTo, static_cast<WPARAM>(lParam), 1000);
  }
  RelayThread() {
    std::atomic<HWND> made{0};
    thread = std::thread([&made, this] {
      const HWND own = RegisterWindow(&Procedure, this);
      made = own;
      MSG msg;
      while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
      UnregisterWindow(own);
    });
    while (made.load() == 0) usleep(1000);
    hwnd = made.load();
  }
  ~RelayThread() {
    PostThreadMessage(GetWindowThreadId(hwnd), WM_QUIT, 0, 0);
    thread.join();
  }
};

TEST_F(WindowMessages, AThreadWaitingOnAnotherServesThePeerMeanwhile) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  // This thread waits in the layer's loop once, so the peer's connection comes to rest with it.
  PostMessage(own_.hwnd, WM_NULL, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  ASSERT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  // While this thread waits for the relay's answer, the relay waits for the peer, and the peer
  // waits for this thread's window: served in the wait, or none of the three ever answers.
  SetRemoteSendTimeout(5000);
  RelayThread relay;
  EXPECT_EQ(SendMessage(relay.hwnd, RelayThread::kRelay, hwnd, static_cast<LPARAM>(own_.hwnd)),
            peer::PatternHash(peer::kBlockKind, 1000));
  SetRemoteSendTimeout(kRemoteSendTimeoutMs);
  EXPECT_EQ(own_.blocks, 2);
}

// Both programs write a block larger than a socket holds to each other at once, on connections
// that rest with the window threads, which read them in their waits: a thread whose write waits
// hands the connection of the other's block to a reader, or neither write would ever end.
TEST_F(WindowMessages, BlocksWrittenToEachOtherAtOnceBothArrive) {
  constexpr DWORD kSize = 3328008;
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  // This thread waits in the layer's loop once, then one send each way puts both connections to
  // rest with the window threads.
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  WaitForQueue(1);
  ASSERT_EQ(SendMessage(hwnd, peer::kSendBlockTo, own_.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  int homes[kMaxMessageConnections];
  ASSERT_TRUE(PumpUntil([&] { return HomeConnectionDescriptors(homes, kMaxMessageConnections) == 1; }));
  // The peer begins its block; this thread writes its own once the first bytes are here.
  ASSERT_TRUE(PostMessage(hwnd, peer::kBlockThenDone, own_.hwnd, kSize));
  pollfd coming{homes[0], POLLIN, 0};
  ASSERT_EQ(poll(&coming, 1, 10000), 1);
  // Should the two never get through, the peer is ended: the sends fail instead of hanging.
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread guard([&] {
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return finished; })) peer_.Terminate(0);
  });
  EXPECT_EQ(peer::SendBlock(own_.hwnd, hwnd, kSize), peer::PatternHash(peer::kBlockKind, kSize));
  EXPECT_TRUE(PumpUntil([&] { return own_.floodDone >= 0; }));
  EXPECT_EQ(own_.floodDone, 1);
  {
    std::lock_guard lock(mutex);
    finished = true;
  }
  done.notify_one();
  guard.join();
}

TEST_F(WindowMessages, AWaitingSendSleepsUntilItsAnswer) {
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  rusage before{}, after{};
  getrusage(RUSAGE_THREAD, &before);
  EXPECT_EQ(SendMessage(hwnd, peer::kSlow, 0, 500), peer::kSlowAnswer);
  getrusage(RUSAGE_THREAD, &after);
  // Woken by the answer (or by a message sent to it), not by a clock: a handful of sleeps.
  EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 25);
}

TEST_F(WindowMessages, MessagingFollowsTheRuntimeFolder) {
  ScratchFolder other;
  const std::string left = "messages-" + std::to_string(EndedProcessId()) + ".sock";
  const std::string alive = "messages-" + std::to_string(getppid()) + ".sock";
  other.Put(left, "");
  other.Put(alive, "");
  ScopedEnv moved("TESVANE_RUNTIME_DIR", other.path());
  // A window made there takes its handle from the new folder and serves its socket there.
  peer::Window there;
  there.hwnd = RegisterWindow(&peer::Procedure, &there);
  ASSERT_TRUE(PublishWindowRecord(there.hwnd, "TThere", "there"));
  std::string socket;
  ASSERT_TRUE(MessageSocketPath(getpid(), socket));
  EXPECT_TRUE(std::filesystem::exists(socket));
  // Sockets of ended processes go when messaging starts in a folder; a running one's stays.
  EXPECT_FALSE(other.Has(left));
  EXPECT_TRUE(other.Has(alive));
  const HWND hwnd = StartPeer();
  ASSERT_NE(hwnd, 0u);
  EXPECT_NE(hwnd, there.hwnd);
  EXPECT_EQ(SendMessage(hwnd, peer::kSendBlockTo, there.hwnd, 1000), peer::PatternHash(peer::kBlockKind, 1000));
  EXPECT_EQ(there.blocks, 1);
  peer_.Terminate(0);
  RemoveWindowRecord(there.hwnd);
  UnregisterWindow(there.hwnd);
}


}  // namespace
