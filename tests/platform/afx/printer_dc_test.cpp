/*
 * Prints to PDF files through CPrinterDC and checks its measures, the text and pixels of the
 * pages, and what is left on disk. A document goes through Open, StartDoc, then StartPage and
 * EndPage for each page, and EndDoc; other tests take these steps out of order, abort, or drop the
 * DC midway. Text goes in as CP932 bytes and is compared as UTF-8 when read back from the PDF.
 * Tests that write do so in a scratch folder, so that stray files can be counted.
 */
#include "platform/afx/printer_dc.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QGuiApplication>
#include <QImage>
#include <cstring>
#include <string>

#include "platform/win/text.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

PrinterChoice PdfChoice(const std::string& file, short orientation = DMORIENT_PORTRAIT) {
  PrinterChoice choice;
  choice.toPdf = true;
  choice.outputFile = file;
  choice.orientation = orientation;
  return choice;
}

// A negative height asks for the height of the characters, a positive one for that of the whole
// line cell. At 600 dpi, -100 is 100 / 600 inch, or 12 points.
LOGFONT GothicFont(int height) {
  LOGFONT f{};
  f.lfHeight = height;
  f.lfWeight = FW_NORMAL;
  f.lfCharSet = SHIFTJIS_CHARSET;
  std::string face = Utf8ToCp932("ＭＳ ゴシック");
  // The structure was zeroed above, so copying at most LF_FACESIZE - 1 bytes leaves a terminating
  // zero.
  std::strncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return f;
}

TEST(PrinterDcTest, DeviceCapsAreThoseOfAnA4PageAt600DpiInEitherOrientation) {
  struct Case {
    short orientation;
    int widthMm;
    int heightMm;
  };
  for (const Case& c : {Case{DMORIENT_PORTRAIT, 210, 297}, Case{DMORIENT_LANDSCAPE, 297, 210}}) {
    CPrinterDC dc;
    // Open is enough for the measures below; no document is started.
    ASSERT_TRUE(dc.Open(PdfChoice("/tmp/unused.pdf", c.orientation)));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), c.widthMm);
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), c.heightMm);
    // The paper's size comes in whole points, so a pixel or three differ from the millimetres.
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), c.widthMm * 600 / 25.4, 3.0);
    // In portrait, 297 mm are 7015.7 pixels, while 842 whole points are 7016.7; across, 210 mm are
    // 4960.6 and 595 points 4958.3.
    EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), c.heightMm * 600 / 25.4, 3.0);
    // A PDF page is printable to its edges.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), dc.GetDeviceCaps(HORZRES));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), dc.GetDeviceCaps(VERTRES));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 0);
    EXPECT_EQ(dc.DevMode().dmOrientation, c.orientation);
    EXPECT_STREQ(dc.DevMode().dmDeviceName, kPdfPrinterName);
    EXPECT_TRUE(dc.IsPrinting());
  }
}

// Prints two pages and checks them twice: by their extracted text, page by page, and by single
// pixels of a rendered picture.
TEST(PrinterDcTest, PagesOfJapaneseTextReadBackFromThePdf) {
  ScratchFolder folder;
  const std::string pdf = folder + "report.pdf";
  CPrinterDC dc;
  ASSERT_TRUE(dc.Open(PdfChoice(pdf)));
  LOGFONT lf = GothicFont(-100);
  CFont font;
  font.CreateFontIndirect(&lf);
  // The null output name leaves the file of the PrinterChoice in force.
  DOCINFO info{sizeof(DOCINFO), "Report", nullptr, nullptr, 0};
  ASSERT_GT(dc.StartDoc(&info), 0);

  ASSERT_GT(dc.StartPage(), 0);
  dc.SelectObject(&font);
  const std::string first = Utf8ToCp932("株価一覧 第1頁");
  dc.TextOut(400, 400, first.c_str(), static_cast<int>(first.size()));
  // Drawn as on a window: a framed box with centred text in it.
  CPen pen(PS_SOLID, 6, RGB(0, 0, 0));
  dc.SelectObject(&pen);
  dc.Rectangle(400, 800, 3000, 1200);
  RECT box{400, 800, 3000, 1200};
  const std::string boxed = Utf8ToCp932("ｺｰﾄﾞ 銘柄名");
  // The length is again in bytes: the half-width kana take one byte each and the kanji two, 11 in
  // all with the space.
  dc.DrawText(boxed.c_str(), static_cast<int>(boxed.size()), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  ASSERT_GT(dc.EndPage(), 0);

  ASSERT_GT(dc.StartPage(), 0);
  const std::string second = Utf8ToCp932("第2頁の終わり");
  dc.TextOut(400, 400, second.c_str(), static_cast<int>(second.size()));
  ASSERT_GT(dc.EndPage(), 0);
  ASSERT_GT(dc.EndDoc(), 0);

  const std::string text = pdftools::Text(pdf);
  // The extracted text has a form feed between pages, which lets the test tell what landed on
  // which page.
  const std::size_t pageBreak = text.find('\f');
  ASSERT_NE(pageBreak, std::string::npos) << text;
  const std::string page1 = text.substr(0, pageBreak);
  const std::string page2 = text.substr(pageBreak + 1);
  EXPECT_NE(page1.find("株価一覧 第1頁"), std::string::npos) << page1;
  EXPECT_NE(page1.find("ｺｰﾄﾞ 銘柄名"), std::string::npos) << page1;
  EXPECT_NE(page2.find("第2頁の終わり"), std::string::npos) << page2;
  EXPECT_EQ(page2.find("株価一覧"), std::string::npos);
  // The first page as a picture at 50 dpi (12 device units a pixel), kept to be looked at: the
  // box's frame is drawn black on white paper.
  PictureFolder pictures;
  const std::string png = pictures + ("printed-page-" + QGuiApplication::platformName().toStdString() + ".png");
  ASSERT_TRUE(pdftools::PageToPng(pdf, png, 50));
  QImage page(QString::fromStdString(png));
  // A4 at 50 dpi, give or take the rounding of the paper's points.
  ASSERT_NEAR(page.width(), 413, 1);
  ASSERT_NEAR(page.height(), 585, 1);
  // Column 400 / 12 = 33 is the box's left edge, and row 1000 / 12 = 83 lies between its top at 66
  // and its bottom at 100. The limit of 64 leaves room for smoothing of the thin line.
  EXPECT_LT(qGray(page.pixel(400 / 12, 1000 / 12)), 64);
  // Same column, but row 116 is below the box: the frame must have ended.
  EXPECT_EQ(qGray(page.pixel(400 / 12, 1400 / 12)), 255);
  // Column 41, row 75 is inside the box near its corner, clear of the centred text, so the paper
  // shows.
  EXPECT_EQ(qGray(page.pixel(500 / 12, 900 / 12)), 255);
  // Nothing is left beside the file, which anyone may read as any new file.
  EXPECT_EQ(folder.Count(), 2u);  // the PDF and the text read from it
  struct stat st {};
  ASSERT_EQ(stat(pdf.c_str(), &st), 0);
  // The mask can be read only by setting it, so it is set and put back at once. A mask of 022
  // makes the expected mode 0644.
  const mode_t mask = umask(022);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Tries each step in a state that does not allow it, then finishes the document to show that the
// refusals did it no harm.
TEST(PrinterDcTest, DocumentStepsOutOfOrderAreRefusedAndDrawNothing) {
  ScratchFolder folder;
  CPrinterDC unopened;
  EXPECT_EQ(unopened.StartDoc("x"), SP_ERROR);

  CPrinterDC dc;
  ASSERT_TRUE(dc.Open(PdfChoice(folder + "out.pdf")));
  EXPECT_EQ(dc.StartPage(), SP_ERROR);
  EXPECT_EQ(dc.EndPage(), SP_ERROR);
  EXPECT_EQ(dc.EndDoc(), SP_ERROR);
  EXPECT_EQ(dc.AbortDoc(), SP_ERROR);
  ASSERT_GT(dc.StartDoc("x"), 0);
  EXPECT_EQ(dc.StartDoc("again"), SP_ERROR);
  // A running document also blocks Open; the text read below still arrives in the first file.
  EXPECT_FALSE(dc.Open(PdfChoice(folder + "other.pdf")));
  // Between pages drawing reaches no page.
  EXPECT_FALSE(dc.TextOut(10, 10, "between", 7));
  ASSERT_GT(dc.StartPage(), 0);
  EXPECT_EQ(dc.StartPage(), SP_ERROR);
  dc.TextOut(100, 100, "inside", 6);
  ASSERT_GT(dc.EndPage(), 0);
  // Drawn after the page has ended and before EndDoc; it must not turn up in the file.
  dc.TextOut(10, 10, "after", 5);
  ASSERT_GT(dc.EndDoc(), 0);
  const std::string text = pdftools::Text(folder + "out.pdf");
  EXPECT_NE(text.find("inside"), std::string::npos) << text;
  EXPECT_EQ(text.find("between"), std::string::npos);
  EXPECT_EQ(text.find("after"), std::string::npos);
}

TEST(PrinterDcTest, AbortedOrUnwritableDocumentsLeaveThePreviousFile) {
  ScratchFolder folder;
  const std::string pdf = folder + "keep.pdf";
  // The only file in the folder. Its unchanged content and the count of 1 below show that neither
  // attempt replaced it or left a partial file.
  folder.Put("keep.pdf", "previous");
  {
    CPrinterDC dc;
    ASSERT_TRUE(dc.Open(PdfChoice(pdf)));
    ASSERT_GT(dc.StartDoc("aborted"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    dc.TextOut(0, 0, "lost", 4);
    EXPECT_GT(dc.AbortDoc(), 0);
  }
  {
    // A document that is never ended is aborted with its DC.
    CPrinterDC dc;
    ASSERT_TRUE(dc.Open(PdfChoice(pdf)));
    ASSERT_GT(dc.StartDoc("dropped"), 0);
    ASSERT_GT(dc.StartPage(), 0);
  }
  EXPECT_EQ(folder.Get("keep.pdf"), "previous");
  EXPECT_EQ(folder.Count(), 1u);

  CPrinterDC nowhere;
  // Open accepts a path it cannot write to; the missing folder, and further down the empty name,
  // are refused by StartDoc.
  ASSERT_TRUE(nowhere.Open(PdfChoice(folder + "missing/out.pdf")));
  EXPECT_EQ(nowhere.StartDoc("x"), SP_ERROR);
  CPrinterDC unnamed;
  ASSERT_TRUE(unnamed.Open(PdfChoice("")));
  EXPECT_EQ(unnamed.StartDoc("x"), SP_ERROR);
}

// An output name in the DOCINFO wins over the file chosen at Open, and the chosen file is not even
// created.
TEST(PrinterDcTest, TheDocumentsOutputFileTakesPrecedenceAndUnknownPrintersDoNotOpen) {
  ScratchFolder folder;
  CPrinterDC dc;
  ASSERT_TRUE(dc.Open(PdfChoice(folder + "chosen.pdf")));
  const std::string output = folder + "named.pdf";
  DOCINFO info{sizeof(DOCINFO), "Named", output.c_str(), nullptr, 0};
  ASSERT_GT(dc.StartDoc(&info), 0);
  ASSERT_GT(dc.StartPage(), 0);
  dc.TextOut(100, 100, "named", 5);
  dc.EndPage();
  ASSERT_GT(dc.EndDoc(), 0);
  EXPECT_TRUE(folder.Has("named.pdf"));
  EXPECT_FALSE(folder.Has("chosen.pdf"));

  PrinterChoice cups;
  cups.toPdf = false;
  cups.printerName = "no-such-printer-here";
  CPrinterDC missing;
  EXPECT_FALSE(missing.Open(cups));
  // After a failed Open the DC acts like one that was never opened.
  EXPECT_EQ(missing.StartDoc("x"), SP_ERROR);
}

}  // namespace
