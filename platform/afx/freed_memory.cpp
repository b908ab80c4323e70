#include "platform/afx/freed_memory.h"

#include <malloc.h>

#include <QCoreApplication>

void ReturnFreedMemory() {
  malloc_trim(0);
  // Queued behind the deletes the destroyed windows posted, so it runs after them.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(app, [] { malloc_trim(0); }, Qt::QueuedConnection);
  }
}
