#include "platform/win/ipc_link.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/win/error.h"
#include "platform/win/ipc_receiver.h"
#include "platform/win/ipc_sender.h"
#include "platform/win/ipc_socket.h"
#include "platform/win/process.h"
#include "platform/win/runtime_dir.h"

namespace {

constexpr char kSocketPrefix[] = "messages-";
constexpr char kSocketSuffix[] = ".sock";

// The socket this process serves: one at a time, in the runtime folder of the last start.
struct ServedSocket {
  std::mutex mutex;
  std::string path;
  int listener = -1;
};
ServedSocket& TheServedSocket() {
  static auto* served = new ServedSocket;
  return *served;
}

// The pid a socket's name carries; 0 for a name that is no socket of ours.
pid_t PidOfSocketName(const char* name) {
  const std::size_t length = std::strlen(name);
  const std::size_t prefix = sizeof kSocketPrefix - 1, suffix = sizeof kSocketSuffix - 1;
  if (length <= prefix + suffix || std::strncmp(name, kSocketPrefix, prefix) != 0 ||
      std::strcmp(name + length - suffix, kSocketSuffix) != 0) {
    return 0;
  }
  pid_t pid = 0;
  for (const char* p = name + prefix; p < name + length - suffix; ++p) {
    if (*p < '0' || *p > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (*p - '0');
  }
  return pid;
}

void RemoveSocketsOfEndedProcesses(const std::string& runtime) {
  DIR* dir = opendir(runtime.c_str());
  if (dir == nullptr) return;
  while (dirent* e = readdir(dir)) {
    const pid_t pid = PidOfSocketName(e->d_name);
    if (pid > 0 && pid != getpid()) RemoveStaleMessageSocket(pid);
  }
  closedir(dir);
}

int Listen(const sockaddr_un& addr) {
  int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) {
    SetLastError(ErrorFromErrno(errno));
    return -1;
  }
  // A socket of an earlier process with our pid is stale.
  unlink(addr.sun_path);
  if (bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 64) != 0) {
    SetLastError(ErrorFromErrno(errno));
    close(listener);
    return -1;
  }
  return listener;
}

}  // namespace

BOOL StartWindowMessaging() {
  sockaddr_un addr{};
  std::string runtime;
  if (!SocketAddress(getpid(), &addr) || !GetRuntimeFolder(runtime)) return FALSE;
  ServedSocket& served = TheServedSocket();
  std::lock_guard lock(served.mutex);
  if (served.path == addr.sun_path) return TRUE;
  const int listener = Listen(addr);
  if (listener < 0) return FALSE;
  // The runtime folder has changed (tests do): the old socket stops serving and goes.
  if (served.listener >= 0) {
    shutdown(served.listener, SHUT_RDWR);
    unlink(served.path.c_str());
  } else {
    std::atexit([] { unlink(TheServedSocket().path.c_str()); });
    SetRemoteWindowLink(&ProcessWindowLink());
  }
  served.listener = listener;
  served.path = addr.sun_path;
  RemoveSocketsOfEndedProcesses(runtime);
  std::thread(ServeMessageSocket, listener).detach();
  return TRUE;
}

bool MessageSocketPath(pid_t pid, std::string& path) {
  std::string runtime;
  if (!GetRuntimeFolder(runtime)) return false;
  path = runtime + "/" + kSocketPrefix + std::to_string(pid) + kSocketSuffix;
  return true;
}

void RemoveStaleMessageSocket(pid_t pid) {
  std::string path;
  std::uint64_t start = 0;
  // A process that reused the id may serve the same path by now.
  if (!ProcessStartTime(pid, &start) && MessageSocketPath(pid, path)) unlink(path.c_str());
}

void StopServingMessages() {
  ServedSocket& served = TheServedSocket();
  std::lock_guard lock(served.mutex);
  if (!served.path.empty()) unlink(served.path.c_str());
}
