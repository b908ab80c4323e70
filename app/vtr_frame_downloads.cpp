// The frame's download commands: each fills the download state, sends the first request through
// the link to the companion and runs the progress dialog, or hands that to the scope dialog or
// the date picker. The companion's reports move the download on (vtr_frame_download_reports.cpp).
#include <cstdio>

#include "app/frame_downloads.h"
#include "app/vtr_frame.h"
#include "issuedata/data_menu_editors.h"
#include "issuedata/day_data_select_dlg.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/past_data_progress_dlg.h"
#include "platform/win/message_queue.h"
#include "platform/win/user.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "resources/frame_commands.h"

namespace {

// Bit tested in theIssueTable.ManagedMarkets. While it is clear, both margin commands stop with a
// message and send nothing.
constexpr DWORD kMarginDataManaged = 0x100;
// Exclusive upper bound: code 1999 is taken as a sample, code 2000 is not.
constexpr int kSampleCodesBelow = 2000;
constexpr const char* kInterruptCaption = "「Tesvane」Brenlowバージョン Ver.5";

bool MarginDataManaged() { return (theIssueTable.ManagedMarkets & kMarginDataManaged) != 0; }

// Without the companion no request gets out: no progress dialog then, and the user is told.
bool CompanionThere(CVtr_Frame& frame) {
  if (CompanionWindowExists()) return true;
  frame.MessageBox("zuduzudeが起動していません\nTesvaneを再起動してください", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// Starts from the first item with running set. Callers use it before their first request, so the
// state is complete when a report arrives; if that request fails they only set running back to 0.
void StartDownload(LONG kind, LONG count) {
  PastDataFetchState& fetch = g_pastDataFetch;
  fetch.kind = kind;
  fetch.position = 0;
  fetch.issueCount = count;
  fetch.running = 1;
}

}  // namespace

// Asks Windows on each call and keeps nothing, so the answer holds only for that moment.
bool CompanionWindowExists() { return ::FindWindow(kNorrowWindowClass, kNorrowWindowTitle) != 0; }

void CVtr_Frame::OnDownloadCommand(UINT id) {
  switch (id) {
    case ID_PAST_PRICES: OnCreatePastData(PAST_DATA_PRICES); break;
    case ID_PAST_DAILY_PRICES: OnCreatePastData(PAST_DATA_DAILY_PRICES); break;
    case ID_PAST_MARGIN: OnCreatePastData(PAST_DATA_MARGIN); break;
    case ID_SAMPLE_DATA: OnGetSampleData(); break;
    case ID_FILL_MISSING_PRICES: OnFillMissingData(PAST_DATA_DAILY_DATES); break;
    case ID_FILL_MISSING_MARGIN: OnFillMissingData(PAST_DATA_MARGIN_DATES); break;
    case ID_INTERRUPT_PAST_DATA: OnInterruptPastData(); break;
    case ID_UPDATE_DICTIONARY: OnUpdateDictionary(); break;
    default: break;
  }
}

void CVtr_Frame::OnUpdateDictionary() {
  // The companion is looked for only after a Yes, so a user who declines gets no second message.
  // MB_DEFBUTTON2 makes No the default.
  if (MessageBox("銘柄辞書ファイルを更新します。\n\nよろしいですか。", kProductTitle,
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES ||
      !CompanionThere(*this)) {
    return;
  }
  StartDownload(PAST_DATA_DICTIONARY, kDictionaryFileCount);
  // OnInterruptPastData sets this flag; clearing it keeps an earlier interruption from carrying
  // over into this download.
  m_bEndAtNextReport = 0;
  // A result other than 0 counts as failure: running is taken back and the progress dialog stays
  // closed.
  if (g_pNorrowLink->RequestDictionaryFile(kDictionaryFiles[0]) != 0) {
    g_pastDataFetch.running = 0;
    return;
  }
  PastDataProgressDlg().Run(this);
}

void CVtr_Frame::OnGetSampleData() {
  PastDataFetchState& fetch = g_pastDataFetch;
  LONG count = 0;
  // The list is built before the question because the question states its length. It stops at
  // kMaxIssues and holds issue codes, whereas OnInterruptPastData reads the entries of the kinds
  // it accepts as indexes into IssueEntryTable.
  for (int i = 0; i < theIssueTable.IssueCount && count < kMaxIssues; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e != nullptr && e->Market() == 0 && e->code < kSampleCodesBelow) fetch.issues[count++] = e->code;
  }
  char question[512];
  std::snprintf(question, sizeof question,
                "サンプルデータを取得します。\n\nサンプルデータは東証1部の1000番台の銘柄です。\n\n取得する銘柄の数は%d銘柄です。\n\nよろしいですか。",
                static_cast<int>(count));
  // With no matching issue the box still appears and shows 0, but the count test then ends the
  // command before issues[0] is read.
  if (MessageBox(question, kProductTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES || count == 0 ||
      !CompanionThere(*this)) {
    return;
  }
  StartDownload(PAST_DATA_SAMPLES, count);
  m_bEndAtNextReport = 0;
  m_sampleFailures.clear();
  if (g_pNorrowLink->RequestSampleData(static_cast<int>(fetch.issues[0])) != 0) {
    fetch.running = 0;
    return;
  }
  PastDataProgressDlg().Run(this);
}

void CVtr_Frame::OnCreatePastData(LONG kind) {
  if (!g_bLoggedInOnce) {
    MessageBox("ログインしていないのでデータを取得できません。");
    return;
  }
  if (kind == PAST_DATA_MARGIN && !MarginDataManaged()) {
    MessageBox("信用残データを管理しない設定になっています。\n取得する場合は設定を変更してください。");
    return;
  }
  if (!CompanionThere(*this)) return;
  // Only the kind and the start position are set here; issueCount and running are left as they
  // were when the scope dialog opens.
  g_pastDataFetch.kind = kind;
  g_pastDataFetch.position = 0;
  m_bEndAtNextReport = 0;
  OpenFetchScopeDialog(kind == PAST_DATA_MARGIN ? 1 : 0, this);
}

void CVtr_Frame::OnFillMissingData(LONG kind) {
  if (!g_bLoggedInOnce) {
    MessageBox("ログインしていないのでデータを取得できません。");
    return;
  }
  if (kind == PAST_DATA_MARGIN_DATES) {
    m_bMissingDataCommand = 1;
    if (!MarginDataManaged()) {
      MessageBox("信用残データを管理しない設定になっています。\n\n取得する場合は設定を変更してください。");
      return;
    }
  }
  if (!CompanionThere(*this)) return;
  // DoModal returns only when the picker has closed, so the kind and position must be in place
  // before it opens.
  g_pastDataFetch.kind = kind;
  g_pastDataFetch.position = 0;
  m_bEndAtNextReport = 0;
  CVtr_DayDataSelect picker(this);
  picker.DoModal();
}

void CVtr_Frame::OnInterruptPastData() {
  PastDataFetchState& fetch = g_pastDataFetch;
  // Only a download of issues that is under way can be interrupted.
  if (fetch.kind < PAST_DATA_PRICES || fetch.kind > PAST_DATA_MARGIN || !PastDataProgressDlg().IsOpen() ||
      fetch.position < 0 || fetch.position >= fetch.issueCount) {
    return;
  }
  // The download is paused before the question, because the box runs a message loop in which
  // further reports can arrive.
  fetch.running = 0;
  // The handle is copied because the frame may be destroyed while the box is open; after that only
  // the local copy may be used.
  const HWND self = m_hWnd;
  const int answer = MessageBox("過去データの取得を中断しますか？", kInterruptCaption, MB_YESNO | MB_ICONQUESTION);
  if (!::IsWindow(self) || !PastDataProgressDlg().IsOpen() || fetch.position >= fetch.issueCount) return;
  if (answer == IDYES) {
    char issue[64] = "";
    // Held unsigned, so the one comparison with IssueCount also turns away a negative value. If no
    // entry is found, the text shows market 0, code 0 and no name.
    const DWORD index = fetch.issues[fetch.position];
    int market = 0, code = 0;
    if (index < static_cast<DWORD>(theIssueTable.IssueCount) && IssueEntryTable[index] != nullptr) {
      const IssueEntry& e = *IssueEntryTable[index];
      market = e.Market();
      code = e.code;
      std::snprintf(issue, sizeof issue, "%s", e.name);
    }
    char text[256];
    // Position counts from 0 and the text from 1: position 4 of 20 issues reads 5/20.
    std::snprintf(text, sizeof text, "下記の付近で中断しました。\n%d/%d %d %d %s", static_cast<int>(fetch.position + 1),
                  static_cast<int>(fetch.issueCount), market, code, issue);
    // Set before the box opens, since a report may be handled while it is up. Running stays 0 on
    // this path.
    m_bEndAtNextReport = 1;
    MessageBox(text);
    return;
  }
  MessageBox("再開します");
  // Position and list are unchanged by the pause, so the request goes out with the state as it
  // stood, running set again first.
  fetch.running = 1;
  g_pNorrowLink->RequestIssuePastData();
}
