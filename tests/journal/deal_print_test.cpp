// Journal printing: the page plan, and print-outs into a PDF read back as text and as pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "journal/deal_print_dlg.h"
#include "platform/afx/controls.h"
#include "platform/afx/font_dialog.h"
#include "platform/afx/print_dialog.h"
#include "platform/win/messages.h"
#include "platform/win/text.h"
#include "resources/journal_option_resources.h"
#include "settings/sys_env.h"
#include "tests/journal/journal_book_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/print_queue.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

using testhooks::Kind;

std::vector<DealPageSpan> Spans(std::initializer_list<DealPageSpan> spans) { return spans; }

bool SameSpans(const std::vector<DealPageSpan>& a, const std::vector<DealPageSpan>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || a[i].last != b[i].last) return false;
  return true;
}

std::string Describe(const std::vector<DealPageSpan>& spans) {
  std::string out;
  for (const DealPageSpan& s : spans) out += "(" + std::to_string(s.first) + "," + std::to_string(s.last) + ")";
  return out;
}

DealPlanInput Input(DWORD info, LONG height, int first, int last) {
  DealPlanInput in{};
  in.printInfo = info;
  in.area = RECT{10, 20, 310, 20 + height};
  in.lineHeight = 10;
  in.widthScale = 1.0;
  in.totalWidths = {70, 80, 80, 70, 60, 80, 60};
  in.listWidths = {30, 140, 130, 100};
  in.first = first;
  in.last = last;
  return in;
}

using namespace DealPrintInfo;

TEST(DealPagePlanTest, PagesAcrossFollowTheColumnsAndPagesDownTheRows) {
  struct Case {
    const char* what;
    DealPlanInput in;
    std::vector<DealPageSpan> totals, columns, rows;
    int across, down;
  } cases[] = {
      // 300 pixels: a right edge on the printable edge still fits.
      {"totals only", Input(Totals, 100, 0, 50), Spans({{0, 3}, {4, 6}}), {}, {}, 2, 1},
      // Ten lines: the header and the lines before it, then a page of nine rows under its header.
      {"list", Input(List, 100, 0, 29), {}, Spans({{0, 2}, {3, 3}}), Spans({{0, 7}, {8, 16}, {17, 25}, {26, 29}}), 2, 4},
      {"filter and totals first", Input(Filter | Totals | List, 100, 0, 3), Spans({{0, 3}, {4, 6}}),
       Spans({{0, 2}, {3, 3}}), Spans({{0, 1}, {2, 3}}), 2, 2},
      {"first row after the last", Input(List, 100, 5, 3), {}, Spans({{0, 2}, {3, 3}}), Spans({{5, 5}}), 2, 1},
      {"an empty journal", Input(Filter | List, 100, 0, -1), {}, Spans({{0, 2}, {3, 3}}), Spans({{0, 0}}), 2, 1},
  };
  for (const Case& c : cases) {
    DealPagePlan plan;
    ASSERT_TRUE(PlanDealPages(c.in, plan)) << c.what;
    EXPECT_TRUE(SameSpans(plan.totalColumns, c.totals)) << c.what << " " << Describe(plan.totalColumns);
    EXPECT_TRUE(SameSpans(plan.listColumns, c.columns)) << c.what << " " << Describe(plan.listColumns);
    EXPECT_TRUE(SameSpans(plan.rows, c.rows)) << c.what << " " << Describe(plan.rows);
    EXPECT_EQ(plan.across, c.across) << c.what;
    EXPECT_EQ(plan.down, c.down) << c.what;
  }
}

TEST(DealPagePlanTest, ThePlanGrowsAsFarAsTheListsNeed) {
  // Every column on a page of its own, and 2000 rows two to a page after the first.
  DealPlanInput in = Input(List, 30, 0, 1999);
  in.listWidths.assign(35, 400);
  DealPagePlan plan;
  ASSERT_TRUE(PlanDealPages(in, plan));
  EXPECT_EQ(plan.across, 35);
  EXPECT_EQ(plan.listColumns[34].first, 34);
  EXPECT_EQ(plan.down, 1 + 1999 / 2 + 1);
  EXPECT_EQ(plan.rows[0].last, 0);
  EXPECT_EQ(plan.rows.back().last, 1999);
}

TEST(DealPagePlanTest, APageThatCannotHoldARowUnderItsHeaderIsRefused) {
  struct Case {
    DWORD info;
    LONG height;
    bool planned;
  } cases[] = {
      {Filter | Totals | List, 90, true},   // eight lines before the first row, one row
      {Filter | Totals | List, 89, false},  // the first row would open the second page as well
      {List, 30, true},
      {List, 29, false},
      {Totals, 50, true},
      {Filter | Totals, 50, false},  // the totals block itself does not fit
  };
  for (const Case& c : cases) {
    DealPagePlan plan;
    EXPECT_EQ(PlanDealPages(Input(c.info, c.height, 0, 10), plan), c.planned) << c.info << " " << c.height;
    if (!c.planned) {
      EXPECT_EQ(plan.across, 0);
      EXPECT_TRUE(plan.rows.empty());
    }
  }
  DealPlanInput noLines = Input(List, 100, 0, 10);
  noLines.lineHeight = 0;
  DealPagePlan plan;
  EXPECT_FALSE(PlanDealPages(noLines, plan));
}

// The page-layout dialog's statics as the print showed them.
struct PagesShown {
  std::string orientation, across, down, total, note;
};

class DealPrintTest : public JournalBookTest {
 protected:
  void SetUp() override {
    JournalBookTest::SetUp();
    using namespace SysEnv::Common;
    PrintMargineLeft = PrintMargineTop = 20;
    PrintMargineRight = PrintMargineBottom = 15;
    g_dealBook.printFont = DefaultFont(-24);
    g_dealBook.printFont.point = 18;
  }

  // Opens the print dialog on the visible rows first..last, enters fields and presses 印刷: the
  // print dialog prints into the PDF and the page layout dialog is answered with pageButton. The
  // print dialog's result (IDCANCEL when it stayed open).
  INT_PTR Print(std::map<int, std::string> fields, int pageButton = IDOK, int first = 0, int last = 9) {
    CDealPrintDlg dlg;
    dlg.m_presetFirst = first;
    dlg.m_presetLast = last;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
      for (const auto& [id, text] : fields) {
        if (id >= IDC_DEAL_PRINT_ALL && id <= IDC_DEAL_PRINT_ALL + 2) {
          d->CheckRadioButton(IDC_DEAL_PRINT_ALL, IDC_DEAL_PRINT_ALL + 2, id);
        } else {
          d->SetDlgItemText(id, text.c_str());
        }
      }
      std::map<int, std::string> destination = destination_;
      if (destination.empty()) destination = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf_}};
      testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = destination});
      testhooks::QueueAnswer({.kind = Kind::Dialog,
                              .caption = "印刷ﾍﾟｰｼﾞ構成",
                              .callback = [&](const testhooks::Shown& s) {
                                CDialog* p = static_cast<CDialog*>(CWnd::FromHandle(s.window));
                                std::string* texts[] = {&pages_.orientation, &pages_.across, &pages_.down, &pages_.total,
                                                        &pages_.note};
                                for (int i = 0; i < 5; ++i) {
                                  CString text;
                                  p->GetDlgItemText(IDC_DEAL_PAGES_ORIENTATION + i, text);
                                  *texts[i] = text.GetString();
                                }
                                return pageButton;
                              }});
      d->SendMessage(WM_COMMAND, IDOK, 0);
      return d->IsWindowVisible() ? IDCANCEL : 0;
    });
    const INT_PTR result = dlg.DoModal();
    plan_ = dlg.m_plan;
    layout_ = dlg.m_layout;
    return result;
  }
  std::vector<std::string> Sheets() { return pdftools::PageTexts(pdf_); }
  // The printed list rows of a sheet: the numbers that begin its lines.
  static std::vector<int> RowNumbers(const std::string& sheet) {
    std::vector<int> rows;
    std::stringstream in(sheet);
    std::string line;
    while (std::getline(in, line)) {
      int n = 0;
      char rest = 0;
      if (std::sscanf(line.c_str(), " %d%c", &n, &rest) == 2 && rest == ' ' && line.find('/') != std::string::npos) rows.push_back(n);
    }
    return rows;
  }

  ScratchFolder folder_;
  PictureFolder pictures_;
  std::string pdf_ = folder_.path() + "/journal.pdf";
  std::map<int, std::string> destination_;  // the print dialog's destination fields; empty: pdf_
  PagesShown pages_;
  DealPagePlan plan_;
  DealPlanInput layout_{};
};

TEST_F(DealPrintTest, EveryPageOfThePlanIsPrintedWithTheFilterLinesOnTheFirstOnly) {
  BookTrades(60);
  ASSERT_EQ(Print({{IDC_DEAL_PRINT_ALL, "1"}}), IDOK);
  ASSERT_GE(plan_.across, 2) << "the fixture's list is wider than a page";
  ASSERT_GE(plan_.down, 2) << "and longer";
  EXPECT_EQ(pages_.orientation, "縦");
  EXPECT_EQ(pages_.across, std::to_string(plan_.across));
  EXPECT_EQ(pages_.down, std::to_string(plan_.down));
  EXPECT_EQ(pages_.total, std::to_string(plan_.across * plan_.down));
  EXPECT_EQ(pages_.note, "横方向が用紙に収まりません。\nこのまま実行する場合は[OK]を、印刷を中止する場合は[ｷｬﾝｾﾙ]をｸﾘｯｸしてください。");
  // The plan's numbers: the print font's line height, and rows under the eight lines before them.
  const int lines = (layout_.area.bottom - layout_.area.top) / layout_.lineHeight;
  EXPECT_EQ(plan_.rows[0].last + 1, lines - 8);
  EXPECT_EQ(plan_.rows[1].last - plan_.rows[1].first + 1, std::min(lines - 1, 60 - plan_.rows[1].first));
  EXPECT_EQ(pdftools::Info(pdf_).find("Pages:") != std::string::npos, true);

  const std::vector<std::string> sheets = Sheets();
  ASSERT_EQ(sheets.size(), static_cast<size_t>(plan_.across * plan_.down));
  for (size_t i = 0; i < sheets.size(); ++i) {
    const int a = static_cast<int>(i) / plan_.down;
    const int d = static_cast<int>(i) % plan_.down;
    const std::string& s = sheets[i];
    const std::string label = std::to_string(d + 1) + "-" + static_cast<char>('A' + a);
    EXPECT_NE(s.find(" " + label), std::string::npos) << label;
    EXPECT_NE(s.find(Cp932ToUtf8("売買データ名：見本.ddt ［総合リスト］")), std::string::npos) << label;
    EXPECT_EQ(s.find(Cp932ToUtf8("［仕込年度 ： 全て］")) != std::string::npos, i == 0) << label;
    EXPECT_EQ(s.find(Cp932ToUtf8("決済合計")) != std::string::npos, a == 0 && d == 0) << label;
    if (a == 0) {
      const std::vector<int> rows = RowNumbers(s);
      ASSERT_FALSE(rows.empty()) << label;
      EXPECT_EQ(rows.front(), plan_.rows[static_cast<size_t>(d)].first + 1) << label;
      EXPECT_EQ(rows.back(), plan_.rows[static_cast<size_t>(d)].last + 1) << label;
    }
  }
  EXPECT_TRUE(pdftools::PageToPng(pdf_, pictures_ + "journal-print-page1.png", 60));
}

// Through a queue of the print system: every page of the plan, across then down, on the queue's
// A4 paper turned as chosen, every text inside the printable area less the margins.
TEST_F(DealPrintTest, ThroughAPrintQueueEveryPageOfThePlanKeepsPaperOrientationAndMargins) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  BookTrades(60);
  destination_ = queue.DialogFields(true);
  ASSERT_EQ(Print({{IDC_DEAL_PRINT_ALL, "1"}}), IDOK);
  EXPECT_EQ(pages_.orientation, "横");
  ASSERT_GE(plan_.across * plan_.down, 2);
  const std::string job = queue.WaitForJob();
  ASSERT_FALSE(job.empty()) << "the queue printed nothing";
  const std::vector<std::string> sheets = pdftools::PageTexts(job);
  ASSERT_EQ(sheets.size(), static_cast<size_t>(plan_.across * plan_.down));
  EXPECT_EQ(pdftools::PageCount(job), plan_.across * plan_.down);
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string label =
        std::to_string(static_cast<int>(i) % plan_.down + 1) + "-" + static_cast<char>('A' + static_cast<int>(i) / plan_.down);
    EXPECT_NE(sheets[i].find(" " + label), std::string::npos) << label;
  }
  EXPECT_NE(sheets[0].find(Cp932ToUtf8("売買データ名：見本.ddt ［総合リスト］")), std::string::npos);
  const pdftools::PageSize paper = pdftools::FirstPageSize(job);
  EXPECT_NEAR(paper.width, 842, 1);  // A4 landscape
  EXPECT_NEAR(paper.height, 595, 1);
  EXPECT_EQ(WordOutsideMargins(pdftools::Words(job), paper, 20, 15), "");
  EXPECT_TRUE(pdftools::PageToPng(job, pictures_ + "journal-queue-page1.png", 72));
}

TEST_F(DealPrintTest, TheRangeRadioChoosesTheRowsToPrint) {
  BookTrades(12);
  g_dealBook.printInfo = List;
  g_dealBook.printFont = DefaultFont(-12);  // the list fits across one page
  struct Case {
    std::map<int, std::string> fields;
    int first, last;
  } cases[] = {
      {{{IDC_DEAL_PRINT_ALL, "1"}}, 0, 11},
      {{{IDC_DEAL_PRINT_ALL + 1, "1"}}, 2, 6},  // the visible rows
      {{{IDC_DEAL_PRINT_ALL + 2, "1"}, {IDC_DEAL_PRINT_FIRST, "4"}, {IDC_DEAL_PRINT_LAST, "9999"}}, 3, 11},
      // A first row beyond the last prints the header and that row alone.
      {{{IDC_DEAL_PRINT_ALL + 2, "1"}, {IDC_DEAL_PRINT_FIRST, "8"}, {IDC_DEAL_PRINT_LAST, "5"}}, 7, 7},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(pdf_);
    ASSERT_EQ(Print(c.fields, IDOK, 2, 6), IDOK);
    ASSERT_EQ(plan_.rows.size(), 1u);
    EXPECT_EQ(plan_.rows[0].first, c.first);
    EXPECT_EQ(plan_.rows[0].last, c.last);
    EXPECT_EQ(pages_.note, "表示されている用紙構成で印刷されます。\nよろしいですか？");
    const std::vector<std::string> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    std::vector<int> expected;
    for (int r = c.first; r <= c.last; ++r) expected.push_back(r + 1);
    EXPECT_EQ(RowNumbers(sheets[0]), expected);
    EXPECT_NE(sheets[0].find(Cp932ToUtf8("銘柄")), std::string::npos) << "the header";
  }
  // A row edit outside 1..9999 is refused before anything prints.
  std::filesystem::remove(pdf_);
  CDealPrintDlg dlg;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
    d->SetDlgItemText(IDC_DEAL_PRINT_FIRST, "0");
    testhooks::QueueAnswer({.kind = Kind::MessageBox, .button = IDOK});
    d->SendMessage(WM_COMMAND, IDOK, 0);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(pdf_));
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

TEST_F(DealPrintTest, CheckBoxesChangePrintInfoAtOnceAndKeepItAfterCancel) {
  g_dealBook.printInfo = 30;
  std::vector<UINT> shown;
  CString face, size;
  testhooks::QueueCallback([&](const testhooks::Shown& s) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(s.window));
    for (int id = IDC_DEAL_PRINT_TOTALS; id <= IDC_DEAL_PRINT_GRID; ++id) shown.push_back(d->IsDlgButtonChecked(id));
    static_cast<CButton*>(d->GetDlgItem(IDC_DEAL_PRINT_TOTALS))->Click();
    static_cast<CButton*>(d->GetDlgItem(IDC_DEAL_PRINT_GRID))->Click();
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{cmb3, "12"}}});
    static_cast<CButton*>(d->GetDlgItem(IDC_DEAL_PRINT_FONT))->Click();
    d->GetDlgItemText(IDC_DEAL_PRINT_FACE, face);
    d->GetDlgItemText(IDC_DEAL_PRINT_SIZE, size);
    return IDCANCEL;
  });
  CDealPrintDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, (std::vector<UINT>{1, 1, 1, 1}));
  EXPECT_EQ(g_dealBook.printInfo, static_cast<DWORD>(List | Filter));
  EXPECT_EQ(Cp932ToUtf8(face.GetString()), Cp932ToUtf8("ＭＳ ゴシック"));
  EXPECT_EQ(size, "12Pt");
  EXPECT_EQ(g_dealBook.printFont.point, 12);
  EXPECT_EQ(g_dealBook.printFont.height, -16);
  // The next print dialog starts on the changed settings.
  testhooks::QueueCallback([&](const testhooks::Shown& s) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(s.window));
    shown.clear();
    for (int id = IDC_DEAL_PRINT_TOTALS; id <= IDC_DEAL_PRINT_GRID; ++id) shown.push_back(d->IsDlgButtonChecked(id));
    return IDCANCEL;
  });
  CDealPrintDlg again;
  again.DoModal();
  EXPECT_EQ(shown, (std::vector<UINT>{0, 1, 1, 0}));
}

TEST_F(DealPrintTest, APageWithoutRoomForARowIsRefusedAndCancelsPrintNothing) {
  BookTrades(3);
  SysEnv::Common::PrintMargineTop = SysEnv::Common::PrintMargineBottom = 140;
  CDealPrintDlg dlg;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
    testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf_}}});
    testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "株式資産管理", .button = IDOK});
    d->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(d->IsWindowVisible());
    // The print dialog cancelled: nothing more is asked.
    testhooks::QueueButton(IDCANCEL);
    d->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(d->IsWindowVisible());
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
  EXPECT_EQ(Cp932ToUtf8(testhooks::ShownSoFar()[2].text.c_str()),
            Cp932ToUtf8("用紙の印刷範囲が狭すぎるため、印刷できません。\n\n余白と印刷フォントを確認してください。"));
  EXPECT_FALSE(std::filesystem::exists(pdf_));

  // The page layout cancelled: the dialog stays and nothing is printed.
  SysEnv::Common::PrintMargineTop = SysEnv::Common::PrintMargineBottom = 15;
  EXPECT_EQ(Print({}, IDCANCEL), IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(pdf_));
}

// The picture of a PDF page as RGB pixels (pdftoppm's PPM).
struct Page {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // How many pixels of the box (page pixels) lie within 12 of the colour in each part.
  int Count(int left, int top, int right, int bottom, COLORREF c) const {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
      for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        if (std::abs(p[0] - static_cast<int>(c & 0xFF)) < 12 && std::abs(p[1] - static_cast<int>((c >> 8) & 0xFF)) < 12 &&
            std::abs(p[2] - static_cast<int>((c >> 16) & 0xFF)) < 12)
          ++n;
      }
    return n;
  }
};

Page ReadPage(const std::string& pdf, int dpi) {
  Page page;
  const std::string prefix = pdf + ".page";
  if (!pdftools::Run({"/usr/bin/pdftoppm", "-r", std::to_string(dpi), "-singlefile", pdf, prefix})) return page;
  std::ifstream in(prefix + ".ppm", std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> page.width >> page.height >> max;
  in.get();
  page.rgb.resize(static_cast<size_t>(page.width) * page.height * 3);
  in.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
  return page;
}

TEST_F(DealPrintTest, ALightTextPrintsGreyWithoutGridLinesAndInItsOwnColourWithThem) {
  BookTrades(1);  // one settled row
  g_dealBook.dcdTxtColor = 0xFFFFFF;
  g_dealBook.dcdBakColor = 0x800000;  // navy
  g_dealBook.printFont = DefaultFont(-40);
  constexpr int kDpi = 150;
  for (bool grid : {false, true}) {
    g_dealBook.printInfo = grid ? List | GridLines : List;
    std::filesystem::remove(pdf_);
    ASSERT_EQ(Print({{IDC_DEAL_PRINT_ALL, "1"}}), IDOK);
    const Page page = ReadPage(pdf_, kDpi);
    ASSERT_GT(page.width, 0);
    // The issue cell of the first row, on the page's pixels, without its edges.
    const double k = kDpi / 600.0;
    const double x0 = layout_.area.left + layout_.listWidths[0] * layout_.widthScale;
    const double x1 = x0 + layout_.listWidths[1] * layout_.widthScale;
    const double y0 = layout_.area.top + layout_.lineHeight;
    const double y1 = y0 + layout_.lineHeight;
    const int l = static_cast<int>(x0 * k) + 4, r = static_cast<int>(x1 * k) - 4;
    const int t = static_cast<int>(y0 * k) + 4, b = static_cast<int>(y1 * k) - 4;
    ASSERT_GT(page.Count(l, t, r, b, 0x800000), (r - l) * (b - t) / 3) << "the cell's background";
    EXPECT_EQ(page.Count(l, t, r, b, 0x808080) > 20, !grid) << grid;
    EXPECT_EQ(page.Count(l, t, r, b, 0xFFFFFF) > 20, grid) << grid;
  }
}

TEST_F(DealPrintTest, PicturesOfTheDialogs) {
  BookTrades(3);
  for (const char* name : {"journal-print-dialog.png", "journal-print-pages.png"}) {
    const bool pages = std::string(name).find("pages") != std::string::npos;
    CDealPrintDlg dlg;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      CWnd* d = CWnd::FromHandle(shown.window);
      if (!pages) {
        EXPECT_EQ(UnshownInSavedPicture(d, pictures_ + name), "");
        return IDCANCEL;
      }
      testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf_}}});
      testhooks::QueueCallback([&](const testhooks::Shown& p) {
        EXPECT_EQ(UnshownInSavedPicture(CWnd::FromHandle(p.window), pictures_ + name), "");
        return IDCANCEL;
      });
      d->SendMessage(WM_COMMAND, IDOK, 0);
      return IDCANCEL;
    });
    dlg.DoModal();
  }
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

// On X: a person's keys reach the print dialog's check boxes and range by their mnemonics, Enter
// prints through the print dialog and the page layout, Escape closes without printing.
class DealPrintOnX : public DealPrintTest {
 protected:
  // A loaded machine may take long to show a window.
  static constexpr int kWaitMs = 30000;
  // The dialog opened over another one, with the keyboard: without a window manager it may not
  // be handed the focus, so it is given it as a click on its title would.
  static bool TakeFocus(XInput& x, const std::string& title) {
    const std::optional<XWindowBox> box = x.WaitForWindow(title, kWaitMs);
    if (!box) return false;
    if (!x.WaitForFocus(title, 2000)) x.Activate(*box);
    return x.WaitForFocus(title, kWaitMs);
  }
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    DealPrintTest::SetUp();
    // The print dialog offers a PDF in the home folder.
    const char* home = std::getenv("HOME");
    home_ = home != nullptr ? home : "";
    setenv("HOME", folder_.path().c_str(), 1);
  }
  void TearDown() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) return;
    setenv("HOME", home_.c_str(), 1);
    DealPrintTest::TearDown();
  }
  std::string home_;
};

TEST_F(DealPrintOnX, KeysChooseWhatPrintsAndEnterPrintsThroughBothDialogs) {
  BookTrades(3);
  WithoutScript real;
  const std::string caption = Cp932ToUtf8("売買ﾃﾞｰﾀ印刷");
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption, kWaitMs));
    // A mnemonic clicks its button a moment later, as a person's click would end: each key returns
    // once its click is over.
    x.Key("alt+g");  // no totals
    x.Key("alt+t");  // every row
    x.Key("Return");
    ASSERT_TRUE(TakeFocus(x, Cp932ToUtf8("印刷")));
    x.Key("Return");
    ASSERT_TRUE(TakeFocus(x, Cp932ToUtf8("印刷ﾍﾟｰｼﾞ構成")));
    x.Key("Return");
    EXPECT_TRUE(x.WaitWindowGone(caption, kWaitMs));
  });
  CDealPrintDlg dlg;
  const INT_PTR result = dlg.DoModal();
  driver.Join();
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(g_dealBook.printInfo, static_cast<DWORD>(List | Filter | GridLines));
  const std::vector<std::string> sheets = pdftools::PageTexts(folder_.path() + "/print.pdf");
  ASSERT_FALSE(sheets.empty());
  EXPECT_EQ(sheets[0].find(Cp932ToUtf8("決済合計")), std::string::npos);
  EXPECT_EQ(RowNumbers(sheets[0]), (std::vector<int>{1, 2, 3}));

  XDriver cancel([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(caption, kWaitMs));
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(caption, kWaitMs));
  });
  CDealPrintDlg again;
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  cancel.Join();
}

}  // namespace
