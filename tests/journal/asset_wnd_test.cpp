// The asset-management window in a window standing in for the frame, on a scratch journal folder
// and profile; boxes and file dialogs are answered by the test script.
#include "journal/asset_wnd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "issuedata/engine/start_mode.h"
#include "journal/deal_lists.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_messages.h"
#include "platform/afx/common_dialog.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/registry_store.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "settings/frame_messages.h"
#include "settings/sys_env.h"
#include "tests/journal/engine/deal_fixtures.h"
#include "tests/support/frame_stand_in.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_profile.h"

namespace {

using namespace TradeFlags;

class AssetWndTest : public testing::Test {
 protected:
  void SetUp() override {
    g_nStartMode = 4;
    std::snprintf(g_szJournalFolder, sizeof g_szJournalFolder, "%s/Dealing/", folder_.path().c_str());
    market_.issues = {{1234, 0, 0, 0, 0, 0}, {5678, 1, 0, 0, 0, 0}};
    market_.closes[{0, 1234}] = {20260301, 700};
    g_dealBook.SetMarketData(&market_);
    ASSERT_TRUE(frame_.CreateEx(0, kAfxWndClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 900, 600},
                                nullptr, 0));
  }
  void TearDown() override {
    Close();
    frame_.DestroyWindow();
    PumpPendingMessages();
    g_dealBook.ClearJournal();
    g_dealBook.filterMask = 0;
    g_dealBook.listMode = 0;
    g_dealBook.modified = false;
    g_dealBook.SetMarketData(nullptr);
    testhooks::Reset();
  }
  // The window on the journal as the start leaves it, laid out at width x height.
  CAssetWnd& Open(int width = 880, int height = 500) {
    asset_ = new CAssetWnd(&frame_, &profile_.profile);
    // The test gives the seconds itself; a busy machine would add real ones.
    asset_->KillTimer(kAssetTimer);
    asset_->MoveWindow(0, 0, width, height, TRUE);
    PumpPendingMessages();
    return *asset_;
  }
  void Close() {
    delete asset_;
    asset_ = nullptr;
  }
  // Books trades straight into the engine and shows them as a booking would.
  void Book(const std::vector<TradeRecord>& trades) {
    AddStandardForm(g_dealBook);
    for (TradeRecord r : trades) {
      g_dealBook.RecomputeRecord(r);
      g_dealBook.StoreRecord(r, -1);
    }
    g_dealBook.BuildRows();
    asset_->Refresh();
    asset_->MainList()->ScrollToEnd();
  }
  static TradeRecord OpenTrade(WORD code = 1234, BYTE market = 0) {
    return MakeTrade(CashBuy | Withheld | TradeFlags::Open, 100, 500, 0, code, market);
  }
  static TradeRecord SettledTrade() { return MakeTrade(CashBuy | Withheld | TradeFlags::Settled, 100, 500, 650); }
  static TradeRecord History() { return MakeTrade(CashBuy | Withheld, 100, 500, 0); }
  // The main list's cursor onto a grid row.
  void CursorTo(int row) {
    CDealListWnd& list = *asset_->MainList();
    list.SetCurrentCell(0, row, RECT{}, FALSE);
  }
  // The texts of the boxes shown, by message code.
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const testhooks::Shown& s : testhooks::ShownSoFar()) out.push_back(s.text);
    return out;
  }
  static std::string Text(int code) { return DealMessageOf(code).text; }
  static void QueueFile(const std::string& path) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::CommonDialog, .button = IDOK, .fields = {{edt1, path}}});
  }
  void Tick(int n) {
    for (int i = 0; i < n; ++i) asset_->SendMessage(WM_TIMER, kAssetTimer, 0);
  }

  ScratchFolder folder_;
  ScratchProfile profile_;
  FakeMarket market_;
  FrameStandIn frame_;
  CAssetWnd* asset_ = nullptr;
};

TEST_F(AssetWndTest, AnEmptyJournalShowsTheHeaderAndOneEmptyRowWithTheCursorOnIt) {
  CAssetWnd& a = Open();
  CDealListWnd& list = *a.MainList();
  EXPECT_EQ(list.m_rowCount, 2);
  EXPECT_EQ(list.m_current.row, 1);
  EXPECT_EQ(list.GetCurrentRecord(), -1);
  // The header tells the overall list by the menu colours.
  KGridCell cell{};
  list.PrepareCell(&cell, 1, 0);
  EXPECT_STREQ(cell.text, "銘柄");
  EXPECT_EQ(cell.textColor, GetSysColor(COLOR_MENUTEXT));
  EXPECT_EQ(cell.bkColor, GetSysColor(COLOR_MENU));
  // The empty row keeps the grid's own look.
  list.PrepareCell(&cell, 1, 1);
  EXPECT_STREQ(cell.text, "");
  EXPECT_EQ(cell.bkColor, 0xFFFFFFu);
  // Its layout: bar, four totals rows, the separator, the list.
  const int r = g_dealBook.listRowHeight;
  EXPECT_EQ(a.TotalsBottom(), r + 6 + 4 * r + 1);
}

TEST_F(AssetWndTest, OpenPositionsAreRevaluedOnTheTickAfterRenewTimerAndNeverWithAnEmptyJournal) {
  Open();
  Tick(31);
  EXPECT_FALSE(g_dealBook.modified) << "an empty journal is not revalued";
  Book({OpenTrade()});
  g_dealBook.modified = false;
  Tick(30);
  EXPECT_FALSE(g_dealBook.modified);
  EXPECT_EQ(g_dealBook.Record(0)->settlePrice, 700) << "the booking's refresh valued it";
  market_.closes[{0, 1234}] = {20260302, 720};
  Tick(1);
  EXPECT_TRUE(g_dealBook.modified);
  EXPECT_EQ(g_dealBook.Record(0)->settlePrice, 720);
  EXPECT_EQ(asset_->Ticks(), 0);
  // A window with no room is not revalued either.
  g_dealBook.modified = false;
  asset_->MoveWindow(0, 0, 0, 0, TRUE);
  Tick(31);
  EXPECT_FALSE(g_dealBook.modified);
}

TEST_F(AssetWndTest, TheCommandsSetClearOrLeaveTheModifiedFlag) {
  CAssetWnd& a = Open();
  Book({SettledTrade(), OpenTrade(), OpenTrade()});
  const std::string path = folder_.path() + "/trades.ddt";
  struct Step {
    const char* name;
    bool before;
    std::function<void()> run;
    bool after;
  } steps[] = {
      {"arrange", false, [&] { a.OnArrange(); }, true},
      {"delete", false, [&] { CursorTo(1), a.OnDeleteRecord(); }, true},
      {"undo", false, [&] { a.OnUndoDelete(); }, false},
      {"list mode", false, [&] { CursorTo(2), a.SetListMode(1, 1), a.SetListMode(0, 1); }, false},
      {"save", true, [&] { QueueFile(path), a.OnSaveAs(); }, false},
      {"tax rates", false, [&] { testhooks::QueueButton(IDOK), a.OnTaxRates(); }, true},
      // The rates as they were change nothing a save writes: no question.
      {"new", true, [&] { a.OnNewFile(); }, false},
      {"open", false, [&] { QueueFile(path), a.OnOpenFile(); }, false},
  };
  for (const Step& s : steps) {
    g_dealBook.modified = s.before;
    s.run();
    EXPECT_EQ(g_dealBook.modified, s.after) << s.name;
    EXPECT_EQ(testhooks::PendingAnswers(), 0u) << s.name;
  }
  EXPECT_EQ(g_dealBook.RecordCount(), 3) << "the saved journal came back";
  EXPECT_STREQ(g_dealBook.filePath, path.c_str());
  EXPECT_EQ(Shown().size(), 3u);  // the save dialog, the rates, the open dialog
}

TEST_F(AssetWndTest, RefusedCommandsSayWhy) {
  CAssetWnd& a = Open();
  // The individual list on the empty row needs an issue.
  testhooks::QueueButton(IDOK);
  a.SetListMode(1, 1);
  EXPECT_EQ(g_dealBook.listMode, 0);
  // A history record is not booked.
  Book({History(), OpenTrade()});
  g_dealBook.filterMask = 0x4000000;
  g_dealBook.BuildRows();
  a.Refresh();
  CursorTo(1);
  testhooks::QueueButton(IDOK);
  a.OnBookkeeping();
  // A file whose password is refused leaves the journal as it was.
  const std::string locked = folder_.path() + "/locked.ddt";
  ASSERT_TRUE(g_dealBook.SetPassword("secret"));
  ASSERT_EQ(g_dealBook.WriteTradeFile(locked.c_str()), 0);
  g_dealBook.SetPasswordAsker([](int, std::string& entered) {
    entered = "wrong";
    return true;
  });
  g_dealBook.modified = false;
  QueueFile(locked);
  testhooks::QueueButton(IDOK);
  a.OnOpenFile();
  g_dealBook.SetPasswordAsker(nullptr);
  EXPECT_EQ(g_dealBook.RecordCount(), 2);
  // 2000 records leave no room for a new one.
  while (g_dealBook.RecordCount() < CDealBook::kMaxRecords) g_dealBook.StoreRecord(OpenTrade(), -1);
  a.MainList()->ScrollToEnd();
  testhooks::QueueButton(IDOK);
  a.OnBookkeeping();
  std::vector<std::string> boxes;
  for (const testhooks::Shown& s : testhooks::ShownSoFar())
    if (s.kind == testhooks::Kind::MessageBox) boxes.push_back(s.text);
  EXPECT_EQ(boxes, (std::vector<std::string>{Text(10), Text(11), Text(32), Text(52)}));
}

TEST_F(AssetWndTest, TheCloseAsksOnceInANormalStartAndNeverInAnAutomaticOne) {
  for (const WORD mode : {WORD{4}, WORD{1}, WORD{2}}) {
    g_nStartMode = mode;
    CAssetWnd& a = Open();
    Book({OpenTrade()});
    g_dealBook.modified = true;
    if (mode == 4) testhooks::QueueButton(IDNO);
    a.OfferSaveAtClose();
    Close();  // the destroy saves the master and the settings and asks no more
    EXPECT_EQ(testhooks::ShownSoFar().size(), mode == 4 ? 1u : 0u) << mode;
    EXPECT_EQ(testhooks::PendingAnswers(), 0u) << mode;
    testhooks::Reset();
    g_dealBook.ClearJournal();
  }
}

// The save question comes only when a save would change the file: never for the revaluation by
// a newer quote, right after a save or for a deletion undone; it does for a deletion and for a
// file that has gone.
TEST_F(AssetWndTest, TheSaveQuestionComesOnlyWhenASaveWouldChangeTheFile) {
  CAssetWnd& a = Open();
  Book({OpenTrade(), SettledTrade()});
  const std::string path = folder_.path() + "/trades.ddt";
  QueueFile(path);
  ASSERT_TRUE(a.OnSaveAs());
  const struct {
    const char* name;
    std::function<void()> change;
    bool asks;
  } steps[] = {
      {"right after the save", [] {}, false},
      {"a newer quote",
       [&] {
         market_.closes[{0, 1234}] = {20260302, 720};
         Tick(g_dealBook.renewTimer + 1);
         ASSERT_TRUE(g_dealBook.modified);
       },
       false},
      {"a deletion undone",
       [&] {
         CursorTo(1);
         a.OnDeleteRecord();
         a.OnUndoDelete();
       },
       false},
      {"a deletion",
       [&] {
         CursorTo(1);
         a.OnDeleteRecord();
       },
       true},
      {"the file gone",
       [&] {
         a.OnUndoDelete();
         std::remove(path.c_str());
       },
       true},
  };
  for (const auto& step : steps) {
    testhooks::Reset();
    step.change();
    if (step.asks) testhooks::QueueButton(IDNO);
    a.OfferSaveAtClose();
    EXPECT_EQ(Shown(), step.asks ? std::vector<std::string>{Text(50)} : std::vector<std::string>{}) << step.name;
    EXPECT_EQ(testhooks::PendingAnswers(), 0u) << step.name;
  }
}

TEST_F(AssetWndTest, SettingsThatCannotBeWrittenAreReported) {
  Open();
  {
    ReadOnlyFolder locked(profile_.folder.path());
    testhooks::QueueButton(IDOK);
    Close();
  }
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].caption, "株式資産管理");
  // What was not saved, where, and why (the scratch folder's path is ASCII, CP932 alike).
  const std::string text = testhooks::ShownSoFar()[0].text;
  EXPECT_EQ(text.find("資産管理の設定を保存できませんでした。前回の設定が残っています。"), 0u) << Cp932ToUtf8(text);
  EXPECT_NE(text.find(RegistryFilePath()), std::string::npos) << Cp932ToUtf8(text);
  EXPECT_NE(text.find("EACCES"), std::string::npos) << Cp932ToUtf8(text);
}

TEST_F(AssetWndTest, ADoubleClickOnARowBooksOrOpensTheIssueViewByKeyAction) {
  CAssetWnd& a = Open();
  Book({OpenTrade()});
  CDealListWnd& list = *a.MainList();
  const int r = list.m_rowHeight;
  const LPARAM onRow = MAKELPARAM(60, r + r / 2);
  for (const LONG keyAction : {1, 0}) {
    g_dealBook.keyAction = keyAction;
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, onRow);
    list.SendMessage(WM_LBUTTONUP, 0, onRow);
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, onRow);
  }
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(60, r / 2));  // the header does nothing
  g_dealBook.keyAction = 1;
  EXPECT_EQ(frame_.commands, std::vector<UINT>{5207});
  EXPECT_EQ(frame_.openViews, 1);
  EXPECT_EQ(g_dealBook.CursorIssue(), 0) << "the row's issue is the cursor issue";
}

TEST_F(AssetWndTest, KeysMoveTheCursorAndTellTheEngineItsIssue) {
  CAssetWnd& a = Open();
  Book({OpenTrade(5678, 1), OpenTrade(1234)});
  EXPECT_EQ(a.MainList()->m_current.row, 3);
  a.OnKeyCommand(1706);  // up
  EXPECT_EQ(a.MainList()->m_current.row, 2);
  EXPECT_EQ(g_dealBook.CursorIssue(), 0);
  a.OnKeyCommand(1706);
  EXPECT_EQ(g_dealBook.CursorIssue(), 1);
  a.OnKeyCommand(1704);  // Enter moves nothing
  EXPECT_EQ(a.MainList()->m_current.row, 1);
}

// The totals list grows by a scroll bar's height only when its widths stop fitting the window, and
// back; the whole's negative profit and rate are red, the groups' never.
TEST_F(AssetWndTest, TheTotalsListFollowsItsWidthsFitAndColoursTheWholeOnly) {
  CAssetWnd& a = Open(600, 400);  // the default widths add up to 500
  const int fitting = a.TotalsBottom();
  CDealTotalWnd& totals = *a.TotalsList();
  struct Case {
    int width;
    bool grows;
  } cases[] = {{150, false}, {200, true}, {250, true}, {80, false}};
  for (const Case& c : cases) {
    totals.m_colWidths[1] = c.width;
    totals.OnColumnWidthChanged(1, c.width);
    EXPECT_EQ(a.TotalsBottom(), fitting + (c.grows ? GetSystemMetrics(SM_CYHSCROLL) : 0)) << c.width;
  }
  for (DealTotals& t : g_dealBook.Totals()) t.profit = -100, t.profitRate = -1.5;
  g_dealBook.Totals()[2].profitRate = 0;
  KGridCell cell{};
  for (int row = 1; row <= 3; ++row) {
    totals.PrepareCell(&cell, 3, row);
    EXPECT_EQ(cell.textColor == 0x0000FF, row == 3) << row;
    totals.PrepareCell(&cell, 4, row);
    EXPECT_NE(cell.textColor, 0x0000FFu) << "a rate of 0 or a group's rate stays black";
  }
  EXPECT_STREQ(cell.text, "0.00%");
}

TEST_F(AssetWndTest, PicturesOfBothListModes) {
  CAssetWnd& a = Open(880, 420);
  TradeRecord sold = SettledTrade();
  sold.flags = (sold.flags & ~Withheld) | Declared;
  Book({sold, OpenTrade(1234), OpenTrade(4321), History()});
  a.RecalcLayout();
  PictureFolder pictures;
  EXPECT_EQ(UnshownInSavedPicture(&a, pictures + "journal-overall-list.png"), "");
  CursorTo(2);
  a.SetListMode(1, 1);
  ASSERT_EQ(g_dealBook.listMode, 1);
  EXPECT_EQ(a.MainList()->m_rowCount, 3 + 2) << "the issue's three records, its history among them";
  KGridCell cell{};
  a.MainList()->PrepareCell(&cell, 1, 0);
  EXPECT_EQ(cell.bkColor, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(UnshownInSavedPicture(&a, pictures + "journal-individual-list.png"), "");
}

}  // namespace
