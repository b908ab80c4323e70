// Printing charts to PDF: the page's frame inside the margins at 600 dpi, the header read back,
// monochrome pages, continuous prints, and prints that cannot be made.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "chart/chart_view.h"
#include "platform/afx/print_dialog.h"
#include "platform/win/text.h"
#include "platform/win/window_records.h"
#include "settings/sys_env.h"
#include "tests/chart/chart_frame_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/print_queue.h"

namespace {

// One RGB picture of a PDF page's part, as pdftoppm renders it.
struct Pixels {
  int width = 0;
  int height = 0;
  std::string rgb;
  const unsigned char* At(int x, int y) const {
    return reinterpret_cast<const unsigned char*>(rgb.data()) + (static_cast<std::size_t>(y) * width + x) * 3;
  }
  bool Dark(int x, int y) const {
    const unsigned char* p = At(x, y);
    return p[0] + p[1] + p[2] < 3 * 128;
  }
};

// Renders page 1 at dpi, cut to the rectangle (x, y, w, h) of that resolution's pixels.
Pixels Render(const std::string& pdf, int dpi, int x, int y, int w, int h) {
  const std::string prefix = pdf + ".part";
  Pixels p;
  if (!pdftools::Run({"/usr/bin/pdftoppm", "-singlefile", "-r", std::to_string(dpi), "-x", std::to_string(x), "-y",
                      std::to_string(y), "-W", std::to_string(w), "-H", std::to_string(h), pdf, prefix})) {
    return p;
  }
  std::ifstream in(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> p.width >> p.height >> maxValue;
  in.get();
  p.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (magic != "P6" || p.rgb.size() < static_cast<std::size_t>(p.width) * p.height * 3) p = Pixels{};
  return p;
}

int PageCount(const std::string& pdf) {
  const std::string text = pdftools::Text(pdf);
  if (text.empty()) return 0;
  int pages = 0;
  for (char c : text) pages += c == '\f' ? 1 : 0;
  return pages;
}

class ChartPrintTest : public ChartFrameTest {
 protected:
  void SetUp() override {
    ChartFrameTest::SetUp();
    SysEnv::Common::PrintMargineTop = 20;
    SysEnv::Common::PrintMargineLeft = 20;
    SysEnv::Common::PrintMargineBottom = 15;
    SysEnv::Common::PrintMargineRight = 15;
  }
  // The print dialog's answer: OK with the PDF file as the destination.
  static void QueuePdf(const std::string& pdf) {
    testhooks::Answer a;
    a.kind = testhooks::Kind::Dialog;
    a.button = IDOK;
    a.fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}};
    testhooks::QueueAnswer(a);
  }
  std::string Pdf(const char* name) { return scratch_ + name; }
};

// A4 at 600 dpi is 4960 × 7016 pixels; margins of 20, 20, 15 and 15 mm put the chart's frame 472
// pixels from the left and top edges and 354 from the right and bottom ones, its pen (as wide as
// the print scale 6) just outside.
TEST_F(ChartPrintTest, APageAt600DpiFramesTheChartInsideTheMarginsUnderItsHeader) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  const std::string pdf = Pdf("chart.pdf");
  QueuePdf(pdf);
  Command(f, 1251);
  const std::string text = pdftools::Text(pdf);
  // The text read back keeps the line's words, its blanks as the layout sets them.
  EXPECT_NE(text.find(Cp932ToUtf8("東証１部 7201 試験 ")), std::string::npos) << text;
  EXPECT_NE(text.find(Cp932ToUtf8("＜日足＞")), std::string::npos) << text;
  EXPECT_NE(text.find(Cp932ToUtf8("年")), std::string::npos) << text;  // the print time
  EXPECT_EQ(PageCount(pdf), 1);

  // Across the middle of the page: the frame's left and right lines.
  const Pixels row = Render(pdf, 600, 0, 3500, 4960, 1);
  ASSERT_GT(row.width, 4900);
  int first = -1, last = -1;
  for (int x = 0; x < row.width; ++x) {
    if (!row.Dark(x, 0)) continue;
    if (first < 0) first = x;
    last = x;
  }
  EXPECT_GE(first, 472 - 9);
  EXPECT_LT(first, 472);
  EXPECT_GT(last, 4960 - 354);
  EXPECT_LE(last, 4960 - 354 + 9);
  // Down the middle: the frame's top line, with the header's text above it.
  const Pixels column = Render(pdf, 600, 2480, 0, 1, 7016);
  ASSERT_GT(column.height, 7000);
  int top = -1;
  for (int y = 472 - 9; y < 472 && top < 0; ++y) top = column.Dark(0, y) ? y : -1;
  EXPECT_GE(top, 472 - 9);
  int bottom = -1;
  for (int y = 7016 - 354; y <= 7016 - 354 + 9; ++y) bottom = column.Dark(0, y) ? y : bottom;
  EXPECT_GT(bottom, 7016 - 354);

  PictureFolder pictures;
  EXPECT_TRUE(pdftools::PageToPng(pdf, pictures + "chart-page.png", 60));
}

TEST_F(ChartPrintTest, MonochromePagesAreGreyAndLeaveTheWindowsPrintColours) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  CKChartView* v = f->m_pView;
  struct Case {
    WORD colorMode;
    bool grey;
  } const cases[] = {{1, true}, {0, false}};
  for (const Case& c : cases) {
    v->m_printSettings.ChartColorMode = c.colorMode;
    const ChartSettingsRec before = v->m_printSettings;
    const std::string pdf = Pdf(c.grey ? "grey.pdf" : "colour.pdf");
    QueuePdf(pdf);
    Command(f, 1251);
    EXPECT_EQ(std::memcmp(&v->m_printSettings, &before, sizeof before), 0) << c.colorMode;
    EXPECT_EQ(v->m_pSettings, &v->m_dispSettings);
    EXPECT_EQ(v->m_layout.m_printMode, 0);
    EXPECT_EQ(v->m_layout.m_printScale, 1);
    const Pixels page = Render(pdf, 50, 0, 0, 413, 584);
    ASSERT_GT(page.width, 0);
    bool allGrey = true;
    for (int y = 0; y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x) {
        const unsigned char* p = page.At(x, y);
        allGrey = allGrey && p[0] == p[1] && p[1] == p[2];
      }
    }
    EXPECT_EQ(allGrey, c.grey) << c.colorMode;
  }
}

TEST_F(ChartPrintTest, ACancelledDialogPrintsNothingAndAPdfThatCannotBeWrittenIsSaid) {
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  testhooks::Answer cancel;
  cancel.kind = testhooks::Kind::Dialog;
  cancel.button = IDCANCEL;
  testhooks::QueueAnswer(cancel);
  EXPECT_EQ(f->m_pView->Print(nullptr, 0), 0u);

  testhooks::Reset();
  QueuePdf(scratch_ + "no-such-folder/chart.pdf");
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(f->m_pView->Print(nullptr, 0), 1u);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "印刷できませんでした。");
  EXPECT_EQ(shown[1].icon, MB_ICONEXCLAMATION);
}

// Through a queue of the print system: three issues printed one after another are three pages
// of the queue's A4 paper turned as chosen, each chart's frame and every text inside the printable
// area less the margins.
TEST_F(ChartPrintTest, ThroughAPrintQueueAContinuousPrintIsAPagePerIssueInsideTheMargins) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  const std::vector<WORD> g = AddGroup(3);
  for (int i = 0; i < 3; ++i) g_chartWindowList.printIssues[i] = g[i];
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = queue.DialogFields(true)});
  g_chartWindowList.PrintCharts(3);
  const std::string job = queue.WaitForJob();
  ASSERT_FALSE(job.empty()) << "the queue printed nothing";
  EXPECT_EQ(pdftools::PageCount(job), 3);
  const std::string text = pdftools::Text(job);
  EXPECT_NE(text.find(Cp932ToUtf8("東証１部 7201 試験 ")), std::string::npos) << text;
  const pdftools::PageSize paper = pdftools::FirstPageSize(job);
  EXPECT_NEAR(paper.width, 842, 1);  // A4 landscape
  EXPECT_NEAR(paper.height, 595, 1);
  EXPECT_EQ(WordOutsideMargins(pdftools::Words(job), paper, 20, 15), "");
  // Across the middle of page 1 at 2 pixels a point: the frame's left and right lines lie on the
  // margins, 20 and 15 mm inside the printable area.
  const Pixels row = Render(job, 144, 0, 595, 1684, 1);
  ASSERT_GT(row.width, 1680);
  int first = -1, last = -1;
  for (int x = 0; x < row.width; ++x) {
    if (!row.Dark(x, 0)) continue;
    if (first < 0) first = x;
    last = x;
  }
  EXPECT_NEAR(first, 2 * (kUnprintablePt + MmToPt(20)), 3);
  EXPECT_NEAR(last, 2 * (842 - kUnprintablePt - MmToPt(15)), 3);
  PictureFolder pictures;
  EXPECT_TRUE(pdftools::PageToPng(job, pictures + "chart-queue-page.png", 72));
}

// A portrait page through a print queue, averages shown: the read-out's top row takes a second
// line where one would not hold it, so no value lies beyond the chart's frame on the margins.
TEST_F(ChartPrintTest, ThroughAPrintQueueAPortraitPageKeepsTheReadOutInsideTheFrame) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  const std::vector<WORD> g = AddGroup(1);
  CKChartFrm* f = Open(g[0]);
  ASSERT_NE(f, nullptr);
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = queue.DialogFields(false)});
  Command(f, 1251);
  const std::string job = queue.WaitForJob();
  ASSERT_FALSE(job.empty()) << "the queue printed nothing";
  const std::string text = pdftools::Text(job);
  EXPECT_NE(text.find(Cp932ToUtf8("出平")), std::string::npos) << text;
  EXPECT_EQ(WordOutsideMargins(pdftools::Words(job), pdftools::FirstPageSize(job), 20, 15), "");
  PictureFolder pictures;
  EXPECT_TRUE(pdftools::PageToPng(job, pictures + "chart-queue-portrait.png", 72));
}

// Three issues printed one after another, the second without price data: three pages, that
// issue's page without bars after its message, and no window left.
TEST_F(ChartPrintTest, AContinuousPrintGivesAPagePerIssueAndLeavesNoWindow) {
  const std::vector<WORD> g = AddGroup(3);
  const WORD missing = AddIssue(7299, 0, 0, "資料無");
  const WORD issues[] = {g[0], missing, g[2]};
  for (int i = 0; i < 3; ++i) g_chartWindowList.printIssues[i] = issues[i];
  const std::string pdf = Pdf("charts.pdf");
  QueuePdf(pdf);
  testhooks::QueueButton(IDOK);  // the missing issue's data message
  g_chartWindowList.PrintCharts(3);
  EXPECT_EQ(PageCount(pdf), 3);
  const std::string text = pdftools::Text(pdf);
  EXPECT_NE(text.find(Cp932ToUtf8("7299 資料無")), std::string::npos) << text;
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].caption, "株価チャート");
  EXPECT_EQ(g_chartWindowList.printBusy, 0u);
  EXPECT_EQ(g_chartWindowList.printFrame, nullptr);
  EXPECT_EQ(g_chartWindowList.CountOpen(), 0u);
  EXPECT_EQ(FindWindow("KChartFrm", nullptr), static_cast<HWND>(0));

  // Nothing at all for no issues.
  g_chartWindowList.PrintCharts(0);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 2u);
}

}  // namespace
