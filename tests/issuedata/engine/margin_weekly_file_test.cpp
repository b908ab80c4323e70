/*
 * Feeds weekly margin texts to MarginWeeklyFile and checks both stages of reading. Parse judges
 * the file as a whole: line widths, header date, counts and size. ReadLine then takes a single
 * data line apart and can refuse it alone. A file that Parse refuses offers no lines at all.
 */
#include "issuedata/engine/margin_weekly_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pads or cuts the text to the given width and adds CR LF; the other widths make old first lines
// and damaged lines.
std::string Padded(std::string text, std::size_t size = kMarginLineChars) {
  text.resize(size, ' ');
  return text + "\r\n";
}

const std::string kToyotaLine = Padded("7203,0,トヨタ自動車,    1234.5,  98765.25,000000");
const std::string kUncoded = Padded("????,5,新規上場    ,        10,        20,000000");

TEST(MarginWeeklyFile, ReadsDataLinesOfNewAndOldFiles) {
  for (std::size_t firstLine : {kMarginLineChars, kMarginOldFirstLineChars}) {
    MarginWeeklyFile file;
    ASSERT_EQ(file.Parse(Padded("20040109", firstLine) + Padded("1,1") + kToyotaLine + kUncoded),
              MarginFileStatus::Ok);
    EXPECT_EQ(file.Date(), 20040109);
    EXPECT_EQ(file.FirstLineChars(), firstLine);
    ASSERT_EQ(file.LineCount(), 2);
    MarginWeeklyLine line{};
    ASSERT_TRUE(file.ReadLine(0, line));
    EXPECT_EQ(line.code, 7203);
    EXPECT_EQ(line.market, 0);
    EXPECT_STREQ(line.name, "トヨタ自動車");
    EXPECT_FLOAT_EQ(line.sell, 1234.5f);
    EXPECT_FLOAT_EQ(line.buy, 98765.25f);
    ASSERT_TRUE(file.ReadLine(1, line));
    EXPECT_EQ(line.code, kNoIssueCode);
  }
}

TEST(MarginWeeklyFile, CountWithOrWithoutTheIndexEntriesIsAccepted) {
  // Counted as the weekly import writes it, and as the download converter does: its count takes
  // in the two index entries, which have no line.
  for (const char* counts : {"2,0", "4,0", "  4,0"}) {
    MarginWeeklyFile file;
    ASSERT_EQ(file.Parse(Padded("20040109") + Padded(counts) + kToyotaLine + kToyotaLine),
              MarginFileStatus::Ok)
        << counts;
    EXPECT_EQ(file.LineCount(), 2) << counts;
  }
}

TEST(MarginWeeklyFile, DamagedFilesAreRefusedWhole) {
  const std::string header = Padded("20040109") + Padded("2,0");
  struct Case { const char* what; std::string text; MarginFileStatus status; };
  // A total fits if it equals the number of lines or exceeds it by exactly two. So 3 and 5 both
  // fail with two lines, and so does 1 with none.
  const Case cases[] = {
      {"short line", header + kToyotaLine + kToyotaLine.substr(0, 30) + "\r\n",
       MarginFileStatus::BadLineSize},
      {"data line of the old size", header + kToyotaLine + Padded("7203", 49),
       MarginFileStatus::BadLineSize},
      {"too many lines", header + kToyotaLine + kToyotaLine + kToyotaLine, MarginFileStatus::WrongLineCount},
      {"one line fewer than either count", Padded("20040109") + Padded("3,0") + kToyotaLine + kToyotaLine,
       MarginFileStatus::WrongLineCount},
      {"three lines fewer", Padded("20040109") + Padded("5,0") + kToyotaLine + kToyotaLine,
       MarginFileStatus::WrongLineCount},
      {"two lines fewer than a count of one", Padded("20040109") + Padded("1,0"),
       MarginFileStatus::WrongLineCount},
      {"date that does not exist", Padded("20041345") + Padded("2,0") + kToyotaLine + kToyotaLine,
       MarginFileStatus::BadHeader},
      {"count beyond the table", Padded("20040109") + Padded("10000,0") + kToyotaLine,
       MarginFileStatus::BadHeader},
      {"no date", Padded("") + Padded("1,0") + kToyotaLine, MarginFileStatus::BadHeader},
      {"larger than any margin file", std::string(kMarginMaxFileBytes + 1, ' '),
       MarginFileStatus::TooLarge},
  };
  for (const Case& c : cases) {
    MarginWeeklyFile file;
    EXPECT_EQ(file.Parse(c.text), c.status) << c.what;
    EXPECT_EQ(file.LineCount(), 0) << c.what;
  }
}

TEST(MarginWeeklyFile, BalancesThatDoNotParseSkipTheLine) {
  std::string line = kToyotaLine;
  // The sell balance starts at column 20 and the buy balance at column 31, each ten wide. The
  // replacements have that width too, so the line size stays right and only the number is bad.
  line.replace(20, 10, "   12,4.5 ");
  std::string nan = kToyotaLine;
  nan.replace(31, 10, "       nan");
  for (const std::string& bad : {line, nan}) {
    MarginWeeklyFile file;
    // The file itself is accepted; a bad balance costs only its own line.
    ASSERT_EQ(file.Parse(Padded("20040109") + Padded("1,0") + bad), MarginFileStatus::Ok);
    MarginWeeklyLine out{};
    EXPECT_FALSE(file.ReadLine(0, out)) << bad;
  }
}

}  // namespace
