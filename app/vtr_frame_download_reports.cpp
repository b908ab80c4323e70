// The companion's reports on the items of a download (34-41): what arrived is converted, the
// position moves on and the next item is asked for; after the last one the progress dialog closes
// and the result is told. A report that belongs to no open download of its kind, or that comes
// once every item is done, changes nothing.
#include <cstdio>
#include <string>

#include "app/frame_downloads.h"
#include "app/vtr_frame.h"
#include "issuedata/bulk_file_select_dlg.h"
#include "issuedata/data_job_dlg.h"
#include "issuedata/engine/downloaded_files.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/past_data_progress_dlg.h"
#include "platform/win/user.h"
#include "protocol/messages.h"
#include "realtime/engine/bulk_download_conversion.h"
#include "realtime/engine/past_data_conversion.h"
#include "realtime/norrow_link.h"
#include "widgets/engine/system_error_text.h"

namespace {

bool FetchesDates(LONG kind) { return kind == PAST_DATA_DAILY_DATES || kind == PAST_DATA_MARGIN_DATES; }

LONG ItemCount() {
  const PastDataFetchState& f = g_pastDataFetch;
  return FetchesDates(f.kind) ? f.dateCount : f.issueCount;
}

// True while a download of one of the kinds is open and has an item out.
bool ItemOut(LONG firstKind, LONG lastKind) {
  const PastDataFetchState& f = g_pastDataFetch;
  return f.kind >= firstKind && f.kind <= lastKind && PastDataProgressDlg().IsOpen() && f.position >= 0 &&
         f.position < ItemCount() && f.position < (FetchesDates(f.kind) ? kMaxPastDataDates : kMaxIssues);
}

// The download is over: nothing more is asked for and the progress dialog closes.
void EndDownload() {
  g_pastDataFetch.running = 0;
  PastDataProgressDlg().Finish();
}

// The progress dialog shows the item now asked for.
void ShowPosition() {
  PastDataProgressDlg().SetRange(static_cast<int>(ItemCount()));
  PastDataProgressDlg().SetStep(static_cast<int>(g_pastDataFetch.position));
}

// The downloads of the dates go once what was made of them is in the issues' files.
void RemoveDateDownloads(void (*remove)(DWORD)) {
  const PastDataFetchState& f = g_pastDataFetch;
  for (int i = 0; i < f.dateCount && i < kMaxPastDataDates; ++i) {
    if (f.dates[i] != 0) remove(f.dates[i]);
  }
}

int DatesArrived() {
  const PastDataFetchState& f = g_pastDataFetch;
  int k = 0;
  for (int i = 0; i < f.dateCount && i < kMaxPastDataDates; ++i) k += f.dates[i] != 0;
  return k;
}

}  // namespace

bool CVtr_Frame::ConvertPastDataFiles(LPARAM argument) {
  PastDataWriteFailure failure;
  const PastDataConversion result = ConvertIssueDownloads(g_pastDataFetch.kind, static_cast<LONG>(argument), &failure);
  if (result == PastDataConversion::Done) return true;
  EndDownload();
  // The file that could not be written, and why.
  const std::string text = std::string(result == PastDataConversion::PriceWriteFailed
                                           ? "株価データの書き込みに失敗しました。データフォルダを確認してください。"
                                           : "信用残データの書き込みに失敗しました。データフォルダを確認してください。") +
                           "\n\n" + failure.path + "\n" + SystemErrorText(failure.error);
  MessageBox(text.c_str(), kProductTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// The bulk file of a date: a missing download is told and the download goes on; a failed write
// or a refused download ends it.
static bool TellBulkResult(CVtr_Frame& frame, const BulkDownloadResult& result, const char* what) {
  if (result.status == BulkDownloadConversion::Done) return true;
  if (result.status == BulkDownloadConversion::NoDownload) {
    frame.MessageBox("ファイルオープンに失敗しました。");
    return true;
  }
  EndDownload();
  if (result.status == BulkDownloadConversion::Refused) {
    frame.MessageBox(RefusedDownloadText(result, what).c_str(), kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  char text[768];
  std::snprintf(text, sizeof text, "%sの作成に失敗しました。データフォルダを確認してください。\n\n%s", what, result.path.c_str());
  frame.MessageBox(text, kProductTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool CVtr_Frame::ConvertDailyDataFile(DWORD date) { return TellBulkResult(*this, ConvertDailyDownload(date), "株価日々データ"); }

bool CVtr_Frame::ConvertMarginDataFile(DWORD date) { return TellBulkResult(*this, ConvertMarginDownload(date), "信用残週データ"); }

void CVtr_Frame::OnPastIssueDone(WPARAM, LPARAM argument) {
  PastDataFetchState& f = g_pastDataFetch;
  if (!ItemOut(PAST_DATA_PRICES, PAST_DATA_MARGIN) || !ConvertPastDataFiles(argument)) return;
  ++f.position;
  if (f.position >= f.issueCount) {
    EndDownload();
    if (f.kind == PAST_DATA_PRICES) MessageBox("過去の株価データの作成が完了しました。");
    if (f.kind == PAST_DATA_MARGIN) MessageBox("過去の信用残データの作成が完了しました。");
    return;
  }
  // Interrupted: the request that was out has come back.
  if (m_bEndAtNextReport) {
    m_bEndAtNextReport = 0;
    EndDownload();
    return;
  }
  if (f.running != 1) return;
  ShowPosition();
  g_pNorrowLink->RequestIssuePastData();
}

// A date's report: its download converted (arrived) or its date cleared, then the next date asked
// for. True once the last date is done; false before, or when the conversion ended the download.
template <class Convert>
static bool TakeDateReport(bool arrived, LPARAM date, Convert convert) {
  PastDataFetchState& f = g_pastDataFetch;
  if (arrived) {
    if (!convert(static_cast<DWORD>(date))) return false;
  } else {
    f.dates[f.position] = 0;
  }
  if (++f.position >= f.dateCount) return true;
  if (f.running == 1) {
    ShowPosition();
    g_pNorrowLink->RequestBulkPastData(f.dates[f.position], f.dates[f.position]);
  }
  return false;
}

void CVtr_Frame::OnDailyDataDone(WPARAM report, LPARAM date) {
  if (!ItemOut(PAST_DATA_DAILY_DATES, PAST_DATA_DAILY_DATES) ||
      !TakeDateReport(report == kProgressDailyDone, date, [this](DWORD d) { return ConvertDailyDataFile(d); })) {
    return;
  }
  const int k = DatesArrived();
  if (k == 0) {
    EndDownload();
    MessageBox("株価日々データが見つかりませんでした。\n\n休日かどうかご確認ください。");
    return;
  }
  char text[160];
  std::snprintf(text, sizeof text, "%d日分の株価日々データを取得しました。\n\n株価データへ変換します。", k);
  MessageBox(text);
  EndDownload();
  if (CDailyFileSelectDlg(2, nullptr).ConvertDownloadedDailyFiles()) RemoveDateDownloads(RemoveDailyDownload);
}

void CVtr_Frame::OnMarginDataDone(WPARAM report, LPARAM date) {
  if (!ItemOut(PAST_DATA_MARGIN_DATES, PAST_DATA_MARGIN_DATES) ||
      !TakeDateReport(report == kProgressMarginDone, date, [this](DWORD d) { return ConvertMarginDataFile(d); })) {
    return;
  }
  // Only the command tells the result, once.
  const bool announce = m_bMissingDataCommand != 0;
  m_bMissingDataCommand = 0;
  const int k = DatesArrived();
  if (k == 0) {
    EndDownload();
    if (announce) {
      MessageBox("信用残週データが見つかりませんでした。\n\n信用残週データが取得できるのは翌週の火曜日の夜8時以降です。\n\n"
                 "月曜日または火曜日が休日の場合は取得できる日が遅れます。");
    }
    return;
  }
  if (announce) {
    char text[160];
    std::snprintf(text, sizeof text, "%d週分の信用残週データを取得しました。\n\n信用残データへ変換します。", k);
    MessageBox(text);
  }
  EndDownload();
  if (CMarginWeeklyFileSelectDlg(0, nullptr).ConvertDownloadedMarginFiles()) RemoveDateDownloads(RemoveMarginDownload);
}

void CVtr_Frame::OnFileDownloadDone(WPARAM report, LPARAM) {
  PastDataFetchState& f = g_pastDataFetch;
  if (!ItemOut(PAST_DATA_DICTIONARY, PAST_DATA_SAMPLES)) return;
  if (f.kind == PAST_DATA_SAMPLES) {
    const int code = static_cast<int>(f.issues[f.position]);
    std::string reason = "ダウンロードできませんでした";
    if (report == kProgressFileFailed || !InstallDownloadedSample(code, reason)) {
      m_sampleFailures += "\nDD0" + std::to_string(code) + "  (" + reason + ")";
    }
    if (++f.position >= f.issueCount) {
      EndDownload();
      if (m_sampleFailures.empty()) {
        MessageBox("サンプルデータの取得が完了しました。", kProductTitle, MB_OK | MB_ICONINFORMATION);
      } else {
        const std::string text = "サンプルデータの取得に失敗したファイルがあります。\n" + m_sampleFailures +
                                 "\n\nこれらのファイルは更新されていません。";
        m_sampleFailures.clear();
        MessageBox(text.c_str(), kProductTitle, MB_OK | MB_ICONEXCLAMATION);
      }
    } else if (f.running == 1) {
      ShowPosition();
      g_pNorrowLink->RequestSampleData(static_cast<int>(f.issues[f.position]));
    }
    return;
  }
  // A dictionary file that did not come stops the update; the progress dialog stays until the
  // user stops it.
  if (report == kProgressFileFailed) {
    f.running = 0;
    RemoveArrivedDownloads();
    MessageBox("銘柄辞書のダウンロードでエラーが発生しました。", kProductTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A file that came but cannot be the dictionary's stops the update the same way, named.
  long long records = 0;
  if (const char* why = DownloadedDictionaryDamage(kDictionaryFiles[f.position], records)) {
    f.running = 0;
    RemoveArrivedDownloads();
    MessageBox(DictionaryDownloadError(kDictionaryFiles[f.position], why).c_str(), kProductTitle,
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (++f.position >= kDictionaryFileCount) {
    EndDownload();
    CDataJobDlg check(JOB_CHECK_MARKET_CHANGES, "チェック中", this);
    if (check.DoModal() == 1) {
      MessageBox("銘柄辞書ファイルの更新が完了しました。\n更新を有効にするため、\n「Tesvane」Brenlowバージョンを再起動してください。。",
                 kProductTitle, MB_OK | MB_ICONINFORMATION);
    }
    return;
  }
  if (f.running != 1) return;
  ShowPosition();
  if (!CompanionWindowExists()) {
    MessageBox("zuduzudeが起動していません\nTesvaneを再起動してください", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  g_pNorrowLink->RequestDictionaryFile(kDictionaryFiles[f.position]);
}
