/*
 * Exercises the issue groups: the list of group names, the built-in groups made from the market
 * runs of the table, and the group files that users save. Most tests put files into a scratch
 * folder set as the SystemFolder, select or load a group, and then look at CurrentGroupList, its
 * marks, the current name and the message boxes shown. Mode 0 lists only a group's issues, while
 * mode 1 lists the whole table and marks the members. The table and the name list are shared
 * globals, so the fixture sets the table state up and clears the names after each test.
 */
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "issue_table_fixture.h"
#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_group_file.h"
#include "issuedata/engine/issue_group_list.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thread_mount.h"

namespace {

// A group file laid out by hand: the magic, then market and code of each issue.
std::string GroupBytes(std::initializer_list<std::pair<WORD, WORD>> entries) {
  // The blank belongs to the magic and makes it ten bytes long; the entries follow directly.
  std::string b = "VTR_Group ";
  for (auto [market, code] : entries) {
    for (WORD v : {market, code}) {
      // Low byte first: market 5 with code 5001, which is 0x1389, becomes 05 00 89 13.
      b.push_back(static_cast<char>(v & 0xFF));
      b.push_back(static_cast<char>(v >> 8));
    }
  }
  return b;
}

class IssueGroupTest : public IssueTableTest {
 protected:
  void SetUp() override {
    CopyToZeroField(theIssueTable.SystemFolder, folder_.path() + "/");
    // Sets bits 0, 1, 2, 3 and 5. Market 3 is managed but has no issue, which gives the tests an
    // empty built-in group.
    theIssueTable.ManagedMarkets = 0x2F;
    // Markets in table order 0, 0, 1, 2, 5; no issue of market 3.
    Fill({{1301, 0, 0}, {1332, 0, 0}, {2001, 1, 0}, {3001, 2, 0}, {5001, 5, 0}});
    // Must agree with the issues filled in above, since a market's group is a run of the table:
    // market 2 starts after 2 + 1 issues, at position 3.
    const WORD counts[6] = {2, 1, 1, 0, 1, 0};
    for (int i = 0; i < 6; ++i) theIssueTable.MarketIssueCount[i] = counts[i];
    theIssueTable.CodedIssueCount = theIssueTable.IssueCount;
    // With this set, SelectGroup would ask about unsaved marks before changing the group.
    theIssueTable.GroupMarksChanged = 0;
    theIssueTable.CurrentGroupName = "全銘柄";
  }
  void TearDown() override {
    g_issueGroupList.Clear();
    IssueTableTest::TearDown();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    char name[kGroupNameBytes];
    for (SHORT i = 0; i < g_issueGroupList.GetCount(); ++i) {
      if (g_issueGroupList.GetName(i, name)) names.emplace_back(name);
    }
    return names;
  }
  std::vector<WORD> Marks() const {
    std::vector<WORD> marks;
    for (int pos = 0; pos < theIssueTable.CurrentGroupCount; ++pos) marks.push_back(CurrentGroupList[pos]->marked);
    return marks;
  }
  // A file name of the system folder in the file system's spelling.
  std::string FsName(const std::string& cp932) const { return Cp932ToUtf8(cp932); }

  ScratchFolder folder_;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(IssueGroupTest, EnumerateListsManagedBuiltInsThenPlainGroupFiles) {
  // Built-in groups of markets that are not managed must stay out of the list, so two of the usual
  // names are missing below.
  theIssueTable.ManagedMarkets = 0x01 | 0x04 | 0x20;  // markets 0, 2 and 5
  folder_.Put(FsName("注目.mgr"), GroupBytes({}));
  folder_.Put(FsName("Grp@mnt$") + ".mgr", GroupBytes({}));
  folder_.Put("locked.mgr", GroupBytes({}));
  // A group file that cannot be written is left out of the list.
  chmod((folder_ + "locked.mgr").c_str(), 0444);
  folder_.Put(".hidden.mgr", GroupBytes({}));
  std::filesystem::create_directory(folder_ + "folder.mgr");
  folder_.Put("other.dat", "x");
  folder_.Put(std::string(130, 'L') + ".mgr", GroupBytes({}));

  g_issueGroupList.Enumerate();
  // The group of all issues comes first, then the managed markets, then the files in name order.
  // The read-only file, the hidden one, the folder, the other extension and the 130-character name
  // are all passed over.
  EXPECT_THAT(Names(), ElementsAre("全銘柄", "東証１部 (１)", "大証 (大)", "JASDAQ (JQ)", "Grp@mnt$", "注目"));
}

TEST_F(IssueGroupTest, NameListHoldsAThousandNamesBuiltInsIncluded) {
  for (int i = 0; i < 1100; ++i) folder_.Put("g" + std::to_string(10000 + i) + ".mgr", GroupBytes({}));
  g_issueGroupList.Enumerate();
  EXPECT_EQ(g_issueGroupList.GetCount(), 1000);
  // Six built-in names, all issues and five managed markets, take positions 0 to 5, which leaves
  // room for 994 of the 1100 files.
  EXPECT_EQ(Names()[6], "g10000");
  EXPECT_EQ(g_issueGroupList.AddName("全銘柄"), 1u);  // already there
  // The list is full, so a new name is refused, though asking for one it already holds still
  // succeeds.
  EXPECT_EQ(g_issueGroupList.AddName("new"), 0u);
  char name[kGroupNameBytes];
  EXPECT_EQ(g_issueGroupList.GetName(1000, name), 0u);
}

TEST_F(IssueGroupTest, EnumerateExaminesAtMostAThousandFiles) {
  theIssueTable.ManagedMarkets = 0x01;
  // The skipped files sort first and still count.
  for (int i = 0; i < 999; ++i) {
    const std::string name = "a" + std::to_string(1000 + i) + ".mgr";
    folder_.Put(name, GroupBytes({}));
    chmod((folder_ + name).c_str(), 0444);
  }
  folder_.Put("b1.mgr", GroupBytes({}));
  folder_.Put("b2.mgr", GroupBytes({}));
  g_issueGroupList.Enumerate();
  // The 999 read-only files and b1 use up the thousand, so b2 is never looked at even though the
  // list has plenty of room.
  EXPECT_THAT(Names(), ElementsAre("全銘柄", "東証１部 (１)", "b1"));
}

TEST_F(IssueGroupTest, BuiltInGroupsAreTheMarketRunsOfTheTable) {
  struct Case {
    SHORT index;
    std::vector<WORD> codesMode0;
    std::vector<WORD> marksMode1;
  };
  // Index 0 is the whole table and 1 to 4 are markets 0 to 3, but index 5 is market 5: there is no
  // built-in group for market 4. Index 4 is empty because market 3 has no issues.
  const Case cases[] = {
      {0, {1301, 1332, 2001, 3001, 5001}, {1, 1, 1, 1, 1}},
      {1, {1301, 1332}, {1, 1, 0, 0, 0}},
      {2, {2001}, {0, 0, 1, 0, 0}},
      {3, {3001}, {0, 0, 0, 1, 0}},
      {4, {}, {0, 0, 0, 0, 0}},
      {5, {5001}, {0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    BuildMarketGroup(c.index, 0);
    EXPECT_EQ(ListedCodes(), c.codesMode0);
    EXPECT_THAT(Marks(), ::testing::Each(0));
    BuildMarketGroup(c.index, 1);
    EXPECT_EQ(ListedCodes(), (std::vector<WORD>{1301, 1332, 2001, 3001, 5001}));
    EXPECT_EQ(Marks(), c.marksMode1);
  }
  // An index past the last group empties the list even in mode 1, which otherwise lists the whole
  // table.
  BuildMarketGroup(6, 1);
  EXPECT_THAT(ListedCodes(), IsEmpty());
}

TEST_F(IssueGroupTest, SelectingABuiltInGroupKeepsTheCurrentIssueWhenListed) {
  // The position is an index into the list and has to be found anew for each group: 2001 is at 2
  // among all issues but at 0 in its market's group.
  theIssueTable.CurrentGroupPos = 2;  // 2001
  // Cleared first so that the check below shows the selection setting it.
  g_bCenterCurrent = 0;
  EXPECT_EQ(g_issueGroupList.SelectGroup("東証２部 (２)", 0), 1u);
  EXPECT_THAT(ListedCodes(), ElementsAre(2001));
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
  EXPECT_EQ(theIssueTable.CurrentGroupName, "東証２部 (２)");
  EXPECT_EQ(g_bCenterCurrent, 1u);
  EXPECT_EQ(theIssueTable.GroupListReady, 1u);

  EXPECT_EQ(g_issueGroupList.SelectGroup("全銘柄", 0), 1u);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 2);  // 2001 again

  EXPECT_EQ(g_issueGroupList.SelectGroup("マザーズ (Ｍ)", 0), 1u);
  EXPECT_THAT(ListedCodes(), IsEmpty());
  // With 2001 not listed the position falls back to 0, and an empty built-in group brings up no
  // message.
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
  EXPECT_THAT(testhooks::ShownSoFar(), IsEmpty());
}

TEST_F(IssueGroupTest, GroupFileListsItsIssuesInFileOrderByCodeAndMarket) {
  // 2001 is listed under market 0 but trades in market 1 now: missing until rewritten.
  folder_.Put("mine.mgr", GroupBytes({{5, 5001}, {0, 1301}, {0, 2001}, {0, 9999}}));
  // The result is the number of entries not found. An entry needs both code and market to match,
  // so 2001 under market 0 counts as missing along with 9999.
  EXPECT_EQ(ReadGroupFile("mine", 0), 2);
  EXPECT_THAT(ListedCodes(), ElementsAre(5001, 1301));
  EXPECT_THAT(Marks(), ElementsAre(0, 0));

  EXPECT_EQ(ReadGroupFile("mine", 1), 2);
  // Mode 1 keeps the table's order, so the file's order shows only in mode 0.
  EXPECT_THAT(ListedCodes(), ElementsAre(1301, 1332, 2001, 3001, 5001));
  EXPECT_THAT(Marks(), ElementsAre(1, 0, 0, 0, 1));
}

TEST_F(IssueGroupTest, MissingIssuesAreReportedAndDroppedFromTheFile) {
  folder_.Put("mine.mgr", GroupBytes({{5, 5001}, {0, 7777}, {0, 1301}, {3, 8888}}));
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(g_issueGroupList.SelectGroup("mine", 0), 1u);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "辞書に存在しない銘柄が 2 個見つかりました。 グループファイルを更新します。");
  EXPECT_EQ(shown[0].icon, MB_ICONEXCLAMATION);
  // The rewrite drops 7777 and 8888 and keeps the file's own order, 5001 before 1301.
  EXPECT_EQ(folder_.Get("mine.mgr"), GroupBytes({{5, 5001}, {0, 1301}}));
  EXPECT_THAT(ListedCodes(), ElementsAre(5001, 1301));
  // Saving stores marked issues, yet a list loaded in mode 0 must come out of the rewrite without
  // marks.
  EXPECT_THAT(Marks(), ElementsAre(0, 0));
  EXPECT_EQ(theIssueTable.CurrentGroupName, "mine");
}

TEST_F(IssueGroupTest, AGroupWhoseIssuesAllLeftIsRewrittenEmpty) {
  folder_.Put("gone.mgr", GroupBytes({{0, 7777}, {1, 8888}, {2, 9999}}));
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(g_issueGroupList.SelectGroup("gone", 0), 1u);
  EXPECT_EQ(testhooks::ShownSoFar().at(0).text,
            "辞書に存在しない銘柄が 3 個見つかりました。 グループファイルを更新します。");
  // An empty group is still a valid file: the ten bytes of magic remain.
  EXPECT_EQ(folder_.Get("gone.mgr"), "VTR_Group ");
  EXPECT_THAT(ListedCodes(), IsEmpty());
}

TEST_F(IssueGroupTest, MarkModeOneRewritesOnlyTheMembers) {
  folder_.Put("mine.mgr", GroupBytes({{0, 1332}, {0, 7777}}));
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(g_issueGroupList.LoadGroup("mine", 1), 1u);
  // The list holds all five issues in this mode, so the rewrite has to go by the marks and not by
  // the list.
  EXPECT_EQ(folder_.Get("mine.mgr"), GroupBytes({{0, 1332}}));
  EXPECT_THAT(Marks(), ElementsAre(0, 1, 0, 0, 0));
}

TEST_F(IssueGroupTest, UnreadableGroupFileKeepsThePreviousGroupUnmarked) {
  BuildMarketGroup(1, 0);
  // Marked by hand so that the test can see the failed load clear it.
  CurrentGroupList[1]->marked = 1;
  testhooks::QueueButton(IDOK);
  // A file that cannot be opened fails the load: the old list and name stay, and the list is still
  // flagged as ready.
  EXPECT_EQ(g_issueGroupList.LoadGroup("absent", 0), 0u);
  EXPECT_EQ(testhooks::ShownSoFar().at(0).text,
            "銘柄グループファイルの読み込みでエラーが発生しました。\n\n      < ｴﾗｰ No. 1 >");
  EXPECT_THAT(ListedCodes(), ElementsAre(1301, 1332));
  EXPECT_THAT(Marks(), ElementsAre(0, 0));
  EXPECT_EQ(theIssueTable.CurrentGroupName, "全銘柄");
  EXPECT_EQ(theIssueTable.GroupListReady, 1u);
}

TEST_F(IssueGroupTest, DamagedGroupFilesAreReported) {
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"foreign magic", "OTHER_MAGC" + GroupBytes({{0, 1301}}).substr(10)},
      {"shorter than the magic", "VTR_G"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testhooks::Reset();
    BuildMarketGroup(1, 0);
    folder_.Put("bad.mgr", c.bytes);
    testhooks::QueueButton(IDOK);
    // Unlike an absent file, a damaged one counts as loaded: the result is 1 and the group takes
    // its name, with no issues.
    EXPECT_EQ(g_issueGroupList.LoadGroup("bad", 0), 1u);
    EXPECT_EQ(testhooks::ShownSoFar().at(0).text, "銘柄グループファイルの読み込みでエラーが発生しました。");
    // Read as empty: the previous group's issues are not shown under the damaged group's name.
    EXPECT_THAT(ListedCodes(), IsEmpty());
    EXPECT_EQ(theIssueTable.CurrentGroupName, "bad");
  }
  // More entries than the table has issues: damaged, not read, and the box says which file and why.
  folder_.Put("huge.mgr", GroupBytes({}) + std::string(4 * 200000, '\0'));
  testhooks::QueueButton(IDOK);
  // The file has 200000 entries of 4 bytes each, far over the 9999 that are allowed. ReadGroupFile
  // shows this box itself and returns its failure value instead of a count of missing issues.
  EXPECT_EQ(ReadGroupFile("huge", 0), kGroupReadFailed);
  EXPECT_EQ(testhooks::ShownSoFar().back().text,
            "銘柄グループファイルの読み込みでエラーが発生しました。\n\n      < ｴﾗｰ No. 5 >\n\n" + folder_.path() +
                "/huge.mgr\n  (200000 銘柄の記録があり、扱える 9999 銘柄を超えています)");
}

TEST_F(IssueGroupTest, ChangedMarksAreOnlyDroppedWhenTheUserAgrees) {
  BuildMarketGroup(0, 0);
  CurrentGroupList[3]->marked = 1;
  theIssueTable.GroupMarksChanged = 1;
  testhooks::QueueAnswer({.caption = "「Tesvane」Brenlowバージョン", .button = IDNO});
  // Answering no still returns 1, so the result does not tell whether the group changed; the marks
  // and name do.
  EXPECT_EQ(g_issueGroupList.SelectGroup("東証２部 (２)", 0), 1u);
  EXPECT_EQ(testhooks::ShownSoFar().at(0).text, "現在の銘柄選択内容を保存しなくてよろしいですか？");
  EXPECT_EQ(testhooks::ShownSoFar().at(0).icon, MB_ICONQUESTION);
  EXPECT_EQ(Marks(), (std::vector<WORD>{0, 0, 0, 1, 0}));
  EXPECT_EQ(theIssueTable.CurrentGroupName, "全銘柄");

  testhooks::QueueButton(IDYES);
  EXPECT_EQ(g_issueGroupList.SelectGroup("東証２部 (２)", 0), 1u);
  EXPECT_THAT(ListedCodes(), ElementsAre(2001));
  // The marks were given up with the old list, so the next selection must not ask again.
  EXPECT_EQ(theIssueTable.GroupMarksChanged, 0u);
}

TEST_F(IssueGroupTest, WriteGroupFileStoresTheMarkedIssuesInListOrder) {
  // Mode 1 marks all five. Taking the marks from positions 4 and 2 leaves 1301, 1332 and 3001, and
  // the swap below puts 3001 in front, so the file must follow the list and not the table.
  BuildMarketGroup(0, 1);
  for (int pos : {4, 2}) CurrentGroupList[pos]->marked = 0;
  std::swap(*CurrentGroupList[0], *CurrentGroupList[3]);  // 3001 first
  EXPECT_EQ(SaveGroupFile("注目"), 1u);
  EXPECT_EQ(folder_.Get(FsName("注目.mgr")), GroupBytes({{2, 3001}, {0, 1332}, {0, 1301}}));
  EXPECT_EQ(folder_.Count(), 1u);  // no temporary left

  // The folder does not exist, so the file cannot be created, which is error 1.
  CopyToZeroField(theIssueTable.SystemFolder, folder_.path() + "/missing/");
  testhooks::QueueButton(IDOK);
  EXPECT_EQ(WriteGroupFile("x"), 0u);
  EXPECT_EQ(testhooks::ShownSoFar().at(0).text,
            "銘柄グループファイルの保存でエラーが発生しました。\n\n     < ｴﾗｰ No. 1 >");

  // A file that cannot be created on a read-only file system is error 1 too, a full disk 2.
  CopyToZeroField(theIssueTable.SystemFolder, folder_.path() + "/");
  for (const auto& [kind, shown] : {std::pair{ThreadMount::kReadOnly, 1}, std::pair{ThreadMount::kFull, 2}}) {
    SCOPED_TRACE(shown);
    testhooks::Reset();
    testhooks::QueueButton(IDOK);
    // Starts at 1 so that the check for 0 proves the write ran and failed.
    DWORD written = 1;
    bool mounted = false;
    // Mounted and written on a thread of its own, whose view of the mounts ends with it.
    std::thread([&, kind = kind] {
      ThreadMount mount(kind, folder_.path());
      // Writes only once the mount is in place; otherwise the file would go to the ordinary folder
      // and succeed.
      if ((mounted = mount.ready())) written = WriteGroupFile("x");
    }).join();
    // Mounting needs rights that the test's user may lack, which skips the test and is no failure.
    if (!mounted) GTEST_SKIP() << "no right to mount here";
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(testhooks::ShownSoFar().at(0).text,
              "銘柄グループファイルの保存でエラーが発生しました。\n\n     < ｴﾗｰ No. " + std::to_string(shown) + " >");
  }
}

}  // namespace
