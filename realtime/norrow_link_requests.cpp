// The link's downloads: past data of one issue, daily and weekly margin data of dates, and files
// over HTTP. The data arrive as files in folders that the requests name.
#include <string>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "platform/win/files.h"
#include "platform/win/message_queue.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "protocol/exchange_flags.h"
#include "protocol/messages.h"
#include "issuedata/engine/downloaded_files.h"
#include "realtime/norrow_link.h"
#include "realtime/norrow_courier.h"
#include "settings/sys_env.h"

namespace {

// Fills a folder field with the price folder and a subfolder. A folder that does not fit is
// refused with a box: cut, it would name another folder.
template <std::size_t N>
bool FormDownloadFolder(char (&field)[N], const char* subfolder) {
  const std::string folder = std::string(theIssueTable.PriceFolder) + subfolder;
  if (folder.size() >= N) {
    const std::string text = "データの保存先フォルダの名前が長すぎるため、データを取得できません。\n\n" + folder;
    ::MessageBox(g_hMainWnd, text.c_str(), kTesvaneWindowTitle, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CopyToZeroField(field, folder);
  return true;
}

// The request kind of a past-data download of issues.
LONG RequestKindOf(LONG downloadKind) {
  switch (downloadKind) {
    case PAST_DATA_PRICES: return 7;
    case PAST_DATA_DAILY_PRICES: case PAST_DATA_DAILY_DATES: return 1;
    case PAST_DATA_MARGIN: case PAST_DATA_MARGIN_DATES: return 8;
    default: return 0;
  }
}

}  // namespace

LONG RequestFlagFromMarket(int issue) {
  if (issue < 0 || issue >= kMaxIssues || IssueEntryTable[issue] == nullptr) return 0;
  return ExchangeFlagsOfMarket(IssueEntryTable[issue]->flags & ISSUE_MARKET_MASK);
}

int CNorrowLink::SendPastDataRequest(PastDataRequest* request) {
  if (request->folder[0] == '\0') return 1;
  CopyToZeroField(request->account, g_strPastDataId);
  CopyToZeroField(request->accountPassword, g_strPastDataPassword);
  const HWND companion = FindCompanion();
  if (companion == 0) {
    m_pastDataSent = 0;
    return 1;
  }
  SendCopyData(companion, COPYKIND_PAST_DATA_REQUEST, *request);
  m_pastDataSent = 1;
  return 0;
}

int CNorrowLink::RequestPastData(PastDataRequest* request) {
  HWND companion = FindCompanion();
  if (!m_pastDataSent) {
    if (SendPastDataRequest(request) != 0) {
      ::MessageBox(g_hMainWnd, "保存先並びにﾙﾒｸｽﾁｹｯﾄ情報が設定されていません", kTesvaneWindowTitle, MB_OK);
      return 1;
    }
    companion = FindCompanion();
  }
  if (companion == 0) return 1;
  NoteRequestTo(companion);
  PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowPastDataKind, request->kind);
  PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowPastData,
                static_cast<LPARAM>(PackIssueArgument(request->code, request->exchangeFlags)));
  return 0;
}

int CNorrowLink::RequestIssuePastData() {
  const PastDataFetchState& job = g_pastDataFetch;
  if (job.position < 0 || job.position >= job.issueCount || job.position >= kMaxIssues) return 1;
  const DWORD issue = job.issues[job.position];
  if (issue >= static_cast<DWORD>(kMaxIssues) || IssueEntryTable[issue] == nullptr) return 1;
  PastDataRequest request{};
  request.kind = RequestKindOf(job.kind);
  request.code = IssueEntryTable[issue]->code;
  request.exchangeFlags = RequestFlagFromMarket(static_cast<int>(issue));
  if (!FormDownloadFolder(request.folder, "TempDt")) return 1;
  return RequestPastData(&request);
}

int CNorrowLink::RequestBulkPastData(DWORD first, DWORD last) {
  PastDataRequest request{};
  const HWND companion = FindCompanion();
  if (companion == 0) return 0;
  const LONG kind = g_pastDataFetch.kind;
  request.kind = kind == PAST_DATA_DAILY_DATES || kind == PAST_DATA_MARGIN_DATES ? RequestKindOf(kind) : 0;
  if (!FormDownloadFolder(request.folder, "TempDt")) return 1;
  if (SendPastDataRequest(&request) != 0) return 0;
  NoteRequestTo(companion);
  if (kind == PAST_DATA_DAILY_DATES) PostToCompanion(companion, WM_NORROW_GET_DAILY_DATA, first, last);
  if (kind == PAST_DATA_MARGIN_DATES) PostToCompanion(companion, WM_NORROW_GET_MARGIN_DATA, first, last);
  return 0;
}

int CNorrowLink::SendDownloadOrder(const char* remoteDir, const char* folder, const char* name, int noWindowResult) {
  const HWND companion = FindCompanion();
  if (companion == 0) return noWindowResult;
  FileDownloadOrder order{};
  CopyToZeroField(order.host, SysEnv::Receive::DownloadHost);
  CopyToZeroField(order.remoteDir, remoteDir);
  if (!FormDownloadFolder(order.localFolder, folder)) return 1;
  // A new profile has no such folder yet: the companion writes into it.
  DownloadArrivalFolder();
  order.count = 1;
  CopyToZeroField(order.names[0], name);
  NoteRequestTo(companion);
  SendCopyData(companion, COPYKIND_DOWNLOAD_ORDER, order);
  PostToCompanion(companion, WM_NORROW_COMMAND, kNorrowDownloadFiles, 0);
  return 0;
}

// Both arrive beside the other downloads, where the frame checks them before they replace anything.
int CNorrowLink::RequestDictionaryFile(const char* name) {
  return SendDownloadOrder("/data/issue", kDownloadArrivalFolder, name, 1);
}

int CNorrowLink::RequestSampleData(int code) {
  const std::string name = "DD0" + std::to_string(code);
  return SendDownloadOrder("/data/sample", kDownloadArrivalFolder, name.c_str(), 0);
}
