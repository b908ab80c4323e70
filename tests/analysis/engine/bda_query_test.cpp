/*
 * Checks the query object that gathers periods, search limits, high and low areas, ranking, list
 * columns and row colours. PackItems spreads these settings over one block per item and
 * UnpackItems rebuilds them; Save and Load carry the same blocks to and from a file. Period words
 * are also shared with global records through globalPeriods, which Reset, Assign and SyncPeriods
 * use. The file tests compare bytes with a hand-built image, then feed in damaged files and
 * failing disks.
 */
#include "analysis/engine/bda_query.h"

#include "analysis/engine/period_words.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thread_mount.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Writes the low byte first by shifting, so the expected image does not depend on the byte order
// of the machine.
void PutU16(std::string& b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& b, std::size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutF64(std::string& b, std::size_t at, double v) {
  unsigned long long bits;
  // Copying the bytes reads the bit pattern of the double without breaking the aliasing rules.
  std::memcpy(&bits, &v, 8);
  for (int i = 0; i < 8; ++i) b[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// A query made of the program's defaults, with global period records attached.
struct QueryWithGlobals {
  // The query points into this array, so the records have to live as long as the query is used.
  CalcPeriodRec globals[3]{};
  CBDAQuery query;
  QueryWithGlobals() {
    const CCalcPeriodSet set;
    for (int kind = 0; kind < 3; ++kind) {
      set.SetDefaults(&globals[kind], static_cast<WORD>(kind));
      query.globalPeriods[kind] = &globals[kind];
    }
    // Comes last because Reset reads some period words through the pointers set in the loop.
    query.Reset();
  }
};

TEST(BDAQuery, ResetGivesTheDefaultAreasColumnsAndColours) {
  QueryWithGlobals q;
  const CBDAQuery& query = q.query;
  for (int kind = 0; kind < 3; ++kind) {
    double first = 0;
    double second = 0;
    // Items 1 and 2 have no default area, so they stay disabled; items 11 and 26 are samples of
    // those that have one.
    EXPECT_EQ(query.highLow[kind].GetBounds(1, &first, &second), 0u);
    EXPECT_EQ(query.highLow[kind].GetBounds(2, &first, &second), 0u);
    ASSERT_EQ(query.highLow[kind].GetBounds(26, &first, &second), 1u);
    EXPECT_EQ(first, -1.0);
    EXPECT_EQ(second, 1.0);
    ASSERT_EQ(query.highLow[kind].GetBounds(11, &first, &second), 1u);
    EXPECT_EQ(first, 70.0);
    EXPECT_EQ(second, 450.0);
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(query.search[kind].enable[k], 0);
  }
  EXPECT_EQ(query.listItems.ColumnOf(26), 17);
  // Rows are indexed by item number minus one, so row 4 belongs to item 5.
  EXPECT_EQ(query.rows[4].item, 5);
  EXPECT_EQ(query.rows[4].highColor, 0x00FF00u);
  EXPECT_EQ(query.rows[4].lowColor, 0xFFFF00u);
  EXPECT_EQ(query.periods[1].Kabuka1, 26);
  EXPECT_EQ(query.modified, 0u);
}

TEST(BDAQuery, ResetTakesTheQueryOnlyWordsFromTheGlobalRecords) {
  QueryWithGlobals q;
  q.globals[2].Weight = 77;
  q.globals[2].Kabuka1 = 99;
  q.query.Reset();
  // Weight is taken over from the global record, while Kabuka1 goes back to its default of 12 in
  // spite of the 99 stored there.
  EXPECT_EQ(q.query.periods[2].Weight, 77);
  EXPECT_EQ(q.query.periods[2].Kabuka1, 12);
}

TEST(BDAQuery, PackAndUnpackGiveBackTheSettings) {
  QueryWithGlobals q;
  CBDAQuery& query = q.query;
  query.periods[0].Kabuka1 = 33;
  query.periods[2].RCI3 = 7;
  query.search[1].SetItem(1, 1200, 800);
  query.search[1].SetItem(23, 2.0, 1.0);
  query.highLow[0].SetItem(4, -12.5, 30.0);
  query.rankItem = 14;
  query.rankOrder = 1;
  query.listItems.Clear();
  // Column 0 is left empty on purpose, which is where item 9, shown without a column, ends up
  // after the round trip.
  query.listItems.Place(22, 1);
  query.listItems.Place(1, 2);
  query.listItems.shown[9] = 1;  // shown but in no column
  query.rows[21].highColor = 0x123456;
  // Taken before packing, so the later comparisons use the settings as they were entered.
  const CBDAQuery saved = query;

  query.PackItems();
  EXPECT_EQ(query.items[19].period[0], 33);  // item 20 shares item 3's period
  // An item that is shown but has no column is packed as column 0; one that is not shown, such as
  // item 5, is packed as -1.
  EXPECT_EQ(query.items[8].column, 0);
  EXPECT_EQ(query.items[21].column, 1);
  EXPECT_EQ(query.items[4].column, -1);
  CBDAQuery back;
  // Just the blocks are copied and the rest is set to defaults, so the changed settings can reach
  // back only through UnpackItems.
  std::memcpy(back.items, query.items, sizeof back.items);
  back.ResetDefaults();
  back.UnpackItems();
  EXPECT_EQ(std::memcmp(back.periods, saved.periods, sizeof back.periods), 0);
  for (int kind = 0; kind < 3; ++kind) {
    EXPECT_EQ(back.search[kind].DiffersFrom(saved.search[kind]), 0u) << kind;
    EXPECT_EQ(back.highLow[kind].DiffersFrom(saved.highLow[kind]), 0u) << kind;
  }
  EXPECT_EQ(back.rankItem, 14);
  EXPECT_EQ(back.rankOrder, 1);
  EXPECT_EQ(back.rows[21].highColor, 0x123456u);
  // Item 9 was shown in no column: it comes back in column 0.
  const BYTE columns[] = {9, 22, 1, 0};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(back.listItems.order[j], columns[j]) << j;
  EXPECT_EQ(back.listItems.shown[9], 1);
}

TEST(BDAQuery, GetName) {
  // The name is the last path part up to its last dot. A dot in a folder name does not count, and
  // a file without a dot gives an empty name. In CP932 the second byte of ソ equals a backslash, so
  // a search byte by byte would cut the character in two.
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/a/b.c.sqi", "b.c"}, {"/a.d/noext", ""}, {"基本クエリー.sqi", "基本クエリー"}, {"/q/ソ.sqi", "ソ"}};
  for (const auto& t : cases) {
    CBDAQuery query;
    query.path = t.path;
    EXPECT_EQ(query.GetName(), t.name) << t.path;
  }
}

TEST(BDAQuery, AssignAndSyncPeriodsFollowTheGlobalRecords) {
  QueryWithGlobals q;
  CBDAQuery other;
  other.path = "/x/y.sqi";
  other.comment = "c";
  other.ResetDefaults();
  other.periods[0].RSI = 42;
  // Assign also writes the new periods into the target's global records, so the SyncPeriods call
  // below finds nothing to change.
  q.query.Assign(other);
  EXPECT_EQ(q.globals[0].RSI, 42);
  EXPECT_EQ(q.query.path, "/x/y.sqi");
  EXPECT_EQ(q.query.SyncPeriods(), 0u);
  // A word changed in a global record is copied into the query, and the nonzero result reports it.
  q.globals[1].SRV_D = 9;
  EXPECT_NE(q.query.SyncPeriods(), 0u);
  EXPECT_EQ(q.query.periods[1].SRV_D, 9);
  // One missing record stops the whole sync: kind 1 has changed again, yet the result is 0.
  q.query.globalPeriods[2] = nullptr;
  q.globals[1].SRV_D = 10;
  EXPECT_EQ(q.query.SyncPeriods(), 0u);
}

// The file of a fresh query with one search bound, written by hand from the layout.
std::string ExpectedFile(const CBDAQuery& query) {
  // The size is a header of 286 bytes plus 26 blocks of 176. The header holds the signature at 0
  // and the comment at 30, in a field of 256 bytes.
  std::string b(4862, '\0');
  std::memcpy(b.data(), "KORVAN QMR QueryInfo V1.00", 26);
  std::memcpy(b.data() + 30, "テスト", std::strlen("テスト"));
  const BYTE defaultColumns[] = {1, 2, 3, 4, 9, 10, 11, 12, 14, 15, 16, 18, 21, 22, 23, 24, 25, 26};
  for (int k = 1; k <= 26; ++k) {
    // Block k starts here. Within it lie the item number at 0, three period words at 2, search
    // limits at 8, high and low areas at 80, colours at 152, the ranking flag and order at 160 and
    // 164, and the column at 168.
    const std::size_t at = 286 + 176 * (k - 1);
    b[at] = static_cast<char>(k);
    // A negative word means the item has no period, and its three period fields stay 0.
    int word = CBDAQuery::PeriodWordOf(static_cast<BYTE>(k));
    for (int kind = 0; kind < 3; ++kind) {
      PutU16(b, at + 2 + 2 * kind, word < 0 ? 0 : PeriodWord(query.periods[kind], word));
    }
    static const char* kLow[27] = {nullptr, nullptr, nullptr, "-20", "-20", "-20", "-50", "-50", "-50",
                                   "25", "25", "70", "70", "70", "20", "-80", "-80", "-80", "30",
                                   "30", "30", "-10", "0", "-1", "-1", "-1", "-1"};
    static const char* kHigh[27] = {nullptr, nullptr, nullptr, "20", "20", "20", "50", "50", "50",
                                    "75", "75", "450", "450", "450", "80", "80", "80", "80", "70",
                                    "70", "70", "10", "500", "1", "1", "1", "1"};
    // The test for k >= 3 also keeps atof away from the null entries of items 1 and 2.
    for (int hl = 0; hl < 3 && k >= 3; ++hl) {
      const std::size_t c = at + 80 + 24 * hl;
      PutU32(b, c, 1);
      // The file stores the second limit ahead of the first, so the high value of an area precedes
      // the low one.
      PutF64(b, c + 8, std::atof(kHigh[k]));
      PutF64(b, c + 16, std::atof(kLow[k]));
    }
    PutU32(b, at + 152, 0x00FF00);
    PutU32(b, at + 156, 0xFFFF00);
    int column = -1;
    for (int j = 0; j < 18; ++j) {
      if (defaultColumns[j] == k) column = j;
    }
    PutU32(b, at + 168, static_cast<unsigned long>(column));
  }
  // Search daily, item 1: close from 800 to 1200; ranking by item 14, descending.
  PutU32(b, 286 + 8, 1);
  // Same order as for the areas: the condition is set as 1200 and 800, and 800 is written first.
  PutF64(b, 286 + 16, 800.0);
  PutF64(b, 286 + 24, 1200.0);
  // Item 14 is block 13 counted from zero, hence 176 * 13.
  PutU32(b, 286 + 176 * 13 + 160, 1);
  PutU16(b, 286 + 176 * 13 + 164, 1);
  return b;
}

TEST(BDAQueryFile, SaveWritesTheLayoutAndLoadReadsItBack) {
  ScratchFolder folder;
  QueryWithGlobals q;
  CBDAQuery& query = q.query;
  query.comment = "テスト";
  query.search[0].SetItem(1, 1200, 800);
  query.rankItem = 14;
  query.rankOrder = 1;
  query.path = folder + "q.sqi";
  query.modified = 1;
  ASSERT_EQ(query.Save(), 0);
  EXPECT_EQ(query.modified, 0u);
  const std::string bytes = folder.Get("q.sqi");
  ASSERT_EQ(bytes.size(), 4862u);
  const std::string expected = ExpectedFile(query);
  // Going byte by byte gives the offset of the first mismatch, which leads straight to the field
  // in the layout.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    ASSERT_EQ(bytes[i], expected[i]) << "byte " << i;
  }

  // Loading into a second query, marked modified, shows that the values come from the file and
  // that Load clears the mark.
  QueryWithGlobals r;
  r.query.modified = 1;
  ASSERT_EQ(r.query.Load((folder + "q.sqi").c_str()), 0);
  EXPECT_EQ(r.query.comment, "テスト");
  EXPECT_EQ(r.query.path, folder + "q.sqi");
  EXPECT_EQ(r.query.modified, 0u);
  EXPECT_EQ(r.query.search[0].DiffersFrom(query.search[0]), 0u);
  EXPECT_EQ(r.query.highLow[2].DiffersFrom(query.highLow[2]), 0u);
  EXPECT_EQ(r.query.rankItem, 14);
  EXPECT_TRUE(r.query.listItems == query.listItems);

  // LoadHeader is given room for the 286 header bytes alone; the comment is read from offset 30.
  std::vector<BYTE> header(286);
  EXPECT_EQ(CBDAQuery::LoadHeader((folder + "q.sqi").c_str(), header.data()), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(header.data()) + 30, "テスト");
}

TEST(BDAQueryFile, DamagedFilesAreReadBounded) {
  ScratchFolder folder;
  QueryWithGlobals q;
  q.query.path = folder + "good.sqi";
  ASSERT_EQ(q.query.Save(), 0);
  const std::string good = folder.Get("good.sqi");

  std::string wrongEnd = good;
  // The 26 signature characters stay intact and just the byte after them changes, so the check has
  // to include that byte.
  wrongEnd[26] = 'X';
  folder.Put("end.sqi", wrongEnd);
  // One byte short of a full header gives 16, the same result as a wrong signature, while a file
  // that does not open gives 1.
  folder.Put("short.sqi", good.substr(0, 285));
  QueryWithGlobals r;
  EXPECT_EQ(r.query.Load((folder + "end.sqi").c_str()), 16);
  EXPECT_EQ(r.query.Load((folder + "short.sqi").c_str()), 16);
  EXPECT_EQ(r.query.Load((folder + "missing.sqi").c_str()), 1);
  EXPECT_EQ(r.query.path, "");

  // A comment without its NUL, three whole blocks and half of a fourth; block 2 claims item 40,
  // block 3 holds a period of 0 and a ranking flag after block 1's.
  std::string damaged = good.substr(0, 286 + 3 * 176 + 88);
  std::memset(damaged.data() + 30, 'a', 256);
  damaged[286 + 176] = 40;
  PutU16(damaged, 286 + 2 * 176 + 2, 0);
  PutU32(damaged, 286 + 160, 1);
  PutU32(damaged, 286 + 2 * 176 + 160, 1);
  folder.Put("damaged.sqi", damaged);
  ASSERT_EQ(r.query.Load((folder + "damaged.sqi").c_str()), 0);
  // The field has 256 bytes without a NUL, so the comment is cut to 255.
  EXPECT_EQ(r.query.comment, std::string(255, 'a'));
  EXPECT_EQ(r.query.periods[0].Kabuka1, 20);  // the default stays
  EXPECT_EQ(r.query.rankItem, 3);             // the last ranking block wins
  EXPECT_EQ(r.query.listItems.shown[1], 1);
  EXPECT_EQ(r.query.listItems.shown[2], 0);
  EXPECT_EQ(r.query.listItems.shown[4], 0);
  EXPECT_EQ(r.query.items[3].item, 0);

  // Bytes after the 26 blocks are ignored; a folder does not open.
  q.query.comment = "長い";
  q.query.rankItem = 9;
  ASSERT_EQ(q.query.Save(), 0);
  folder.Put("long.sqi", folder.Get("good.sqi") + std::string(10000, '\xFF'));
  ASSERT_EQ(r.query.Load((folder + "long.sqi").c_str()), 0);
  EXPECT_EQ(r.query.comment, "長い");
  EXPECT_EQ(r.query.rankItem, 9);
  EXPECT_EQ(r.query.Load(folder.path().c_str()), 1);
}

TEST(BDAQueryFile, AFailedSaveKeepsThePreviousFile) {
  ScratchFolder folder;
  QueryWithGlobals q;
  q.query.path = folder + "missing/q.sqi";
  q.query.modified = 1;
  EXPECT_EQ(q.query.Save(), 1);
  // The mark is cleared only by a save that succeeds, so the query still counts as having unsaved
  // changes.
  EXPECT_EQ(q.query.modified, 1u);
}

// A save's result follows the step that failed: a file that cannot be created is 1 whatever the
// cause, a full disk 2.
TEST(BDAQueryFile, ASaveThatCannotCreateItsFileGivesOne) {
  const struct {
    const char* what;
    ThreadMount::Kind kind;
    SHORT result;
  } cases[] = {{"read-only file system", ThreadMount::kReadOnly, 1}, {"full disk", ThreadMount::kFull, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    QueryWithGlobals q;
    q.query.path = folder + "q.sqi";
    // Mounted and saved on a thread of its own, whose view of the mounts ends with it.
    SHORT result = -1;
    // The lambda works on locals by reference, which holds because join waits for the thread
    // before they go out of scope.
    std::thread([&] {
      ThreadMount mount(c.kind, folder.path());
      if (!mount.ready()) return;
      result = q.query.Save();
    }).join();
    // GTEST_SKIP returns from the test, so the remaining cases are not run either.
    if (result == -1) GTEST_SKIP() << "no right to mount here";
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace

namespace {

TEST(BDAQuery, ConditionRowTexts) {
  QueryWithGlobals q;
  CBDAQuery& query = q.query;
  // Picks which of the three sets of periods and limits the cell texts are taken from.
  query.barKind = 0;
  query.search[0].SetItem(1, 1200, 800);
  query.search[0].SetItem(3, 5.0, -2.5);
  query.search[0].SetItem(23, 2.0, 1.0);
  query.search[0].SetItem(24, -1.0, -2.0);
  query.rankItem = 14;
  // Kind 1 gives the period, 2 the search limits, 4 the high and low area and 8 the ranking mark.
  // Search limits print the second one first, so 1200 and 800 read "800～1200"; for items 23 and 24
  // a word replaces the numbers. Item 23 has a default area, but its kind 4 text is empty.
  const struct {
    int kind;
    BYTE item;
    const char* text;
    bool centred;
  } cases[] = {
      {1, 3, "20", true},          {1, 20, "", true},          {1, 1, "", true},
      {2, 1, "800～1200", false},  {2, 3, "-2.5～5.0", false}, {2, 23, "上昇", true},
      {2, 24, "下降", true},       {2, 4, "", false},          {4, 3, "↑20.0 ↓-20.0", false},
      {4, 23, "", false},          {8, 14, "↓", true},         {8, 3, "", true},
  };
  for (const auto& t : cases) {
    char text[64] = "x";
    // Starting from the opposite value proves that the call sets the flag in each case, even where
    // the text is empty.
    bool centred = !t.centred;
    query.CellText(t.kind, t.item, text, sizeof text, &centred);
    EXPECT_STREQ(text, t.text) << t.kind << "/" << int(t.item);
    EXPECT_EQ(centred, t.centred) << t.kind << "/" << int(t.item);
  }
  query.rankOrder = 1;
  char text[64];
  bool centred;
  query.CellText(8, 14, text, sizeof text, &centred);
  EXPECT_STREQ(text, "↑");
  // Bar kinds run from 0 to 2; with 3 the call leaves the text alone.
  query.barKind = 3;
  std::strcpy(text, "kept");
  query.CellText(8, 14, text, sizeof text, &centred);
  EXPECT_STREQ(text, "kept");
}

}  // namespace
