// The market overview on its own, over a small table of quoted issues: its popup menu, the
// double click between the list and the enlarged universe, the timer's recount, printing to a PDF
// file, and pictures of each view.
#include "realtime/market_overview_wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "issuedata/engine/issue_entry.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/popup_menu.h"
#include "platform/afx/print_dialog.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "settings/sys_env.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace SysEnv::MarketConditions;

// Drives a real overview window with mouse, command and timer messages and checks the view flags,
// the painted pixels and the printed PDF. The tests share process-wide state: the issue table, the
// Mkt settings and the queue of dialog answers, which SetUp prepares and TearDown clears. A test
// usually fills the table with AddIssues, creates the window with MakeView and then acts on it.
// Answers to dialogs must be queued before the call that opens them, because that call does not
// return until the dialog is answered.
constexpr int kIssues = 60;
constexpr COLORREF kUp = 0x0000FF;

// A menu item as the popup showed it.
using Item = std::pair<UINT, std::string>;

class MarketOverviewWndTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
    MktUpColor = kUp;
    MktDownColor = 0xFFFF00;
    MktSameColor = 0xFF00FF;
    MktIdleColor = 0xFFFFFF;
    MktUpdateTime = 30;
    // This clears the List bit too, so a view that starts as the list has set that bit itself.
    MktViewFlag = 0;
    testhooks::Reset();
  }
  void TearDown() override {
    AfxSetPopupMenuChooser(nullptr);
    // The view goes before the frame it was created on, while its parent window still exists.
    view_.reset();
    frame_.DestroyWindow();
    PumpPendingMessages();
    // Runs over all 60 slots even when a test added no issues or freed some itself, so freeing an
    // empty slot has to be harmless.
    for (int i = 0; i < kIssues; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.CodedIssueCount = 0;
    MktViewFlag = savedFlags_;
    testhooks::Reset();
  }

  // Issues over every market and code band, quoted when asked: up, down, unchanged and untraded
  // in turn, with the change against the open the other way round.
  void AddIssues(bool quoted) {
    for (int i = 0; i < kIssues; ++i) {
      // A failed ASSERT leaves only this helper; the calling test goes on.
      ASSERT_EQ(AllocIssueSlot(static_cast<SHORT>(i)), 1u);
      IssueEntry& e = *IssueEntryTable[i];
      // Codes run from 1300 to 1300 + 59 * 140 = 9560, so every thousand from 1000 to 9000 has
      // issues.
      e.code = static_cast<WORD>(1300 + i * 140);
      static constexpr BYTE kMarkets[] = {0, 0, 1, 2, 3, 5};
      e.flags = kMarkets[i % 6];
      e.status = quoted ? ISSUE_HAS_QUOTE : 0;
      // Over nine successive issues i * 7 % 9 takes each value from 0 to 8 once, and % 4 turns
      // these into three of kind 0 and two each of kinds 1, 2 and 3. Issue 5, for example, gives
      // 35 % 9 = 8 and 8 % 4 = 0, an issue that is up.
      const int kind = (i * 7) % 9 % 4;
      e.pctClose = static_cast<SHORT>(kind == 0 ? 15 : kind == 1 ? -8 : 0);
      e.pctOpen = static_cast<SHORT>(-e.pctClose);
      // Untraded issues have a change of 0 just like unchanged ones; only this mark tells them
      // apart.
      e.marks[MARK_STATE] = kind == 3 ? 3 : 0;
    }
    theIssueTable.CodedIssueCount = kIssues;
  }
  CMarketOverviewWnd* MakeView(bool paint = true) {
    view_ = std::make_unique<CMarketOverviewWnd>(&frame_);
    view_->MoveWindow(0, 0, 800, 600);
    if (paint) view_->UpdateWindow();
    return view_.get();
  }
  // The items of the popup that a right click at the point shows; chosen picks one of them.
  std::vector<Item> PopupAt(CPoint point, UINT chosen = 0) {
    std::vector<Item> items;
    // The chooser stands in for the user: it records the items in menu order and returns the id to
    // pick, where 0 picks nothing.
    AfxSetPopupMenuChooser([&](const CMenu& menu) {
      for (const CMenu::Item& item : menu.items()) items.emplace_back(item.id, item.text.str());
      return chosen;
    });
    view_->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(point.x, point.y));
    // Lets any message the popup left in the queue arrive before the caller looks at the flags.
    PumpPendingMessages();
    return items;
  }
  void DoubleClick(int x, int y) {
    view_->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  }
  // Pixels of the colour in the rectangle of the view.
  int CountIn(const RECT& r, COLORREF color) {
    CClientDC dc(view_.get());
    int n = 0;
    // Looks at every second row and column, so the result is about a quarter of the real pixel
    // count.
    for (int y = r.top; y < r.bottom; y += 2) {
      for (int x = r.left; x < r.right; x += 2) n += dc.GetPixel(x, y) == color ? 1 : 0;
    }
    return n;
  }
  // Answers the next print dialog with a PDF file (landscape when asked).
  static void QueuePdf(const std::string& pdf, bool landscape = false) {
    testhooks::Answer a;
    a.kind = testhooks::Kind::Dialog;
    a.button = IDOK;
    a.fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}};
    if (landscape) a.fields[kPrintLandscape] = "1";
    testhooks::QueueAnswer(a);
  }
  int PrintTo(const std::string& pdf, bool landscape = false) {
    QueuePdf(pdf, landscape);
    return view_->Print(MktViewFlag, view_->EnlargedKey());
  }
  void Picture(const char* name) {
    // Tests change MktViewFlag directly, which repaints nothing, so the whole view is invalidated
    // first.
    view_->Invalidate();
    view_->UpdateWindow();
    EXPECT_EQ(UnshownInSavedPicture(view_.get(), pictures_ + name), "") << name;
  }

  CWnd frame_;
  std::unique_ptr<CMarketOverviewWnd> view_;
  ScratchFolder scratch_;
  PictureFolder pictures_;
  // Read when the fixture is constructed, before SetUp clears the flags, so TearDown can put back
  // the value from before the test.
  BYTE savedFlags_ = MktViewFlag;
};

const std::string kSep;  // a separator's text

TEST_F(MarketOverviewWndTest, ThePopupNamesWhatEachItemSwitchesTo) {
  AddIssues(true);
  MakeView();
  // Kept apart from the letters after it: written as one literal, "\x1EC" or "\x1EB" would take
  // the letter as a further hex digit.
  const std::string e = "\x1E";
  const struct {
    BYTE flags;
    std::vector<Item> items;
  } cases[] = {
      {MarketView::List,
       {{3901, "拡大表示(" + e + "L)"}, {0, kSep}, {3902, "当日比ｸﾞﾗﾌ(" + e + "T)"}, {0, kSep},
        {3903, "円ｸﾞﾗﾌ(" + e + "C)"}, {0, kSep}, {3904, "銘柄数表示(" + e + "P)"}, {0, kSep}, {3905, "印刷(" + e + "P)"}}},
      {MarketView::List | MarketView::Today | MarketView::Pie | MarketView::Count,
       {{3901, "拡大表示(" + e + "L)"}, {0, kSep}, {3902, "前日比ｸﾞﾗﾌ(" + e + "Z)"}, {0, kSep},
        {3903, "棒ｸﾞﾗﾌ(" + e + "B)"}, {0, kSep}, {3904, "ﾊﾟｰｾﾝﾄ表示(" + e + "P)"}, {0, kSep}, {3905, "印刷(" + e + "P)"}}},
      {MarketView::Pie,  // enlarged: no change base to choose
       {{3901, "一覧表示(" + e + "L)"}, {0, kSep}, {3903, "棒ｸﾞﾗﾌ(" + e + "B)"}, {0, kSep},
        {3904, "銘柄数表示(" + e + "P)"}, {0, kSep}, {3905, "印刷(" + e + "P)"}}},
  };
  for (const auto& c : cases) {
    MktViewFlag = c.flags;
    // The flags are a BYTE, which would be printed as a character without the conversion to int.
    EXPECT_EQ(PopupAt(CPoint(10, 10)), c.items) << int{c.flags};
  }
  // The chosen item's command toggles its bit and the timer runs again.
  MktViewFlag = MarketView::List;
  PopupAt(CPoint(10, 10), 3903);
  EXPECT_EQ(MktViewFlag, MarketView::List | MarketView::Pie);
  PopupAt(CPoint(10, 10), 3904);
  PopupAt(CPoint(10, 10), 3902);
  EXPECT_EQ(MktViewFlag, MarketView::List | MarketView::Pie | MarketView::Count | MarketView::Today);
}

TEST_F(MarketOverviewWndTest, ADoubleClickEnlargesTheUniverseUnderItAndAnyPointReturnsToTheList) {
  AddIssues(true);
  MakeView();
  ASSERT_NE(MktViewFlag & MarketView::List, 0) << "the view starts as the list";
  // Cells of 200 x 150: the sixth cell is ＪＱ (key 5), the sixteenth the legend.
  EXPECT_EQ(view_->Universe(5).key, 5);
  EXPECT_EQ(view_->Universe(5).cell.left, 200);
  // Column 700 / 200 = 3 and row 500 / 150 = 3 give cell 3 * 4 + 3 = 15, the sixteenth.
  DoubleClick(700, 500);
  EXPECT_NE(MktViewFlag & MarketView::List, 0) << "the legend cell enlarges nothing";
  DoubleClick(250, 160);
  EXPECT_EQ(MktViewFlag & MarketView::List, 0);
  EXPECT_EQ(view_->EnlargedKey(), 5);
  view_->SendMessage(WM_COMMAND, 3902);
  EXPECT_EQ(MktViewFlag & MarketView::Today, 0) << "3902 does nothing in the enlarged view";
  // The point that did nothing in the list works here, since the enlarged view has no cells to
  // hit.
  DoubleClick(700, 500);
  EXPECT_NE(MktViewFlag & MarketView::List, 0);
  // 3901 from the popup enlarges the cell of the right click: 東証２部.
  PopupAt(CPoint(450, 20), 3901);
  EXPECT_EQ(MktViewFlag & MarketView::List, 0);
  // The point is in the third cell of the top row, yet the key is 1: a key is not always the
  // cell's position.
  EXPECT_EQ(view_->EnlargedKey(), 1);
}

TEST_F(MarketOverviewWndTest, TheTimerRecountsFromTheLiveQuotes) {
  AddIssues(false);
  MakeView();
  const RECT allIssues = view_->Universe(0).cell;
  EXPECT_EQ(CountIn(allIssues, kUp), 0) << "no quotes yet";
  for (int i = 0; i < kIssues; ++i) IssueEntryTable[i]->status = ISSUE_HAS_QUOTE;
  view_->SendMessage(WM_TIMER, kMarketTimer);
  EXPECT_GT(CountIn(allIssues, kUp), 100);
  // The recount skips issues that left the table.
  for (int i = 0; i < kIssues; i += 2) FreeIssueSlot(static_cast<SHORT>(i));
  view_->SendMessage(WM_TIMER, kMarketTimer);
  EXPECT_GT(CountIn(allIssues, kUp), 0);
}

TEST_F(MarketOverviewWndTest, ThePrintScaleAt600DotsPerInch) {
  // 600 / 96 is 6.25, cut to 6 when the flag is false. With true the scale is smaller, and at
  // equal resolutions it falls below 1 and is cut to 0.
  EXPECT_EQ(CMarketOverviewWnd::PrintFontScale(600, 96, true), 4);
  EXPECT_EQ(CMarketOverviewWnd::PrintFontScale(600, 96, false), 6);
  EXPECT_EQ(CMarketOverviewWnd::PrintFontScale(96, 96, true), 0) << "the renderer takes 0 as 1";
}

TEST_F(MarketOverviewWndTest, ThePrintedPageShowsEveryUniverseAgainstBothBases) {
  AddIssues(true);
  using namespace SysEnv::Common;
  // The margins are process-wide settings, so they are kept here and put back at the end.
  const DWORD saved[4] = {PrintMargineTop, PrintMargineLeft, PrintMargineBottom, PrintMargineRight};
  PrintMargineTop = PrintMargineLeft = PrintMargineBottom = PrintMargineRight = 12;
  MakeView(false);  // never painted: the screen's own resolution stands in
  const std::string pdf = scratch_ + "overview.pdf";
  ASSERT_EQ(PrintTo(pdf), 1);
  const std::string text = pdftools::Text(pdf);
  // The literals are in code page 932 while the text taken from the PDF is UTF-8, so each one is
  // converted before the search.
  for (const char* part : {"総合市況", "全銘柄 前日比", "全銘柄 当日比", "9000番台 当日比", "上昇", "出来ず"})
    EXPECT_NE(text.find(Cp932ToUtf8(part)), std::string::npos) << Cp932ToUtf8(part) << "\n" << text;
  const std::string info = pdftools::Info(pdf);
  EXPECT_NE(info.find("KORVAN GRAPH"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_TRUE(pdftools::PageToPng(pdf, pictures_ + "market-overview-print.png", 60));

  // MakeView(false) skipped the first paint, so it is made up for before a double click has to
  // find a cell.
  view_->UpdateWindow();
  DoubleClick(250, 160);
  // PrintTo passes the current flags and key, so this page shows only the enlarged universe, still
  // against both bases.
  ASSERT_EQ(PrintTo(scratch_ + "enlarged.pdf", true), 1);
  const std::string enlarged = pdftools::Text(scratch_ + "enlarged.pdf");
  EXPECT_NE(enlarged.find(Cp932ToUtf8("ＪＱ銘柄 前日比")), std::string::npos) << enlarged;
  EXPECT_NE(enlarged.find(Cp932ToUtf8("ＪＱ銘柄 当日比")), std::string::npos);
  EXPECT_TRUE(pdftools::PageToPng(scratch_ + "enlarged.pdf", pictures_ + "market-overview-print-enlarged.png", 60));
  PrintMargineTop = saved[0];
  PrintMargineLeft = saved[1];
  PrintMargineBottom = saved[2];
  PrintMargineRight = saved[3];
}

TEST_F(MarketOverviewWndTest, APrintThatCannotStartSaysSoAndReportsNothingPrinted) {
  MakeView();
  QueuePdf("/nonexistent-folder/overview.pdf");
  // Answers are used in the order they were queued: the print dialog takes the first, the message
  // box this one.
  testhooks::QueueButton(IDOK);  // the box
  EXPECT_EQ(view_->Print(MktViewFlag, 0), 0);
  const auto shown = testhooks::ShownSoFar();
  // The first entry is the print dialog itself, so the message is at index 1.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "印刷を開始できませんでした。");
  // A cancelled dialog prints nothing and says nothing.
  testhooks::Reset();
  testhooks::QueueButton(IDCANCEL);
  EXPECT_EQ(view_->Print(MktViewFlag, 0), 0);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
}

TEST_F(MarketOverviewWndTest, PicturesOfEachView) {
  AddIssues(true);
  MakeView();
  Picture("market-overview-bars.png");
  MktViewFlag |= MarketView::Pie;
  Picture("market-overview-pies.png");
  MktViewFlag |= MarketView::Count | MarketView::Today;
  Picture("market-overview-pies-counts-today.png");
  // Cell 0 is enlarged and only the List bit changes; Pie, Count and Today stay set for the next
  // picture.
  DoubleClick(10, 10);
  Picture("market-overview-enlarged-pie.png");
  MktViewFlag &= static_cast<BYTE>(~MarketView::Pie);
  Picture("market-overview-enlarged-bars.png");
  MktViewFlag = MarketView::List;
  // The issues stay in the table and only lose their quotes, so this is the view of a filled table
  // without data.
  for (int i = 0; i < kIssues; ++i) IssueEntryTable[i]->status = 0;
  Picture("market-overview-no-data.png");
}

}  // namespace
