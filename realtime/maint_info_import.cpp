// The after-close import of the status panel: the save window's release, the pipeline of data
// jobs, the analysis, the end step and the end of an automatic start.
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/engine/bda_mgr.h"
#include "issuedata/bulk_file_select_dlg.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/batch_commit_step.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/converter_handoff.h"
#include "issuedata/engine/daily_bulk_writer.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/engine/start_mode.h"
#include "issuedata/past_data_progress_dlg.h"
#include "libs/pricebase/price_file_batch.h"
#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/files.h"
#include "platform/win/message_queue.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"
#include "platform/win/shell.h"
#include "platform/win/version.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "realtime/engine/import_calendar.h"
#include "realtime/engine/quote_state.h"
#include "realtime/engine/unfinished_import.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/rcv_save_frame.h"
#include "realtime/reception_state.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"
#include "widgets/engine/system_error_text.h"

namespace {

constexpr UINT_PTR kRetryTimer = 3464;   // another job runs: try again
constexpr UINT_PTR kResumeTimer = 3465;  // an import an earlier run left unfinished
constexpr UINT_PTR kFinishTimer = 3466;  // the end step
constexpr UINT kRetryMs = 1000;
constexpr UINT kFinishFirstMs = 100;
constexpr UINT kFinishAgainMs = 1000;
constexpr UINT_PTR kReceptionWatchdog = 6;
constexpr char kDailyJobCaption[] = "株価日々データ作成";
constexpr char kSaveDone[] = "受信データの保存が終了しました。";
constexpr char kMarginWeekNotSaved[] = "受信データの保存は終了しましたが、信用残週データを取り込めませんでした。";
constexpr char kWeeklyJobCaption[] = "週足変換";
constexpr char kMonthlyJobCaption[] = "月足変換";
constexpr char kImportJobCaption[] = "株価日々データ→株価データ変換";

// The kinds of bars the analysis takes, as bits of its kinds argument.
constexpr DWORD ANALYSE_WEEKS = 0x01;
constexpr DWORD ANALYSE_MONTHS = 0x02;

bool Completed(CDataJobDlg& job) { return job.DoModal() == 1; }

// The end box of an import whose job did not end as done.
std::string JobFailure(const char* jobName) {
  return std::string("受信データの保存を途中で終了しました。\n\n「") + jobName +
         "」が完了しなかったため、株価データへの取り込みは完了していません。";
}

// The end box of an import whose price files could not all be written, naming them.
std::string WriteFailure(const std::vector<std::string>& unwritten) {
  constexpr std::size_t kNamed = 20;
  std::string text =
      "受信データの保存を途中で終了しました。\n\n株価データファイルを書き込めなかったため、株価データへの取り込みは"
      "完了していません。\n";
  for (std::size_t i = 0; i < unwritten.size() && i < kNamed; ++i) text += "\n" + SpeltOnDisk(unwritten[i]);
  if (unwritten.size() > kNamed) text += "\nほか " + std::to_string(unwritten.size() - kNamed) + " ファイル";
  return text;
}
// The end box of an import whose mark could not be written, naming the file and why.
std::string MarkFailure() {
  const DWORD error = GetLastError();
  return "受信データの保存を中止しました。\n\n取り込みの記録をシステムフォルダに書き込めないため、株価データは変更していません。\n\n" +
         SpeltOnDisk(UnfinishedImportMarkPath(theIssueTable.SystemFolder)) + "\n" + SystemErrorText(error);
}
constexpr char kAnalysisFailure[] = "受信データの保存は終了しましたが、分析データの計算が完了しませんでした。";

}  // namespace

DWORD CMaintInfoWnd::PipelineState() const {
  DWORD state = (m_importState & (IMPORT_WAITING | IMPORT_JOB_RUNS | IMPORT_DAILY_ONLY)) != 0 ? 1 : 0;
  if (m_marginImport) state |= 2;
  return state;
}

bool CMaintInfoWnd::MustWait() {
  return g_pRunningDataJob != nullptr || g_pBrandMaint != nullptr || g_nOpenDataEditors > 0;
}

void CMaintInfoWnd::StartImport() {
  m_importProgress &= ~PROGRESS_WITH_MESSAGE;
  m_importState |= IMPORT_WAITING;
  if (m_pSaveWnd == nullptr) {
    m_pSaveWnd = new CRcvSaveFrame(this, 1);
  } else {
    m_pSaveWnd->Rearm(TRUE);
  }
  m_pSaveWnd->ShowWindow(SW_RESTORE);
  m_pSaveWnd->BringWindowToTop();
  SetStatusText("取り込みを開始しました。", TRUE);
  m_importProgress |= PROGRESS_STARTED;
}

void CMaintInfoWnd::RequestSave() {
  if (m_pSaveWnd != nullptr && ImportWaiting()) PostMessage(WM_RCV_SAVE_REQUEST, 1, 0);
}

void CMaintInfoWnd::SetReceivedFlag() { m_importProgress |= PROGRESS_IMPORTED; }

LRESULT CMaintInfoWnd::OnSaveRequest(WPARAM save, LPARAM confirmed) {
  if (save != 1) {
    KillTimer(kRetryTimer);
    m_importState = 0;
    DeleteSaveWindow();
    return 1;
  }
  if (confirmed != 0) m_importProgress |= PROGRESS_WITH_MESSAGE;
  if (MustWait()) {
    SetTimer(kRetryTimer, kRetryMs, nullptr);
  } else {
    SaveReceivedData();
  }
  return 1;
}

void CMaintInfoWnd::OnTimer(UINT_PTR id) {
  KillTimer(id);
  if (id == kRetryTimer) {
    if (MustWait()) {
      SetTimer(kRetryTimer, kRetryMs, nullptr);
    } else if (m_importState & IMPORT_DAILY_ONLY) {
      RunDailyDataJob();
    } else {
      SaveReceivedData();
    }
  } else if (id == kFinishTimer) {
    if (FinishImport() == 0) SetTimer(kFinishTimer, kFinishAgainMs, nullptr);
  } else if (id == kResumeTimer) {
    if (MustWait()) {
      SetTimer(kResumeTimer, kRetryMs, nullptr);
    } else {
      ResumeUnfinishedImport();
    }
  }
}

// A second after the panel is made, so that the start's own boxes come first.
void CMaintInfoWnd::WatchForUnfinishedImport() { SetTimer(kResumeTimer, kRetryMs, nullptr); }

void CMaintInfoWnd::ResumeUnfinishedImport() {
  UnfinishedImport unfinished;
  const char* system = theIssueTable.SystemFolder;
  // Once this run has started an import, the mark is that import's: its own end tells of it.
  if (m_importState != 0 || (m_importProgress & PROGRESS_STARTED)) return;
  if (!FindUnfinishedImport(system, unfinished)) return;
  CWnd* frame = Frame();
  char text[768];
  const LONG d = unfinished.day;
  const int year = d / 10000, month = d / 100 % 100, day = d % 100;
  // The boxes name the day's file as the disk spells it.
  const std::string daily = SpeltOnDisk(unfinished.dailyFile);
  if (GetFileAttributes(unfinished.dailyFile) == INVALID_FILE_ATTRIBUTES) {
    std::snprintf(text, sizeof text,
                  "%d年%d月%d日の受信データの保存が途中で終了しています。\n\n株価日々データ %s が見つからないため、"
                  "株価データへの取り込みを完了できません。",
                  year, month, day, daily.c_str());
    frame->MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    ClearUnfinishedImport(system);
    return;
  }
  // An unattended start finishes the day without a question.
  if (g_nStartMode != 1 && g_nStartMode != 2) {
    std::snprintf(text, sizeof text,
                  "%d年%d月%d日の受信データの保存が途中で終了しています。\n\n株価日々データ %s から株価データへの"
                  "取り込みを完了しますか？",
                  year, month, day, daily.c_str());
    if (frame->MessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      std::snprintf(text, sizeof text,
                    "株価データへの取り込みは完了していません。\n「株価日々データ→株価データ変換」で %s を変換してください。",
                    daily.c_str());
      frame->MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
      ClearUnfinishedImport(system);
      return;
    }
  }
  // The end step tells how it went, as after a save the user asked for.
  m_importFailure.clear();
  m_importProgress = PROGRESS_STARTED | PROGRESS_WITH_MESSAGE;
  m_importState |= IMPORT_JOB_RUNS;
  ImportDay(unfinished.day, unfinished.dailyFile);
}

void CMaintInfoWnd::SaveReceivedData() {
  m_importState &= ~IMPORT_WAITING;
  if (m_pSaveWnd != nullptr) m_pSaveWnd->Rearm(FALSE);
  m_importProgress &= ~(PROGRESS_IMPORTED | PROGRESS_ANALYSED);
  m_importState |= IMPORT_JOB_RUNS;
  m_importFailure.clear();
  DeleteSaveWindow();

  // The day is marked only once its bulk file is on disk (ImportDay), so that a mark always names
  // a file the next start can finish the day from; a save whose first job fails is told at once,
  // and one cut short leaves the price files as they were.
  CDataJobDlg daily(JOB_MAKE_DAILY_BULK, kDailyJobCaption, Frame());
  if (!Completed(daily)) return AbortImport(JobFailure(kDailyJobCaption));
  ImportDay(static_cast<LONG>(daily.date1), daily.Folder());
}

void CMaintInfoWnd::ImportDay(LONG day, const std::string& dailyFile) {
  CWnd* frame = Frame();
  // From here the price files change: a run that ends before the import's end leaves the mark
  // for the next start.
  if (!MarkImportUnfinished(theIssueTable.SystemFolder, UnfinishedImport{day, dailyFile})) return AbortImport(MarkFailure());
  const DWORD flags = GetAggregationFlags(theIssueTable.PriceFolder, day);
  // The bar jobs and the import each go over every price file: in one batch each file is read and
  // written once. It is written out before another program or the analysis reads the files, as
  // the last step of the job that ends the batch, or of the job that fails, under its dialog.
  PriceFileBatch batch;
  std::vector<std::string> unwritten;
  SHORT written = 0;
  auto endsBatch = [&](CDataJobDlg& job, bool last) {
    job.ThenOnWorker([&, last](DWORD exitCode) {
      if (last || exitCode != 1) written = CommitBatchesUnderJob(job, &batch, nullptr, nullptr, &unwritten);
      return exitCode;
    });
  };
  const bool weekAfterImport = (flags & AGGREGATE_WEEK_BEFORE) != 0;
  const bool converterReads = SysEnv::Receive::AutoDConv == 1;
  // Which bar kinds were converted, for the analysis: a week once or twice counts once.
  DWORD kinds = 0;
  DWORD weekDate = 0, monthDate = 0;
  auto weekly = [&](bool last) {
    CDataJobDlg week(JOB_NEWEST_WEEK, kWeeklyJobCaption, frame);
    endsBatch(week, last);
    if (!Completed(week)) return false;
    kinds |= ANALYSE_WEEKS;
    weekDate = week.date1;
    return true;
  };
  // An older week is completed before the day goes in, the newest one after it.
  if ((flags & AGGREGATE_WEEK_AFTER) && !weekly(false)) return AbortImport(JobFailure(kWeeklyJobCaption));
  if (flags & AGGREGATE_MONTH) {
    CDataJobDlg month(JOB_NEWEST_MONTH, kMonthlyJobCaption, frame);
    endsBatch(month, false);
    if (!Completed(month)) return AbortImport(JobFailure(kMonthlyJobCaption));
    kinds |= ANALYSE_MONTHS;
    monthDate = month.date1;
  }
  CDataJobDlg import(JOB_IMPORT_DAILY_BULK, kImportJobCaption, frame);
  import.AddFileName(dailyFile.c_str());
  // The converter program reads the files the import wrote.
  endsBatch(import, converterReads || !weekAfterImport);
  if (!Completed(import)) return AbortImport(JobFailure(kImportJobCaption));
  frame->PostMessage(WM_COMMAND, ID_RELOAD_CHARTS, 0);

  if (converterReads) {
    if (written != 0) return AbortImport(WriteFailure(unwritten));
    // The converter tells the frame when it is done (SetReceivedFlag).
    const std::string name = dailyFile.size() > 11 ? dailyFile.substr(dailyFile.size() - 11) : dailyFile;
    StartConverterProgram(frame->m_hWnd, static_cast<DWORD>(SysEnv::Receive::DConvItem), name, &m_converter);
  } else {
    m_importProgress |= PROGRESS_IMPORTED;
  }
  if (weekAfterImport && !weekly(true)) return AbortImport(JobFailure(kWeeklyJobCaption));
  if (written != 0) return AbortImport(WriteFailure(unwritten));
  m_importState &= ~IMPORT_JOB_RUNS;

  if (CalcAnalysisData(kinds, static_cast<DWORD>(day), weekDate, monthDate) == 1) {
    m_importProgress |= PROGRESS_ANALYSED;
    SetTimer(kFinishTimer, kFinishFirstMs, nullptr);
  } else if (g_nStartMode == 4 || (m_importProgress & PROGRESS_WITH_MESSAGE)) {
    AbortImport(kAnalysisFailure);
  }
  // Otherwise an unattended start ends here, silently: the program neither closes nor powers off.
}

void CMaintInfoWnd::AbortImport(const std::string& failure) {
  m_importFailure = failure;
  m_importState &= ~IMPORT_JOB_RUNS;
  m_importProgress |= PROGRESS_IMPORTED | PROGRESS_ANALYSED | PROGRESS_WITH_MESSAGE;
  SetTimer(kFinishTimer, kFinishFirstMs, nullptr);
}

int CMaintInfoWnd::CalcAnalysisData(DWORD kinds, DWORD dayDate, DWORD weekDate, DWORD monthDate) {
  if (SysEnv::Receive::AutoQuery == 0) return 1;
  CWnd* frame = Frame();
  frame->SendMessage(WM_COMMAND, ID_VIEW_ANALYSIS, 0);
  if ((kinds & static_cast<DWORD>(SysEnv::Common::ActiveDat)) == 0) frame->SendMessage(WM_COMMAND, ID_BARS_DAY, 0);
  if (g_pBDAMgr == nullptr) return 0;
  const SHORT k = SysEnv::Common::ActiveDat;
  const DWORD dates[3] = {dayDate, weekDate, monthDate};
  const bool wanted[3] = {k != 0, k != 1 && (kinds & ANALYSE_WEEKS), k != 2 && (kinds & ANALYSE_MONTHS)};
  for (SHORT kind = 0; kind < 3; ++kind) {
    if (wanted[kind] && g_pBDAMgr->CalcAnalysisData(kind, dates[kind]) != 1) {
      // The view shows the kind whose data could not be calculated.
      frame->SendMessage(WM_COMMAND, ID_BARS_DAY + static_cast<UINT>(kind), 0);
      return 0;
    }
  }
  return g_pBDAMgr->RunQuery(31, k, dates[k < 0 || k > 2 ? 0 : k], 0) == 1 ? 1 : 0;
}

bool CMaintInfoWnd::ConverterGoneSilently() {
  if (m_converter.Pid() == 0 || m_converter.Wait(0) != WAIT_OBJECT_0) return false;
  // Its report may still be on its way to the frame.
  MSG queued;
  if (PeekMessage(&queued, Frame()->m_hWnd, WM_CONVERTER_DONE, WM_CONVERTER_DONE, PM_NOREMOVE)) return false;
  SetStatusText("変換アプリケーションが終了を知らせずに終わりました。", TRUE);
  return true;
}

int CMaintInfoWnd::FinishImport() {
  if (!(m_importProgress & PROGRESS_IMPORTED) && ConverterGoneSilently()) m_importProgress |= PROGRESS_IMPORTED;
  constexpr DWORD kDone = PROGRESS_IMPORTED | PROGRESS_ANALYSED | PROGRESS_STARTED;
  if ((m_importProgress & kDone) != kDone) return 0;
  m_importState = 0;
  if (theIssueTable.ManagedMarkets & 0x100) FetchMarginWeek();
  // The mark covers the whole import, the analysis and the margin week included: only an import
  // that ended well removes it, and a failed one is offered again at the next start.
  if (m_importFailure.empty()) ClearUnfinishedImport(theIssueTable.SystemFolder);
  CWnd* frame = Frame();
  if (!m_importFailure.empty()) {
    // A failed import says what did not happen; the next start offers to finish the day.
    g_nStartMode = 4;
    const std::string failure = m_importFailure;
    m_importFailure.clear();
    frame->MessageBox(failure.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    if (m_pSaveWnd != nullptr) m_pSaveWnd->BringWindowToTop();
  } else if (m_importProgress & PROGRESS_WITH_MESSAGE) {
    g_nStartMode = 4;
    frame->MessageBox(kSaveDone, nullptr, MB_OK);  // captioned with the program's title
    if (m_pSaveWnd != nullptr) m_pSaveWnd->BringWindowToTop();
  } else if (g_nStartMode == 4) {
    const char* text = theIssueTable.UncodedIssueCount != 0
                           ? "受信データの保存が終了しました。\n\n取り込みエラー銘柄があります。確認してください。"
                           : kSaveDone;
    frame->MessageBox(text, "株価データ追加", MB_OK);
    if (m_pSaveWnd != nullptr) m_pSaveWnd->BringWindowToTop();
  }
  if (g_nStartMode == 1 || g_nStartMode == 2) AutoEnd();
  return 1;
}

void CMaintInfoWnd::FetchMarginWeek() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const LONG w = PublishedMarginWeek((now.wYear * 100 + now.wMonth) * 100 + now.wDay, now.wDayOfWeek);
  char path[512];
  std::snprintf(path, sizeof path, "%sDayDt/Ys%ld.%02ld", theIssueTable.MarginFolder, static_cast<long>(w / 100),
                static_cast<long>(w % 100));
  // A week whose conversion an earlier run did not see to its end still has its download.
  const bool pending = MarginDownloadPending(static_cast<DWORD>(w));
  if (!pending && (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES || g_pNorrowLink == nullptr)) return;
  PastDataFetchState& fetch = g_pastDataFetch;
  fetch.kind = PAST_DATA_MARGIN_DATES;
  fetch.dates[0] = static_cast<DWORD>(w);
  fetch.dateCount = 1;
  fetch.position = 0;
  if (pending) {
    const BulkDownloadResult converted = ConvertMarginDownload(static_cast<DWORD>(w));
    if (converted.status == BulkDownloadConversion::Refused) m_importFailure = RefusedDownloadText(converted, "信用残週データ");
    if (converted.status == BulkDownloadConversion::Done && CMarginWeeklyFileSelectDlg(0, nullptr).ConvertDownloadedMarginFiles()) {
      RemoveMarginDownload(static_cast<DWORD>(w));
    }
    return;
  }
  // The download's weekly margin job converts the week when it arrives; it shows no box.
  // A request that could not go out would leave the progress dialog waiting for nothing.
  if (g_pNorrowLink->RequestBulkPastData(static_cast<DWORD>(w), static_cast<DWORD>(w)) != 0) return;
  fetch.running = 1;
  m_marginImport = true;
  // A week lost with the companion leaves the import unfinished, so the next start offers it again.
  if (PastDataProgressDlg().Run(Frame(), false) == IDABORT) m_importFailure = PastDataProgressDlg().LossText();
  m_marginImport = false;
  // A week that arrived and was not put in place (refused, or not written: its box said why) is
  // no saved week.
  if (m_importFailure.empty() && MarginDownloadPending(static_cast<DWORD>(w))) m_importFailure = kMarginWeekNotSaved;
}

void CMaintInfoWnd::AutoEnd() {
  CWnd* frame = Frame();
  if (g_nStartMode & 0x02) {
    theIssueTable.SaveRealTimeDat();
    OSVERSIONINFOEXA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    // The shutdown service needs no privilege of this process's own.
    if (version.dwPlatformId == 2) {
      StopAndQuit();
      ExitWindowsEx(EWX_POWEROFF, 0);
    } else if (version.dwPlatformId <= 1) {
      StopAndQuit();
      ExitWindowsEx(EWX_SHUTDOWN, 0);
    }
  }
  frame->PostMessage(WM_CLOSE, 0, 0);
}

void CMaintInfoWnd::StopAndQuit() {
  Frame()->KillTimer(kReceptionWatchdog);
  if (g_pNorrowLink != nullptr) g_pNorrowLink->StopReceive(1);
  SetStatusText("受信を停止しました", TRUE);
  g_nUpdatedIssueTotal = 0;
  g_bReceiving = 0;
  if (g_pNorrowLink != nullptr) g_pNorrowLink->Quit();
}

void CMaintInfoWnd::CreateDailyData() {
  m_importState |= IMPORT_DAILY_ONLY;
  if (MustWait()) {
    SetTimer(kRetryTimer, kRetryMs, nullptr);
  } else {
    RunDailyDataJob();
  }
}

void CMaintInfoWnd::RunDailyDataJob() {
  const HWND frame = Frame()->m_hWnd;
  std::string path;
  DWORD date = 0;
  if (!MakeDailyBulkFileName(path, date)) {
    ::MessageBox(frame, "データの日付が一定ではないので、株価日々データを作成できません。", kDailyJobCaption, MB_OK);
  } else if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES &&
             ::MessageBox(frame, "株価日々データファイルを上書きしてもよろしいですか？", kDataJobAppTitle,
                          MB_YESNO | MB_ICONQUESTION) != IDYES) {
    ::MessageBox(frame, "株価日々データの作成を中断しました。", kDailyJobCaption, MB_OK);
  } else {
    m_importState |= IMPORT_JOB_RUNS;
    CDataJobDlg daily(JOB_MAKE_DAILY_BULK, kDailyJobCaption, Frame());
    if (daily.DoModal() == 1) ::MessageBox(frame, "株価日々データの作成が終了しました。", kDailyJobCaption, MB_OK);
    m_importState &= ~IMPORT_JOB_RUNS;
  }
  m_importState &= ~IMPORT_DAILY_ONLY;
}

void CMaintInfoWnd::DeleteSaveWindow() {
  if (m_pSaveWnd == nullptr) return;
  CRcvSaveFrame* window = m_pSaveWnd;
  m_pSaveWnd = nullptr;
  delete window;
}
