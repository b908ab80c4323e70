// A queue of the tests' own print service (scripts/print-service.sh, started by scripts/test.sh,
// reached through CUPS_SERVER) for one test: added under a name of its own with a folder of its
// own, into which the queue's backend writes each job as job-<id>.pdf beside job-<id>.job (the
// job's title, copies and options); removed with the folder when the test ends. Tests running at
// the same time each read only their own jobs. Where the service was set up, a queue it does not
// add fails the test; only a test program run alone, without the service, skips.
//
//   TestPrintQueue queue;
//   if (!queue.Ready()) GTEST_SKIP() << queue.Why();
//   ...print to queue.Name()...
//   std::string pdf = queue.WaitForJob();
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <map>

#include "platform/afx/print_dialog.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/scratch_folder.h"

// The queue's paper leaves a quarter of an inch unprintable on every side (its PPD's imageable
// areas); a page's coordinates start at the printable area's corner.
constexpr double kUnprintablePt = 18;
inline double MmToPt(double mm) { return mm * 72.0 / 25.4; }

// The first word that lies outside the printable area less the side margins across, or outside
// the printable area down (the header and footer fill the top and bottom margins), as "text at
// x,y"; empty when every word lies inside.
inline std::string WordOutsideMargins(const std::vector<pdftools::Word>& words, pdftools::PageSize page, double leftMm,
                                      double rightMm) {
  const double left = kUnprintablePt + MmToPt(leftMm) - 1;
  const double right = page.width - kUnprintablePt - MmToPt(rightMm) + 1;
  for (const pdftools::Word& w : words) {
    if (w.xMin < left || w.xMax > right || w.yMin < kUnprintablePt - 1 || w.yMax > page.height - kUnprintablePt + 1) {
      return w.text + " at " + std::to_string(w.xMin) + "," + std::to_string(w.yMin) + " on page " + std::to_string(w.page);
    }
  }
  return {};
}

class TestPrintQueue {
 public:
  TestPrintQueue() {
    const char* server = std::getenv("CUPS_SERVER");
    const char* service = std::getenv("TESVANE_PRINT_SERVICE");
    if (server == nullptr || service == nullptr || *service == '\0') {
      why_ = "no print service (CUPS_SERVER and TESVANE_PRINT_SERVICE, set by scripts/test.sh)";
      return;
    }
    static int serial = 0;
    name_ = "tesvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    const std::string ppd = std::string(service) + "/etc/ppd/tesvane-pdf.ppd";
    if (!pdftools::Run({"/usr/sbin/lpadmin", "-p", name_, "-E", "-v", "tesvane-file:" + folder_.path(), "-P", ppd})) {
      why_ = "the print service at " + std::string(server) + " did not add the queue " + name_;
      ADD_FAILURE() << why_;
      name_.clear();
    }
  }
  ~TestPrintQueue() {
    if (!name_.empty()) pdftools::Run({"/usr/sbin/lpadmin", "-x", name_});
  }
  TestPrintQueue(const TestPrintQueue&) = delete;
  TestPrintQueue& operator=(const TestPrintQueue&) = delete;

  // False without the service (the test skips) and when the service failed (the test has failed).
  bool Ready() const { return !name_.empty(); }
  const std::string& Why() const { return why_; }
  const std::string& Name() const { return name_; }

  // The print dialog's fields that print to this queue, in that orientation, so many copies.
  std::map<int, std::string> DialogFields(bool landscape = false, int copies = 1) const {
    return {{kPrintToPrinter, "1"},
            {kPrintPrinterName, name_},
            {landscape ? kPrintLandscape : kPrintPortrait, "1"},
            {kPrintCopies, std::to_string(copies)}};
  }

  // The PDF of the next job the queue printed after those already taken (at most 30 s), empty
  // when none came.
  std::string WaitForJob() {
    for (int i = 0; i < 300; ++i) {
      for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("job-", 0) != 0 || entry.path().extension() != ".pdf") continue;
        bool taken = false;
        for (const std::string& t : taken_) taken = taken || t == file;
        if (taken) continue;
        taken_.push_back(file);
        return entry.path().string();
      }
      ::usleep(100 * 1000);
    }
    return {};
  }
  // What the job of that PDF asked for: "title=...", "copies=...", "options=..." lines.
  std::string JobOf(const std::string& pdf) const {
    return folder_.Get(std::filesystem::path(pdf).stem().string() + ".job");
  }

 private:
  ScratchFolder folder_;
  std::string name_;
  std::string why_;
  std::vector<std::string> taken_;
};
