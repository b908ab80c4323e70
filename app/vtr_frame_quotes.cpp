// The quotes the companion hands over: the blocks it sends (taken only whole, at their kind's
// size), the batches that apply a price block 50 records every 10 ms, the index data, and the
// hand-out of every batch to the views that show quotes.
#include <cstdio>

#include "app/info_panel.h"
#include "app/vtr_frame.h"
#include "chart/chart_window_list.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "protocol/intake.h"
#include "realtime/engine/quote_application.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/reception_state.h"
#include "realtime/verar_eduvi_wnd.h"

namespace {

constexpr UINT kQuoteBatchTimer = 7;
constexpr UINT kQuoteBatchMs = 10;
constexpr UINT kQuoteWatchdogMs = 150000;

void ShowStatus(const char* text) {
  if (g_pImportManager != nullptr) g_pImportManager->SetStatusText(text, TRUE);
}

// The frame's views of quotes, and its alarm test.
class FrameQuoteViews final : public QuoteViews {
 public:
  explicit FrameQuoteViews(CVtr_Frame& frame) : frame_(frame) {}

  void CheckAlarm(int issue, LONG price) override { frame_.CheckAlarm(issue, price); }
  void RedrawBoard(const UpdatedIssueList& list) override {
    if (g_pVerarEduviView != nullptr) g_pVerarEduviView->RedrawChanged(list);
  }
  // Issues quoted today with a time get their minute price.
  void RecordIntraday(const UpdatedIssueList& list) override {
    if (g_realDataFile.m_zarabaSave != 1 || !g_realDataFile.m_bUsable) return;
    const int count = list.count < 0 ? 0 : list.count > kUpdatedIssueCapacity ? kUpdatedIssueCapacity : list.count;
    for (int i = 0; i < count; ++i) {
      const WORD issue = list.issue[i];
      if (issue >= kMaxIssues || IssueEntryTable[issue] == nullptr || IssueEntryTable[issue]->hasTime != 1) continue;
      g_realDataFile.RecordTick(issue);
      g_realDataFile.RefreshCharts(issue);
    }
  }
  void RefreshCharts(const UpdatedIssueList& list) override { g_chartWindowList.RefreshByIssues(list); }
  void RefreshIssueInfo(const UpdatedIssueList& list) override { g_issueInfoDlg.RefreshIfShown(list); }
  void RedrawInfoPanel() override {
    if (g_pInfoPanel != nullptr) g_pInfoPanel->RepaintNow();
  }

 private:
  CVtr_Frame& frame_;
};

}  // namespace

void CVtr_Frame::DistributeQuotes(UpdatedIssueList list) {
  FrameQuoteViews views(*this);
  FanOutQuotes(list, views);
}

void CVtr_Frame::ApplyIndexData() {
  FrameQuoteViews views(*this);
  ::ApplyIndexData(views);
}

void CVtr_Frame::StartQuoteBatches() {
  g_nQuoteBatchStart = 0;
  m_bQuoteBlockPending = 1;
  SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
}

void CVtr_Frame::StopQuoteBatches() {
  KillTimer(kQuoteBatchTimer);
  m_bQuoteBlockPending = 0;
}

void CVtr_Frame::OnQuoteBatchTimer() {
  KillTimer(kQuoteBatchTimer);
  // A data job that reads the live issue fields runs: the quotes wait for its end.
  if (QuoteApplicationMustWait()) {
    SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
    return;
  }
  if (m_bIndexPending) {
    m_bIndexPending = 0;
    ApplyIndexData();
  }
  if (!m_bQuoteBlockPending) return;
  FrameQuoteViews views(*this);
  if (!ApplyQuoteBatch(views)) {
    SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
    return;
  }
  m_bQuoteBlockPending = 0;
  StopReceptionOutsideHours();
  g_bBlockApplied = 1;
  ArrangeChildren();
}

BOOL CVtr_Frame::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  StartPelgrinIfMissing();
  // Every block resets the watchdog.
  if (g_bReceiving == 1) SetTimer(6, kQuoteWatchdogMs);
  if (data == nullptr) return TRUE;
  switch (data->dwData) {
    case COPYKIND_PRICE_DATA:
      if (TakeBlock(*data, g_QuoteBlock)) {
        char text[64];
        std::snprintf(text, sizeof text, "株価データを受信しました。(銘柄数 %d):", static_cast<int>(g_QuoteBlock.count));
        ShowStatus(text);
        StartQuoteBatches();
      }
      break;
    case COPYKIND_EXCHANGE_DATA:
      break;
    case COPYKIND_ISSUE_LIST:
      if (TakeBlock(*data, g_IssueRequestBlock)) ShowStatus("銘柄情報を受信しました。");
      break;
    case COPYKIND_INDEX_DATA:
      if (TakeIndexBlock(*data)) {
        if (QuoteApplicationMustWait()) {
          m_bIndexPending = 1;
          SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
        } else {
          ApplyIndexData();
        }
        ShowStatus("指標データを受信しました。");
      }
      break;
    default:
      MessageBox("不正な呼び出しを受けました", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
      break;
  }
  return TRUE;
}
