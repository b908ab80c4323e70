/*
 * Checks how a print frame turns margins in millimetres into printer rectangles and screen-sized
 * bands, and what text its header and footer put on paper. Prepare does the geometry and fixes the
 * date text, after which DrawHeader and DrawFooter only need a started page. The geometry tests
 * read the frame's fields directly. The text test prints a real PDF and searches the text
 * extracted from it, page by page.
 */
#include "widgets/print_frame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/afx/printer_dc.h"
#include "platform/win/clock.h"
#include "platform/win/text.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/scratch_folder.h"

namespace {

PrinterChoice Pdf(const std::string& file) {
  PrinterChoice choice;
  choice.outputFile = file;
  return choice;
}

// Cuts the extracted text at form feeds. A form feed at the very end adds no empty page, because
// getline then has nothing left to read.
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  std::stringstream in(text);
  std::string page;
  while (std::getline(in, page, '\f')) pages.push_back(page);
  return pages;
}

// The line of a page that holds needle (UTF-8), empty when none does.
std::string LineWith(const std::string& page, const std::string& needle) {
  std::stringstream in(page);
  std::string line;
  while (std::getline(in, line))
    if (line.find(needle) != std::string::npos) return line;
  return {};
}

TEST(PrintFrameTest, MarginsBecomePrinterRectanglesAndScreenSizedBands) {
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CPrinterDC printer;
  ASSERT_TRUE(printer.Open(Pdf("/tmp/unused.pdf")));
  const LONG w = printer.GetDeviceCaps(HORZRES);
  const LONG h = printer.GetDeviceCaps(VERTRES);

  CPrintFrame frame;
  // The margins go in as left, top, right, bottom. Left and top share 20 and right and bottom
  // share 15, so this case alone would not notice a swap inside either pair.
  frame.Prepare(&screen, &printer, 20, 20, 15, 15);
  EXPECT_EQ(frame.m_pDC, &printer);
  EXPECT_DOUBLE_EQ(frame.m_scaleX, 6.25);
  EXPECT_DOUBLE_EQ(frame.m_scaleY, 6.25);
  // 20 mm at 600 dpi is 472.44 pixels, 15 mm 354.33.
  EXPECT_EQ(frame.m_headerRect.bottom - frame.m_headerRect.top, 472);
  EXPECT_EQ(frame.m_bodyRect.left, 472);
  EXPECT_EQ(frame.m_bodyRect.top, 472);
  EXPECT_EQ(frame.m_bodyRect.right, w - 354);
  EXPECT_EQ(frame.m_bodyRect.bottom, h - 354);
  EXPECT_EQ(frame.m_headerRect.left, 472);
  EXPECT_EQ(frame.m_headerRect.right, w - 354);
  EXPECT_EQ(frame.m_footerRect.top, h - 354);
  EXPECT_EQ(frame.m_footerRect.bottom, h);
  // Logical sizes are printer pixels divided by the scale, with the fraction cut off rather than
  // rounded, so the cast here has to truncate as well.
  EXPECT_EQ(frame.m_headerLogical.right, static_cast<LONG>((w - 354 - 472) / 6.25));
  EXPECT_EQ(frame.m_headerLogical.bottom, 75);  // 472 / 6.25 = 75.52
  EXPECT_EQ(frame.m_footerLogical.bottom, 56);  // 354 / 6.25 = 56.64
  EXPECT_EQ(frame.m_marginsMm.right, 15);
  EXPECT_FALSE(frame.m_dateTime.IsEmpty());

  // Margins wider than the page are kept as they are: an inverted body.
  CPrintFrame wide;
  // Two side margins of 150 mm need 300 mm, more than the page is wide, so left ends up greater
  // than right. Code that uses the body has to expect a negative width.
  wide.Prepare(&screen, &printer, 150, 10, 150, 10);
  EXPECT_GT(wide.m_bodyRect.left, wide.m_bodyRect.right);
}

TEST(PrintFrameTest, WithoutAPrinterOrAScreenNothingBreaks) {
  CPrintFrame frame;
  frame.Prepare(nullptr, nullptr, 20, 20, 15, 15);
  EXPECT_EQ(frame.m_pDC, nullptr);
  EXPECT_EQ(frame.m_bodyRect.right, 0);
  EXPECT_TRUE(frame.m_dateTime.IsEmpty());
  // Drawing on a frame that got no printer must do nothing, so callers need no check of their own.
  frame.DrawHeader();
  frame.DrawFooter(1, 1, 1);

  // Odd starting values show that CalcScale leaves its outputs untouched when a device is missing;
  // zeros or ones could pass by accident.
  double sx = 2.5, sy = 3.5;
  CPrinterDC printer;
  ASSERT_TRUE(printer.Open(Pdf("/tmp/unused.pdf")));
  CPrintFrame::CalcScale(nullptr, &printer, &sx, &sy);
  EXPECT_EQ(sx, 2.5);
  EXPECT_EQ(sy, 3.5);
  // Without a screen the bands keep printer pixels instead of dividing by a zero scale.
  frame.Prepare(nullptr, &printer, 20, 20, 15, 15);
  EXPECT_EQ(frame.m_scaleX, 0.0);
  EXPECT_EQ(frame.m_headerLogical.bottom, 472);
}

TEST(PrintFrameTest, PagesCarryTheHeaderAndFooterTexts) {
  VirtualClock clock;
  // The clock has to be set before Prepare, which takes the date text. The minute 5 shows the
  // padding: the hour stays 9 while the minute becomes 05.
  clock.SetLocal(2026, 12, 15, 9, 5);
  ScratchFolder folder;
  const std::string pdf = folder + "list.pdf";
  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CPrinterDC printer;
  ASSERT_TRUE(printer.Open(Pdf(pdf)));
  CPrintFrame frame;
  frame.Prepare(&screen, &printer, 20, 20, 15, 15);
  EXPECT_EQ(std::string(frame.m_dateTime.GetString()), "2026年12月15日 9:05");
  frame.SetCaption("エラー銘柄一覧");
  ASSERT_GT(printer.StartDoc("KORVAN Error Brand"), 0);
  struct Sheet {
    short page, part, parts;
  };
  // Both sheets are page 3. A page in one part prints a plain 3, and the second of two parts
  // prints 3-B.
  for (const Sheet& s : {Sheet{3, 1, 1}, Sheet{3, 2, 2}}) {
    ASSERT_GT(printer.StartPage(), 0);
    frame.DrawHeader();
    frame.DrawFooter(s.page, s.part, s.parts);
    printer.EndPage();
  }
  frame.SetCaption("");
  ASSERT_GT(printer.StartPage(), 0);
  frame.DrawHeader();
  printer.EndPage();
  ASSERT_GT(printer.EndDoc(), 0);

  const std::vector<std::string> pages = Pages(pdftools::Text(pdf));
  ASSERT_GE(pages.size(), 3u);
  // The literals in this source are CP932 while the text taken from the PDF is UTF-8, so expected
  // strings are converted before the search.
  const std::string caption = Cp932ToUtf8("エラー銘柄一覧");
  const std::string date = Cp932ToUtf8("2026年12月15日 9:05");
  const std::string brand = Cp932ToUtf8("KORVAN 「Tesvane」Brenlowバージョン");
  for (int i = 0; i < 2; ++i) {
    const std::string header = LineWith(pages[i], caption);
    EXPECT_NE(header.find(date), std::string::npos) << pages[i];
    EXPECT_LT(header.find(caption), header.find(date));  // caption left, time right
  }
  const std::string footer1 = LineWith(pages[0], brand);
  EXPECT_NE(footer1.find(" 3 "), std::string::npos) << footer1;
  EXPECT_LT(footer1.find(" 3 "), footer1.find(brand));
  EXPECT_NE(LineWith(pages[1], brand).find("3-B"), std::string::npos) << pages[1];
  // An empty caption leaves the date alone in the header.
  EXPECT_EQ(pages[2].find(caption), std::string::npos);
  EXPECT_NE(pages[2].find(date), std::string::npos);
}

}  // namespace
