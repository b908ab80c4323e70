// The intraday chart window: its title, tool bar, placement, scale and size commands, the cursor
// and its read-out, the printouts, the dump list and the settings dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/afx/list_controls.h"
#include "platform/afx/print_dialog.h"
#include "platform/win/text.h"
#include "realtime/engine/real_dump_list.h"
#include "realtime/real_dump_dlg.h"
#include "tests/realtime/real_chart_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string Utf8(const CString& s) { return Cp932ToUtf8(s.GetString()); }

// Leaves the print dialog's answer waiting: print to a PDF, this file, then OK. Call it before the
// command that prints, because that command meets the dialog before it returns.
void QueuePdf(const std::string& pdf) {
  testhooks::Answer a;
  a.kind = testhooks::Kind::Dialog;
  a.button = IDOK;
  a.fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}};
  testhooks::QueueAnswer(a);
}

// Counts form feeds, so a page counts only when the text closes it with one, the last page
// included.
int PageCount(const std::string& text) {
  int pages = 0;
  for (char c : text) pages += c == '\f' ? 1 : 0;
  return pages;
}

TEST_F(RealChartWindowTest, TitleToolBarAndWindowSize) {
  CRealFrm* f = Open(*DaysOfTicks({15}));
  ASSERT_NE(f, nullptr);
  CString title;
  f->GetWindowText(title);
  EXPECT_STREQ(title, "東１ 7203 トヨタ自動車");
  const CToolBar& bar = f->ToolBar();
  ASSERT_EQ(bar.GetButtonCount(), 8);
  // 1404 is skipped, so the button at index 4 carries 1405; its tip is the one checked below.
  const UINT ids[] = {1400, 1401, 1402, 1403, 1405, 1406, 1407, 1408};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(bar.GetItemID(i), ids[i]);
    EXPECT_EQ(bar.GetItemRect(i).Width(), 27);
    EXPECT_EQ(bar.GetItemRect(i).Height(), 26);
  }
  EXPECT_STREQ(bar.GetTipText(4), "ﾁｬｰﾄ比率ｱｯﾌﾟ");
  // The client area holds the tool bar and the view of the size.
  CRect client;
  f->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 392);
  EXPECT_EQ(client.Height(), kRealToolBarHeight + RealViewHeight(RealGeometry(1)));
  Command(f, 1400);
  f->GetClientRect(&client);
  EXPECT_EQ(client.Width(), 228);
  // Markets 6 and 7 have no short name.
  IssueEntryTable[0]->flags = 6;
  // Open copied the entry's flags into the frame, so both are changed here. Relayout then writes
  // the title again, and the empty market name leaves just the leading space.
  f->m_flags = 6;
  f->Relayout();
  f->GetWindowText(title);
  EXPECT_STREQ(title, " 7203 トヨタ自動車");
}

TEST_F(RealChartWindowTest, ScaleButtonsCycleAndTheWidthKeepsTheWindow) {
  CRealFrm* f = Open(*DaysOfTicks({12, 15, 16}));
  ASSERT_NE(f, nullptr);
  CRealView* v = f->View();
  // The mode starts at 0 and wraps after 4, so five presses come back to the start. Both the
  // chosen mode and the one the plot was laid out with are checked, since a command that changed
  // the setting alone would leave the old plot on screen.
  for (WORD expected : {1, 2, 3, 4, 0}) {
    Command(f, 1405);
    EXPECT_EQ(v->m_look.mode, expected);
    EXPECT_EQ(v->m_plot.mode, expected);
  }
  // Stepping down from 0 wraps the other way, to 4.
  Command(f, 1406);
  EXPECT_EQ(v->m_look.mode, 4);

  // The newest day's end at the right edge: three days of 152 px less the visible 304.
  EXPECT_EQ(v->m_scrollPos, 3 * 152 - 304);
  CRect before, after;
  f->GetWindowRect(&before);
  Command(f, 1403);
  f->GetWindowRect(&after);
  EXPECT_EQ(v->m_look.oneDay, 1);
  EXPECT_EQ(before, after);
  // A day widens from 152 to 304 px while the window keeps its size, so the scroll position
  // doubles with it, from 152 to 304. The range ends at the chart's 928 px less the 304 visible.
  EXPECT_EQ(v->m_scrollPos, 2 * (3 * 152 - 304));
  EXPECT_EQ(v->m_scrollMax, 928 - 304);
  Command(f, 1402);
  // The larger size scales the position by one and a half, 304 to 456. A page to the left then
  // moves 228 px, half of that.
  EXPECT_EQ(v->m_scrollPos, 304 + 304 / 2);
  v->SendMessage(WM_HSCROLL, SB_PAGELEFT, 0);
  EXPECT_EQ(v->m_scrollPos, 456 - 228);
  // A thumb position beyond the range stops at the maximum.
  v->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5000), 0);
  EXPECT_EQ(v->m_scrollPos, v->m_scrollMax);
}

TEST_F(RealChartWindowTest, AChartMovedUnderTheMainBarsComesDownTo108) {
  CRealFrm* f = Open(*DaysOfTicks({15}));
  ASSERT_NE(f, nullptr);
  CRect r;
  f->GetWindowRect(&r);
  // A top of 50 lies between 0 and 108 and is pushed down; the left edge stays as asked. The
  // messages are pumped before measuring so that a posted correction has run too.
  f->MoveWindow(100, 50, r.Width(), r.Height());
  PumpPendingMessages();
  f->GetWindowRect(&r);
  EXPECT_EQ(r.top, 108);
  EXPECT_EQ(r.left, 100);
  // A negative top is left alone, although it too is less than 108.
  f->MoveWindow(100, -20, r.Width(), r.Height());
  PumpPendingMessages();
  f->GetWindowRect(&r);
  EXPECT_EQ(r.top, -20);
}

TEST_F(RealChartWindowTest, CursorKeysAndClicksPickRecordsAndTheReadOutFollows) {
  CRealFrm* f = Open(*DaysOfTicks({15}, 30), 0);
  ASSERT_NE(f, nullptr);
  CRealView* v = f->View();
  // Ticks every 30 minutes from 9:00 to 15:00 make 13 records: 0 is 9:00, 1 is 9:30 and 12 is
  // 15:00.
  ASSERT_EQ(v->m_plot.count, 13);
  // The cursor already stands on the newest record while hidden; the first cursor key shows it.
  EXPECT_EQ(v->m_cursor, 12);
  EXPECT_FALSE(v->m_cursorShown);
  Command(f, 1756);  // Right at the last record stays there
  EXPECT_EQ(v->m_cursor, 12);
  EXPECT_TRUE(v->m_cursorShown);
  EXPECT_EQ(Utf8(v->ReadOut()).substr(0, 16), "2004/ 3/15 15:00");
  ExpectAsRepainted(v, "at the last record");
  Command(f, 1753);
  EXPECT_EQ(v->m_cursor, 0);
  Command(f, 1752);
  EXPECT_EQ(v->m_cursor, 0);
  Command(f, 1756);
  EXPECT_EQ(v->m_cursor, 1);
  // The record just left is remembered. The comparison below shows that the move left no trace of
  // the cursor there.
  EXPECT_EQ(v->m_prevCursor, 0);
  EXPECT_EQ(Utf8(v->ReadOut()).substr(0, 16), "2004/ 3/15 09:30");
  ExpectAsRepainted(v, "moved right");
  // 1751 toggles the cursor's visibility only: hidden at record 1, it comes back at record 1.
  Command(f, 1751);
  EXPECT_FALSE(v->m_cursorShown);
  ExpectAsRepainted(v, "hidden");
  Command(f, 1751);
  EXPECT_TRUE(v->m_cursorShown);
  EXPECT_EQ(v->m_cursor, 1);
  Command(f, 1757);
  EXPECT_EQ(v->m_cursor, 12);

  // A click between two records picks the earlier one; before the first, the first.
  const CRect plot = v->PlotRect();
  // The points are in chart coordinates, so the scroll position is taken off and the plot's left
  // edge added to get the client position of the click.
  const int x = plot.left + (v->m_plot.points[4].x + v->m_plot.points[5].x) / 2 - v->m_scrollPos;
  v->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, plot.top + 10));
  EXPECT_EQ(v->m_cursor, 4);
  v->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plot.left, plot.top + 10));
  EXPECT_EQ(v->m_cursor, 0);
  ExpectAsRepainted(v, "clicked");
  // Outside the plot a click changes nothing.
  v->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plot.left + 20, 2));
  EXPECT_EQ(v->m_cursor, 0);
}

TEST_F(RealChartWindowTest, TheChartPrintsOnOnePage) {
  ScratchFolder scratch;
  CRealFrm* f = Open(*DaysOfTicks({12, 15, 16}));
  ASSERT_NE(f, nullptr);
  const std::string pdf = scratch.path() + "/chart.pdf";
  QueuePdf(pdf);
  Command(f, 1408);
  const std::string text = pdftools::Text(pdf);
  EXPECT_EQ(PageCount(text), 1);
  EXPECT_NE(text.find(Cp932ToUtf8("東１ 7203 トヨタ自動車")), std::string::npos) << text;
  EXPECT_NE(text.find(Cp932ToUtf8("「Tesvane」Brenlowバージョン")), std::string::npos) << text;
  EXPECT_NE(text.find(Cp932ToUtf8("15日")), std::string::npos) << text;
  // Cancelled, nothing is printed.
  std::remove(pdf.c_str());
  // The first printout's file has just been removed, so one found below could only come from the
  // cancelled run.
  testhooks::QueueButton(IDCANCEL);
  Command(f, 1408);
  EXPECT_FALSE(std::ifstream(pdf).good());
}

// The dump list as a person opens it from the chart: the callback sees the list, then prints.
TEST_F(RealChartWindowTest, TheDumpListShowsAFullRingNewestFirstAndPrintsIt) {
  // Three days of 361 ticks would be 1083, but filling stops when the ring is full: 361 + 361 + 78
  // = 800.
  auto block = DaysOfTicks({11, 12, 15}, 1);
  ASSERT_EQ(block->last, 800);
  // Slots are numbered from 1. With the oldest at 4 and the newest at 3 the ring has wrapped, and
  // still holds 797 + 3 = 800 records.
  block->first = 4;
  block->last = 3;
  CRealFrm* f = Open(*block);
  ASSERT_NE(f, nullptr);
  ScratchFolder scratch;
  const std::string pdf = scratch.path() + "/dump.pdf";
  int lines = 0;
  std::string firstLine, issueLine;
  // Runs while the list is open. What is checked after the command goes into locals, because the
  // dialog is closed by then.
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    auto* dialog = static_cast<CRealDumpDlg*>(CWnd::FromHandle(shown.window));
    lines = dialog->LineCount();
    auto* list = static_cast<CListBox*>(dialog->GetDlgItem(IDC_REAL_DUMP_LIST));
    CString text;
    list->GetText(0, text);
    firstLine = Utf8(text);
    dialog->GetDlgItemText(IDC_REAL_DUMP_ISSUE, text);
    issueLine = Utf8(text);
    // Newest first, the lines run through slots 3, 2, 1 and then wrap to 800. Slot 3 is
    // records[2], which the first line is compared with below.
    EXPECT_EQ(dialog->LineSlot(0), 3);
    EXPECT_EQ(dialog->LineSlot(3), 800);
    // 200 selected lines to the PDF: the selection is preselected.
    for (int i = 0; i < 200; ++i) list->SetSel(i);
    // Queued before the print command is sent, since that command opens the print dialog inside
    // this callback.
    testhooks::QueueCallback([&](const testhooks::Shown& print) {
      auto* dlg = static_cast<CPrintDialog*>(CWnd::FromHandle(print.window));
      EXPECT_TRUE(dlg->IsDlgButtonChecked(kPrintSelection));
      dlg->SetDlgItemText(kPrintPdfFile, pdf.c_str());
      dlg->CheckRadioButton(kPrintToPrinter, kPrintToPdf, kPrintToPdf);
      return IDOK;
    });
    dialog->SendMessage(WM_COMMAND, IDC_REAL_DUMP_PRINT, 0);
    return IDCANCEL;
  });
  Command(f, 1407);
  EXPECT_EQ(lines, 800);
  EXPECT_EQ(issueLine, Cp932ToUtf8("7203  東１ トヨタ自動車"));
  EXPECT_EQ(firstLine, Cp932ToUtf8(RealDumpLine(block->records[2])));
  const std::string text = pdftools::Text(pdf);
  // A4 holds two blocks of 66 rows: 130 lines a page, 200 lines on two pages.
  EXPECT_EQ(PageCount(text), 2) << text;
  EXPECT_NE(text.find("Page"), std::string::npos) << text;
  // Of the 800 lines only the 200 selected ones are printed, so the text has a 200 but no 201.
  EXPECT_NE(text.find(" 200 "), std::string::npos);
  EXPECT_EQ(text.find(" 201 "), std::string::npos);
}

TEST_F(RealChartWindowTest, SettingsAreStoredOnOkOnly) {
  // The settings are global and outlive the test, so the end of the test sets them by hand for
  // whatever runs next.
  CRealDataFile& s = g_realDataFile;
  const WORD savedSize = s.m_frameSize;
  const DWORD savedRecord = s.m_zarabaSave;
  // The cancelled answer still fills in fields, so a dialog that stored them before OK would be
  // caught.
  testhooks::Answer cancel;
  cancel.button = IDCANCEL;
  cancel.fields = {{IDC_REAL_SIZE, "ｻｲｽﾞ3"}, {IDC_REAL_RECORD, "0"}};
  testhooks::QueueAnswer(cancel);
  s.EditSettings();
  EXPECT_EQ(s.m_frameSize, savedSize);
  EXPECT_EQ(s.m_zarabaSave, savedRecord);

  testhooks::Answer ok;
  ok.button = IDOK;
  ok.fields = {{IDC_REAL_SIZE, "ｻｲｽﾞ3"}, {IDC_REAL_RATIO, "2.5%"}, {IDC_REAL_COLOR, "白"},
               {IDC_REAL_RECORD, "0"},   {IDC_REAL_COMPRESSED, "0"}, {IDC_REAL_LINE, "1"},
               {IDC_REAL_KAGI, "0"},     {IDC_REAL_POINTS, "0"}};
  testhooks::QueueAnswer(ok);
  s.EditSettings();
  // Lists are stored as positions from 0: size 3 becomes 2 and 2.5% becomes 3. The compressed box
  // is stored the other way round, so unchecked gives a magnif of 1.
  EXPECT_EQ(s.m_frameSize, 2);
  EXPECT_EQ(s.m_ratio, 3);
  EXPECT_EQ(s.m_color, 2);
  EXPECT_EQ(s.m_zarabaSave, 0u);
  EXPECT_EQ(s.m_magnif, 1);
  EXPECT_EQ(s.m_line, 1);
  EXPECT_EQ(s.m_point, 0);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().caption, "ザラバチャート設定");
  s.m_frameSize = 1;
  s.m_ratio = 0;
  s.m_color = 0;
  s.m_zarabaSave = 1;
  s.m_magnif = 0;
  s.m_line = 0;
  s.m_point = 1;
}

}  // namespace
