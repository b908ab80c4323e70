// The companion's past-data downloads, each on a worker thread so that the form stays responsive:
// the past data of one issue (TDownloadThread), daily bulk data (TDownloadDayData) and weekly
// margin balances (TDownloadCreditDataThread) over a list of dates. The data-service client writes
// the files; the threads post what was written to the main window and change the form's progress
// text and timers only through synchronised calls, on the GUI thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/vcl/thread.h"
#include "platform/win/types.h"
#include "protocol/records.h"

class QuoteService;

// The kinds of download job, as command 20 names them.
enum class PastDataJob { OneIssue = 1, Daily = 2, Margin = 3 };

// What the threads need of the form.
class PastDataSide {
 public:
  virtual ~PastDataSide() = default;
  // From any thread: looks for the main window now and posts to it; false when there is none.
  virtual bool PostToMain(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The rest runs on the GUI thread only. The progress text, shown and painted at once.
  virtual void ShowPastDataText(const std::string& text) = 0;
  // Empties and hides the progress text and repaints the form.
  virtual void EndPastDataText() = 0;
  // The job's busy timer stops.
  virtual void StopJobTimer(PastDataJob job) = 0;
  // An OK box with the companion's caption; the form's flags stay as they are.
  virtual void ShowJobMessage(const std::string& text) = 0;
  // The thread has ended: the form forgets it when it still names it as the job's thread.
  virtual void JobEnded(PastDataJob job, TThread* thread) = 0;
};

// The common part: reports, and the form reached through synchronised calls.
class TPastDataThread : public TThread {
 public:
  ~TPastDataThread() override;

 protected:
  TPastDataThread(QuoteService& service, PastDataSide& side, PastDataJob job, const PastDataRequest& request);

  struct Posting {
    UINT message;
    WPARAM code;
    LPARAM value;
  };
  // Posts each report; when one finds no main window, shows text (when not empty) instead.
  void Tell(std::initializer_list<Posting> reports, const std::string& text);
  // The progress text, through a synchronised call.
  void Text(const char* text);

  QuoteService& service_;
  PastDataSide& side_;
  const PastDataJob job_;
  const PastDataRequest request_;  // the thread's own copy, taken when it was made
};

// Command 18: one GetPastStockData call for the issue of the request.
class TDownloadThread : public TPastDataThread {
 public:
  TDownloadThread(QuoteService& service, PastDataSide& side, const PastDataRequest& request);

 protected:
  void Execute() override;
};

// How the daily and the margin job differ.
struct BulkJobTexts;

// 0x150D and 0x150E: one GetPastDailyData call per date of the list, stopping after the date at
// hand when asked to.
class TBulkDownloadThread : public TPastDataThread {
 protected:
  TBulkDownloadThread(QuoteService& service, PastDataSide& side, PastDataJob job, const BulkJobTexts& texts,
                      const PastDataRequest& request, std::vector<std::int32_t> dates);
  void Execute() override;

 private:
  const BulkJobTexts& texts_;
  const std::vector<std::int32_t> dates_;  // copied on the GUI thread before the thread starts
};

class TDownloadDayData : public TBulkDownloadThread {
 public:
  TDownloadDayData(QuoteService& service, PastDataSide& side, const PastDataRequest& request,
                   std::vector<std::int32_t> dates);
};

class TDownloadCreditDataThread : public TBulkDownloadThread {
 public:
  TDownloadCreditDataThread(QuoteService& service, PastDataSide& side, const PastDataRequest& request,
                            std::vector<std::int32_t> dates);
};

// The request as a thread of the job takes it: without the host set, and for a bulk job without
// code and exchange flags.
PastDataRequest ThreadRequest(const PastDataRequest& stored, PastDataJob job);
