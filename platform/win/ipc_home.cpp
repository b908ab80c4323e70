#include "platform/win/ipc_home.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/ipc_link.h"
#include "platform/win/ipc_receiver.h"
#include "platform/win/message_queue.h"

namespace {

// A frame that stalls on a window's thread stops that thread, so its parts must come within this
// long there, or the connection is closed: our senders write a frame whole, and a send closed
// unread is written again on a new connection.
constexpr int kHomeStallMs = 250;
// Frames served from one connection before the others and the queue get their turn.
constexpr int kFramesPerTurn = 64;

struct Home {
  std::unique_ptr<ServedConnection> c;
  bool busy = false;  // its frame is being served, perhaps by a loop nested in that very frame
};

void End(ServedConnection& c) {
  GiveConnectionPlace(c.fd);
  close(c.fd);
}

// Connections handed to a thread and not yet taken in by it.
struct Inbox {
  std::mutex mutex;
  std::unordered_map<DWORD, std::vector<std::unique_ptr<ServedConnection>>> byThread;
  std::atomic<int> count{0};

  std::vector<std::unique_ptr<ServedConnection>> Take(DWORD thread) {
    std::vector<std::unique_ptr<ServedConnection>> taken;
    if (count.load() == 0) return taken;
    std::lock_guard lock(mutex);
    auto it = byThread.find(thread);
    if (it == byThread.end()) return taken;
    taken.swap(it->second);
    byThread.erase(it);
    count -= static_cast<int>(taken.size());
    return taken;
  }
};
// Reader threads may still hand over while the process exits, so the inbox is never destroyed.
Inbox& g_inbox = *new Inbox;

// The calling thread's connections; a thread that ends closes them (a send closed unread is
// written again by its sender, and the thread's windows are gone anyway).
struct HomeConnections {
  std::vector<Home> list;
  ~HomeConnections() {
    for (Home& h : list) End(*h.c);
    for (auto& c : g_inbox.Take(GetCurrentThreadId())) End(*c);
  }
};
thread_local HomeConnections t_home;
// A wait has just served the connections it found readable: the look that follows at once, before
// the queue is looked at, need not look at them again, only at those handed over meanwhile.
thread_local bool t_justServed = false;

// False when nothing was handed over.
bool TakeIn() {
  auto taken = g_inbox.Take(GetCurrentThreadId());
  for (auto& c : taken) {
    WatchDescriptor(c->fd, DescriptorWatch::kStart);
    t_home.list.push_back(Home{std::move(c)});
  }
  return !taken.empty();
}

std::vector<Home>::iterator Find(int fd) {
  return std::find_if(t_home.list.begin(), t_home.list.end(), [fd](const Home& h) { return h.c->fd == fd; });
}

// Serves the frames that have come on one connection. The list may change while a frame is
// served (a nested loop takes in or closes others), so the connection is found again after each.
void ServeHome(int fd) {
  for (int turn = 0;; ++turn) {
    auto it = Find(fd);
    if (it == t_home.list.end() || it->busy) return;
    it->busy = true;
    ServedConnection& c = *it->c;
    WatchDescriptor(fd, DescriptorWatch::kPause);
    HWND window = 0;
    bool frameWasPost = false;
    const Served served =
        ServeOneFrame(c, false, std::min(kHomeStallMs, FrameStallMs()), false, &window, &frameWasPost);
    it = Find(fd);
    if (it == t_home.list.end()) return;
    it->busy = false;
    if (served == Served::kEnded) {
      WatchDescriptor(fd, DescriptorWatch::kStop);
      std::unique_ptr<ServedConnection> ended = std::move(it->c);
      t_home.list.erase(it);
      End(*ended);
      return;
    }
    WatchDescriptor(fd, DescriptorWatch::kResume);
    if (served != Served::kFrame) return;
    // Frames already read are served now: no look at the socket would find them. Otherwise a
    // send ends the turn (its sender waits for the answer before it writes again), and so does a
    // long run of posts.
    if (!c.HasAhead() && (!frameWasPost || turn + 1 >= kFramesPerTurn)) return;
  }
}

// Looks, without waiting, at the calling thread's connections that no frame is being served on:
// how many of ready it filled, whose revents tell which are readable; 0 when none is.
nfds_t LookAtIdleHomes(pollfd (&ready)[kMaxMessageConnections]) {
  nfds_t count = 0;
  for (const Home& h : t_home.list) {
    if (!h.busy && count < kMaxMessageConnections) ready[count++] = {h.c->fd, POLLIN, 0};
  }
  return count > 0 && poll(ready, count, 0) > 0 ? count : 0;
}

}  // namespace

bool RestWithWindowThread(HWND hwnd, std::unique_ptr<ServedConnection>& c) {
  const DWORD thread = GetWindowThreadId(hwnd);
  if (thread == 0 || !ThreadReadsConnections(thread)) return false;
  {
    std::lock_guard lock(g_inbox.mutex);
    g_inbox.byThread[thread].push_back(std::move(c));
    ++g_inbox.count;
  }
  HandDescriptors(thread);
  return true;
}

void HandReadyHomeConnectionsToReaders() {
  TakeIn();
  pollfd ready[kMaxMessageConnections];
  const nfds_t count = LookAtIdleHomes(ready);
  for (nfds_t i = 0; i < count; ++i) {
    if (ready[i].revents == 0) continue;
    auto it = Find(ready[i].fd);
    WatchDescriptor(ready[i].fd, DescriptorWatch::kStop);
    std::unique_ptr<ServedConnection> c = std::move(it->c);
    t_home.list.erase(it);
    ServeOnReader(std::move(c));
  }
}

void ServeHomeConnections() {
  if (!TakeIn() && std::exchange(t_justServed, false)) return;
  t_justServed = false;
  pollfd ready[kMaxMessageConnections];
  const nfds_t count = LookAtIdleHomes(ready);
  for (nfds_t i = 0; i < count; ++i) {
    if (ready[i].revents != 0) ServeHome(ready[i].fd);
  }
}

void ServeReadyHomeConnections(const int* fds, int count) {
  for (int i = 0; i < count; ++i) ServeHome(fds[i]);
  t_justServed = true;
}

int HomeConnectionDescriptors(int* fds, int capacity) {
  t_justServed = false;
  TakeIn();
  int count = 0;
  for (const Home& h : t_home.list) {
    if (!h.busy && count < capacity) fds[count++] = h.c->fd;
  }
  return count;
}
