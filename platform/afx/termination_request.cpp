#include "platform/afx/termination_request.h"

#include <QApplication>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/win/process.h"
#include "platform/win/started_programs.h"

namespace {

// The signal handler only writes a byte; the loop reads it and acts.
int g_pipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}

// Whether the toolkit's loop runs: an exit from inside it is the toolkit's own.
std::atomic<bool> g_inLoop{false};

void EndAtTheToolkitsExit() {
  if (!g_inLoop.load()) return;
  EndStartedPrograms(kStartedProgramsEndMs);
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace

void WhenTerminationRequested(std::function<void()> onRequest) {
  if (g_pipe[0] < 0) {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
  }
  static QSocketNotifier* notifier = nullptr;
  delete notifier;
  notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onRequest = std::move(onRequest)] {
    char bytes[16];
    while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    onRequest();
  });
  // The program that started this one has gone when its lifeline reads end-of-file: this one
  // ends as if it had been asked to.
  static QSocketNotifier* lifeline = nullptr;
  delete lifeline;
  lifeline = nullptr;
  if (const int fd = TakeParentLifeline(); fd >= 0) {
    lifeline = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(lifeline, &QSocketNotifier::activated, lifeline, [] {
      lifeline->setEnabled(false);
      OnSignal(SIGTERM);
    });
  }
}

int RunToolkitLoop() {
  // Registered once the toolkit runs, so it runs before the exit handlers of everything made
  // before it, the program's static objects among them.
  static const bool registered = std::atexit(EndAtTheToolkitsExit) == 0;
  (void)registered;
  g_inLoop = true;
  const int result = QApplication::exec();
  g_inLoop = false;
  return result;
}
