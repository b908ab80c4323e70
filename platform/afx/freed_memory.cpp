#include "platform/afx/freed_memory.h"

#include <malloc.h>

#include <QCoreApplication>
#include <cstddef>
#include <functional>
#include <utility>

namespace {

// A trim gives back the free pages of the heap, and whatever runs next faults in again those it
// needs: while the heap holds less than this free (large images are mapped apart and went back as
// they were freed), a trim costs more than it gives back.
constexpr std::size_t kWorthTrimming = std::size_t{1} << 20;

std::function<void()>& TrimWatch() {
  static std::function<void()> watch;
  return watch;
}

void TrimIfWorthIt() {
  if (TrimWatch()) TrimWatch()();
  if (mallinfo2().fordblks >= kWorthTrimming) malloc_trim(0);
}

// One trim after the deletes serves every close that asked before it ran.
struct TrimRequests {
  bool queued = false;
  bool askedSince = false;  // another close asked after the trim was queued
};

TrimRequests& Requests() {
  static TrimRequests requests;
  return requests;
}

// Queued behind the deletes the destroyed windows posted, so it runs after them.
void QueueTrim(QCoreApplication* app) {
  QMetaObject::invokeMethod(
      app,
      [app] {
        TrimRequests& r = Requests();
        if (std::exchange(r.askedSince, false)) {
          QueueTrim(app);  // behind the deletes of the later closes too
          return;
        }
        r.queued = false;
        TrimIfWorthIt();
      },
      Qt::QueuedConnection);
}

}  // namespace

void ReturnFreedMemory() {
  TrimIfWorthIt();
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  TrimRequests& r = Requests();
  if (r.queued) {
    r.askedSince = true;
    return;
  }
  r.queued = true;
  QueueTrim(app);
}

void SetHeapTrimWatch(std::function<void()> watch) { TrimWatch() = std::move(watch); }
