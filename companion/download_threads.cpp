/*
 * Runs past-data downloads on worker threads and reports their outcome to the main window. A
 * thread copies its request at construction, calls the quote service for one issue or for a list
 * of dates in turn, posts results through Tell and passes progress texts to the GUI thread through
 * Text. Text only queues its call, while the closing step of both Execute methods uses Synchronize
 * and waits. The two bulk jobs share one Execute and differ in a table of texts and codes.
 */
#include "companion/download_threads.h"

#include <cstdio>
#include <cstring>

#include "companion/engine/quote_service.h"
#include "protocol/messages.h"

// How the daily and the margin job differ: their report codes, texts and progress texts.
struct BulkJobTexts {
  const char* gettingText;
  WPARAM failedCode;
  WPARAM failedProgress;
  const char* failedBox;   // with the date
  const char* failedText;  // nullptr: none
  const char* sendingText;
  WPARAM doneProgress;
  const char* doneBox;  // with the date
  const char* doneText;
  bool doneTextAfterEveryDate;  // also after a failed date
  const char* stoppedText;
  WPARAM endedProgress;
  const char* endedBox;  // with the number of dates written
};

namespace {

// The initialisers are positional, so a change to the field order of BulkJobTexts must be made in
// both tables. The threads hold a reference to their table, which therefore has to outlive them.
const BulkJobTexts kDailyTexts{
    "日々データ取得中", kFailedDaily, kProgressDailyFailed, "日付[%d]の過去データが取得できませんでした",
    "日々データ取得失敗", "日々データ転送中・・・", kProgressDailyDone, "日付[%d]の過去データ取得完了",
    "日々データ転送完了", false, "日々データ転送中断", kProgressDailyEnded,
    "日々のデータ取得完了。計[%d]ファイル"};

const BulkJobTexts kMarginTexts{
    "信用残データ取得中", kFailedMargin, kProgressMarginFailed, "信用残日付[%d]の過去データが取得できませんでした",
    nullptr, "信用残データ転送中・・・", kProgressMarginDone, "信用残日付[%d]の過去データ取得完了",
    "信用残データ転送完了", true, "信用残データ転送中断", kProgressMarginEnded,
    "信用残のデータ取得完了。計[%d]ファイル"};

// The table formats each take exactly one int, and the values passed must match, since the
// compiler cannot check a format read from a table. Text beyond 255 bytes is cut.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

// Starts from a zeroed record and copies field by field, so a field added to PastDataRequest stays
// zero in the threads until it is copied here too.
PastDataRequest ThreadRequest(const PastDataRequest& stored, PastDataJob job) {
  PastDataRequest request{};
  request.kind = stored.kind;
  std::memcpy(request.folder, stored.folder, sizeof request.folder);
  std::memcpy(request.account, stored.account, sizeof request.account);
  std::memcpy(request.accountPassword, stored.accountPassword, sizeof request.accountPassword);
  if (job == PastDataJob::OneIssue) {
    request.code = stored.code;
    request.exchangeFlags = stored.exchangeFlags;
  }
  return request;
}

TPastDataThread::TPastDataThread(QuoteService& service, PastDataSide& side, PastDataJob job,
                                 const PastDataRequest& request)
    : service_(service), side_(side), job_(job), request_(ThreadRequest(request, job)) {
  // The form forgets the thread on the GUI thread, before the thread is gone.
  OnTerminate = [this] { side_.JobEnded(job_, this); };
}

TPastDataThread::~TPastDataThread() {
  // Execute uses this object's members: it ends before they go.
  Terminate();
  WaitFor();
}

void TPastDataThread::Tell(std::initializer_list<Posting> reports, const std::string& text) {
  bool missed = false;
  // The |= does not short-circuit: later reports are still posted after one has missed, and
  // several misses lead to a single box. The lambda may refer to locals because Synchronize
  // returns only after it has run.
  for (const Posting& report : reports) missed |= !side_.PostToMain(report.message, report.code, report.value);
  if (missed && !text.empty()) Synchronize([&] { side_.ShowJobMessage(text); });
}

// The form's text follows the thread without holding it: a thread per issue of a download of
// thousands waited on the GUI thread twice before its report went out.
void TPastDataThread::Text(const char* text) {
  // The queued call can run after this method has returned, so it owns a copy of the text and
  // holds the form's address instead of the thread's.
  Queue([side = &side_, shown = std::string(text)] { side->ShowPastDataText(shown); });
}

// The OneIssue job makes ThreadRequest keep the code and exchange flags, which Execute needs.
TDownloadThread::TDownloadThread(QuoteService& service, PastDataSide& side, const PastDataRequest& request)
    : TPastDataThread(service, side, PastDataJob::OneIssue, request) {}

void TDownloadThread::Execute() {
  Text("銘柄過去データ取得中");
  // Packs the issue into one message value: code 7203 with flags 1 gives 72030001.
  const LPARAM value = static_cast<LPARAM>(request_.code) * 10000 + request_.exchangeFlags;
  if (service_.GetPastStockData(request_) != 0) {
    Tell({{WM_NORROW_FAILED, kFailedPastData, value}, {WM_NORROW_PROGRESS, kProgressPastDataFailed, value}},
         Format("指定の取引所コード[%d]、証券コード[%d]の過去データが取得できませんでした", request_.exchangeFlags,
                request_.code));
    Text("銘柄過去データ取得失敗");
  } else {
    Text("銘柄過去データ転送中・・・");
    Tell({{WM_NORROW_PROGRESS, kProgressPastDataDone, value}}, "");
  }
  Synchronize([this] {
    side_.ShowPastDataText("銘柄過去データ転送完了");
    side_.EndPastDataText();
  });
}

TBulkDownloadThread::TBulkDownloadThread(QuoteService& service, PastDataSide& side, PastDataJob job,
                                         const BulkJobTexts& texts, const PastDataRequest& request,
                                         std::vector<std::int32_t> dates)
    : TPastDataThread(service, side, job, request), texts_(texts), dates_(std::move(dates)) {}

// A failed date is reported and the loop goes on, so written counts successes only: three dates
// with one failure end with 2. An empty list still sends the ended report, with 0.
void TBulkDownloadThread::Execute() {
  Text(texts_.gettingText);
  int written = 0;
  for (const std::int32_t date : dates_) {
    if (service_.GetPastDailyData(request_, date) != 0) {
      Tell({{WM_NORROW_FAILED, texts_.failedCode, date}, {WM_NORROW_PROGRESS, texts_.failedProgress, date}},
           Format(texts_.failedBox, date));
      if (texts_.failedText) Text(texts_.failedText);
    } else {
      Text(texts_.sendingText);
      Tell({{WM_NORROW_PROGRESS, texts_.doneProgress, date}}, Format(texts_.doneBox, date));
      ++written;
      if (!texts_.doneTextAfterEveryDate) Text(texts_.doneText);
    }
    if (texts_.doneTextAfterEveryDate) Text(texts_.doneText);
    // Tested after the date's reports, so a stop never leaves a fetched date unreported; the ended
    // report and the closing step below still run.
    if (Terminated()) {
      Text(texts_.stoppedText);
      break;
    }
  }
  Tell({{WM_NORROW_PROGRESS, texts_.endedProgress, written}}, Format(texts_.endedBox, written));
  Synchronize([this] {
    side_.StopJobTimer(job_);
    side_.EndPastDataText();
  });
}

// The job and the table must belong together: the job selects the timer and the form's thread
// entry, the table the codes that are posted.
TDownloadDayData::TDownloadDayData(QuoteService& service, PastDataSide& side, const PastDataRequest& request,
                                   std::vector<std::int32_t> dates)
    : TBulkDownloadThread(service, side, PastDataJob::Daily, kDailyTexts, request, std::move(dates)) {}

TDownloadCreditDataThread::TDownloadCreditDataThread(QuoteService& service, PastDataSide& side,
                                                     const PastDataRequest& request, std::vector<std::int32_t> dates)
    : TBulkDownloadThread(service, side, PastDataJob::Margin, kMarginTexts, request, std::move(dates)) {}
