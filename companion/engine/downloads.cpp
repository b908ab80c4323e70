// The file loop of a download order: each name fetched over HTTP into the order's local folder,
// a report per file and one at the end. It blocks the main thread during each transfer and lets
// the message loop run after each file, which is when a stop of the loop is seen.
#include <string>

#include "companion/engine/http_file.h"
#include "companion/engine/norrow_core.h"
#include "companion/engine/norrow_surface.h"
#include "protocol/field_text.h"
#include "protocol/messages.h"

void NorrowCore::DownloadFiles(LPARAM first) {
  // The order as it stands now: one that arrives while the loop runs does not change it.
  const FileDownloadOrder order = stores_->downloadOrder;
  const std::string_view host = FieldText(order.host).substr(0, kDownloadHostChars);
  const std::string_view remoteDir = FieldText(order.remoteDir);
  const std::string_view localFolder = FieldText(order.localFolder);
  LPARAM i = first;
  for (; i >= 0 && i < order.count; ++i) {
    const std::string_view name = FieldText(order.names[i]);
    const std::string urlPath = std::string(remoteDir) + "/" + std::string(name);
    // A file's report that finds no main window shows no box; a written file does not stop the
    // companion either.
    if (HttpGetToFile(host, urlPath, localFolder, name) != 0) {
      Report(WM_NORROW_FAILED, kFailedFile, i + 1, nullptr);
      Report(WM_NORROW_PROGRESS, kProgressFileFailed, i + 1, nullptr);
    } else {
      Report(WM_NORROW_PROGRESS, kProgressFileDone, i + 1, nullptr, false);
    }
    surface_.LetLoopRun();
    if (state_.abortDownload) break;
  }
  Report(WM_NORROW_PROGRESS, kProgressFilesEnded, i, nullptr, false);
}
