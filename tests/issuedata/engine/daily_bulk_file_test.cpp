/*
 * Checks the fixed-width bulk format in both directions: FormatDailyBulkVolume,
 * FormatDailyBulkLine and FormatDailyBulkHeader write it, DailyBulkFile reads it back. BulkLine,
 * Formatted and HeadedBulkText build the texts, so the reading tests rest on the formatting ones.
 * Faults are met at two levels: Parse refuses a whole file for its size, header, line sizes or
 * line count, while ReadLine refuses a single line whose fields do not parse. In both directions a
 * refusal leaves the caller's output as it was.
 */
#include "issuedata/engine/daily_bulk_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Starts from a zeroed line, and snprintf cuts a name that is too long and still terminates it.
DailyBulkLine BulkLine(WORD code, BYTE market, const char* name, LONG open, LONG high, LONG low,
                   LONG close, double volume) {
  DailyBulkLine line{};
  line.code = code;
  line.market = market;
  std::snprintf(line.name, sizeof line.name, "%s", name);
  line.open = open;
  line.high = high;
  line.low = low;
  line.close = close;
  line.volume = volume;
  return line;
}

// FormatDailyBulkLine fills the whole buffer, CR LF included, and leaves no room for a terminator,
// so the string is built from the size. "refused" cannot be mistaken for a line, as it is far
// shorter.
std::string Formatted(const DailyBulkLine& line) {
  char out[kBulkLineBytes];
  if (!FormatDailyBulkLine(line, out)) return "refused";
  return std::string(out, sizeof out);
}

TEST(DailyBulkFormat, VolumeTakesTheFewestDecimalsThatKeepItsValue) {
  struct Case { double volume; const char* text; };
  // The field has 10 columns. 12345678.75 would need 11 with two decimals, so it is rounded to
  // one; 123456789.125 would need 11 even with one decimal, so it is written whole.
  const Case cases[] = {
      {1234.567, "  1234.567"}, {1234.56, "   1234.56"}, {1234.5, "    1234.5"},
      {1234.0, "      1234"},   {0.0, "         0"},    {1234.505, "  1234.505"},
      {1234.9996, "      1235"},  // rounds to 1235.000, written whole
      // Too wide for three decimals: fewer decimals, never more than 10 columns.
      {123456789.125, " 123456789"}, {12345678.75, "12345678.8"}, {9999999999.0, "9999999999"},
  };
  for (const Case& c : cases) {
    // Ten columns and the terminator.
    char out[11];
    ASSERT_TRUE(FormatDailyBulkVolume(c.volume, out)) << c.volume;
    EXPECT_STREQ(out, c.text) << c.volume;
  }
  // 10000000000 has 11 digits, and a negative or infinite volume has no form in this field. The
  // buffer must keep its text, so a caller never finds a half-written number there.
  for (double refused : {10000000000.0, -1.0, 1.0 / 0.0}) {
    char out[11] = "untouched";
    EXPECT_FALSE(FormatDailyBulkVolume(refused, out)) << refused;
    EXPECT_STREQ(out, "untouched");
  }
}

TEST(DailyBulkFormat, DataLinesKeepTheirColumns) {
  // Six two-byte characters fill the 12 bytes of the name exactly; the shorter names below are
  // padded with blanks, so the comma after them stays at column 19.
  EXPECT_EQ(Formatted(BulkLine(7203, 0, "トヨタ自動車", 5000, 5120, 4990, 5100, 1234567.5)),
            "7203,0,トヨタ自動車,   5000,   5120,   4990,   5100, 1234567.5\r\n");
  EXPECT_EQ(Formatted(BulkLine(1001, 0, "平均株価", 10500, 10600, 10400, 10550, 0)),
            "1001,0,平均株価    ,  10500,  10600,  10400,  10550,         0\r\n");
  EXPECT_EQ(Formatted(BulkLine(kNoIssueCode, 5, "ABC", 0, 0, 0, 0, 12.25)),
            "????,5,ABC         ,      0,      0,      0,      0,     12.25\r\n");
}

TEST(DailyBulkFormat, ValuesTooWideForTheirColumnsAreRefused) {
  struct Case {
    const char* what;
    LONG open, high, low, close;
    double volume;
    bool refused;
  };
  // A price has 7 columns and a minus sign takes one of them, so the range is -999999 to 9999999.
  // Only the width counts here: the last case is written with a negative low and close, although
  // ReadLine refuses such a line.
  const Case cases[] = {
      {"open", 10000000, 1, 1, 1, 1, true},
      {"high", 1, 10000000, 1, 1, 1, true},
      {"low", 1, 1, -1000000, 1, 1, true},
      {"close", 1, 1, 1, 10000000, 1, true},
      {"close below", 1, 1, 1, -1000000, 1, true},
      {"volume", 1, 1, 1, 1, 1e12, true},
      {"every column at its widest", 9999999, 9999999, -999999, -999999, 9999999999.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formatted(BulkLine(1301, 0, "X", c.open, c.high, c.low, c.close, c.volume)) == "refused", c.refused)
        << c.what;
  }
}

// Does not compare the header's counts with the lines given, which lets a caller make them
// disagree.
std::string HeadedBulkText(const std::string& header, std::initializer_list<DailyBulkLine> lines) {
  std::string text = header;
  for (const DailyBulkLine& line : lines) text += Formatted(line);
  return text;
}

TEST(DailyBulkFile, ReadsWhatWasWritten) {
  const std::string text = HeadedBulkText(FormatDailyBulkHeader(20040105, 2, 1),
                                    {BulkLine(1301, 0, "極洋", 250, 260, 248, 255, 12000),
                                     BulkLine(4502, 2, "武田薬品工業", 4300, 4350, 4280, 4320, 1.125),
                                     BulkLine(kNoIssueCode, 5, "新規上場", 900, 950, 880, 940, 300)});
  // The header is two lines of 64 bytes, the date and then the counts of coded and uncoded lines.
  EXPECT_EQ(text.substr(0, 128),
            "20040105" + std::string(54, ' ') + "\r\n" + "2,1" + std::string(59, ' ') + "\r\n");
  DailyBulkFile file;
  ASSERT_EQ(file.Parse(text), BulkFileStatus::Ok);
  EXPECT_EQ(file.Date(), 20040105);
  EXPECT_EQ(file.CodedCount(), 2);
  EXPECT_EQ(file.UncodedCount(), 1);
  DailyBulkLine line{};
  // The index counts data lines from 0 and leaves out the header, so 1 is the line of 4502 and 2
  // the uncoded line behind the coded ones.
  ASSERT_TRUE(file.ReadLine(1, line));
  EXPECT_EQ(line.code, 4502);
  EXPECT_EQ(line.market, 2);
  EXPECT_STREQ(line.name, "武田薬品工業");
  EXPECT_EQ(line.open, 4300);
  EXPECT_EQ(line.high, 4350);
  EXPECT_EQ(line.low, 4280);
  EXPECT_EQ(line.close, 4320);
  EXPECT_DOUBLE_EQ(line.volume, 1.125);
  ASSERT_TRUE(file.ReadLine(2, line));
  EXPECT_EQ(line.code, kNoIssueCode);
  EXPECT_STREQ(line.name, "新規上場");
}

TEST(DailyBulkFile, DamagedFilesAreRefusedWhole) {
  const std::string header = FormatDailyBulkHeader(20040105, 2, 0);
  const std::string a = Formatted(BulkLine(1301, 0, "極洋", 250, 260, 248, 255, 12000));
  const std::string b = Formatted(BulkLine(1332, 0, "日本水産", 400, 410, 395, 405, 5000));
  struct Case { const char* what; std::string text; BulkFileStatus status; };
  // Some texts break more than one rule, and the status shows which check comes first. A count of
  // 10000 with a single data line is BadHeader, not WrongLineCount, and the blank oversized text
  // is TooLarge although its header is no date either.
  const Case cases[] = {
      {"short line", header + a + b.substr(0, 40) + "\r\n", BulkFileStatus::BadLineSize},
      {"long line", header + a + b.substr(0, 62) + "X\r\n", BulkFileStatus::BadLineSize},
      {"no CR LF at the end", header + a + b.substr(0, 62), BulkFileStatus::BadLineSize},
      {"LF only", header + a + b.substr(0, 62) + "\n", BulkFileStatus::BadLineSize},
      {"too many lines", header + a + b + a, BulkFileStatus::WrongLineCount},
      {"too few lines", header + a, BulkFileStatus::WrongLineCount},
      {"date with month 13", FormatDailyBulkHeader(20041345, 2, 0) + a + b,
       BulkFileStatus::BadHeader},
      {"30 February", FormatDailyBulkHeader(20040230, 2, 0) + a + b, BulkFileStatus::BadHeader},
      {"day 0", FormatDailyBulkHeader(20040100, 2, 0) + a + b, BulkFileStatus::BadHeader},
      {"year outside the calendar", FormatDailyBulkHeader(18991231, 2, 0) + a + b,
       BulkFileStatus::BadHeader},
      {"count beyond the table",
       FormatDailyBulkHeader(20040105, 10000, 0) + a, BulkFileStatus::BadHeader},
      {"negative count", FormatDailyBulkHeader(20040105, -1, 0), BulkFileStatus::BadHeader},
      {"no counts", header.substr(0, 64), BulkFileStatus::BadHeader},
      {"empty", "", BulkFileStatus::BadHeader},
      {"larger than any bulk file", std::string(kBulkMaxFileBytes + 64, ' '),
       BulkFileStatus::TooLarge},
  };
  for (const Case& c : cases) {
    DailyBulkFile file;
    EXPECT_EQ(file.Parse(c.text), c.status) << c.what;
    // A refused file offers no lines, not even those before the damage.
    EXPECT_EQ(file.LineCount(), 0) << c.what;
  }
}

TEST(DailyBulkFile, LinesThatDoNotParseAreSkippedNotHalfRead) {
  std::string bad = Formatted(BulkLine(1301, 0, "極洋", 250, 260, 248, 255, 12000));
  // bad itself is a sound line; each copy gets one fault. Column 24 is the first digit of the
  // open, 27 the comma behind it and 5 the market.
  std::string badPrice = bad, badComma = bad, badMarket = bad, badVolume = bad;
  std::string nanVolume = bad, infVolume = bad, negativeLow = bad, negativeClose = bad;
  badPrice[24] = 'x';
  badComma[27] = ' ';
  badMarket[5] = '7';
  badVolume.replace(52, 10, "     1.2.3");
  nanVolume.replace(52, 10, "       nan");
  infVolume.replace(52, 10, "      -inf");
  negativeLow.replace(36, 7, "   -248");
  negativeClose.replace(44, 7, "     -1");
  for (const std::string& line : {badPrice, badComma, badMarket, badVolume, nanVolume, infVolume,
                                  negativeLow, negativeClose}) {
    DailyBulkFile file;
    ASSERT_EQ(file.Parse(FormatDailyBulkHeader(20040105, 1, 0) + line), BulkFileStatus::Ok);
    DailyBulkLine out{};
    // A marker: if ReadLine stored fields as it went, the code 1301 would replace it before the
    // bad field is met.
    out.code = 42;
    EXPECT_FALSE(file.ReadLine(0, out)) << line;
    EXPECT_EQ(out.code, 42);
  }
}

}  // namespace
