// The main frame's continuous chart print (1108): which issues of the group it prints.
#include <string>

#include "chart/chart_window_list.h"
#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "platform/afx/print_dialog.h"
#include "tests/support/pdf_tools.h"

namespace {

class FrameChartPrintTest : public FrameFixture {
 protected:
  // The slots are freed while IssueCount still tells how many there are, and before the fixture
  // takes down the rest.
  void TearDown() override {
    for (int i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CurrentGroupCount = 0;
    FrameFixture::TearDown();
  }

  // n issues in the group, 7301..., each with 30 daily bars; the marked ones as given.
  void AddGroup(int n, int marked) {
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(AllocIssueSlot(static_cast<SHORT>(i)), 1u);
      IssueEntryTable[i]->code = static_cast<WORD>(7301 + i);
      CurrentGroupList[i]->issueIndex = static_cast<WORD>(i);
      // The first issues get the mark: AddGroup(4, 3) marks indexes 0 to 2 and leaves 3 unmarked.
      CurrentGroupList[i]->marked = i < marked ? 1 : 0;
      const BrandId id{IssueEntryTable[i]->code, 0, 0};
      PriceBlock block{};
      block.count = 30;
      // Thirty bars give the dates 20240101 to 20240130, all within one month, so adding b yields
      // real dates.
      for (int b = 0; b < 30; ++b) block.records[b] = PriceRecord{20240101 + b, 990, 1010, 980, 1000, 500.0f, 1.0f};
      ASSERT_EQ(PBS_CreateEnptyFile(theIssueTable.PriceFolder, id), PBS_OK);
      ASSERT_EQ(PBS_WriteBrandDataSel(theIssueTable.PriceFolder, id, &block, kDailyRingFirst), PBS_OK);
      PriceFileControl control{};
      control.dayFirst = kDailyRingFirst;
      // Both ends are included, so first + 29 covers the 30 bars written above.
      control.dayLast = kDailyRingFirst + 29;
      ASSERT_EQ(PBS_WriteBrandPoint(theIssueTable.PriceFolder, id, &control), PBS_OK);
    }
    theIssueTable.IssueCount = static_cast<SHORT>(n);
    theIssueTable.CodedIssueCount = static_cast<SHORT>(n);
    theIssueTable.CurrentGroupCount = static_cast<SHORT>(n);
  }

  // Answers the print dialog with a PDF file and returns its page count after the command.
  int PrintPages(CVtr_Frame* f) {
    const std::string pdf = scratch_ + "charts.pdf";
    testhooks::Answer a;
    a.kind = testhooks::Kind::Dialog;
    a.button = IDOK;
    a.fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}};
    // Queued before the command, because the print dialog is answered while SendMessage is still
    // running.
    testhooks::QueueAnswer(a);
    f->SendMessage(WM_COMMAND, 1108);
    const std::string text = pdftools::Text(pdf);
    int pages = 0;
    // The extracted text has one form feed per page, so counting them counts the pages.
    for (char c : text) pages += c == '\f' ? 1 : 0;
    return pages;
  }
};

TEST_F(FrameChartPrintTest, TheMarkedIssuesOrTheCurrentOneArePrinted) {
  CVtr_Frame* f = OpenFrame();
  testhooks::Reset();
  AddGroup(4, 3);
  EXPECT_EQ(PrintPages(f), 3);
  EXPECT_EQ(g_chartWindowList.printIssues[2], 2);

  // With no marks left, the print falls back to the current issue, here index 3, and gives one
  // page.
  for (int i = 0; i < 4; ++i) CurrentGroupList[i]->marked = 0;
  theIssueTable.CurrentGroupPos = 3;
  EXPECT_EQ(PrintPages(f), 1);
  EXPECT_EQ(g_chartWindowList.printIssues[0], 3);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
}

TEST_F(FrameChartPrintTest, MoreThanTwentyMarkedAsksAndCancelPrintsNothing) {
  CVtr_Frame* f = OpenFrame();
  testhooks::Reset();
  AddGroup(22, 22);
  // Twenty is the limit, so 22 marked issues bring up the question. Cancel ends the command there,
  // with no print dialog after it.
  testhooks::QueueButton(IDCANCEL);
  f->SendMessage(WM_COMMAND, 1108);
  auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "株価ﾁｬｰﾄ連続印刷");
  EXPECT_EQ(shown[0].buttons, static_cast<UINT>(MB_OKCANCEL));

  testhooks::Reset();
  // The answers are used in order: this one is for the question, and the one PrintPages queues is
  // for the print dialog.
  testhooks::QueueButton(IDOK);
  // OK prints the first twenty, not all 22.
  EXPECT_EQ(PrintPages(f), 20);
}

}  // namespace
