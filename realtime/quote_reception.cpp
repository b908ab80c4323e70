/*
 * Takes the companion's copy-data blocks and applies them to the program's quotes, driven by two
 * timers on the host window. A price block is applied batch by batch from the batch timer. An
 * index block is applied at once, or by that same timer when a data job is in the way. Both
 * handlers kill their timer first and set it again only while there is something left to wait for.
 * The apply functions receive this object as their QuoteViews.
 */
#include "realtime/quote_reception.h"

#include <algorithm>
#include <cstdio>

#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"
#include "protocol/intake.h"
#include "protocol/messages.h"
#include "realtime/engine/quote_state.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/norrow_link.h"
#include "realtime/reception_state.h"
#include "settings/product_title.h"

namespace {

constexpr UINT kQuoteBatchMs = 10;
constexpr UINT kWatchdogMs = 150000;
// Once the companion's work has kept the watchdog waiting, how often it looks whether it goes on.
constexpr UINT kWatchdogLookMs = 1000;

void ShowStatus(const char* text) {
  if (g_pImportManager != nullptr) g_pImportManager->SetStatusText(text, TRUE);
}

}  // namespace

void QuoteReception::HandOut(const UpdatedIssueList& list) {
  for (const Subscriber& view : m_subscribers) view(list);
}

// Setting a timer id that already runs replaces it, so each call pushes the deadline out by the
// full 150000 ms.
void QuoteReception::ArmWatchdog() {
  m_watchdogArmedAt = GetTickCount64();
  if (g_pNorrowLink != nullptr) g_pNorrowLink->NoteWaitStart();
  m_window.SetTimer(kWatchdogTimer, kWatchdogMs);
}

void QuoteReception::StopWatchdog() { m_window.KillTimer(kWatchdogTimer); }

// Going back to record 0 makes a price block that arrives between another's batches start from its
// own beginning, not from the old position.
void QuoteReception::StartQuoteBatches() {
  g_nQuoteBatchStart = 0;
  m_bQuoteBlockPending = 1;
  m_window.SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
}

void QuoteReception::AbandonQuoteBlock() {
  m_window.KillTimer(kQuoteBatchTimer);
  m_bQuoteBlockPending = 0;
}

void QuoteReception::OnTimer(UINT_PTR id) {
  if (id == kWatchdogTimer) OnWatchdogTimer();
  if (id == kQuoteBatchTimer) OnQuoteBatchTimer();
}

void QuoteReception::OnWatchdogTimer() {
  m_window.KillTimer(kWatchdogTimer);
  // A companion at work on something else it was asked (a transfer that grows) sends no block
  // meanwhile and is no failure of the line.
  ULONGLONG lookAgainMs = 0;
  if (g_pNorrowLink->ReceptionCompanionLoss(m_watchdogArmedAt, kWatchdogMs, &lookAgainMs) == CompanionLoss::None) {
    // The delay is capped: an answer of 40000 looks again after 1000 ms, one of 300 after 300 ms.
    m_window.SetTimer(kWatchdogTimer, static_cast<UINT>(std::min<ULONGLONG>(lookAgainMs, kWatchdogLookMs)));
    return;
  }
  ShowPanelStatus("60secを超える通信異常が発生しました。");
  g_pNorrowLink->TerminateCompanion();
  m_host.RestartCompanion();
}

void QuoteReception::OnQuoteBatchTimer() {
  m_window.KillTimer(kQuoteBatchTimer);
  // A data job that reads the live issue fields runs: the quotes wait for its end.
  if (QuoteApplicationMustWait()) {
    m_window.SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
    return;
  }
  // Index data goes first. The timer may have been set for it alone, which is why the price flag
  // is tested separately afterwards.
  if (m_bIndexPending) {
    m_bIndexPending = 0;
    ApplyIndexData(*this);
  }
  if (!m_bQuoteBlockPending) return;
  if (!ApplyQuoteBatch(*this)) {
    m_window.SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
    return;
  }
  m_bQuoteBlockPending = 0;
  m_host.QuoteBlockApplied();
}

void QuoteReception::OnCopyData(const COPYDATASTRUCT* data) {
  if (g_pNorrowLink != nullptr) g_pNorrowLink->NoteCompanionWord();
  if (g_bReceiving == 1) ArmWatchdog();
  if (data == nullptr) return;
  switch (data->dwData) {
    case COPYKIND_PRICE_DATA:
      if (TakeBlock(*data, g_QuoteBlock)) {
        char text[64];
        std::snprintf(text, sizeof text, "株価データを受信しました。(銘柄数 %d):", static_cast<int>(g_QuoteBlock.count));
        ShowStatus(text);
        StartQuoteBatches();
      }
      break;
    // Accepted without any action, so that this kind does not fall into the default case and its
    // box.
    case COPYKIND_EXCHANGE_DATA:
      break;
    case COPYKIND_ISSUE_LIST:
      if (TakeBlock(*data, g_IssueRequestBlock)) ShowStatus("銘柄情報を受信しました。");
      break;
    case COPYKIND_INDEX_DATA:
      if (TakeIndexBlock(*data)) {
        if (QuoteApplicationMustWait()) {
          // Only a flag is kept, so several index blocks arriving during the wait lead to one
          // application.
          m_bIndexPending = 1;
          m_window.SetTimer(kQuoteBatchTimer, kQuoteBatchMs);
        } else {
          ApplyIndexData(*this);
        }
        ShowStatus("指標データを受信しました。");
      }
      break;
    default:
      m_window.MessageBox("不正な呼び出しを受けました", kProductTitle, MB_OK | MB_ICONEXCLAMATION);
      break;
  }
}
