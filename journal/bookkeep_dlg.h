// CBookkeepDlg: the bookkeeping dialog "記帳" (5400). It enters a new trade or works on one record
// of the journal (buys and sells, settles, returns a settled trade to open, splits, merges, takes
// delivery and delivers stock) on a private copy, and changes the journal only on 登録, which ends
// it with IDOK; the caller then rebuilds the rows and marks the journal modified.
//
//   CBookkeepDlg dlg(this);
//   dlg.m_mode = 1;            // 0 a new trade, 1 the record below
//   dlg.m_recordIndex = index; // -1 for a new trade
//   if (dlg.DoModal() == IDOK) ...
#pragma once

#include "journal/deal_dialog_look.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CBookkeepDlg : public CDialog {
 public:
  // The action 登録 carries out for an existing record.
  enum Action : int { kNoAction = 0, kSplitAction = 8, kMergeAction = 16, kTakeDeliveryAction = 32, kDeliverAction = 64 };

  // Fields of Recompute and ShowFields, by the engine's column ids; kTaxes stands for the three
  // income taxes, the side totals (bits no column uses) for the payment or receipt of the purchase
  // or the settlement.
  static constexpr DWORD kShares = DealColumnId::Shares, kProfit = DealColumnId::Profit | DealColumnId::ProfitRate;
  static constexpr DWORD kPayment = DealColumnId::Payment, kReceipt = DealColumnId::Receipt;
  static constexpr DWORD kDealTax = DealColumnId::DealTax, kExpenses = DealColumnId::Expenses;
  static constexpr DWORD kTaxes = DealColumnId::Withholding | DealColumnId::IncomeTax | DealColumnId::ResidentTax;
  static constexpr DWORD kBuySideTotal = 0x4000, kSettleSideTotal = 0x8000;
  static constexpr DWORD kBuyDate = DealColumnId::BuyDate, kBuyPrice = DealColumnId::BuyPrice;
  static constexpr DWORD kBuyAmount = DealColumnId::BuyAmount, kBuyCommission = DealColumnId::BuyCommission;
  static constexpr DWORD kBuyConsTax = DealColumnId::BuyConsTax;
  static constexpr DWORD kSettleDate = DealColumnId::SettleDate, kSettlePrice = DealColumnId::SettlePrice;
  static constexpr DWORD kSettleAmount = DealColumnId::SettleAmount;
  static constexpr DWORD kSettleCommission = DealColumnId::SettleCommission;
  static constexpr DWORD kSettleConsTax = DealColumnId::SettleConsTax;
  static constexpr DWORD kAllFields = 0xFFFFFFFF;

  // Buttons and radios of EnableButtons, by bit.
  static constexpr DWORD kNewButton = 1, kModifyButton = 2, kReopenButton = 4, kSplitButton = 8, kMergeButton = 16;
  static constexpr DWORD kTakeDeliveryButton = 32, kDeliverButton = 64, kSettleButton = 128, kRegisterButton = 0x100;
  static constexpr DWORD kCashRadio = 0x200, kMarginBuyRadio = 0x400, kMarginSellRadio = 0x800;
  static constexpr DWORD kWithheldRadio = 0x1000, kDeclaredRadio = 0x2000, kCodeButton = 0x4000, kReadingButton = 0x8000;

  // The working record zeroed but for today's buy date; a new trade with no action.
  explicit CBookkeepDlg(CWnd* parent = nullptr);
  ~CBookkeepDlg() override;

  // Recomputes the fields of the set in the order of the calculations; profit and rate always.
  void Recompute(DWORD fields);
  // Writes the fields of the set into their controls.
  void ShowFields(DWORD fields);
  void EnableButtons(DWORD enable, DWORD disable);
  // Takes the issue of the issue table (market, code, name, latest price as both unit prices).
  void SelectIssue(int issue);
  // Starts a new trade in the dialog.
  void NewEntry();
  // Makes the fields the record's state allows read-only or not.
  void LockByState();
  // For an open record whose issue left the issue table: offers the issues of the same code.
  void CheckIssueKnown();
  // Runs the purchase list on m_rows for the record; the number of rows selected.
  int RunPurchaseList(TradeRecord& record);

  int m_recordIndex = -1;
  int m_mode = 0;  // 0 new trade, 1 existing record
  TradeRecord m_work{};
  TradeRecord m_rest{};  // the remainder of a split or of a delivery
  bool m_hasRest = false;
  int m_action = kNoAction;
  double m_profit = 0;
  double m_profitRate = 0;
  DealListRow m_rows[CDealBook::kMaxPurchaseRows]{};
  int m_rowCount = 0;
  LONG m_selectedShares = 0;
  LONG m_selectedPrice = 0;
  LatestPrice m_latest{};
  CFont m_font;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Enter and OK move the focus on; they never end the dialog.
  void OnOK() override;
  // "/" opens the code look-up, "*" the reading look-up.
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDestroy();

  void OnEditFocus(UINT id);
  void OnEditKillFocus(UINT id);
  void OnOrderRadio(UINT id);
  void OnTaxRadio(UINT id);
  void OnIssueChosen();
  void OnBuyForm();
  void OnSettleForm();
  void OnCodeCall();
  void OnReadingCall();
  void OnNew();
  void OnModify();
  void OnReopen();
  void OnSplit();
  void OnMerge();
  void OnTakeDelivery();
  void OnDeliver();
  void OnSettle();
  void OnRegister();

 private:
  // The order kind 現物, 信用買い or 信用売り by its radio; the other order bits cleared.
  void ApplyOrderKind(UINT radio);
  // The order and tax radios, the tax edits and the form combos as the working record has them.
  void ShowKinds();
  // A form chosen in the combo: the record's form, the engine's remembered form, the recomputation.
  void ChooseForm(int combo, DWORD TradeRecord::*formId, DWORD recompute);
  // 登録 of an existing record by the pending action; false when a record could not be added.
  bool RegisterAction();
  bool HasIssue() const;
  bool HasRoom(int records);
  void SetReadOnly(int firstId, int lastId, bool readOnly);
  void Enable(int id, bool enable);
  void LookUp(BYTE nameSearch);

  DealDialogIme m_ime;
};
