// The bookkeeping dialog and the purchase-list and split dialogs it opens, driven inside their
// loops as a person would fill and press them; the journal is checked after 登録.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "journal/bookkeep_dlg.h"
#include "journal/bookkeep_messages.h"
#include "journal/engine/deal_input.h"
#include "journal/engine/deal_messages.h"
#include "journal/purchase_list_dlg.h"
#include "journal/split_dlg.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog_units.h"
#include "platform/afx/list_controls.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "resources/journal_book_resources.h"
#include "tests/journal/engine/deal_fixtures.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"

namespace {

using namespace TradeFlags;

// The cast is unchecked, so this may be used just for a shown window that belongs to a CDialog,
// not for a message box.
CDialog* DialogOf(const testhooks::Shown& shown) { return static_cast<CDialog*>(CWnd::FromHandle(shown.window)); }

// A control's notification, as the control sends it.
void Notify(CDialog* d, int id, int code) {
  // SendMessage returns after the dialog's handler has run, so a caller can check the outcome on
  // its next line.
  d->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(d->GetDlgItem(id)->GetSafeHwnd()));
}
// Typing into an edit and leaving it.
void Type(CDialog* d, int id, const char* text) {
  // Setting the text moves no focus. The dialog takes a typed value when the field is left, so
  // that notification has to be sent by hand.
  d->SetDlgItemText(id, text);
  Notify(d, id, EN_KILLFOCUS);
}
// A click on an enabled button; a disabled one fails the test.
void Click(CDialog* d, int id) {
  CWnd* b = d->GetDlgItem(id);
  // A failed ASSERT returns from Click alone; the steps of the test that called it carry on.
  ASSERT_NE(b, nullptr) << id;
  ASSERT_TRUE(b->IsWindowEnabled()) << id;
  static_cast<CButton*>(b)->Click();
}
// Hands the text back as a std::string, so that EXPECT_EQ compares contents and not pointers.
std::string Text(CDialog* d, int id) {
  CString t;
  d->GetDlgItemText(id, t);
  return t.GetString();
}
bool Enabled(CDialog* d, int id) { return d->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
// A field locked against typing is told by its edit style, not by being disabled, so Enabled would
// not notice it.
bool ReadOnly(CDialog* d, int id) { return (d->GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }
// Queues the answer to one of the dialog's messages, checking it is that message.
void Expect(int code, int button) {
  // Has to be called before the click that brings the message up, and in the order the messages
  // come, because the queued answers are used up one after another. The callback takes code and
  // button by value since it runs after Expect has returned.
  testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "記帳", .button = button,
                          .callback = [code, button](const testhooks::Shown& s) {
                            EXPECT_EQ(s.text, BookkeepMessageText(code)) << "message " << code;
                            return button;
                          }});
}

// The dialogs work on the global journal and issue table, so the fixture puts both into a known
// state for each test: an empty journal, one standard commission form, and two issues, 1234 on
// market 0 at 1,000 yen and 7203 on market 1 at 2,000 yen. Tests store positions with Store, drive
// the dialog through Run and read the result back with Stored.
class BookkeepDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_dealBook.ClearJournal();
    // Forms left by an earlier test would change the commissions and the form ids that the tests
    // expect; the settlement test, for one, adds a second form.
    for (int i = 0; i < CDealBook::kMaxForms; ++i) g_dealBook.FreeForm(i);
    g_dealBook.formCount = 0;
    // Choosing a form in the dialog changes this value, so without the reset a later test's new
    // trade could start with another form.
    g_dealBook.rememberedForm = 0;
    g_dealBook.listMode = 0;
    AddStandardForm(g_dealBook);
    AddIssue(0, 1234, 0, "テスト", 1000);
    AddIssue(1, 7203, 1, "北浜精機", 2000);
    // Set after both slots are filled, so that the count never covers an entry that is not there.
    theIssueTable.IssueCount = 2;
  }
  void TearDown() override {
    theIssueTable.IssueCount = 0;
    g_dealBook.ClearJournal();
  }
  // The market goes into the entry's flags. The name is copied without a length check and must fit
  // e.name with its terminating null.
  static void AddIssue(int slot, WORD code, BYTE market, const char* name, LONG price) {
    ASSERT_EQ(AllocIssueSlot(slot), 1u);
    IssueEntry& e = *IssueEntryTable[slot];
    // Clears whatever an earlier test left in the slot before the fields are set.
    e = IssueEntry{};
    e.code = code;
    e.flags = market;
    std::strcpy(e.name, name);
    e.status = 0x101;  // a live quote
    e.current = price;
    e.quoteDay = 1;
  }
  // Runs the dialog on the record (-1 a new trade) with the steps inside its loop; a dialog that
  // the steps leave open is cancelled.
  static INT_PTR Run(int record, const std::function<void(CDialog*)>& steps, CBookkeepDlg* keep = nullptr) {
    // An existing record is opened with mode 1 and its index, a new trade with mode 0 and -1.
    CBookkeepDlg local;
    CBookkeepDlg& dlg = keep ? *keep : local;
    dlg.m_mode = record >= 0 ? 1 : 0;
    dlg.m_recordIndex = record;
    // Capturing by reference is sound here because the callback runs inside the DoModal below,
    // while this frame and the caller's steps still exist.
    testhooks::QueueCallback([&](const testhooks::Shown& s) {
      steps(DialogOf(s));
      // A return of 0 leaves the result of a dialog that has closed itself. A test that expects
      // IDOK from Run therefore proves that 登録 ended the dialog, and one that expects IDCANCEL
      // that the steps left it open.
      return DialogOf(s)->IsWindowVisible() ? IDCANCEL : 0;
    });
    return dlg.DoModal();
  }
  // Returns a copy, so a record read before an action keeps its old values for the comparison
  // afterwards.
  static TradeRecord Stored(int i) { return *g_dealBook.Record(i); }
  // Stores the trade with its amounts computed and valued at the latest price.
  static int Store(TradeRecord r) {
    // The record is completed as a booked one would be before it is stored, so a test that
    // compares it later sees what the dialog changed. The index -1 appends, and the new record's
    // index is returned.
    g_dealBook.RecomputeRecord(r);
    g_dealBook.ValueAtLatestPrice(r);
    return g_dealBook.StoreRecord(r, -1);
  }
};

// Follows a new trade from the empty dialog to the stored record. Settling is blocked until an
// issue and shares are given; each typed value is either taken, with the amounts that depend on it
// computed again, or refused with the old value put back.
TEST_F(BookkeepDlgTest, NewTradeTakesTypedValuesAndRegistersAnOpenPosition) {
  const LONG today = CDealBook::Today();
  EXPECT_EQ(Run(-1, [&](CDialog* d) {
              EXPECT_TRUE(Enabled(d, IDC_BK_CODE_CALL));
              EXPECT_FALSE(Enabled(d, IDC_BK_SETTLE));
              EXPECT_FALSE(Enabled(d, IDC_BK_WITHHOLDING));
              EXPECT_EQ(d->IsDlgButtonChecked(IDC_BK_DECLARED), 1u);
              // Without an issue and shares nothing is booked.
              Expect(2, IDOK);
              Click(d, IDC_BK_REGISTER);
              auto* issues = static_cast<CComboBox*>(d->GetDlgItem(IDC_BK_ISSUE));
              ASSERT_EQ(issues->GetCount(), 2);
              issues->SetCurSel(0);
              // SetCurSel sends no CBN_SELCHANGE, so without this the dialog would not learn of
              // the chosen issue.
              Notify(d, IDC_BK_ISSUE, CBN_SELCHANGE);
              // The price is the current quote that SetUp gave issue 1234.
              EXPECT_EQ(Text(d, IDC_BK_BUY_PRICE), "1,000");
              Type(d, IDC_BK_SHARES, "1,500");
              EXPECT_TRUE(Enabled(d, IDC_BK_SETTLE));
              // 1,500,000 yen: 0.5 % + 5,000 yen, and 5 % of that.
              EXPECT_EQ(Text(d, IDC_BK_BUY_AMOUNT), "1,500,000");
              EXPECT_EQ(Text(d, IDC_BK_BUY_COMMISSION), "12,500");
              EXPECT_EQ(Text(d, IDC_BK_BUY_CONS_TAX), "625");
              // 1,500,000 + 12,500 + 625: the payment is the amount plus the commission plus the
              // tax on the commission.
              EXPECT_EQ(Text(d, IDC_BK_PAYMENT), "1,513,125");
              // A typed commission stays; only what follows it is computed again.
              Type(d, IDC_BK_BUY_COMMISSION, "9000");
              EXPECT_EQ(Text(d, IDC_BK_BUY_COMMISSION), "9,000");
              EXPECT_EQ(Text(d, IDC_BK_BUY_CONS_TAX), "450");
              // 5 % of 9,000 is 450, and 1,500,000 + 9,000 + 450 gives 1,509,450. The purchase
              // amount itself is not touched by a typed commission.
              EXPECT_EQ(Text(d, IDC_BK_PAYMENT), "1,509,450");
              // Dates of seven digits or of no calendar day, and negative or too large numbers
              // are refused: the field shows its old value again.
              for (const char* bad : {"2026011", "20260230", "202601051"}) {
                // The third value has nine digits. A new trade starts with today as its purchase
                // date, so that is the old value each refusal brings back.
                Type(d, IDC_BK_BUY_DATE, bad);
                EXPECT_EQ(Text(d, IDC_BK_BUY_DATE), CDealBook::GetDateText(today)) << bad;
              }
              Type(d, IDC_BK_BUY_DATE, "2026/01/05");
              EXPECT_EQ(Text(d, IDC_BK_BUY_DATE), "2026/01/05");
              // 3,000,000,000 lies above 2,147,483,647, the largest signed 32-bit number.
              for (const char* bad : {"-5", "3000000000"}) {
                Type(d, IDC_BK_SHARES, bad);
                EXPECT_EQ(Text(d, IDC_BK_SHARES), "1,500") << bad;
                Type(d, IDC_BK_BUY_COMMISSION, bad);
                EXPECT_EQ(Text(d, IDC_BK_BUY_COMMISSION), "9,000") << bad;
              }
              Type(d, IDC_BK_BUY_AMOUNT, "1e300");  // reduced to 1300
              EXPECT_EQ(Text(d, IDC_BK_BUY_AMOUNT), "1,300");
              Type(d, IDC_BK_BUY_AMOUNT, "2,000,000,000,000,000");
              EXPECT_EQ(Text(d, IDC_BK_BUY_AMOUNT), "1,300");
              // The amount is put back before the commission, so that a commission computed from
              // the amount would give way to the typed 9,000 that is checked in the stored record.
              Type(d, IDC_BK_BUY_AMOUNT, "1500000");
              Type(d, IDC_BK_BUY_COMMISSION, "9000");
              // Enter moves on and never ends the dialog.
              d->SendMessage(WM_COMMAND, IDOK, 0);
              // SendMessage has already returned, so a dialog that took Enter for its end would be
              // hidden by now.
              EXPECT_TRUE(d->IsWindowVisible());
              Click(d, IDC_BK_REGISTER);
            }),
            IDOK);
  // An ASSERT, because Stored(0) below reads through the record's pointer and needs the record to
  // exist.
  ASSERT_EQ(g_dealBook.RecordCount(), 1);
  const TradeRecord r = Stored(0);
  EXPECT_EQ(r.code, 1234);
  EXPECT_STREQ(r.name, "テスト");
  EXPECT_EQ(r.shares, 1500);
  EXPECT_EQ(r.buyDate, 20260105);
  EXPECT_EQ(r.buyCommission, 9000);
  EXPECT_EQ(r.buyConsTax, 450);
  EXPECT_DOUBLE_EQ(r.payment, 1509450);
  // The tax and cash flags were not chosen by any step: they are the new trade's defaults, the
  // declared button having been found checked at the start.
  EXPECT_EQ(r.flags, Open | Declared | CashBuy | CashSell);
  EXPECT_EQ(r.buyFormId, 1u);
}

// Settles an open position with another commission form, reopens it and settles it again, all
// within one run, then opens the stored result once more. Registering a settlement rewrites the
// position's own record and adds none.
TEST_F(BookkeepDlgTest, SettleReopenAndAStoredSettlementShownAsItIs) {
  // The second form goes into slot 1 with the id 2. Its lower limit of 20,000 yen lies above what
  // the standard rates give here, so a change of form shows in the commission.
  AddStandardForm(g_dealBook, 1, 2);
  g_dealBook.Form(1)->lowerLimit = 20000;
  Store(MakeTrade(Open | Withheld | CashBuy | CashSell, 1000, 900, 0));
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              // The issue of a booked trade can't be chosen again, so its list is hidden and a
              // text stands in its place.
              EXPECT_FALSE(d->GetDlgItem(IDC_BK_ISSUE)->IsWindowVisible());
              EXPECT_EQ(Text(d, IDC_BK_ISSUE_TEXT), "東１ 1234 テスト");
              EXPECT_EQ(Text(d, IDC_BK_SHARES_TEXT), "1,000");
              EXPECT_TRUE(ReadOnly(d, IDC_BK_BUY_PRICE));
              EXPECT_FALSE(ReadOnly(d, IDC_BK_SETTLE_PRICE));
              EXPECT_FALSE(Enabled(d, IDC_BK_REOPEN));
              EXPECT_FALSE(Enabled(d, IDC_BK_TAKE_DELIVERY));  // a cash position
              Type(d, IDC_BK_SETTLE_PRICE, "1,200");
              EXPECT_EQ(Text(d, IDC_BK_SETTLE_AMOUNT), "1,200,000");
              // 1,000 shares at 1,200 yen make 1,200,000; 0.5 % of that is 6,000, and 5,000 more
              // gives 11,000.
              EXPECT_EQ(Text(d, IDC_BK_SETTLE_COMMISSION), "11,000");
              // Another form for the settlement; it becomes the one new trades start with.
              static_cast<CComboBox*>(d->GetDlgItem(IDC_BK_SETTLE_FORM))->SetCurSel(1);
              Notify(d, IDC_BK_SETTLE_FORM, CBN_SELCHANGE);
              // The same 11,000 is raised to the chosen form's lower limit.
              EXPECT_EQ(Text(d, IDC_BK_SETTLE_COMMISSION), "20,000");
              EXPECT_EQ(g_dealBook.rememberedForm, 1);
              Click(d, IDC_BK_SETTLE);
              // Settling locks the figures at once, before anything is registered.
              EXPECT_TRUE(ReadOnly(d, IDC_BK_SETTLE_PRICE));
              EXPECT_FALSE(Enabled(d, IDC_BK_SPLIT));
              EXPECT_FALSE(Enabled(d, IDC_BK_DECLARED));
              // Reopening asks first. No leaves the trade settled and locked; Yes further down
              // gives the fields and the split back.
              Expect(1, IDNO);
              Click(d, IDC_BK_REOPEN);
              EXPECT_TRUE(ReadOnly(d, IDC_BK_SETTLE_PRICE));
              Expect(1, IDYES);
              Click(d, IDC_BK_REOPEN);
              EXPECT_FALSE(ReadOnly(d, IDC_BK_SETTLE_PRICE));
              EXPECT_TRUE(Enabled(d, IDC_BK_SPLIT));
              // Settled a second time, so that the registered record is a settled one after the
              // reopening.
              Click(d, IDC_BK_SETTLE);
              Click(d, IDC_BK_REGISTER);
            }),
            IDOK);
  TradeRecord settled = Stored(0);
  EXPECT_EQ(g_dealBook.RecordCount(), 1);
  // The mask takes the state out of the flags, leaving the tax and order kinds out of the
  // comparison.
  EXPECT_EQ(settled.flags & StateMask, Settled);
  EXPECT_EQ(settled.settlePrice, 1200);
  EXPECT_EQ(settled.settleCommission, 20000);
  EXPECT_EQ(settled.settleFormId, 2u);
  // Reopened, a settled trade shows what was stored; only its profit is computed.
  g_dealBook.Record(0)->settleCommission = 777;
  // 777 is what no form here would give for this trade, so a commission computed again on opening
  // would be noticed.
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              EXPECT_EQ(Text(d, IDC_BK_SETTLE_COMMISSION), "777");
              EXPECT_TRUE(Enabled(d, IDC_BK_REOPEN));
              EXPECT_FALSE(Enabled(d, IDC_BK_SETTLE));
              EXPECT_FALSE(Enabled(d, IDC_BK_WITHHELD) && Enabled(d, IDC_BK_DECLARED));
              // Only the commission field was changed in the record, so its receipt still reflects
              // the 20,000. The profit expected here is therefore the stored receipt less the
              // stored payment, not one worked out from 777.
              EXPECT_EQ(Text(d, IDC_BK_PROFIT), WholeText(settled.receipt - settled.payment));
              Click(d, IDC_BK_REGISTER);
            }),
            IDOK);
  EXPECT_EQ(Stored(0).settleCommission, 777);
}

// Runs the dialog twice on the same position: first with a refused and a taken split that are then
// cancelled, next with a split that is registered. The source must stay untouched until 登録.
TEST_F(BookkeepDlgTest, SplitRefusesAllSharesAndZeroAndRegistersBothParts) {
  Store(MakeTrade(Open | Declared | CashBuy | CashSell, 1000, 900, 0));
  const TradeRecord before = Stored(0);
  // The split dialog refuses first and takes then; the bookkeeping's own message may follow.
  auto split = [](const char* first, const char* then, int followedBy = 0) {
    // Captures by value, since the callback runs when the split dialog opens, after this lambda
    // has returned.
    testhooks::QueueCallback([=](const testhooks::Shown& s) {
      CDialog* sd = DialogOf(s);
      EXPECT_EQ(s.caption, "分割");
      EXPECT_EQ(Text(sd, IDC_SPLIT_SOURCE), "1,000");
      std::string refusal;
      // Queued before OK is pressed, because the refusal box opens and closes within that one
      // SendMessage. For the same reason it may write to the local refusal by reference.
      testhooks::QueueCallback([&](const testhooks::Shown& box) {
        refusal = box.text;
        return IDOK;
      });
      Type(sd, IDC_SPLIT_SHARES, first);
      sd->SendMessage(WM_COMMAND, IDOK, 0);
      EXPECT_EQ(refusal, "分割株数は対象株数より小さい数字を設定してください。");
      EXPECT_TRUE(sd->IsWindowVisible());
      Type(sd, IDC_SPLIT_SHARES, then);
      // Queued after the refusal box has used its answer, so this one goes to the message that the
      // bookkeeping shows once the split dialog has closed.
      if (followedBy != 0) Expect(followedBy, IDOK);
      return IDOK;
    });
  };
  // A split of 0 closes the split dialog and is refused by the bookkeeping; Cancel after a split
  // leaves the journal as it was.
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              // 1,000 is all of the position's shares and is refused by the split dialog itself. 0
              // passes there, being smaller, and is turned down afterwards with message 9.
              split("1,000", "0", 9);
              Click(d, IDC_BK_SPLIT);
              EXPECT_TRUE(Enabled(d, IDC_BK_SPLIT));
              split("5000", "400");
              Click(d, IDC_BK_SPLIT);
              // Once a split is taken, neither a second split nor a merge can be laid over it.
              EXPECT_FALSE(Enabled(d, IDC_BK_SPLIT));
              EXPECT_FALSE(Enabled(d, IDC_BK_MERGE));
            }),
            IDCANCEL);
  ASSERT_EQ(g_dealBook.RecordCount(), 1);
  // Compared byte for byte, so a write to any field before 登録 would show.
  EXPECT_EQ(std::memcmp(g_dealBook.Record(0), &before, sizeof before), 0);

  EXPECT_EQ(Run(0, [&](CDialog* d) {
              split("1000", "400");
              Click(d, IDC_BK_SPLIT);
              // The settlement date typed after the split is stored in the source record, which
              // stays in the journal as history.
              Type(d, IDC_BK_SETTLE_DATE, "20261201");
              Click(d, IDC_BK_REGISTER);
            }),
            IDOK);
  // The source keeps index 0 and the parts are appended: 400 shares at 1, the remaining 600 at 2.
  ASSERT_EQ(g_dealBook.RecordCount(), 3);
  EXPECT_EQ(Stored(0).flags, Split | Declared | CashBuy | CashSell);  // history
  EXPECT_EQ(Stored(0).settleDate, 20261201);
  EXPECT_EQ(Stored(1).shares, 400);
  EXPECT_EQ(Stored(2).shares, 600);
  // The purchase amount is shared out between the parts with nothing lost or added.
  EXPECT_DOUBLE_EQ(Stored(1).buyAmount + Stored(2).buyAmount, before.buyAmount);
  EXPECT_EQ(Stored(1).flags, Open | Split | Declared | CashBuy | CashSell);
  EXPECT_EQ(Stored(2).flags & StateMask, Open);
}

// A merge with just one position is refused. With a second one in the journal, the purchase list
// is driven and the merged position compared with what the engine computes for the same two
// records.
TEST_F(BookkeepDlgTest, MergeNeedsTwoPositionsAndKeepsTheBookedRowInThePick) {
  TradeRecord a = MakeTrade(Open | Declared | CashBuy | CashSell, 600, 1000, 0);
  a.buyDate = 20260105;
  Store(a);
  EXPECT_EQ(Run(0,
                [&](CDialog* d) {
                  Expect(5, IDOK);
                  Click(d, IDC_BK_MERGE);
                }),
            IDCANCEL);

  TradeRecord b = MakeTrade(Open | Declared | CashBuy | CashSell, 700, 1300, 0);
  // Later than the first purchase on 5 January; the merged position is expected to carry this
  // later date.
  b.buyDate = 20260301;
  b.buyFormId = 99;  // a form deleted since
  Store(b);
  Store(MakeTrade(Open | Declared | MarginBuy | Reverse, 100, 1000, 0));  // another buy order
  // The engine merges into a copy, which gives the figures to expect without touching the journal:
  // 600 x 1,000 + 700 x 1,300 = 1,510,000 yen for 1,300 shares, about 1,161.5 yen a share.
  TradeRecord expected = *g_dealBook.Record(0);
  DealListRow both[] = {{0, 0, 1}, {1, 0, 1}};
  g_dealBook.MergeRecords(expected, both, 2);
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              testhooks::QueueCallback([&](const testhooks::Shown& s) {
                CDialog* pl = DialogOf(s);
                auto* list = static_cast<CListBox*>(pl->GetDlgItem(IDC_PL_LIST));
                EXPECT_EQ(s.caption, "仕込リスト");
                EXPECT_EQ(Text(pl, IDC_PL_HEADER), "   日 付      株 数     単 価     手数料ﾌｫｰﾑ");
                EXPECT_EQ(Text(pl, IDC_PL_ISSUE), "東１ 1234 テスト");
                EXPECT_EQ(Text(pl, IDC_PL_NEEDED), "600");
                // Two of the three open positions are listed; the margin purchase is left out.
                EXPECT_EQ(list->GetCount(), 2);
                CString line;
                list->GetText(1, line);
                EXPECT_STREQ(line, "2026/03/01       700     1,300 　");  // no form name
                // The list's totals are the merge of every listed position.
                EXPECT_EQ(Text(pl, IDC_PL_TOTAL_SHARES), "1,300");
                EXPECT_EQ(Text(pl, IDC_PL_TOTAL_PRICE), WholeText(expected.buyPrice));
                EXPECT_EQ(list->GetSel(0), 1);
                EXPECT_EQ(Text(pl, IDC_PL_SELECTED_SHARES), "600");
                // Clearing the booked trade's row selects it again at once.
                list->SetSel(0, FALSE);
                // SetSel sends no LBN_SELCHANGE, so the dialog has to be told before it can put
                // the selection right or add up the shares.
                Notify(pl, IDC_PL_LIST, LBN_SELCHANGE);
                EXPECT_EQ(list->GetSel(0), 1);
                list->SetSel(1, TRUE);
                Notify(pl, IDC_PL_LIST, LBN_SELCHANGE);
                EXPECT_EQ(Text(pl, IDC_PL_SELECTED_SHARES), "1,300");
                EXPECT_EQ(Text(pl, IDC_PL_SELECTED_PRICE), WholeText(expected.buyPrice));
                return IDOK;
              });
              Click(d, IDC_BK_MERGE);
              EXPECT_EQ(Text(d, IDC_BK_SHARES_TEXT), "1,300");
              EXPECT_FALSE(Enabled(d, IDC_BK_MERGE));
              Click(d, IDC_BK_REGISTER);
            }),
            IDOK);
  // The three stored positions and the merged one, which is appended last. Its two sources stay as
  // history.
  ASSERT_EQ(g_dealBook.RecordCount(), 4);
  for (int i : {0, 1}) {
    EXPECT_EQ(Stored(i).flags, Merged | Declared | CashBuy | CashSell) << i;
    // The sources are closed on the date that the merged record carries.
    EXPECT_EQ(Stored(i).settleDate, Stored(3).settleDate) << i;
  }
  // The margin purchase took no part and remains open.
  EXPECT_EQ(Stored(2).flags & StateMask, Open);
  const TradeRecord merged = Stored(3);
  EXPECT_EQ(merged.shares, 1300);
  EXPECT_DOUBLE_EQ(merged.buyAmount, expected.buyAmount);
  EXPECT_EQ(merged.buyPrice, expected.buyPrice);
  EXPECT_EQ(merged.buyDate, 20260301);
  EXPECT_EQ(merged.flags, Open | Declared | CashBuy | CashSell);

}

// Taking delivery turns a margin purchase into a cash position. Message 31 decides what becomes of
// it: No leaves the new cash record open, Yes settles it at once, and Cancel changes nothing even
// though 登録 is pressed afterwards.
TEST_F(BookkeepDlgTest, TakingDeliveryByYesNoOrCancel) {
  struct Case {
    int answer;
    DWORD storedFlags;  // the margin purchase after 登録
    DWORD addedFlags;   // the record appended, 0 none
  } cases[] = {
      {IDCANCEL, Open | Withheld | MarginBuy | 0x2000, 0},
      {IDNO, TakeDelivery | Withheld | MarginBuy, Open | Withheld | CashBuy | CashSell},
      {IDYES, TakeDelivery | Withheld | MarginBuy, Settled | Withheld | CashBuy | CashSell},
  };
  for (const Case& c : cases) {
    g_dealBook.ClearJournal();
    Store(MakeTrade(Open | Withheld | MarginBuy | 0x2000, 1000, 900, 0));
    const TradeRecord before = Stored(0);
    EXPECT_EQ(Run(0, [&](CDialog* d) {
                EXPECT_FALSE(Enabled(d, IDC_BK_DELIVER));
                Expect(31, c.answer);
                Click(d, IDC_BK_TAKE_DELIVERY);
                // After No or Yes the dialog already shows the new cash record instead of the
                // margin purchase.
                EXPECT_EQ(d->IsDlgButtonChecked(IDC_BK_CASH), c.answer == IDCANCEL ? 0u : 1u);
                EXPECT_EQ(Enabled(d, IDC_BK_SETTLE), c.answer != IDYES);
                Click(d, IDC_BK_REGISTER);
              }),
              IDOK)
        << c.answer;
    EXPECT_EQ(Stored(0).flags, c.storedFlags) << c.answer;
    // An ASSERT, since Stored(1) is read below when a record was added.
    ASSERT_EQ(g_dealBook.RecordCount(), c.addedFlags ? 2 : 1) << c.answer;
    if (c.addedFlags == 0) {
      EXPECT_EQ(std::memcmp(g_dealBook.Record(0), &before, sizeof before), 0);
      continue;
    }
    EXPECT_EQ(Stored(1).flags, c.addedFlags) << c.answer;
    EXPECT_EQ(Stored(1).shares, 1000);
    // The margin purchase is closed on the same date as the one in the record that takes its
    // place.
    EXPECT_EQ(Stored(0).settleDate, Stored(1).settleDate);
  }
}

// A margin sale of 1,000 shares is covered by handing over shares held as cash positions. The
// three runs go from no position, through one that is too small, to two that together hold 300
// shares too many.
TEST_F(BookkeepDlgTest, DeliveringFromTwoCashPositionsLeavesTheRemainder) {
  // The journal is empty, so the sale is record 0 and the cash positions stored later become 1 and
  // 2.
  const int sale = Store(MakeTrade(Open | Withheld | MarginSell | 0x4000, 1000, 1500, 0));
  // No cash position yet.
  EXPECT_EQ(Run(sale,
                [&](CDialog* d) {
                  Expect(32, IDOK);
                  Expect(7, IDOK);
                  Click(d, IDC_BK_DELIVER);
                }),
            IDCANCEL);
  Store(MakeTrade(Open | Withheld | CashBuy | CashSell, 600, 1000, 0));  // 600,000 yen, 6,000 commission
  TradeRecord b = MakeTrade(Open | Withheld | CashBuy | CashSell, 700, 1100, 0);  // 770,000 and 7,700
  b.buyDate = 20260210;
  Store(b);
  // Selects the given rows in the purchase list that the delivery opens. The rows are held by
  // value because the callback outlives the call.
  auto pick = [](std::vector<int> rows) {
    testhooks::QueueCallback([rows](const testhooks::Shown& s) {
      CDialog* pl = DialogOf(s);
      auto* list = static_cast<CListBox*>(pl->GetDlgItem(IDC_PL_LIST));
      EXPECT_EQ(Text(pl, IDC_PL_NEEDED), "1,000");
      for (int row : rows) list->SetSel(row, TRUE);
      Notify(pl, IDC_PL_LIST, LBN_SELCHANGE);
      return IDOK;
    });
  };
  // 600 shares are too few.
  EXPECT_EQ(Run(sale, [&](CDialog* d) {
              Expect(32, IDOK);
              pick({0});
              // Comes after the purchase list has closed with OK: 600 selected shares do not cover
              // 1,000. The delivery stays available for another try.
              Expect(8, IDOK);
              Click(d, IDC_BK_DELIVER);
              EXPECT_TRUE(Enabled(d, IDC_BK_DELIVER));
            }),
            IDCANCEL);
  EXPECT_EQ(g_dealBook.RecordCount(), 3);
  EXPECT_EQ(Run(sale, [&](CDialog* d) {
              Expect(32, IDOK);
              pick({0, 1});
              Click(d, IDC_BK_DELIVER);
              EXPECT_EQ(d->IsDlgButtonChecked(IDC_BK_CASH), 1u);
              EXPECT_FALSE(Enabled(d, IDC_BK_REOPEN));
              EXPECT_TRUE(ReadOnly(d, IDC_BK_SETTLE_PRICE));
              // The delivered cash shares are settled at the price of the margin sale.
              EXPECT_EQ(Text(d, IDC_BK_SETTLE_PRICE), "1,500");
              Click(d, IDC_BK_REGISTER);
            }),
            IDOK);
  // Three records before, then the delivered position and the remainder are appended.
  ASSERT_EQ(g_dealBook.RecordCount(), 5);
  EXPECT_EQ(Stored(0).flags, Deliver | Withheld | MarginSell | 0x4000);
  EXPECT_EQ(Stored(1).flags, Deliver | Merged | Withheld | CashBuy | CashSell);
  EXPECT_EQ(Stored(2).flags, Deliver | Merged | Withheld | CashBuy | CashSell);
  const TradeRecord delivered = Stored(3);
  EXPECT_EQ(delivered.flags, Settled | Withheld | CashBuy | CashSell);
  EXPECT_EQ(delivered.shares, 1000);
  EXPECT_DOUBLE_EQ(delivered.settleAmount, 1500000);
  // 0.5 % of 1,500,000 is 7,500, and 5,000 more gives 12,500.
  EXPECT_EQ(delivered.settleCommission, 12500);
  EXPECT_EQ(delivered.buyDate, 20260210);
  // 1,000 of the 1,300 merged shares are delivered, about 76.9 %. Their part of the purchase is
  // about 1,053,846 yen of the 1,370,000, and their part of the commission 10,538.46, cut to
  // 10,538.
  const double q = 1000.0 / 1300.0;
  EXPECT_DOUBLE_EQ(delivered.buyAmount, q * 1370000);
  EXPECT_EQ(delivered.buyCommission, static_cast<LONG>(q * 13700));
  const TradeRecord rest = Stored(4);
  EXPECT_EQ(rest.shares, 300);
  EXPECT_EQ(rest.flags & StateMask, Open);
  // The 300 shares left over keep the rest of the purchase amount, so both records together still
  // make 1,370,000.
  EXPECT_DOUBLE_EQ(rest.buyAmount + delivered.buyAmount, 1370000);
}

// The stored trade names market 0, while the table has 7203 on market 1 and no issue 9999. Opening
// such a trade asks whether to look for its code, and then either offers the issue found or
// reports that there is none.
TEST_F(BookkeepDlgTest, AnOpenTradeOfAnIssueThatLeftTheTableIsOfferedTheIssuesOfItsCode) {
  struct Case {
    WORD code;
    int first, second;  // answers to message 40 and to the offer (0: no offer, message 41)
    BYTE market;        // stored after 登録
  } cases[] = {{7203, IDYES, IDYES, 1}, {7203, IDYES, IDNO, 0}, {7203, IDNO, 0, 0}, {9999, IDYES, 0, 0}};
  for (const Case& c : cases) {
    g_dealBook.ClearJournal();
    Store(MakeTrade(Open | Declared | CashBuy | CashSell, 100, 900, 0, c.code, 0));
    // These answers are queued before Run queues its steps, since the questions come while the
    // dialog opens.
    testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "記帳", .button = c.first});
    if (c.first == IDYES && c.second != 0) {
      testhooks::QueueCallback([&](const testhooks::Shown& s) {
        EXPECT_EQ(s.text, "検索の結果、以下の銘柄が抽出されました。\n\n東２ 7203 北浜精機\n\nこの銘柄に変更しますか？");
        return c.second;
      });
    } else if (c.first == IDYES) {
      Expect(41, IDOK);
    }
    EXPECT_EQ(Run(0, [&](CDialog* d) { Click(d, IDC_BK_REGISTER); }), IDOK) << c.code;
    // The market and the name change together, and just when the offer is accepted; a refusal at
    // either question keeps the trade's own.
    EXPECT_EQ(Stored(0).market, c.market) << c.code << " " << c.second;
    EXPECT_STREQ(Stored(0).name, c.market == 1 ? "北浜精機" : "テスト");
  }
}

// Fills the journal to one record below its limit and then to the limit, to see that an action is
// refused before it starts when the records it would add do not fit.
TEST_F(BookkeepDlgTest, NoRoomForTheRecordsAnActionAdds) {
  TradeRecord r = MakeTrade(Open | Declared | CashBuy | CashSell, 1000, 900, 0);
  for (int i = 0; i < CDealBook::kMaxRecords - 1; ++i) g_dealBook.StoreRecord(r, -1);
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              // One slot is left: a split needs two.
              Expect(4, IDOK);
              Click(d, IDC_BK_SPLIT);
            }),
            IDCANCEL);
  g_dealBook.StoreRecord(r, -1);
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              // With no slot left, even the single record that a new trade or a merge adds is too
              // much.
              Expect(4, IDOK);
              Click(d, IDC_BK_NEW);
              Expect(4, IDOK);
              Click(d, IDC_BK_MERGE);
            }),
            IDCANCEL);
  // The bookkeeping's message for a full journal must read like the engine's own.
  EXPECT_STREQ(BookkeepMessageText(4), DealMessageOf(52).text);
}

// Saves a picture of the new-trade dialog, the purchase list, the split dialog and an open
// position. The empty string expected from UnshownInSavedPicture means that it had nothing to
// report.
TEST_F(BookkeepDlgTest, Pictures) {
  PictureFolder pictures;
  Store(MakeTrade(Open | Declared | CashBuy | CashSell, 600, 1000, 0));
  Store(MakeTrade(Open | Declared | CashBuy | CashSell, 700, 1300, 0));
  EXPECT_EQ(Run(-1, [&](CDialog* d) {
              static_cast<CComboBox*>(d->GetDlgItem(IDC_BK_ISSUE))->SetCurSel(1);
              Notify(d, IDC_BK_ISSUE, CBN_SELCHANGE);
              Type(d, IDC_BK_SHARES, "1500");
              EXPECT_EQ(UnshownInSavedPicture(d, pictures + "bookkeep-new.png"), "");
            }),
            IDCANCEL);
  EXPECT_EQ(Run(0, [&](CDialog* d) {
              testhooks::QueueCallback([&](const testhooks::Shown& s) {
                CDialog* pl = DialogOf(s);
                static_cast<CListBox*>(pl->GetDlgItem(IDC_PL_LIST))->SetSel(1, TRUE);
                Notify(pl, IDC_PL_LIST, LBN_SELCHANGE);
                EXPECT_EQ(UnshownInSavedPicture(pl, pictures + "purchase-list.png"), "");
                return IDCANCEL;
              });
              // Queued behind the purchase list's callback, because this message follows once the
              // list has been cancelled.
              Expect(6, IDOK);
              Click(d, IDC_BK_MERGE);
              testhooks::QueueCallback([&](const testhooks::Shown& s) {
                EXPECT_EQ(UnshownInSavedPicture(DialogOf(s), pictures + "split.png"), "");
                return IDCANCEL;
              });
              Click(d, IDC_BK_SPLIT);
              // Both inner dialogs were cancelled, so this picture shows the position as it was
              // opened.
              EXPECT_EQ(UnshownInSavedPicture(d, pictures + "bookkeep-open.png"), "");
            }),
            IDCANCEL);
}

}  // namespace

// On X: a person's keys and clicks reach the dialogs through the X server.
class BookkeepOnX : public BookkeepDlgTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the journal is not prepared and the test body does not
    // run. TearDown still runs, which is fine as it just empties global state.
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    BookkeepDlgTest::SetUp();
  }
  static void TypeKeys(XInput& x, const std::string& text) {
    // Works for characters whose key has the character itself as its name, such as digits. Others
    // are sent by key name, as "slash" is below.
    for (char c : text) x.Key(std::string(1, c));
  }
};

// "/" opens the code look-up, typed digits and Tab recompute, Enter moves the focus on.
TEST_F(BookkeepOnX, SlashLooksTheIssueUpAndTypedDigitsRecompute) {
  WithoutScript real;
  CBookkeepDlg dlg;
  // The field's middle is worked out from dialog units, so the click follows the size of the
  // dialog font. The four numbers have to agree with the field's place in the dialog's layout.
  const CPoint shares = AfxMapDialogRect({40, 38, 70, 12}, AfxDialogBaseUnits(nullptr, 0)).CenterPoint();
  // The driver is started first because DoModal blocks this thread until the dialog ends. An
  // ASSERT that fails inside leaves just the driver's function.
  XDriver driver([&](XInput& x) {
    const std::string caption = Cp932ToUtf8("記帳");
    // Keys go to whichever window has the focus, so each change of window is waited for before the
    // next key is sent.
    ASSERT_TRUE(x.WaitForFocus(caption));  // on the issue
    const auto box = x.WaitForWindow(caption);
    ASSERT_TRUE(box.has_value());
    x.Key("slash");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("呼出")));
    TypeKeys(x, "1234");  // the one hit is selected
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(caption));
    x.Click(box->x + shares.x, box->y + shares.y);  // the click places the caret
    // Selects the old number, so that the typed digits replace it instead of joining it.
    x.Key("ctrl+a");
    TypeKeys(x, "1500");
    x.Key("Tab");  // the shares are taken and the purchase computed
    x.Click(box->x + shares.x, box->y + shares.y);
    x.Key("Return");  // -> the purchase form
    x.Key("Return");  // -> the buy date
    TypeKeys(x, "20260105");
    x.Key("Tab");
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, PictureFolder() + "bookkeep-typed-x.png");
    // Ends the dialog without registering. The typed values are then read from the dialog object,
    // which outlives its window, and the journal must still be empty.
    x.Key("Escape");
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // The driver's function uses locals of this test, so it has to be finished before they go.
  driver.Join();
  EXPECT_EQ(dlg.m_work.code, 1234);
  EXPECT_EQ(dlg.m_work.shares, 1500);
  EXPECT_DOUBLE_EQ(dlg.m_work.buyAmount, 1500000);
  EXPECT_EQ(dlg.m_work.buyCommission, 12500);
  EXPECT_EQ(dlg.m_work.buyDate, 20260105);
  EXPECT_EQ(g_dealBook.RecordCount(), 0);
}

// The split dialog refuses all the shares with a box that Enter closes; the purchase list takes a
// row by the arrow and space keys.
TEST_F(BookkeepOnX, SplitAndPurchaseListByKeys) {
  WithoutScript real;
  {
    CSplitDlg split;
    split.m_shares = 1000;
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("分割")));
      // The dialog's window is remembered so that the refusal box is recognised by the focus
      // leaving it, and its closing by the focus coming back.
      const unsigned long dialog = x.FocusWindow();
      TypeKeys(x, "1000");
      x.Key("Return");
      ASSERT_TRUE(x.WaitUntil([&] { return x.FocusWindow() != dialog; }));
      ASSERT_NE(x.FocusWindow(), dialog);
      x.Key("Return");
      ASSERT_TRUE(x.WaitForFocusOn(dialog));
      x.Key("ctrl+a");
      TypeKeys(x, "400");
      x.Key("Return");
    });
    EXPECT_EQ(split.DoModal(), IDOK);
    driver.Join();
    EXPECT_EQ(split.m_splitShares, 400);
  }
  Store(MakeTrade(Open | Declared | CashBuy | CashSell, 600, 1000, 0));
  Store(MakeTrade(Open | Declared | CashBuy | CashSell, 700, 1300, 0));
  // A copy of the booked record. The dialog writes the merge into it, so the journal is not
  // changed by the selection.
  TradeRecord target = *g_dealBook.Record(0);
  CPurchaseListDlg list;
  // The count goes in as the rows already present and comes back with the positions found.
  list.m_rowCount = g_dealBook.BuildPurchaseList(target, CashBuy, list.m_rows, list.m_rowCount);
  list.m_recordIndex = 0;
  list.m_target = &target;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("仕込リスト")));
    // The booked trade's row is selected from the start, so moving down and pressing space adds
    // the second one: 600 + 700 = 1,300 shares.
    x.Key("Down");
    x.Key("space");
    x.Key("Return");
  });
  EXPECT_EQ(list.DoModal(), IDOK);
  driver.Join();
  EXPECT_EQ(list.m_selectedCount, 2);
  EXPECT_EQ(list.m_selectedShares, 1300);
  EXPECT_EQ(target.shares, 1300);
}
