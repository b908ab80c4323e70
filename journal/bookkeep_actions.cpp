// The bookkeeping dialog's buttons: what they prepare on the working record, and 登録, which alone
// changes the journal.
#include <algorithm>

#include "journal/bookkeep_dlg.h"
#include "journal/bookkeep_messages.h"
#include "journal/purchase_list_dlg.h"
#include "journal/split_dlg.h"
#include "resources/journal_book_resources.h"

using namespace TradeFlags;

namespace {

constexpr DWORD kSettleOrders = CashSell | Reverse | TakeDelivery | Deliver;
// The purchase figures are left out, as they already come out of the split or merge.
constexpr DWORD kRecomputeSettleSide = CBookkeepDlg::kSettleAmount | CBookkeepDlg::kSettleCommission |
                                       CBookkeepDlg::kSettleConsTax | CBookkeepDlg::kDealTax | CBookkeepDlg::kTaxes |
                                       CBookkeepDlg::kSettleSideTotal | CBookkeepDlg::kProfit;
constexpr DWORD kPreparedButtons = CBookkeepDlg::kSplitButton | CBookkeepDlg::kMergeButton |
                                   CBookkeepDlg::kTakeDeliveryButton | CBookkeepDlg::kDeliverButton;

}  // namespace

// Counts the records a registration would add, not those it changes; RegisterAction tests the
// limit again before it writes.
bool CBookkeepDlg::HasRoom(int records) {
  if (g_dealBook.RecordCount() + records <= CDealBook::kMaxRecords) return true;
  ShowBookkeepMessage(this, 4);
  return false;
}

void CBookkeepDlg::OnNew() {
  if (!HasRoom(1)) return;
  NewEntry();
  ShowFields(kAllFields);
}

void CBookkeepDlg::OnModify() {}

void CBookkeepDlg::OnSettle() {
  if (m_work.shares <= 0 || !HasIssue()) {
    ShowBookkeepMessage(this, 2);
    return;
  }
  // Changes only the working copy; the journal learns of it when OnRegister stores m_work.
  m_work.flags = (m_work.flags & ~StateMask) | Settled;
  LockByState();
  EnableButtons(kReopenButton, kSettleButton);
}

void CBookkeepDlg::OnReopen() {
  if (ShowBookkeepMessage(this, 1) != IDYES) return;
  m_work.flags = (m_work.flags & ~StateMask) | Open;
  LockByState();
  EnableButtons(kSettleButton, kReopenButton);
}

void CBookkeepDlg::OnSplit() {
  // Two places, because the original record stays, marked Split, beside its two parts.
  if (!HasRoom(2)) return;
  CSplitDlg split(this);
  split.m_shares = m_work.shares;
  split.m_font = &m_font;
  if (split.DoModal() != IDOK) return;
  TradeRecord part{};
  // Splitting 300 off 1000 shares puts 300 in part and leaves 700 in m_work; the lines below swap
  // them, so m_work is the 300 and m_rest the 700.
  if (!g_dealBook.SplitRecord(part, m_work, split.m_splitShares)) {
    ShowBookkeepMessage(this, 9);
    return;
  }
  // The working record keeps the shares split off; what is left is the remainder.
  m_rest = m_work;
  m_hasRest = true;
  m_work = part;
  Recompute(kRecomputeSettleSide);
  ShowFields(kAllFields);
  EnableButtons(0, kPreparedButtons);
  m_action = kSplitAction;
}

// Lets the user pick purchases and returns how many were picked, 0 after cancel. The dialog gets a
// copy of m_rows, so a cancel leaves the marks alone; after OK the rows with their marks come back
// for RegisterAction, and the callers go on with record as the merged purchase.
int CBookkeepDlg::RunPurchaseList(TradeRecord& record) {
  CPurchaseListDlg list(this);
  list.m_neededShares = m_work.shares;
  list.m_totalShares = record.shares;
  list.m_totalPrice = record.buyPrice;
  list.m_recordIndex = m_recordIndex;
  list.m_target = &record;
  std::copy(m_rows, m_rows + m_rowCount, list.m_rows);
  list.m_rowCount = m_rowCount;
  if (list.DoModal() != IDOK) return 0;
  std::copy(list.m_rows, list.m_rows + m_rowCount, m_rows);
  m_selectedShares = list.m_selectedShares;
  m_selectedPrice = list.m_selectedPrice;
  return list.m_selectedCount;
}

void CBookkeepDlg::OnMerge() {
  if (!HasRoom(1)) return;
  // A copy takes the listing and the merge, so m_work stays whole until two or more purchases are
  // picked.
  TradeRecord merged = m_work;
  g_dealBook.BuildPurchaseList(merged, m_work.flags & BuyOrderMask, m_rows, m_rowCount);
  if (m_rowCount < 2) {
    ShowBookkeepMessage(this, 5);
    return;
  }
  if (RunPurchaseList(merged) < 2) {
    ShowBookkeepMessage(this, 6);
    return;
  }
  m_work = merged;
  Recompute(kRecomputeSettleSide);
  ShowFields(kAllFields);
  EnableButtons(0, kPreparedButtons);
  m_action = kMergeAction;
}

void CBookkeepDlg::OnTakeDelivery() {
  if (!HasRoom(1)) return;
  const int answer = ShowBookkeepMessage(this, 31);
  if (answer == IDCANCEL) return;
  // Yes and No both turn the trade into a cash position; No leaves it open, Yes settles it at
  // once.
  ApplyOrderKind(IDC_BK_CASH);
  m_action = kTakeDeliveryAction;
  if (answer != IDYES) return;
  m_work.flags = (m_work.flags & ~StateMask) | Settled;
  LockByState();
  EnableButtons(kReopenButton, kPreparedButtons | kSettleButton);
}

void CBookkeepDlg::OnDeliver() {
  if (ShowBookkeepMessage(this, 32) != IDOK || !HasRoom(2)) return;
  TradeRecord listed = m_work;
  g_dealBook.BuildPurchaseList(listed, CashBuy, m_rows, m_rowCount);
  if (m_rowCount == 0) {
    ShowBookkeepMessage(this, 7);
    return;
  }
  // A single candidate starts out picked; the lowest bit of marks is what RegisterAction reads as
  // picked.
  if (m_rowCount == 1) m_rows[0].marks |= 1;
  // The pick is merged into a cash position, so that what is left of it stays one.
  TradeRecord delivered = *g_dealBook.Record(m_rows[0].record);
  delivered.shares = listed.shares;
  delivered.buyPrice = listed.buyPrice;
  if (RunPurchaseList(delivered) == 0) return;
  if (m_selectedShares < m_work.shares) {
    ShowBookkeepMessage(this, 8);
    return;
  }
  m_hasRest = false;
  // Picking 1500 shares for a short sale of 1000 gives part 1000 and leaves 500 in delivered,
  // which becomes m_rest and is stored as its own record.
  if (m_selectedShares > m_work.shares) {
    TradeRecord part{};
    g_dealBook.SplitRecord(part, delivered, m_work.shares);
    m_rest = delivered;
    m_hasRest = true;
    delivered = part;
  }
  // The short sale's own side becomes the settlement; the purchase is the delivered stock's.
  m_work.settlePrice = m_work.buyPrice;
  m_work.settleAmount = m_work.buyAmount;
  m_work.settleCommission = m_work.buyCommission;
  m_work.settleConsTax = m_work.buyConsTax;
  // The buy fields may be overwritten only now that the settlement side holds their old values.
  m_work.buyDate = delivered.buyDate;
  m_work.buyPrice = delivered.buyPrice;
  m_work.buyAmount = delivered.buyAmount;
  m_work.buyCommission = delivered.buyCommission;
  m_work.buyConsTax = delivered.buyConsTax;
  m_work.payment = delivered.payment;
  // Before Settled is set, because Recompute leaves the amounts and taxes of a settled trade
  // alone.
  ApplyOrderKind(IDC_BK_CASH);
  m_work.flags = (m_work.flags & ~StateMask) | Settled;
  LockByState();
  EnableButtons(0, kReopenButton | kPreparedButtons | kSettleButton);
  m_action = kDeliverAction;
}

void CBookkeepDlg::OnRegister() {
  if (m_work.shares <= 0 || !HasIssue()) {
    ShowBookkeepMessage(this, 2);
    return;
  }
  if (m_mode == 0) {
    // A new trade that was settled in the dialog keeps that state; one without a state becomes
    // open.
    if ((m_work.flags & StateMask) == 0) m_work.flags |= Open;
    if (g_dealBook.StoreRecord(m_work, -1) < 0) {
      ShowBookkeepMessage(this, 3);
      return;
    }
  } else if (!RegisterAction()) {
    ShowBookkeepMessage(this, 3);
    return;
  }
  EndDialog(IDOK);
}

bool CBookkeepDlg::RegisterAction() {
  CDealBook& book = g_dealBook;
  const LONG settleDate = m_work.settleDate;
  // Room is tested before the first write, so a full journal is not left half changed. A merge, a
  // taken delivery and a delivery without a rest add 1 record, a split or a delivery with a rest
  // 2.
  const int needed = m_action == kNoAction ? 0 : m_action == kSplitAction || (m_action == kDeliverAction && m_hasRest) ? 2 : 1;
  if (book.RecordCount() + needed > CDealBook::kMaxRecords) return false;
  int selected = 0;
  for (int i = 0; i < m_rowCount; ++i) selected += m_rows[i].marks & 1;
  switch (m_action) {
    case kNoAction:
      return book.StoreRecord(m_work, m_recordIndex) >= 0;
    case kSplitAction:
      // The original is kept as the Split record; the two parts are appended with index -1.
      book.SetRecordFlags(m_recordIndex, StateMask, Split, settleDate);
      book.StoreRecord(m_work, -1);
      book.StoreRecord(m_rest, -1);
      return true;
    case kMergeAction:
      book.SetStateOfSelected(0, m_rows, m_rowCount, settleDate);
      for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[i].marks & 1) book.SetRecordFlags(m_rows[i].record, 0, Merged, 0);
      book.StoreRecord(m_work, -1);
      return true;
    case kTakeDeliveryAction:
      // The old settlement order bits go too, so TakeDelivery stands alone among them.
      book.SetRecordFlags(m_recordIndex, StateMask | kSettleOrders, TakeDelivery, settleDate);
      book.StoreRecord(m_work, -1);
      return true;
    case kDeliverAction:
      // Each picked purchase is marked as delivered, and also as merged when two or more were
      // picked together.
      for (int i = 0; i < m_rowCount; ++i)
        if (m_rows[i].marks & 1)
          book.SetRecordFlags(m_rows[i].record, StateMask, Deliver | (selected >= 2 ? Merged : 0), settleDate);
      book.SetRecordFlags(m_recordIndex, StateMask, Deliver, settleDate);
      book.StoreRecord(m_work, -1);
      if (m_hasRest) book.StoreRecord(m_rest, -1);
      return true;
    default:
      return false;
  }
}
