// The asset window's commands on the records, the list mode and the journal's options.
#include <algorithm>

#include "journal/asset_wnd.h"
#include "journal/bookkeep_dlg.h"
#include "journal/commission_dlg.h"
#include "journal/deal_env_sheet.h"
#include "journal/deal_print_dlg.h"
#include "journal/deal_list_font.h"
#include "journal/deal_lists.h"
#include "journal/engine/deal_book.h"
#include "journal/tax_rate_dlg.h"
#include "platform/win/user.h"

namespace {

constexpr DWORD kStateBits = 15;  // 0: a history record

// The bookkeeping dialog on a record, or on a new trade with record -1; true after 登録.
bool RunBookkeeping(CWnd* parent, int record) {
  CBookkeepDlg dlg(parent);
  dlg.m_mode = record >= 0 ? 1 : 0;
  dlg.m_recordIndex = record;
  return dlg.DoModal() == IDOK;
}

}  // namespace

// BuildRows must come before Refresh, which lays the list out over the new rows. Pass modifies as
// false when only the choice of rows changed, as a new filter does.
void CAssetWnd::Rebuild(bool modifies) {
  g_dealBook.BuildRows();
  Refresh();
  if (modifies) g_dealBook.modified = true;
}

void CAssetWnd::ShowFreshList() {
  g_dealBook.BuildRows();
  // The columns depend on the list mode, so they are ordered before the layout; the scroll to the
  // last row precedes Refresh, which copies the list's cursor into the book.
  g_dealBook.BuildColumnOrder();
  RecalcLayout();
  if (m_list != nullptr) m_list->ScrollToEnd();
  Refresh();
}

void CAssetWnd::OnArrange() {
  if (g_dealBook.RowCount() < 1) return;
  g_dealBook.ArrangeRecords();
  Rebuild(true);
}

void CAssetWnd::OnPrint() {
  if (m_list == nullptr) return;
  const int rowHeight = std::max<LONG>(g_dealBook.listRowHeight, 1);
  const int height = m_list->m_gridRect.bottom - m_list->m_gridRect.top;
  const int first = m_list->m_firstRow - 1;
  // A grid of 480 with rows of 24 holds 20 rows; with 2 fixed ones and m_firstRow at 31, first is
  // 30 and last 30 + 18 - 1 = 47, cut to the last row that exists.
  const int last = std::min(first + (height / rowHeight - m_list->m_fixedRows) - 1, g_dealBook.RowCount() - 1);
  CDealPrintDlg dlg(this);
  dlg.m_presetFirst = first;
  dlg.m_presetLast = last;
  dlg.DoModal();
}

void CAssetWnd::OnBookkeeping() {
  // -1 means the cursor stands on no record, which turns the command into the entry of a new
  // trade.
  const int record = m_list != nullptr ? m_list->GetCurrentRecord() : -1;
  if (record != -1 && g_dealBook.RecordCount() >= 1) {
    if (g_dealBook.TestFlags(record, 0, kStateBits)) {
      ShowMessage(11);
      return;
    }
    if (!RunBookkeeping(this, record)) return;
  } else {
    // Only a new trade needs a free place here; the dialog checks again for what its own buttons
    // add.
    if (g_dealBook.RecordCount() + 1 > CDealBook::kMaxRecords) {
      ShowMessage(52);
      return;
    }
    if (!RunBookkeeping(this, -1)) return;
  }
  Rebuild(true);
}

void CAssetWnd::OnDeleteRecord() {
  const int record = m_list != nullptr ? m_list->GetCurrentRecord() : -1;
  if (record == -1 || g_dealBook.RecordCount() < 1) return;
  g_dealBook.DeleteRecord(record);
  Rebuild(true);
}

void CAssetWnd::OnUndoDelete() {
  g_dealBook.UndoDelete();
  Rebuild(false);
}

void CAssetWnd::OnPassword() { g_dealBook.ChangePassword(); }

void CAssetWnd::OnCommissionMaint() {
  CCommissionDlg dlg(this);
  if (dlg.DoModal() != IDOK) return;
  if (m_list != nullptr) m_list->ScrollToEnd();
  Refresh();
  g_dealBook.modified = true;
}

void CAssetWnd::OnTaxRates() {
  CTaxRateDlg dlg(this);
  // The dialog works on a copy, so cancelling leaves the book's rates as they were.
  std::copy(std::begin(g_dealBook.taxRates), std::end(g_dealBook.taxRates), dlg.m_rate);
  if (dlg.DoModal() != IDOK) return;
  std::copy(std::begin(dlg.m_rate), std::end(dlg.m_rate), g_dealBook.taxRates);
  Refresh();
  g_dealBook.modified = true;
}

void CAssetWnd::SetListMode(WORD mode, int onlyIfChanged) {
  // With onlyIfChanged other than 1 the same mode runs again, which in mode 1 looks up the issue
  // at the cursor afresh.
  if (mode == g_dealBook.listMode && onlyIfChanged == 1) return;
  if (mode == 1) {
    const int row = m_list != nullptr ? m_list->m_current.row - 1 : -1;
    // Checked before listMode changes, so a refusal leaves the view untouched.
    if (g_dealBook.FindIssueOfRow(row) <= 0) {
      ShowMessage(10);
      return;
    }
    g_dealBook.listMode = 1;
    g_dealBook.filterMask |= DealFilterBit::SingleList;
  } else {
    g_dealBook.listMode = mode;
    g_dealBook.filterMask &= ~DealFilterBit::SingleList;
  }
  ShowFreshList();
}

void CAssetWnd::OnOptions() {
  CDealEnvSheet sheet("資産管理ｵﾌﾟｼｮﾝ", this, 0);
  sheet.LoadFromBook();
  if (sheet.DoModal() != IDOK) return;
  sheet.StoreToBook();
  // The font is made anew before it is measured, and the grids get its pointer and row height
  // before RecalcLayout places them by the new sizes.
  MakeDealListFont();
  MeasureFont();
  for (CKGridWnd* grid : {static_cast<CKGridWnd*>(m_list), static_cast<CKGridWnd*>(m_totals)}) {
    if (grid == nullptr) continue;
    grid->m_pFont = &DealListFont();
    grid->m_rowHeight = g_dealBook.listRowHeight;
  }
  g_dealBook.BuildColumnOrder();
  RecalcLayout();
  Refresh();
}
