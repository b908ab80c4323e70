/*
 * Checks how analysis results are stored in and restored from the AnaData files, and how fresh
 * entries are set up. The file bytes are assembled by hand in a scratch Sysdt folder, so the
 * layout is tested independently of the code that saves it. A test fills the issue table first,
 * then creates a CBDAData, which sizes the global g_BDAEntries from its count; the checks read
 * that table. The file letters D, W and M belong to kinds 0, 1 and 2.
 */
#include "analysis/engine/bda_data.h"

#include "issue_fixture.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Overwrites bytes in place and never grows the string, which must already hold at + n bytes.
void Put(std::string& b, std::size_t at, const void* v, std::size_t n) { std::memcpy(b.data() + at, v, n); }

// One stored record written by hand from the layout.
std::string Record(WORD code, BYTE market, LONG close, float volume, float item3) {
  // Fields not set below stay zero, so a whole saved record can be compared byte for byte.
  std::string r(376, '\0');
  Put(r, 0, &code, 2);
  r[2] = static_cast<char>(market);
  LONG open = 490;
  Put(r, 4, &open, 4);
  Put(r, 16, &close, 4);
  Put(r, 20, &volume, 4);
  Put(r, 24, &item3, 4);
  r[121] = r[122] = r[123] = 1;
  return r;
}

std::string Header(DWORD date) {
  std::string h = "KORVAN QMR QueryData V1.00";
  // The signature takes 26 characters; the four bytes added here make room for the date at offset
  // 26.
  h.append(4, '\0');
  Put(h, 26, &date, 4);
  return h;
}

struct AnaFolder {
  ScratchFolder folder;
  std::string sysdt;
  AnaFolder() : sysdt(folder.path() + "/Sysdt") { std::filesystem::create_directory(sysdt); }
  std::string Root() const { return folder.path() + "/"; }
  void Write(const std::string& name, const std::string& bytes) const { folder.Put("Sysdt/" + name, bytes); }
  std::string Read(const std::string& name) const { return folder.Get("Sysdt/" + name); }
};

TEST(BDAAnaData, LoadMatchesRecordsByCodeAndMarketAndSaveWritesTheLayout) {
  AnaFolder dir;
  IssueFixture issues({{1301, 0, "A"}, {1332, 0, "B"}, {1333, 1, "C"}}, dir.Root().c_str());
  // Records for 1332 (now first in the file), 1333 on another market, 1301; then 100 stray bytes.
  std::string file = Header(20261211) + Record(1332, 0, 800, 2.0f, -3.0f) + Record(1333, 2, 700, 1.0f, 1.0f) +
                     Record(1301, 0, 500, 12.5f, 1.5f) + std::string(100, '\x7F');
  dir.Write("AnaDataW.dat", file);

  CBDAData data(theIssueTable.CodedIssueCount, 1);  // loads the weekly file at creation
  // Two records match, yet loaded is 1: it tells that there are results, not how many.
  EXPECT_EQ(data.loaded, 1u);
  EXPECT_EQ(data.barKind, 1);
  EXPECT_EQ(data.analysisDate, 20261211u);
  // Entries follow the issue table, not the file: 1301 is the third record but entry 0.
  const BDAEntry& a = *g_BDAEntries[0];
  EXPECT_EQ(a.close, 500);
  EXPECT_EQ(a.Value(2), 12.5f);
  EXPECT_EQ(a.Value(3), 1.5f);
  EXPECT_EQ(a.open, 490);
  EXPECT_EQ(a.valid[3], 1);
  EXPECT_EQ(a.barKind, 1);
  EXPECT_EQ(a.date, 20261211u);
  EXPECT_EQ(g_BDAEntries[1]->close, 800);
  EXPECT_EQ(g_BDAEntries[2]->close, -1);  // its market changed: nothing restored
  EXPECT_EQ(g_BDAEntries[2]->valid[1], 0);

  // The kind passed in picks the file, so data loaded as weekly is written to the daily one, in
  // table order and without the stray bytes.
  ASSERT_EQ(data.SaveAnaData(0), 0);
  std::string never(376, '\0');
  WORD code = 1333;
  LONG noData = -1;
  Put(never, 0, &code, 2);
  never[2] = 1;
  Put(never, 16, &noData, 4);
  EXPECT_EQ(dir.Read("AnaDataD.dat"),
            Header(20261211) + Record(1301, 0, 500, 12.5f, 1.5f) + Record(1332, 0, 800, 2.0f, -3.0f) + never);
}

TEST(BDAAnaData, ForeignEmptyAndMissingFiles) {
  AnaFolder dir;
  IssueFixture issues({{1301, 0, "A"}}, dir.Root().c_str());
  std::string file = Header(20261211) + Record(1301, 0, 500, 12.5f, 1.5f);
  // One wrong signature byte is enough for the whole file to be refused.
  file[5] = 'X';
  dir.Write("AnaDataD.dat", file);
  CBDAData data(theIssueTable.CodedIssueCount, 0);
  EXPECT_EQ(data.LoadAnaData(0), 32);
  EXPECT_EQ(data.loaded, 0u);
  EXPECT_EQ(data.analysisDate, 0u);
  EXPECT_EQ(g_BDAEntries[0]->close, -1);
  EXPECT_EQ(data.LoadAnaData(2), 1);
  // A kind outside 0 to 2 gives the same result as a missing file.
  EXPECT_EQ(data.LoadAnaData(3), 1);

  dir.Write("AnaDataM.dat", Header(20261130));
  // A header without records loads successfully and sets the date, but loaded stays 0.
  EXPECT_EQ(data.LoadAnaData(2), 0);
  EXPECT_EQ(data.analysisDate, 20261130u);
  EXPECT_EQ(data.loaded, 0u);

  // With no entries left, saving writes the header alone.
  data.FreeEntries();
  data.analysisDate = 20261201;
  ASSERT_EQ(data.SaveAnaData(1), 0);
  EXPECT_EQ(dir.Read("AnaDataW.dat"), Header(20261201));
}

TEST(BDAData, InitResetsEntriesFromTheIssueTable) {
  IssueFixture issues({{1301, 3, "A"}, {1332, 5, "B"}});
  CBDAData none(0, 0);
  EXPECT_EQ(none.count, 0);
  CBDAData data(3, 0);  // one more than the table holds: its slot has no issue
  ASSERT_EQ(data.count, 3);
  EXPECT_EQ(g_BDAEntries[1]->code, 1332);
  EXPECT_EQ(g_BDAEntries[1]->market, 5);
  EXPECT_EQ(g_BDAEntries[2]->code, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g_BDAEntries[i]->close, -1);
    EXPECT_EQ(g_BDAEntries[i]->Value(2), 0.0f);
  }
  EXPECT_EQ(data.barKind, -1);
  EXPECT_EQ(data.FindDisplayRow(1), 1);
  // A row that is not found gives the last one, 2 of the three slots.
  EXPECT_EQ(data.FindDisplayRow(7), 2);
  EXPECT_EQ(data.Reallocate(0), 2);
}

}  // namespace
