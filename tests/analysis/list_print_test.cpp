// Printing the analysis list into a PDF, read back: pages across and down with their labels, the
// information block on the very first page only, copies, the chosen range counted from 1, and the
// refusal of a page that holds no row.
#include <cstdlib>
#include <filesystem>

#include "platform/afx/print_dialog.h"
#include "platform/win/text.h"
#include "tests/analysis/analysis_view_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_queue.h"

namespace {

using testhooks::Kind;

std::vector<FixtureIssue> ManyIssues() {
  std::vector<FixtureIssue> issues;
  for (int i = 0; i < 130; ++i) issues.push_back({static_cast<WORD>(3001 + i), 0, "見本"});
  return issues;
}

bool Has(const std::string& sheet, const char* cp932) { return sheet.find(Cp932ToUtf8(cp932)) != std::string::npos; }

class ListPrintTest : public AnalysisViewTest {
 protected:
  ListPrintTest() : AnalysisViewTest(ManyIssues(), {}) {}
  void SetUp() override {
    AnalysisViewTest::SetUp();
    using namespace SysEnv::Common;
    PrintMargineLeft = PrintMargineTop = 20;
    PrintMargineRight = PrintMargineBottom = 15;
    g_BDAOptions.showInfo = 1;
    OpenView();
    theIssueTable.CurrentGroupName = "見本グループ";
  }
  // Prints with the print dialog's copies and the page range's four values (empty: as offered).
  std::vector<std::string> Print(const char* copies = "1", std::map<int, std::string> range = {}) {
    PrintWith({{kPrintToPdf, "1"}, {kPrintPdfFile, pdf_}, {kPrintCopies, copies}}, std::move(range));
    return pdftools::PageTexts(pdf_);
  }
  // Prints with the print dialog's fields and the page range's four values.
  void PrintWith(std::map<int, std::string> fields, std::map<int, std::string> range = {}) {
    testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = std::move(fields)});
    testhooks::QueueAnswer({.kind = Kind::Dialog,
                            .caption = "印刷ページ確認",
                            .button = IDOK,
                            .fields = std::move(range),
                            .callback = [this](const testhooks::Shown& s) {
                              CString across;
                              CWnd::FromHandle(s.window)->GetDlgItem(2976)->GetWindowText(across);
                              offered_ = across.GetString();
                              return IDOK;
                            }});
    printed_ = pane_->Print();
    if (const char* keep = std::getenv("KEEP_PDF")) std::filesystem::copy_file(pdf_, keep, std::filesystem::copy_options::overwrite_existing);
  }
  std::string pdf_ = folder_.path() + "/list.pdf";
  std::string offered_;
  BOOL printed_ = FALSE;
};

TEST_F(ListPrintTest, PagesAcrossAreTheWidthOverTheBodyPlusOne) {
  CBDAListWnd& list = *pane_->m_pList;
  const CRect page(0, 0, 600, 800);
  CRect first;
  CRect other;
  pane_->CalcHeaderRects(20, page, &first, &other);
  EXPECT_EQ(first, CRect(0, 60, 600, 800)) << "the information block's three lines";
  EXPECT_EQ(other, CRect(0, 20, 600, 800));
  struct Case {
    int width;
    int across;
  } cases[] = {{599, 1}, {600, 2}, {900, 2}, {1200, 3}};
  list.m_colCount = 2;
  for (const Case& c : cases) {
    list.m_colWidths[0] = 100;
    list.m_colWidths[1] = c.width - 100;
    CBDAFrameWnd::PageCount pages{};
    ASSERT_TRUE(pane_->CalcPageCount(20, first, other, &pages));
    EXPECT_EQ(pages.across, c.across) << c.width;
  }
  // A column wider than the page still prints, alone; past the list nothing fits.
  CClientDC dc(pane_);
  list.m_colWidths[1] = 5000;
  EXPECT_EQ(list.CalcPrintPage(&dc, 600, 800, 1, 0, nullptr).columns, 1);
  EXPECT_EQ(list.CalcPrintPage(&dc, 600, 800, 0, 0, nullptr).columns, 1);
  EXPECT_EQ(list.CalcPrintPage(&dc, 600, 800, 2, 0, nullptr).columns, 0);
  // 130 rows: 32 under the header rows on the first page, 39 on each other.
  CBDAFrameWnd::PageCount pages{};
  ASSERT_TRUE(pane_->CalcPageCount(20, first, other, &pages));
  EXPECT_EQ(pages.down, 4);
  // A body without a data row or without width would never end the count, or divide by nothing.
  EXPECT_FALSE(pane_->CalcPageCount(20, CRect(0, 0, 600, 119), other, &pages));
  EXPECT_FALSE(pane_->CalcPageCount(20, first, CRect(0, 0, 600, 19), &pages));
  EXPECT_FALSE(pane_->CalcPageCount(20, CRect(0, 0, 0, 800), other, &pages));
}

TEST_F(ListPrintTest, ThePdfHoldsEveryPageAcrossAndDownWithTheInformationOnTheFirstOnly) {
  const std::vector<std::string> sheets = Print();
  EXPECT_TRUE(printed_);
  ASSERT_GE(sheets.size(), 4u);
  // The labels run across a row of pages, then down.
  int across = 0;
  while (across < static_cast<int>(sheets.size()) &&
         sheets[across].find(std::string(" 1-") + static_cast<char>('A' + across)) != std::string::npos)
    ++across;
  ASSERT_GE(across, 2);
  ASSERT_EQ(sheets.size() % across, 0u);
  EXPECT_EQ(offered_, "(全" + std::to_string(across) + "ページ)");
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string label = std::to_string(i / across + 1) + "-" + static_cast<char>('A' + i % across);
    EXPECT_NE(sheets[i].find(" " + label + " "), std::string::npos) << label;
    EXPECT_TRUE(Has(sheets[i], "クエリー名：基本クエリー")) << label;
    EXPECT_EQ(Has(sheets[i], "銘柄グループ名：見本グループ"), i == 0) << label;
    // The name column only on the pages that start at it.
    EXPECT_EQ(sheets[i].find("3001") != std::string::npos, i == 0) << label;
  }
  EXPECT_TRUE(Has(sheets[0], "計算期間(日数)"));
  EXPECT_NE(sheets[sheets.size() - across].find("3130"), std::string::npos) << "the last issue on the last row of pages";
  EXPECT_TRUE(pdftools::PageToPng(pdf_, pictures_ + "analysis-list-print-page1.png", 60));
}

// Through a queue of the print system: the pages the list counts, across and down, on the
// queue's A4 paper upright as chosen, every text inside the printable area less the margins; the
// copies are the list's own pages, the queue is asked for one.
TEST_F(ListPrintTest, ThroughAPrintQueueThePagesKeepTheirCountPaperAndMargins) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  PrintWith(queue.DialogFields(false, 2));
  EXPECT_TRUE(printed_);
  const std::string job = queue.WaitForJob();
  ASSERT_FALSE(job.empty()) << "the queue printed nothing";
  const std::vector<std::string> sheets = pdftools::PageTexts(job);
  const std::size_t at = offered_.find_first_of("0123456789");
  ASSERT_NE(at, std::string::npos) << offered_;
  const int across = std::atoi(offered_.c_str() + at);
  ASSERT_GE(across, 2);
  ASSERT_GE(sheets.size(), 4u);
  ASSERT_EQ(sheets.size() % (2 * across), 0u) << "two copies of whole rows of pages";
  EXPECT_EQ(pdftools::PageCount(job), static_cast<int>(sheets.size()));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::size_t page = i / 2;  // the copies of a page come in a row
    const std::string label = std::to_string(page / across + 1) + "-" + static_cast<char>('A' + page % across);
    EXPECT_NE(sheets[i].find(" " + label + " "), std::string::npos) << label;
  }
  EXPECT_NE(sheets[sheets.size() - 2 * across].find("3130"), std::string::npos) << "the last issue on the last row";
  const pdftools::PageSize paper = pdftools::FirstPageSize(job);
  EXPECT_NEAR(paper.width, 595, 1);  // A4 upright
  EXPECT_NEAR(paper.height, 842, 1);
  EXPECT_EQ(WordOutsideMargins(pdftools::Words(job), paper, 20, 15), "");
  EXPECT_NE(queue.JobOf(job).find("copies=1\n"), std::string::npos) << queue.JobOf(job);
}

TEST_F(ListPrintTest, CopiesComeInARowAndTheRangeCountsFromOne) {
  const std::vector<std::string> sheets = Print("3", {{2972, "2"}, {2973, "2"}, {2974, "1"}, {2975, "1"}});
  ASSERT_EQ(sheets.size(), 3u);
  for (const std::string& s : sheets) {
    EXPECT_NE(s.find(" 1-B "), std::string::npos);
    EXPECT_FALSE(Has(s, "銘柄グループ名")) << "the other pages of the first row keep the block's lines empty";
  }
}

TEST_F(ListPrintTest, APageWithoutRoomForARowIsRefusedAndCancelPrintsNothing) {
  SysEnv::Common::PrintMargineTop = SysEnv::Common::PrintMargineBottom = 145;
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf_}}});
  testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "分析", .button = IDOK});
  EXPECT_FALSE(pane_->Print());
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(pdf_));

  testhooks::QueueButton(IDCANCEL);
  EXPECT_FALSE(pane_->Print());
  SysEnv::Common::PrintMargineTop = SysEnv::Common::PrintMargineBottom = 15;
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf_}}});
  testhooks::QueueAnswer({.kind = Kind::Dialog, .caption = "印刷ページ確認", .button = IDCANCEL});
  EXPECT_FALSE(pane_->Print());
  EXPECT_FALSE(std::filesystem::exists(pdf_));
}

}  // namespace
