// The look-up's search over the issue table and the current group, and its hit lines.
#include "issuedata/engine/issue_call_search.h"

#include "issuedata/engine/brand_maint.h"

#include <cstring>
#include <string>

#include "tests/issuedata/engine/issue_table_fixture.h"

namespace {

struct Named {
  WORD code;
  BYTE market;
  const char* name;
  const char* reading;
};

// Gives each test a table of eight issues, seven with a code and, at the end, one without. The
// name and reading are written after Fill, which takes only code, market and change.
class IssueCallSearchTest : public IssueTableTest {
 protected:
  void SetUp() override {
    const Named issues[] = {
        {6999, 0, "日本精機", "ﾆﾂﾎﾟﾝｾｲｷ"}, {7000, 0, "東洋電機", "ﾄｳﾖｳﾃﾞﾝｷ"},   {7203, 0, "トヨタ自動車", "ﾄﾖﾀ"},
        {7234, 1, "東京精密", "ﾄｳｷｮｳｾｲﾐﾂ"}, {7267, 0, "本田技研", "ﾎﾝﾀﾞ"},          {7999, 5, "メメメ", "ﾒﾒﾒ"},
        {8000, 0, "精密機械", "ｾｲﾐﾂｷｶｲ"},   {ISSUE_NO_CODE, 3, "東洋新規", "ﾄｳﾖｳ"},
    };
    for (const Named& n : issues) {
      // Issues go in one at a time so that the one just added is found at IssueCount - 1.
      Fill({{n.code, n.market, 0}});
      IssueEntry& e = *IssueEntryTable[theIssueTable.IssueCount - 1];
      std::strcpy(e.name, n.name);
      std::strcpy(e.reading, n.reading);
    }
    // These counts tell the coded issues from the uncoded one at the end of the table, so they
    // must match the list above. TearDown sets them back to zero because the table is shared.
    theIssueTable.UncodedIssueCount = 1;
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount - 1;
  }
  void TearDown() override {
    theIssueTable.UncodedIssueCount = 0;
    theIssueTable.CodedIssueCount = 0;
    IssueTableTest::TearDown();
  }

  // The codes a search of the source lists, in order; "clear" for a text to be cleared.
  std::string Codes(BYTE source, bool nameSearch, const char* text) {
    const std::vector<CallEntry> entries = CollectCallEntries(source);
    std::vector<int> hits;
    // A text to be cleared is a result of its own, distinct from a search that finds nothing,
    // which gives an empty string here.
    if (SearchCallEntries(entries, nameSearch, text, hits) == CallSearchResult::ClearText) return "clear";
    std::string codes;
    // Hits are positions in entries, not codes or table indexes, so each is looked up there.
    for (int hit : hits) codes += (codes.empty() ? "" : " ") + std::to_string(entries[hit].code);
    return codes;
  }
};

// The digits typed are the leading digits of a four-digit code: "72" covers 7200 to 7299 and finds
// 7203, 7234 and 7267. A fifth digit asks for the text to be cleared, while a letter, blank, sign
// or leading zero just finds nothing.
TEST_F(IssueCallSearchTest, CodeDigitsNarrowTheRange) {
  struct Case {
    const char* text;
    const char* codes;
  } cases[] = {
      {"7", "7000 7203 7234 7267 7999"}, {"72", "7203 7234 7267"}, {"723", "7234"}, {"7234", "7234"},
      {"72345", "clear"},                {"", ""},                 {"7a", ""},      {" 7", ""},
      {"-7", ""},                        {"0", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(kCallSourceIssues, false, c.text), c.codes) << c.text;
}

// A match inside a name must begin on a character boundary. In CP932 "メ" is 83 81 and "＜" is 81
// 83, so "＜＜" occurs in the bytes of "メメメ" from its second byte on, and a plain byte search would
// wrongly find 7999.
TEST_F(IssueCallSearchTest, NamesAndReadingsByPrefixOrByCharacters) {
  struct Case {
    const char* text;
    const char* codes;
  } cases[] = {
      {"東", "7000 7234"},         // one full-width character: names that start with it
      {"ﾄ", "7000 7203 7234"},     // one half-width byte: readings that start with it
      {"精密", "7234 8000"},       // two characters: anywhere, never the issue without a code
      {"ｾｲﾐﾂ", "7234 8000"},       // within readings
      {"自動車", "7203"},
      {"＜＜", ""},                // its bytes lie inside "メメメ", across its characters
      {"メメ", "7999"},
      {"機械", "8000"},
      {"存在", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Codes(kCallSourceIssues, true, c.text), c.codes) << c.text;
}

TEST_F(IssueCallSearchTest, TheGroupSourceFindsOnlyTheGroupsIssuesAtTheirPositions) {
  // The group lists "本田技研" then "東京精密".
  *CurrentGroupList[0] = GroupListEntry{4, 0};
  *CurrentGroupList[1] = GroupListEntry{3, 0};
  theIssueTable.CurrentGroupCount = 2;
  // The hits follow the group's order, 7267 before 7234, not the order of codes or of the table.
  EXPECT_EQ(Codes(kCallSourceGroup, false, "72"), "7267 7234");
  EXPECT_EQ(Codes(kCallSourceGroup, true, "東"), "7234");
  const std::vector<CallEntry> entries = CollectCallEntries(kCallSourceGroup);
  ASSERT_EQ(entries.size(), 2u);
  // For this source index is the position in the group, 1, and not the issue's table index, 3.
  EXPECT_EQ(entries[1].index, 1);
}

TEST_F(IssueCallSearchTest, HitLinesPadTheNameToTwelveBytes) {
  const std::vector<CallEntry> entries = CollectCallEntries(kCallSourceIssues);
  // The name "東京精密" takes 8 bytes, so four blanks fill it to 12 and one more separates it from the
  // reading. "トヨタ自動車" fills all 12 and is followed by the separator alone.
  EXPECT_EQ(FormatCallHit(entries[3]), "東２  7234  東京精密     ﾄｳｷｮｳｾｲﾐﾂ");
  EXPECT_EQ(FormatCallHit(entries[2]), "東１  7203  トヨタ自動車 ﾄﾖﾀ");
}

TEST_F(IssueCallSearchTest, TheEditRecordsLeaveOutDeletedOnesAndThoseWithoutACode) {
  EXPECT_TRUE(CollectCallEntries(kCallSourceEditRecords).empty());  // no maintenance runs
  CBrandMaint maint(0);
  // CollectCallEntries is given only the source, so it reaches the edit records through this
  // global.
  g_pBrandMaint = &maint;
  const struct {
    WORD code;
    BYTE state;
  } records[] = {{7201, BRAND_UNCHANGED}, {7202, BRAND_DELETED}, {7203, BRAND_MERGED},
                 {ISSUE_NO_CODE, BRAND_ERROR}, {7204, BRAND_CHANGED}, {7205, BRAND_ERROR}};
  for (const auto& r : records) {
    const WORD index = maint.NewRecord();
    ASSERT_NE(index, kNoRecord);
    maint.records[index]->code = r.code;
    maint.records[index]->state = r.state;
    std::strcpy(maint.records[index]->name, "東洋精機");
  }
  // Besides the deleted 7202 and the record without a code, the merged 7203 is left out;
  // unchanged, changed and error records stay.
  EXPECT_EQ(Codes(kCallSourceEditRecords, false, "72"), "7201 7204 7205");
  EXPECT_EQ(Codes(kCallSourceEditRecords, true, "精機"), "7201 7204 7205");
  const std::vector<CallEntry> entries = CollectCallEntries(kCallSourceEditRecords);
  ASSERT_EQ(entries.size(), 3u);
  // The index is that of the record itself, so skipped records still count: 7204 is the second
  // entry but record 4.
  EXPECT_EQ(entries[1].index, 4);
  g_pBrandMaint = nullptr;
}

}  // namespace
