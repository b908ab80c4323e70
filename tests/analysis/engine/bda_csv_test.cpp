/*
 * Checks how analysis results become text, for a single cell, for titles and for a whole CSV file.
 * The fixture fills the global entries with known values and validity flags; FormatItem turns them
 * into padded cell texts, and WriteCsv puts the same texts in quotes under a title line and a
 * heading line. Because entries and issue table are global, each test builds its own CsvData
 * first.
 */
#include "analysis/engine/bda_data.h"

#include "issue_fixture.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CsvData {
  // Must stay ahead of data: members are built in order of declaration, and the constructor
  // argument of data reads the issue table's count.
  IssueFixture issues{{{1301, 0, "日本水産", 1250}, {7203, 5, "トヨタ自動車"}, {1332, 2, "極洋"}}};
  CBDAData data{theIssueTable.CodedIssueCount, -1};
  CsvData() {
    data.analysisDate = 20261214;
    data.loaded = 1;
    BDAEntry& a = *g_BDAEntries[0];
    a.close = 1234;
    a.open = 1200;
    a.Value(2) = 1234.5f;
    a.Value(3) = 4.3f;
    a.Value(23) = 1.0f;
    // A value shows as a number or word only if its flag is set. Row 1 gets no flags, so its price
    // cell reads "----".
    a.valid[1] = a.valid[2] = a.valid[3] = a.valid[23] = 1;
    BDAEntry& c = *g_BDAEntries[2];
    c.close = 98;
    c.Value(2) = 123456.0f;
    c.Value(23) = 0.0f;
    c.Value(24) = -1.0f;
    c.valid[1] = c.valid[2] = c.valid[23] = c.valid[24] = 1;
  }
};

std::string Cell(const CBDAData& data, int row, int item) {
  // The preset text reveals calls that write nothing, as for rows -1 and 3 when there are three
  // issues.
  char text[CBDAData::kItemTextSize] = "unchanged";
  data.FormatItem(row, static_cast<BYTE>(item), text);
  return text;
}

TEST(BDAText, CellTexts) {
  CsvData d;
  const struct {
    int row, item;
    const char* text;
  } cases[] = {
      {0, 1, "   1234"},   {0, 2, " 1234.5  "},  {0, 3, "    4.3"},   {0, 4, "----"},
      {0, 23, "上昇"},      {0, 29, "   1250"},   {0, 30, "   1200"},  {0, 27, ""},
      {0, 201, "0"},        {1, 1, "----"},       {1, 29, "----"},     {2, 2, "123456   "},
      {2, 23, "・・"},      {2, 24, "下降"},      {2, 25, "----"},     {-1, 1, "unchanged"},
      {3, 1, "unchanged"},
  };
  for (const auto& t : cases) EXPECT_EQ(Cell(d.data, t.row, t.item), t.text) << t.row << "/" << t.item;

  const struct {
    float volume;
    const char* text;
  } volumes[] = {{1234.0f, " 1234    "}, {12.25f, "   12.25 "}, {0.0f, "    0    "},
                 {99999.0f, "99999    "}, {1500000.0f, "1500000   "}};
  // Trailing zeros and a bare decimal point become blanks rather than being cut, so 12.25 ends in
  // one blank and 1234 in four. The width is nine until the number needs more: 1500000 takes ten.
  for (const auto& t : volumes) {
    g_BDAEntries[0]->Value(2) = t.volume;
    EXPECT_EQ(Cell(d.data, 0, 2), t.text) << t.volume;
  }
}

TEST(BDAText, TitlesAndRowTitles) {
  CsvData d;
  char text[64];
  CBDAData::GetItemTitle(14, text, 0);
  EXPECT_STREQ(text, " RSI");
  CBDAData::GetItemTitle(32, text, 0);
  EXPECT_STREQ(text, "安値");
  CBDAData::GetItemTitle(33, text, 0);
  EXPECT_STREQ(text, "");
  d.data.GetRowTitle(1, text, 64, 0);
  EXPECT_STREQ(text, " JQ 7203 トヨタ自動車 ");
  // Cut to the length without splitting a double-byte character.
  d.data.GetRowTitle(1, text, 11, 1);
  EXPECT_STREQ(text, " JQ 7203 ");
  std::strcpy(text, "x");
  d.data.GetRowTitle(3, text, 64, 0);
  EXPECT_STREQ(text, "x");
}

TEST(BDACsv, WritesTheShownItemsByNumberInCp932) {
  ScratchFolder folder;
  CsvData d;
  BDAListItems table;
  table.Clear();
  // Columns are placed as 23, 3, 1, 2, yet the file lists 1, 2, 3, 23: the table decides which
  // items appear, not their order.
  table.Place(23, 0);
  table.Place(3, 1);
  table.Place(1, 2);
  table.Place(2, 3);
  ASSERT_EQ(d.data.WriteCsv((folder + "a.csv").c_str(), 0, &table), 0);
  const std::string expected =
      "\"「Tesvane」Brenlowバージョン分析データ20261214日足\"\r\n"
      "\"市場\",\"ｺｰﾄﾞ\",\"銘柄名      \",\"株価\",\"出来高\",\"株価ｶｲﾘ長期\",\"株価ｸﾛｽ\",\r\n"
      "\"東１\",\"1301\",\"日本水産    \",\"   1234\",\" 1234.5  \",\"    4.3\",\"上昇\",\r\n"
      "\"ＪＱ\",\"7203\",\"トヨタ自動車\",\"----\",\"----\",\"----\",\"----\",\r\n"
      "\"大証\",\"1332\",\"極洋        \",\"     98\",\"123456   \",\"----\",\"・・\",\r\n";
  EXPECT_EQ(folder.Get("a.csv"), expected);

  // With no issues in the group, the title and heading lines are still written and the result is
  // still 0.
  theIssueTable.CurrentGroupCount = 0;
  ASSERT_EQ(d.data.WriteCsv((folder + "b.csv").c_str(), 2, &table), 0);
  EXPECT_EQ(folder.Get("b.csv"),
            "\"「Tesvane」Brenlowバージョン分析データ20261214月足\"\r\n"
            "\"市場\",\"ｺｰﾄﾞ\",\"銘柄名      \",\"株価\",\"出来高\",\"株価ｶｲﾘ長期\",\"株価ｸﾛｽ\",\r\n");
  EXPECT_EQ(d.data.WriteCsv((folder + "missing/c.csv").c_str(), 0, &table), 1);
}

}  // namespace
