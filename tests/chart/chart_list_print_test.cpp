#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/print_dialog.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "settings/sys_env.h"
#include "tests/chart/chart_list_fixture.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/print_queue.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

bool Has(const std::string& sheet, const std::string& text) { return sheet.find(text) != std::string::npos; }

class ListPrintTest : public ListTest {
 protected:
  void SetUp() override {
    ListTest::SetUp();
    using namespace SysEnv::Common;
    PrintMargineLeft = PrintMargineTop = 20;
    PrintMargineRight = PrintMargineBottom = 15;
    ASSERT_EQ(AllocIssueSlot(3), 1u);
    IssueEntry& issue = *IssueEntryTable[3];
    issue.code = 7203;
    std::strcpy(issue.name, "見本自動車");
    issue.flags = 0;
  }
  void TearDown() override {
    FreeIssueSlot(3);
    ListTest::TearDown();
  }
  // Prints the list of issue 3 into a PDF answered in the print dialog; the sheets' texts.
  // A failing print's box is answered with OK.
  std::vector<std::string> PrintToPdf(int* result = nullptr, bool fails = false) {
    Print({{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}}, result, fails);
    return pdftools::PageTexts(pdf);
  }
  // Prints the list of issue 3 with the print dialog's fields.
  void Print(std::map<int, std::string> fields, int* result = nullptr, bool fails = false) {
    testhooks::Answer a;
    a.kind = testhooks::Kind::Dialog;
    a.button = IDOK;
    a.fields = std::move(fields);
    testhooks::QueueAnswer(a);
    if (fails) testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "株価ﾘｽﾄ", .button = IDOK});
    const int printed = list->Print(3);
    if (result != nullptr) *result = printed;
  }
  ScratchFolder folder;
  std::string pdf = folder + "list.pdf";
};

TEST_F(ListPrintTest, AWideListPrintsAcrossAndDownWithItsHeaderRowOnEverySheet) {
  Fill(120);
  Show(0x1 | 0x1F0 | 0x100, 0x1 | 0x1F0 | 0x100, 0x0FFFFFFF);
  ASSERT_EQ(list->m_dispColumnCount, 32);
  int result = 0;
  const std::vector<std::string> sheets = PrintToPdf(&result);
  EXPECT_EQ(result, 1);
  ASSERT_GE(sheets.size(), 4u);

  // The text reads the caption's two blanks before the bar kind as one.
  const std::string caption = Cp932ToUtf8("東証１部 7203 見本自動車 ＜日足＞");
  const std::string product = Cp932ToUtf8("KORVAN 「Tesvane」Brenlowバージョン");
  // Labels run across the parts of a page, then down to the next page.
  std::vector<std::string> labels;
  int parts = 0;
  for (const std::string& s : sheets) {
    EXPECT_TRUE(Has(s, caption)) << s.substr(0, 200);
    EXPECT_TRUE(Has(s, product));
    for (int page = 1; page <= 9; ++page)
      for (char part = 'A'; part <= 'F'; ++part) {
        const std::string label = std::to_string(page) + "-" + part;
        if (Has(s, " " + label + " ")) labels.push_back(label);
      }
  }
  ASSERT_EQ(labels.size(), sheets.size());
  for (const std::string& l : labels) parts = std::max(parts, l[2] - 'A' + 1);
  ASSERT_GE(parts, 2);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string expected = std::to_string(i / parts + 1) + "-" + static_cast<char>('A' + i % parts);
    EXPECT_EQ(labels[i], expected);
  }
  ASSERT_GE(labels.size() / parts, 2u) << "120 rows take more than one page";

  // Part A holds the dates, the other parts none; every sheet starts with its header row.
  EXPECT_TRUE(Has(sheets[0], Cp932ToUtf8("日付")));
  EXPECT_TRUE(Has(sheets[0], "2026/ 1/ 5"));
  EXPECT_TRUE(Has(sheets[0], Cp932ToUtf8("始値")));
  EXPECT_FALSE(Has(sheets[1], Cp932ToUtf8("日付")));
  EXPECT_FALSE(Has(sheets[1], "2026/ 1/ 5"));
  EXPECT_TRUE(Has(sheets[parts], Cp932ToUtf8("日付")));
  EXPECT_FALSE(Has(sheets[parts], "2026/ 1/ 5"));
  EXPECT_TRUE(Has(sheets[sheets.size() - parts], "2026/ 2/24"));
  EXPECT_TRUE(Has(sheets.back(), Cp932ToUtf8("RSI")) || Has(sheets.back(), Cp932ToUtf8("VK(任)")));

  PictureFolder pictures;
  EXPECT_TRUE(pdftools::PageToPng(pdf, pictures + "price-list-page.png", 60));
}

// Through a queue of the print system the sheets reach the printer as the list lays them out:
// every part of every page in order, on the queue's A4 paper turned as chosen, every text inside
// the printable area less the margins. The list prints each copy asked for as a document of its
// own, so the queue is asked for one copy of each.
TEST_F(ListPrintTest, ThroughAPrintQueueTheSheetsKeepTheirOrderPaperOrientationAndMargins) {
  TestPrintQueue queue;
  if (!queue.Ready()) GTEST_SKIP() << queue.Why();
  Fill(120);
  Show(0x1 | 0x1F0 | 0x100, 0x1 | 0x1F0 | 0x100, 0x0FFFFFFF);
  int result = 0;
  Print(queue.DialogFields(true, 2), &result);
  EXPECT_EQ(result, 1);
  for (int copy = 0; copy < 2; ++copy) {
    const std::string job = queue.WaitForJob();
    ASSERT_FALSE(job.empty()) << "the queue printed " << copy << " documents";
    const std::vector<std::string> sheets = pdftools::PageTexts(job);
    ASSERT_GE(sheets.size(), 4u);
    EXPECT_EQ(pdftools::PageCount(job), static_cast<int>(sheets.size()));
    int parts = 0;
    while (parts < 6 && Has(sheets[parts], std::string(" 1-") + static_cast<char>('A' + parts) + " ")) ++parts;
    ASSERT_GE(parts, 2);
    EXPECT_GE(sheets.size() / parts, 2u) << "120 rows take more than one page";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      const std::string label = std::to_string(i / parts + 1) + "-" + static_cast<char>('A' + i % parts);
      EXPECT_TRUE(Has(sheets[i], " " + label + " ")) << label;
    }
    EXPECT_TRUE(Has(sheets[0], "2026/ 1/ 5"));
    const pdftools::PageSize paper = pdftools::FirstPageSize(job);
    EXPECT_NEAR(paper.width, 842, 1);  // A4 landscape
    EXPECT_NEAR(paper.height, 595, 1);
    EXPECT_EQ(WordOutsideMargins(pdftools::Words(job), paper, 20, 15), "");
    EXPECT_TRUE(Has(queue.JobOf(job), "copies=1\n")) << queue.JobOf(job);
    if (copy == 0) {
      PictureFolder pictures;
      EXPECT_TRUE(pdftools::PageToPng(job, pictures + "price-list-queue-page.png", 60));
    }
  }
}

// It is cut at the body's edge, so its header and values stay on the paper.
TEST_F(ListPrintTest, AColumnWiderThanTheBodyPrintsAloneOnItsSheet) {
  Show(0x1);
  list->m_colWidths[1] = 2000;  // 始値: 12500 printer pixels, wider than the body
  const std::vector<std::string> sheets = PrintToPdf();
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_TRUE(Has(sheets[0], Cp932ToUtf8("日付")));
  EXPECT_FALSE(Has(sheets[0], Cp932ToUtf8("始値")));
  EXPECT_TRUE(Has(sheets[0], " 1-A "));
  EXPECT_TRUE(Has(sheets[1], Cp932ToUtf8("始値")));
  EXPECT_FALSE(Has(sheets[1], Cp932ToUtf8("高値")));
  EXPECT_TRUE(Has(sheets[1], " 1-B "));
  for (const char* name : {"高値", "安値", "終値"}) EXPECT_TRUE(Has(sheets[2], Cp932ToUtf8(name))) << name;
}

TEST_F(ListPrintTest, ANarrowListIsOneSheetAndAFailedDocumentSaysSo) {
  Fill(3);
  Show(0x1);
  std::vector<std::string> sheets = PrintToPdf();
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_TRUE(Has(sheets[0], " 1 ")) << sheets[0];
  EXPECT_TRUE(Has(sheets[0], "    1020"));

  // Cancel: nothing printed, nothing said.
  testhooks::Reset();
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDCANCEL});
  EXPECT_EQ(list->Print(3), 0);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);

  // A PDF that cannot be written is reported, and the previous file stays.
  testhooks::Reset();
  const auto before = std::filesystem::file_size(pdf);
  int result = -1;
  {
    ReadOnlyFolder locked(folder.path());
    Fill(40);
    Show(0x1);
    PrintToPdf(&result, true);
  }
  EXPECT_EQ(result, 0);
  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "印刷できませんでした。");
  EXPECT_EQ(shown[1].icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(std::filesystem::file_size(pdf), before);
}

TEST_F(ListPrintTest, TheCaptionNamesMarketCodeNameAndBarKind) {
  struct Case {
    BYTE market;
    WORD kind;
    const char* caption;
  } cases[] = {
      {0, 0, "東証１部 7203 見本自動車  ＜日足＞"}, {3, 1, "東Ｍ 7203 見本自動車  ＜週足＞"},
      {5, 2, "ＪＱ 7203 見本自動車  ＜月足＞"},     {6, 7, "　　 7203 見本自動車  　　"},
  };
  for (const Case& c : cases) {
    IssueEntryTable[3]->flags = c.market;
    barKind = c.kind;
    char out[kListCaptionSize];
    list->BuildPrintCaption(out, 3);
    EXPECT_STREQ(out, c.caption) << int(c.market);
  }
  char out[kListCaptionSize] = "x";
  list->BuildPrintCaption(out, 4);  // no such issue
  EXPECT_STREQ(out, "");
}

}  // namespace
