// Reading "ErrBrand.dat" back: the newest date's records for the error import, the history's
// lines and dates, and records that do not parse whole left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issuedata/engine/err_brand_file.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Two imports; the second holds a known and a new issue without a code and a damaged record.
const std::string kTwoDates = JoinedLines({
    " 20040105, 東１, 1301, 極洋        ",
    " 20040105, 大証, 4502, 武田薬品工業",
    " 20040106, 東２, 7234, 東京精密    ",
    " 20040106, ＪＱ, ????, 新規上場    ",
    " 20040106, 東１, 13x1, 極洋        ",  // the code does not parse
    " 20040106, ＨＣ, ????, 東洋新規    ",
});

TEST(ErrBrandReading, OnlyTheNewestDateIsImportedAndDamagedRecordsAreSkipped) {
  ScratchFolder folder;
  folder.Put("ErrBrand.dat", kTwoDates);
  const std::vector<std::string> records = ReadNewestErrBrandRecords(folder + "ErrBrand.dat");
  // Newest first, without CR LF.
  EXPECT_EQ(records, (std::vector<std::string>{" 20040106, ＨＣ, ????, 東洋新規    ",
                                               " 20040106, ＪＱ, ????, 新規上場    ",
                                               " 20040106, 東２, 7234, 東京精密    "}));
  EXPECT_TRUE(ReadNewestErrBrandRecords(folder + "missing.dat").empty());
}

TEST(ErrBrandReading, ARecordParsesOnlyWhole) {
  ErrBrandFields fields;
  ASSERT_TRUE(ParseErrBrandRecord(" 20040106, 大証, 4502, 武田薬品工業\r\n", fields));
  EXPECT_EQ(fields.date, 20040106);
  EXPECT_STREQ(fields.market, "大証");
  EXPECT_EQ(fields.code, 4502);
  EXPECT_STREQ(fields.name, "武田薬品工業");
  ASSERT_TRUE(ParseErrBrandRecord(" 20040106, ＪＱ, ????, 新規　上場  ", fields));
  EXPECT_EQ(fields.code, ISSUE_NO_CODE);
  EXPECT_STREQ(fields.name, "新規　上場");
  const char* damaged[] = {
      " 20040106, 大証, 4502, 武田薬品工",      // a byte short
      " 20040106, 大証, 4502, 武田薬品工業 ",   // a byte long
      "20040106, 大証, 4502, 武田薬品工業 ",    // no leading blank
      " 2004O106, 大証, 4502, 武田薬品工業",    // a letter in the date
      " 20040106; 大証, 4502, 武田薬品工業",
      " 20040106, 名証, 4502, 武田薬品工業",    // no market of the system
      " 20040106, 大証, ??02, 武田薬品工業",
      " 20040106, 大証, 4502,             ",    // no name
  };
  for (const char* line : damaged) EXPECT_FALSE(ParseErrBrandRecord(line, fields)) << line;
}

TEST(ErrBrandReading, TheHistoryCountsItsDates) {
  ScratchFolder folder;
  folder.Put("ErrBrand.dat", kTwoDates);
  const ErrBrandHistory history = ReadErrBrandHistory(folder + "ErrBrand.dat");
  EXPECT_EQ(history.dates, 2);
  ASSERT_EQ(history.lines.size(), 5u);
  EXPECT_EQ(history.lines[0], " 20040105, 東１, 1301, 極洋        ");
  const ErrBrandHistory none = ReadErrBrandHistory(folder + "missing.dat");
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.dates, 0);
}

}  // namespace
