// The form's past-data jobs: the commands that start and stop the download threads, and what the
// threads change on the form (its progress text and busy timers), always on the GUI thread.
#include <algorithm>

#include "companion/norrow_main.h"
#include "libs/tradedays/tradedays.h"
#include "platform/vcl/label.h"
#include "platform/vcl/timer.h"
#include "platform/win/user.h"
#include "protocol/messages.h"

namespace {

constexpr UINT kJobTimerMs = 300;

// The trading dates of the kind from first to last, copied out of the calendar's list at once.
std::vector<std::int32_t> DurationDays(std::int32_t first, std::int32_t last, std::int32_t kind) {
  std::int32_t status = 0;
  // The count is forced into the list's range: a negative result such as -1 becomes 0 and gives an
  // empty vector, and one above the capacity cannot read past the array. status is not looked at.
  const std::int32_t n = std::clamp(GetDurationDays(first, last, kind, &status), 0, kTradeDayListCapacity);
  const std::int32_t* list = kind == kTradeDaysDaily ? gRequestDailyDataDayList : gRequestCreditDataDayList;
  return std::vector<std::int32_t>(list, list + n);
}

}  // namespace

void TNorrowMain::OnCommand(WPARAM command, LPARAM argument) {
  if (command == kNorrowPastData) return StartPastStockDownload(argument);
  // A stop command is taken here only for the three job numbers; with another argument it falls
  // through to the core like the remaining commands.
  if (command == kNorrowStopJob && argument == kNorrowJobOneIssue) return StopPastStockDownload();
  if (command == kNorrowStopJob && argument == kNorrowJobDaily) return StopDailyDataDownload();
  if (command == kNorrowStopJob && argument == kNorrowJobMargin) return StopCreditDataDownload();
  core_.OnCommand(command, argument);
}

void TNorrowMain::StartPastStockDownload(LPARAM value) {
  NorrowStores& stores = core_.Stores();
  // Without a stored request there is nothing to download with, so the main program is told and no
  // thread starts.
  if (!stores.pastDataStored) {
    core_.Report(WM_NORROW_PROGRESS, kProgressNoPastDataRequest, 0, nullptr);
    return;
  }
  ShowPastDataText("銘柄別データ取得開始");
  // The last four decimal digits are the flags and the rest is the code: 72030003 gives code 7203
  // and flags 3. Both are written into the stored request itself, which the bulk jobs also pass to
  // their threads.
  stores.pastData.code = static_cast<std::int32_t>(value / 10000);
  stores.pastData.exchangeFlags = static_cast<std::int32_t>(value % 10000);
  StartJob(std::make_unique<TDownloadThread>(service_, Side(), stores.pastData), pastStockThread);
}

void TNorrowMain::StartDailyDataDownload(std::int32_t first, std::int32_t last) {
  StartBulkDownload(PastDataJob::Daily, first, last);
}

void TNorrowMain::StartCreditDataDownload(std::int32_t first, std::int32_t last) {
  StartBulkDownload(PastDataJob::Margin, first, last);
}

// The common path of the daily and margin jobs, which differ in calendar kind, thread class, texts
// and timer. An empty date list ends it before a thread is made, with one failure report and one
// progress report, both carrying -1.
void TNorrowMain::StartBulkDownload(PastDataJob job, std::int32_t first, std::int32_t last) {
  const bool daily = job == PastDataJob::Daily;
  std::vector<std::int32_t> dates = DurationDays(first, last, daily ? kTradeDaysDaily : kTradeDaysMargin);
  if (dates.empty()) {
    core_.Report(WM_NORROW_FAILED, daily ? kFailedDaily : kFailedMargin, -1, "取得日数がありません");
    core_.Report(WM_NORROW_PROGRESS, daily ? kProgressDailyFailed : kProgressMarginFailed, -1, nullptr);
    return;
  }
  ShowPastDataText(daily ? "日々データ取得開始" : "信用残データ取得開始");
  const PastDataRequest& request = core_.Stores().pastData;
  if (daily) {
    StartJob(std::make_unique<TDownloadDayData>(service_, Side(), request, std::move(dates)), dailyThread);
  } else {
    StartJob(std::make_unique<TDownloadCreditDataThread>(service_, Side(), request, std::move(dates)), marginThread);
  }
  TTimer* timer = daily ? DayDataTimer : CreditDataTimer;
  timer->SetInterval(kJobTimerMs);
  timer->SetEnabled(true);
}

void TNorrowMain::StartJob(std::unique_ptr<TPastDataThread> thread, TThread*& reference) {
  // Finished threads are removed here rather than when they end, because JobEnded is called for a
  // thread that is itself still finishing.
  std::erase_if(threads_, [](const std::unique_ptr<TPastDataThread>& t) { return t->Finished(); });
  // If the thread cannot start, it is destroyed on return and reference keeps its earlier value.
  if (!thread->Start()) return;
  // The pointer is taken before the move, which empties thread. A job that ends at once cannot
  // clear reference too early, since JobEnded runs on the GUI thread, which is busy here.
  reference = thread.get();
  threads_.push_back(std::move(thread));
}

void TNorrowMain::StopPastStockDownload() {
  // Terminate only sets a flag that the thread looks at, so this returns at once and the pointer
  // stays until JobEnded clears it.
  if (pastStockThread) pastStockThread->Terminate();
}

void TNorrowMain::StopDailyDataDownload() {
  if (dailyThread) dailyThread->Terminate();
  // The text tells an interrupted download from one that had already ended, which shows as a null
  // pointer.
  ShowPastDataText(dailyThread ? "日々データ取得中断" : "日々データ取得終了");
}

void TNorrowMain::StopCreditDataDownload() {
  if (marginThread) marginThread->Terminate();
  ShowPastDataText(marginThread ? "信用残データ取得中断" : "信用残データ取得終了");
}

void TNorrowMain::StopDownloadThreads() {
  // All are asked to stop before the first wait, so they wind down side by side and the form does
  // not wait for one full stop after another. Only ended threads are then destroyed.
  for (const auto& thread : threads_) thread->Terminate();
  // Waiting on the GUI thread still serves the threads' synchronised calls.
  for (const auto& thread : threads_) thread->WaitFor();
  threads_.clear();
}

// Returns the member itself by reference, so that JobEnded can set it to null.
TThread*& TNorrowMain::JobThread(PastDataJob job) {
  return job == PastDataJob::OneIssue ? pastStockThread : job == PastDataJob::Daily ? dailyThread : marginThread;
}

void TNorrowMain::ShowPastDataText(const std::string& text) {
  PastDataMessageLbl->SetCaption(text);
  PastDataMessageLbl->Show();
  PastDataMessageLbl->Repaint();
}

void TNorrowMain::EndPastDataText() {
  PastDataMessageLbl->SetCaption("");
  PastDataMessageLbl->Hide();
  Repaint();
}

void TNorrowMain::StopJobTimer(PastDataJob job) {
  (job == PastDataJob::Daily ? DayDataTimer : CreditDataTimer)->SetEnabled(false);
}

void TNorrowMain::ShowJobMessage(const std::string& text) {
  ::MessageBox(Handle(), text.c_str(), kNorrowWindowTitle, MB_OK);
}

void TNorrowMain::JobEnded(PastDataJob job, TThread* thread) {
  // A newer thread of the job may have started while this one finished.
  TThread*& reference = JobThread(job);
  // If thread A is finishing after B was started, the member names B; A does not match, and B can
  // still be stopped.
  if (reference == thread) reference = nullptr;
}
