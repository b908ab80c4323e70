/*
 * Edits one trade on a working copy, m_work, so that the journal stays untouched until the
 * register button stores it. Opening fills the copy from a stored record or from NewEntry. From
 * then on a typed value, radio or list choice takes the same path: it changes m_work, Recompute
 * derives what depends on it, and ShowFields writes the figures back to the controls. The state
 * bits in m_work.flags decide through LockByState what may still be edited, and through Recompute
 * which figures may still change. The tables at the top tie control ids, record members and
 * dependency bits together, so an added field needs its row there.
 */
#include "journal/bookkeep_dlg.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "issuedata/call_dlg.h"
#include "issuedata/engine/issue_table.h"
#include "journal/bookkeep_messages.h"
#include "journal/engine/deal_input.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "resources/journal_book_resources.h"
#include "widgets/engine/num_text.h"
#include "widgets/ime_ctrl.h"

using namespace TradeFlags;

namespace {

// Only Date is tested by kind; whole numbers and amounts are told apart by which of the two member
// pointers is set.
enum class Kind { Whole, Amount, Date, Rate };

// One field of the working record as an edit (or a static) shows it, with what a typed value
// makes the dialog recompute.
struct Field {
  int id;
  DWORD bit;
  Kind kind;
  LONG TradeRecord::*whole;
  double TradeRecord::*amount;
  // Bits for Recompute; a row leaves out its own bit where computing would overwrite the typed
  // figure.
  DWORD recompute;
};

// What moves after a purchase figure has changed. The total is Payment for a purchase and Receipt
// for a short sale, as Recompute picks it.
constexpr DWORD kBuyFollows = CBookkeepDlg::kTaxes | CBookkeepDlg::kBuySideTotal | CBookkeepDlg::kProfit;
constexpr DWORD kSettleFollows = CBookkeepDlg::kTaxes | CBookkeepDlg::kSettleSideTotal | CBookkeepDlg::kProfit;
constexpr DWORD kSettleSide = CBookkeepDlg::kSettleAmount | CBookkeepDlg::kSettleCommission |
                              CBookkeepDlg::kSettleConsTax | CBookkeepDlg::kDealTax | kSettleFollows;

using B = CBookkeepDlg;
// Dependencies run downwards: price, amount, commission, consumption tax, then taxes, total and
// profit. A typed buy commission therefore renews the consumption tax on it and what follows, but
// leaves price, amount and the commission itself alone. The tax rows end the chain: withholding
// still moves the settlement total, income and resident tax move profit alone.
const Field kFields[] = {
    {IDC_BK_SHARES, B::kShares, Kind::Whole, &TradeRecord::shares, nullptr, B::kAllFields},
    {IDC_BK_BUY_DATE, B::kBuyDate, Kind::Date, &TradeRecord::buyDate, nullptr, 0},
    {IDC_BK_BUY_PRICE, B::kBuyPrice, Kind::Whole, &TradeRecord::buyPrice, nullptr,
     B::kBuyAmount | B::kBuyCommission | B::kBuyConsTax | kBuyFollows},
    {IDC_BK_BUY_AMOUNT, B::kBuyAmount, Kind::Amount, nullptr, &TradeRecord::buyAmount,
     B::kBuyCommission | B::kBuyConsTax | kBuyFollows},
    {IDC_BK_BUY_COMMISSION, B::kBuyCommission, Kind::Whole, &TradeRecord::buyCommission, nullptr,
     B::kBuyConsTax | kBuyFollows},
    {IDC_BK_BUY_CONS_TAX, B::kBuyConsTax, Kind::Whole, &TradeRecord::buyConsTax, nullptr, kBuyFollows},
    {IDC_BK_PAYMENT, B::kPayment, Kind::Amount, nullptr, &TradeRecord::payment, B::kProfit},
    {IDC_BK_SETTLE_DATE, B::kSettleDate, Kind::Date, &TradeRecord::settleDate, nullptr, 0},
    {IDC_BK_SETTLE_PRICE, B::kSettlePrice, Kind::Whole, &TradeRecord::settlePrice, nullptr, kSettleSide},
    {IDC_BK_SETTLE_AMOUNT, B::kSettleAmount, Kind::Amount, nullptr, &TradeRecord::settleAmount,
     kSettleSide & ~B::kSettleAmount},
    {IDC_BK_SETTLE_COMMISSION, B::kSettleCommission, Kind::Whole, &TradeRecord::settleCommission, nullptr,
     B::kSettleConsTax | B::kDealTax | kSettleFollows},
    {IDC_BK_SETTLE_CONS_TAX, B::kSettleConsTax, Kind::Whole, &TradeRecord::settleConsTax, nullptr, kSettleFollows},
    {IDC_BK_RECEIPT, B::kReceipt, Kind::Amount, nullptr, &TradeRecord::receipt, B::kProfit},
    {IDC_BK_DEAL_TAX, B::kDealTax, Kind::Whole, &TradeRecord::dealTax, nullptr, kSettleFollows},
    {IDC_BK_EXPENSES, B::kExpenses, Kind::Whole, &TradeRecord::expenses, nullptr, kSettleFollows},
    {IDC_BK_WITHHOLDING, DealColumnId::Withholding, Kind::Whole, &TradeRecord::withholding, nullptr,
     B::kSettleSideTotal | B::kProfit},
    {IDC_BK_INCOME_TAX, DealColumnId::IncomeTax, Kind::Whole, &TradeRecord::incomeTax, nullptr, B::kProfit},
    {IDC_BK_RESIDENT_TAX, DealColumnId::ResidentTax, Kind::Whole, &TradeRecord::residentTax, nullptr, B::kProfit},
};

const Field* FieldOf(UINT id) {
  for (const Field& f : kFields)
    if (f.id == static_cast<int>(id)) return &f;
  return nullptr;
}

// Buttons and radios of EnableButtons, bit 1 << k for the k-th.
constexpr int kButtonIds[] = {IDC_BK_NEW,      IDC_BK_MODIFY,        IDC_BK_REOPEN,      IDC_BK_SPLIT,
                              IDC_BK_MERGE,    IDC_BK_TAKE_DELIVERY, IDC_BK_DELIVER,     IDC_BK_SETTLE,
                              IDC_BK_REGISTER, IDC_BK_CASH,          IDC_BK_MARGIN_BUY,  IDC_BK_MARGIN_SELL,
                              IDC_BK_WITHHELD, IDC_BK_DECLARED,      IDC_BK_CODE_CALL,   IDC_BK_READING_CALL};

// A margin sale wins over a margin purchase, and flags with neither, even none at all, count as
// cash.
UINT OrderRadioOf(DWORD flags) {
  if (flags & MarginSell) return IDC_BK_MARGIN_SELL;
  if (flags & MarginBuy) return IDC_BK_MARGIN_BUY;
  return IDC_BK_CASH;
}

// The buttons an order kind leaves no sense in: 現引き and 現渡し for cash, 現渡し for a margin
// purchase, 現引き for a short sale.
DWORD ButtonsOutOfOrder(UINT radio) {
  if (radio == IDC_BK_CASH) return B::kTakeDeliveryButton | B::kDeliverButton;
  return radio == IDC_BK_MARGIN_BUY ? B::kDeliverButton : B::kTakeDeliveryButton;
}

// The issue-table index of the issue with market and code, -1 when it is not there.
int TableIssue(BYTE market, WORD code) {
  for (int i = 0; i < theIssueTable.IssueCount && i < kMaxIssues; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    if (e != nullptr && e->code == code && e->Market() == market) return i;
  }
  return -1;
}

}  // namespace

// The range entries need consecutive control ids: the edits from shares to resident tax, the three
// order radios and the two tax radios. OnOrderRadio also computes with the distance between the
// order radios.
BEGIN_MESSAGE_MAP(CBookkeepDlg, CDialog)
ON_WM_DESTROY()
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_BK_SHARES, IDC_BK_RESIDENT_TAX, OnEditFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BK_SHARES, IDC_BK_RESIDENT_TAX, OnEditKillFocus)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BK_CASH, IDC_BK_MARGIN_SELL, OnOrderRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_BK_WITHHELD, IDC_BK_DECLARED, OnTaxRadio)
ON_CBN_SELCHANGE(IDC_BK_ISSUE, OnIssueChosen)
ON_CBN_SELCHANGE(IDC_BK_BUY_FORM, OnBuyForm)
ON_CBN_SELCHANGE(IDC_BK_SETTLE_FORM, OnSettleForm)
ON_BN_CLICKED(IDC_BK_CODE_CALL, OnCodeCall)
ON_BN_CLICKED(IDC_BK_READING_CALL, OnReadingCall)
ON_BN_CLICKED(IDC_BK_NEW, OnNew)
ON_BN_CLICKED(IDC_BK_MODIFY, OnModify)
ON_BN_CLICKED(IDC_BK_REOPEN, OnReopen)
ON_BN_CLICKED(IDC_BK_SPLIT, OnSplit)
ON_BN_CLICKED(IDC_BK_MERGE, OnMerge)
ON_BN_CLICKED(IDC_BK_TAKE_DELIVERY, OnTakeDelivery)
ON_BN_CLICKED(IDC_BK_DELIVER, OnDeliver)
ON_BN_CLICKED(IDC_BK_SETTLE, OnSettle)
ON_BN_CLICKED(IDC_BK_REGISTER, OnRegister)
END_MESSAGE_MAP()

CBookkeepDlg::CBookkeepDlg(CWnd* parent) : CDialog(IDD_BOOKKEEP, parent) { m_work.buyDate = CDealBook::Today(); }

CBookkeepDlg::~CBookkeepDlg() = default;

// Opening ------------------------------------------------------------------------------------------

BOOL CBookkeepDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_ime.Close(GetSafeHwnd());
  CreateDealDialogFont(m_font);
  SetDealDialogFont(*this, &m_font);
  if (auto* issues = static_cast<CComboBox*>(GetDlgItem(IDC_BK_ISSUE))) {
    for (int i = 0; i < theIssueTable.IssueCount && i < kMaxIssues; ++i) {
      const IssueEntry* e = IssueEntryTable[i];
      if (e == nullptr) continue;
      const int item = issues->AddString(CDealBook::FormatIssue(e->Market(), e->code, e->name).c_str());
      // The item carries its table index, because list positions differ once a null slot is
      // skipped or the list sorts.
      issues->SetItemData(item, static_cast<DWORD_PTR>(i));
    }
  }
  for (int id : {IDC_BK_BUY_FORM, IDC_BK_SETTLE_FORM}) {
    auto* forms = static_cast<CComboBox*>(GetDlgItem(id));
    // ChooseForm and ShowKinds use the list position as the form slot, so the forms must be added
    // in slot order.
    for (int slot = 0; forms != nullptr && slot < g_dealBook.formCount; ++slot)
      if (const CommissionForm* form = g_dealBook.Form(slot)) forms->AddString(form->name);
  }
  const TradeRecord* stored = m_mode == 1 ? g_dealBook.Record(m_recordIndex) : nullptr;
  if (stored == nullptr) {
    NewEntry();
  } else {
    m_work = *stored;
    // Before the texts are filled, as the user may pick another market and name for the trade
    // here.
    CheckIssueKnown();
    GetDlgItem(IDC_BK_ISSUE)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_BK_SHARES)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_BK_ISSUE_TEXT)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_BK_SHARES_TEXT)->ShowWindow(SW_SHOW);
    SetDlgItemText(IDC_BK_ISSUE_TEXT, CDealBook::FormatIssue(m_work.market, m_work.code, m_work.name).c_str());
    EnableButtons(0, kCodeButton | kReadingButton | kReopenButton | ButtonsOutOfOrder(OrderRadioOf(m_work.flags)));
    ShowKinds();
    // Profit alone, so that opening a stored trade does not recalculate its registered figures.
    Recompute(kProfit);
    if ((m_work.flags & StateMask) == Settled) EnableButtons(kReopenButton, kSettleButton);
    LockByState();
  }
  ShowFields(kAllFields);
  // A new trade starts with its issue.
  if (m_mode == 0) {
    GotoDlgCtrl(GetDlgItem(IDC_BK_ISSUE));
    return FALSE;
  }
  return TRUE;
}

// Sets the controls that follow the kind bits in flags and the form ids. Withholding can be typed
// only for a withheld trade, income and resident tax only for a declared one.
void CBookkeepDlg::ShowKinds() {
  CheckRadioButton(IDC_BK_CASH, IDC_BK_MARGIN_SELL, static_cast<int>(OrderRadioOf(m_work.flags)));
  const bool declared = (m_work.flags & Declared) != 0;
  CheckRadioButton(IDC_BK_WITHHELD, IDC_BK_DECLARED, declared ? IDC_BK_DECLARED : IDC_BK_WITHHELD);
  Enable(IDC_BK_WITHHOLDING, !declared);
  Enable(IDC_BK_INCOME_TAX, declared);
  Enable(IDC_BK_RESIDENT_TAX, declared);
  const int buyForm = g_dealBook.FindFormIndex(m_work.buyFormId);
  const int settleForm = g_dealBook.FindFormIndex(m_work.settleFormId);
  static_cast<CComboBox*>(GetDlgItem(IDC_BK_BUY_FORM))->SetCurSel(buyForm);
  static_cast<CComboBox*>(GetDlgItem(IDC_BK_SETTLE_FORM))->SetCurSel(settleForm);
}

// Starts from an empty record and forgets the opened one, any prepared action and its rest, so
// registering afterwards appends a new trade. No state bit is set: that lets Recompute work out
// the purchase side and makes OnRegister choose Open.
void CBookkeepDlg::NewEntry() {
  m_mode = 0;
  m_recordIndex = -1;
  m_action = kNoAction;
  m_hasRest = false;
  m_work = TradeRecord{};
  m_work.flags = Declared | CashBuy | CashSell;
  m_work.buyDate = m_work.settleDate = CDealBook::Today();
  // The form used last, or -1 when the book has no form in that slot.
  const int form = g_dealBook.Form(g_dealBook.rememberedForm) ? g_dealBook.rememberedForm : -1;
  m_work.buyFormId = m_work.settleFormId = static_cast<DWORD>(g_dealBook.GetFormId(form));
  GetDlgItem(IDC_BK_ISSUE)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_BK_SHARES)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_BK_ISSUE_TEXT)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_BK_SHARES_TEXT)->ShowWindow(SW_HIDE);
  LockByState();
  // After LockByState, which turns split and merge on for any unsettled trade; a new one has
  // nothing to split or merge yet.
  EnableButtons(kCashRadio | kMarginBuyRadio | kMarginSellRadio | kCodeButton | kReadingButton,
                kModifyButton | kReopenButton | kSplitButton | kMergeButton | kTakeDeliveryButton | kDeliverButton |
                    kSettleButton);
  ShowKinds();
  auto* issues = static_cast<CComboBox*>(GetDlgItem(IDC_BK_ISSUE));
  issues->SetCurSel(-1);
  if (g_dealBook.listMode == 1) {
    const std::string text = CDealBook::FormatIssue(g_dealBook.singleMarket, g_dealBook.singleCode, g_dealBook.singleName);
    const int item = issues->FindStringExact(-1, text.c_str());
    if (item >= 0) {
      issues->SetCurSel(item);
      SelectIssue(static_cast<int>(issues->GetItemData(item)));
    }
  }
  Recompute(kProfit);
}

// For an open trade whose issue is not in the table, offers the issues with the same code one by
// one and takes market and name of the accepted one into m_work. It stops after five refusals.
// Message 41 comes when the code was not found at all, not when the user refused each offer.
void CBookkeepDlg::CheckIssueKnown() {
  if ((m_work.flags & StateMask) != Open || TableIssue(m_work.market, m_work.code) >= 0) return;
  if (ShowBookkeepMessage(this, 40) != IDYES) return;
  int refused = 0;
  bool found = false;
  for (int i = g_dealBook.FindIssueByCode(m_work.code, 0); i >= 0 && refused < 5;
       i = g_dealBook.FindIssueByCode(m_work.code, i + 1)) {
    const IssueEntry* e = IssueEntryTable[i];
    found = true;
    const std::string question = std::string("検索の結果、以下の銘柄が抽出されました。\n\n") +
                                 CDealBook::FormatIssue(e->Market(), e->code, e->name) + "\n\nこの銘柄に変更しますか？";
    if (MessageBox(question.c_str(), "記帳", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      m_work.market = e->Market();
      std::snprintf(m_work.name, sizeof m_work.name, "%s", e->name);
      return;
    }
    ++refused;
  }
  if (!found) ShowBookkeepMessage(this, 41);
}

void CBookkeepDlg::SelectIssue(int issue) {
  if (issue < 0 || issue >= theIssueTable.IssueCount || issue >= kMaxIssues || IssueEntryTable[issue] == nullptr)
    return;
  const IssueEntry& e = *IssueEntryTable[issue];
  m_work.market = e.Market();
  m_work.code = e.code;
  std::snprintf(m_work.name, sizeof m_work.name, "%s", e.name);
  m_work.marks |= 1;
  g_dealBook.GetLatestPrice(issue, m_latest);
  // Both sides start at the latest price, so the two prices cancel out until one of them is
  // edited.
  m_work.buyPrice = m_work.settlePrice = m_latest.price;
  Recompute(kAllFields);
  ShowFields(kAllFields);
  // The settle button needs shares and an issue; whichever is entered last turns it on, here or in
  // OnEditKillFocus.
  if (m_work.shares > 0) EnableButtons(kSettleButton, 0);
}

// Fields -------------------------------------------------------------------------------------------

void CBookkeepDlg::Recompute(DWORD fields) {
  namespace C = DealColumnId;
  CDealBook& book = g_dealBook;
  TradeRecord& r = m_work;
  const DWORD state = r.flags & StateMask;
  // A settled trade keeps its amounts and taxes as they were stored; profit and its rate are still
  // worked out below.
  if (state != Settled) {
    const bool isShort = (r.flags & MarginSell) != 0;
    // Computes a field only when its bit was asked for. The calls are in order of dependency:
    // commission needs the amount, consumption tax the commission.
    auto step = [&](DWORD bit, DWORD id) {
      if (fields & bit) book.ComputeField(r, id);
    };
    // The purchase of a registered trade is what it was bought for.
    if (state == 0) {
      step(kBuyAmount, C::BuyAmount);
      step(kBuyCommission, C::BuyCommission);
      step(kBuyConsTax, C::BuyConsTax);
    }
    step(kSettleAmount, C::SettleAmount);
    step(kSettleCommission, C::SettleCommission);
    step(kSettleConsTax, C::SettleConsTax);
    step(kDealTax, C::DealTax);
    // Withheld tax is worked out before the totals because it enters the settlement total; the
    // taxes of a declared trade follow at the end, as they touch nothing but the profit.
    if ((fields & kTaxes) && (r.flags & Withheld)) book.CalcRecordTaxes(r);
    step(kPayment, C::Payment);
    step(kReceipt, C::Receipt);
    // A short sale receives money at its opening and pays at its settlement, so the two totals
    // change places: a new settlement price renews Payment, not Receipt.
    step(kBuySideTotal, isShort ? C::Receipt : C::Payment);
    step(kSettleSideTotal, isShort ? C::Payment : C::Receipt);
    if ((fields & kTaxes) && (r.flags & Declared)) book.CalcRecordTaxes(r);
  }
  m_profit = book.ComputeField(r, C::Profit);
  m_profitRate = book.ComputeField(r, C::ProfitRate);
}

void CBookkeepDlg::ShowFields(DWORD fields) {
  for (const Field& f : kFields) {
    if (!(fields & f.bit)) continue;
    const std::string text = f.kind == Kind::Date ? CDealBook::GetDateText(m_work.*f.whole)
                             : f.whole != nullptr ? WholeText(m_work.*f.whole)
                                                  : WholeText(m_work.*f.amount);
    SetDlgItemText(f.id, text.c_str());
  }
  if (fields & kShares) SetDlgItemText(IDC_BK_SHARES_TEXT, WholeText(m_work.shares).c_str());
  if (fields & kProfit) {
    char rate[64];
    SetDlgItemText(IDC_BK_PROFIT, WholeText(m_profit).c_str());
    SetDlgItemText(IDC_BK_PROFIT_RATE, (std::string(g_NumText.FormatDouble(m_profitRate, rate, 0, 2)) + "%").c_str());
  }
}

void CBookkeepDlg::OnEditFocus(UINT id) {
  CImeCtrl::SetOpenStatus(GetSafeHwnd(), FALSE);
  if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(static_cast<int>(id)))) edit->SetSel(0, -1);
}

void CBookkeepDlg::OnEditKillFocus(UINT id) {
  const Field* f = FieldOf(id);
  CWnd* edit = GetDlgItem(static_cast<int>(id));
  // Read-only fields are left out, so tabbing through a locked figure starts no recalculation.
  if (f == nullptr || edit == nullptr || (edit->GetStyle() & ES_READONLY)) return;
  CString text;
  GetDlgItemText(static_cast<int>(id), text);
  // A value the field cannot hold is refused: the old one is shown again.
  bool taken = false;
  if (f->kind == Kind::Date) taken = ParseTypedDate(text.GetString(), m_work.*f->whole);
  else if (f->whole != nullptr) taken = ParseTypedWhole(text.GetString(), m_work.*f->whole);
  else taken = ParseTypedAmount(text.GetString(), m_work.*f->amount);
  if (taken) Recompute(f->recompute);
  // All fields are written again: a taken value comes back formatted, a refused one is replaced by
  // the old.
  ShowFields(kAllFields);
  if (taken && f->id == IDC_BK_SHARES && m_work.shares > 0 && HasIssue()) EnableButtons(kSettleButton, 0);
}

// Replaces the buy order bits and bits 12 to 19 as one set, so no trace of the former kind
// remains; the rest of flags is kept. The purchase amount and commission are not recalculated.
void CBookkeepDlg::ApplyOrderKind(UINT radio) {
  const DWORD kind = radio == IDC_BK_CASH ? CashBuy | CashSell
                     : radio == IDC_BK_MARGIN_BUY ? MarginBuy | 0x2000
                                                  : MarginSell | 0x4000;
  m_work.flags = (m_work.flags & ~(BuyOrderMask | 0xFF000u)) | kind;
  CheckRadioButton(IDC_BK_CASH, IDC_BK_MARGIN_SELL, static_cast<int>(radio));
  Recompute(kTaxes | kDealTax | kReceipt | kPayment | kProfit);
  ShowFields(kAllFields);
}

void CBookkeepDlg::OnOrderRadio(UINT id) {
  // A click on the current kind changes nothing. The second test lets a record without order bits
  // through, since OrderRadioOf reports it as cash.
  if (OrderRadioOf(m_work.flags) == id && (m_work.flags & (BuyOrderMask | 0xFF000u))) return;
  if (m_mode == 1) {
    // On a stored trade the choice locks out the others: with margin buy clicked, the shift by 1
    // spares kMarginBuyRadio and the other two radios go off.
    DWORD others = (kCashRadio | kMarginBuyRadio | kMarginSellRadio) & ~(kCashRadio << (id - IDC_BK_CASH));
    EnableButtons(0, others | ButtonsOutOfOrder(id));
  }
  ApplyOrderKind(id);
}

void CBookkeepDlg::OnTaxRadio(UINT id) {
  const DWORD kind = id == IDC_BK_DECLARED ? Declared : Withheld;
  if ((m_work.flags & TaxKindMask) == kind) return;
  m_work.flags = (m_work.flags & ~TaxKindMask) | kind;
  ShowKinds();
  // The settlement total is included because withholding is part of it.
  Recompute(kTaxes | kSettleSideTotal | kProfit);
  ShowFields(kAllFields);
}

void CBookkeepDlg::OnIssueChosen() {
  auto* issues = static_cast<CComboBox*>(GetDlgItem(IDC_BK_ISSUE));
  const int item = issues->GetCurSel();
  if (item >= 0) SelectIssue(static_cast<int>(issues->GetItemData(item)));
}

void CBookkeepDlg::ChooseForm(int combo, DWORD TradeRecord::*formId, DWORD recompute) {
  const int slot = static_cast<CComboBox*>(GetDlgItem(combo))->GetCurSel();
  if (slot < 0) return;
  m_work.*formId = static_cast<DWORD>(g_dealBook.GetFormId(slot));
  g_dealBook.rememberedForm = slot;
  Recompute(recompute);
  ShowFields(kAllFields);
}

void CBookkeepDlg::OnBuyForm() {
  ChooseForm(IDC_BK_BUY_FORM, &TradeRecord::buyFormId, kBuyCommission | kBuyConsTax | kBuyFollows);
}

void CBookkeepDlg::OnSettleForm() {
  ChooseForm(IDC_BK_SETTLE_FORM, &TradeRecord::settleFormId, kSettleCommission | kSettleConsTax | kSettleFollows);
}

void CBookkeepDlg::LookUp(BYTE nameSearch) {
  CCallDlg call(nameSearch, kCallSourceIssues, this);
  const int issue = call.GetSelected();
  if (issue < 0) return;
  auto* issues = static_cast<CComboBox*>(GetDlgItem(IDC_BK_ISSUE));
  for (int item = 0; item < issues->GetCount(); ++item)
    if (static_cast<int>(issues->GetItemData(item)) == issue) issues->SetCurSel(item);
  // SetCurSel raises no selection message, so the issue is taken over by this call; that also
  // covers an issue missing from the list.
  SelectIssue(issue);
}

void CBookkeepDlg::OnCodeCall() { LookUp(0); }
void CBookkeepDlg::OnReadingCall() { LookUp(1); }

// States and controls ------------------------------------------------------------------------------

void CBookkeepDlg::Enable(int id, bool enable) {
  if (CWnd* c = GetDlgItem(id)) c->EnableWindow(enable ? TRUE : FALSE);
}

// Bits in neither mask keep their buttons as they are; a bit in both ends up disabled, as disable
// is applied second.
void CBookkeepDlg::EnableButtons(DWORD enable, DWORD disable) {
  for (size_t k = 0; k < std::size(kButtonIds); ++k) {
    const DWORD bit = 1u << k;
    if (enable & bit) Enable(kButtonIds[k], true);
    if (disable & bit) Enable(kButtonIds[k], false);
  }
}

void CBookkeepDlg::SetReadOnly(int firstId, int lastId, bool readOnly) {
  for (int id = firstId; id <= lastId; ++id)
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
}

// Locks in three stages: without a state nothing is locked, Open locks the issue and the purchase
// side, Settled the settlement side too. Call it after each change of the state bits. It does not
// turn the delivery buttons back on, since they depend on the order kind; that is left to the
// callers.
void CBookkeepDlg::LockByState() {
  const DWORD state = m_work.flags & StateMask;
  const bool registered = state == Open || state == Settled;
  const bool settled = state == Settled;
  SetReadOnly(IDC_BK_SHARES, IDC_BK_BUY_CONS_TAX, registered);
  Enable(IDC_BK_BUY_FORM, !registered);
  Enable(IDC_BK_ISSUE, !registered);
  EnableButtons(registered ? 0 : kCodeButton | kReadingButton, registered ? kCodeButton | kReadingButton : 0);
  SetReadOnly(IDC_BK_SETTLE_DATE, IDC_BK_RESIDENT_TAX, settled);
  Enable(IDC_BK_SETTLE_FORM, !settled);
  if (settled) {
    const bool declared = (m_work.flags & Declared) != 0;
    EnableButtons(declared ? kDeclaredRadio : kWithheldRadio,
                  kSplitButton | kMergeButton | kTakeDeliveryButton | kDeliverButton |
                      (declared ? kWithheldRadio : kDeclaredRadio));
  } else {
    EnableButtons(kSplitButton | kMergeButton | kWithheldRadio | kDeclaredRadio, 0);
  }
}

// Either is enough, so an issue with code 0 counts when it has a name.
bool CBookkeepDlg::HasIssue() const { return m_work.code != 0 || m_work.name[0] != '\0'; }

// Keys ---------------------------------------------------------------------------------------------

void CBookkeepDlg::OnOK() { NextDlgCtrl(); }

BOOL CBookkeepDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    // The slash is VK_OEM_2 without Shift, or the key pad's; a non-negative GetKeyState means
    // Shift is up.
    const bool slash = (msg->wParam == VK_OEM_2 && GetKeyState(VK_SHIFT) >= 0) || msg->wParam == VK_DIVIDE;
    const bool star = msg->wParam == VK_MULTIPLY;
    if (slash || star) {
      CWnd* button = GetDlgItem(slash ? IDC_BK_CODE_CALL : IDC_BK_READING_CALL);
      if (button != nullptr && button->IsWindowEnabled()) {
        // Moving the focus first lets the edit being left take its value through OnEditKillFocus
        // before the lookup opens.
        GotoDlgCtrl(button);
        static_cast<CButton*>(button)->Click();
      }
      // Swallowed even when the button is disabled, so the character does not reach an edit.
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

void CBookkeepDlg::OnDestroy() {
  m_ime.Restore(GetSafeHwnd());
  CDialog::OnDestroy();
}
