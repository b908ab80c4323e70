// The query commands and the CSV export of the controller on files of a scratch analysis folder,
// every dialog and box answered by the script.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "analysis/engine/bda_mgr.h"
#include "platform/afx/common_dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/files.h"
#include "platform/win/safe_write.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "settings/sys_env.h"
#include "tests/analysis/engine/issue_fixture.h"
#include "tests/analysis/recording_owner.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

using testhooks::Kind;

// Each test gets a controller for two issues whose current query has a path in the scratch Sysdt
// folder but no file there yet. Dialogs take their answers from a queue, so a test queues them in
// the order the command opens them, and TearDown fails a test that leaves one unused.
class QueryCommandsTest : public testing::Test {
 protected:
  QueryCommandsTest() : root_(folder_.path() + "/"), issues_({{1001, 0, "日経平均"}, {1301, 0, "日本水産"}}, root_.c_str()) {}
  void SetUp() override {
    testhooks::Reset();
    mkdir(Sysdt().c_str(), 0755);
    SysEnv::Common::ActiveDat = 0;
    owner_.Create(kAfxWndClass, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    mgr_ = std::make_unique<CBDAMgr>(owner_.m_hWnd, 2, 0);
    mgr_->query->Reset();
    mgr_->query->path = Sysdt() + "私の条件.sqi";
  }
  void TearDown() override {
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    mgr_.reset();
    // The global query outlives the fixture, so a fresh one is put in its place to keep values
    // from reaching the next test.
    g_BDAQuery = CBDAQuery();
  }
  std::string Sysdt() const { return root_ + "Sysdt/"; }
  // Answers a file dialog with OK after typing into its name field; the text may be a bare name or
  // a full path.
  static void QueueFile(const std::string& typed) {
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, typed}}});
  }
  static void QueueBox(int button) { testhooks::QueueAnswer({.kind = Kind::MessageBox, .button = button}); }
  // Other dialogs are recorded in the same list, so they are filtered out here and the indices
  // used by the tests count message boxes alone, oldest first since the last Reset.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const testhooks::Shown& s : testhooks::ShownSoFar()) {
      if (s.kind == Kind::MessageBox) texts.push_back(s.text);
    }
    return texts;
  }
  // Reads the file into a separate query, so the check sees what is on disk and not what the
  // controller holds. A failed load gives "(none)".
  static std::string Saved(const std::string& path) {
    CBDAQuery read;
    return read.Load(path.c_str()) == 0 ? read.comment : "(none)";
  }

  // The order of these members matters: folder_ must exist before root_ takes its path, and
  // issues_ is constructed with a pointer into root_.
  ScratchFolder folder_;
  std::string root_;
  IssueFixture issues_;
  RecordingOwner owner_;
  std::unique_ptr<CBDAMgr> mgr_;
};

TEST_F(QueryCommandsTest, SavingRefusesBuiltInNamesAndAsksBeforeASameNamedFileOfTheChosenFolder) {
  ScratchFolder other;
  CBDAQuery existing;
  existing.path = other + "MyQuery.sqi";
  existing.comment = "old";
  ASSERT_EQ(existing.Save(), 0);
  mgr_->query->comment = "new";
  // One SaveQuery call uses up all three names. The built-in name is refused with a box, No to
  // overwriting brings the file dialog back, and Yes lets the save finish, which makes three
  // boxes.
  QueueFile("[2]Brenlow・【日足上げ足加速】.sqi");
  QueueBox(IDOK);
  QueueFile(other + "myquery.sqi");  // the same file in another case, outside the analysis folder
  QueueBox(IDNO);
  QueueFile(other + "myquery.sqi");
  QueueBox(IDYES);
  mgr_->SaveQuery();
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].rfind("設定されたクエリー名は「Brenlowクエリー」のひとつです。", 0), 0u);
  EXPECT_EQ(boxes[1], "同名のファイルが存在します。上書きしますか？");
  EXPECT_EQ(Saved(other + "MyQuery.sqi"), "new");
  EXPECT_EQ(mgr_->query->modified, 0u);
}

// The CSV export of the list starts in the analysis folder with the name of the analysis date and
// bar kind, wherever the program was started from.
TEST_F(QueryCommandsTest, TheCsvExportStartsInTheAnalysisFolder) {
  mgr_->data->loaded = 1;
  mgr_->data->analysisDate = 20261130;
  // Stays "(none)" if the dialog is given no starting folder, and the comparison below then fails.
  std::string start = "(none)";
  std::string name;
  // The structure is read while the dialog is open and its strings are copied out. Cancel then
  // ends the command without choosing a file.
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    const OPENFILENAME* ofn = AfxShownFileDialog(shown.window);
    if (ofn != nullptr && ofn->lpstrInitialDir != nullptr) start = ofn->lpstrInitialDir;
    if (ofn != nullptr) name = ofn->lpstrFile;
    return IDCANCEL;
  });
  mgr_->OnCsvExport();
  EXPECT_EQ(start, Sysdt());
  EXPECT_EQ(name, "AD20261130D.csv");
}

TEST_F(QueryCommandsTest, ANewQueryThatCannotBeSavedIsReportedAndNotOffered) {
  const CBDAQuery before = *mgr_->query;
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{2972, "底値圏"}}});
  {
    ReadOnlyFolder locked(Sysdt());
    // Only the file error may appear. An offer to make the new query current would be a second box
    // and break the count below, and the current path must stay as it was.
    QueueBox(IDOK);
    mgr_->OnNewQuery();
  }
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("ファイルエラーが発生しました。", 0), 0u) << boxes[0];
  EXPECT_EQ(mgr_->query->path, before.path);

}

TEST_F(QueryCommandsTest, ANewQueryNameIsNeitherBuiltInNorAPath) {
  for (const char* name : {"../escape", "a\\b", "[2]Brenlow・【日足上げ足加速】.sqi"}) {
    // Clears the boxes of the previous name, so that the count at the end of each round is for
    // this name alone.
    testhooks::Reset();
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      CWnd* dialog = CWnd::FromHandle(shown.window);
      dialog->GetDlgItem(2972)->SetWindowText(name);
      // Queued before OK is sent, because the refusal box opens inside that SendMessage. Sending
      // OK from the callback lets the test look at the dialog after the refusal, before Cancel
      // closes it.
      QueueBox(IDOK);
      dialog->SendMessage(WM_COMMAND, IDOK);
      EXPECT_TRUE(dialog->IsWindowVisible()) << name << ": the dialog stays for another name";
      return IDCANCEL;
    });
    mgr_->OnNewQuery();
    EXPECT_EQ(Boxes().size(), 1u) << name;
  }
  // From Sysdt, "../escape" would lead to escape.sqi in the folder above, so that is where a file
  // must not have appeared.
  EXPECT_EQ(access((root_ + "escape.sqi").c_str(), F_OK), -1);
}

TEST_F(QueryCommandsTest, AnOpenedQueryIsCurrentAndItsRunCanBeDeclined) {
  CBDAQuery stored;
  stored.Reset();
  stored.comment = "保存した説明";
  stored.rankItem = 14;
  stored.path = Sysdt() + "保存.sqi";
  ASSERT_EQ(stored.Save(), 0);
  // A bare name is typed; the current path is expected to come out as the full one in the analysis
  // folder.
  QueueFile("保存.sqi");
  QueueBox(IDCANCEL);  // no run now
  QueueBox(IDOK);      // the warning that query and results may differ
  mgr_->OnOpenQuery();
  EXPECT_EQ(mgr_->query->path, stored.path);
  EXPECT_EQ(mgr_->query->rankItem, 14);
  EXPECT_EQ(SysEnv::Common::ActiveQueryName, stored.path);
  EXPECT_EQ(Boxes().back(), "現在設定されたクエリーを実行していないため、クエリーと分析結果が異なる可能性があります。");
}

TEST_F(QueryCommandsTest, TheRunDialogsStepsAndKindAreWhatTheRunTakes) {
  struct Case {
    const char* calc;
    const char* search;
    const char* kind;
    DWORD steps;
    std::vector<WPARAM> posted;
  } cases[] = {{"0", "1", "週足", 2 | 4 | 8, {1127}}, {"0", "0", "日足", 4 | 8, {}}};
  // Both rows leave the calculation off, so bit 1 is in neither result: the first expects 2 + 4 +
  // 8 = 14 and command 1127, the second 4 + 8 = 12 and no command.
  for (const Case& c : cases) {
    testhooks::Reset();
    owner_.commands.clear();
    testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDOK, .fields = {{2201, c.calc}, {2202, c.search}, {2991, c.kind}}});
    EXPECT_EQ(mgr_->OnRunQuery(), c.steps) << c.kind;
    // Posted commands reach the owner only when its messages are pumped; without this the recorded
    // list would still be empty.
    PumpPendingMessages();
    EXPECT_EQ(owner_.commands, c.posted) << c.kind;
  }
  // The first row chose 週足 and the last one 日足, so the kind must have gone back to 0.
  EXPECT_EQ(mgr_->query->barKind, 0);
  testhooks::QueueAnswer({.kind = Kind::Dialog, .button = IDCANCEL});
  QueueBox(IDOK);
  EXPECT_EQ(mgr_->OnRunQuery(), 0u);
}

TEST_F(QueryCommandsTest, TheBasicQueryIsSavedAtCloseWithoutAsking) {
  mgr_->query->path = Sysdt() + "基本クエリー.sqi";
  mgr_->query->comment = "これは、基本クエリーです。";
  // No answer is queued, since the close must write this query without showing a box. It also
  // leaves the path as the active query name.
  mgr_->OnClose();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Saved(Sysdt() + "基本クエリー.sqi"), "これは、基本クエリーです。");
  EXPECT_EQ(SysEnv::Common::ActiveQueryName, Sysdt() + "基本クエリー.sqi");
}

// A query file this version cannot read as its own (another version's header, or blocks of items
// it does not know), met at the start or opened: a box names it and the copy kept beside it, and
// the close writes nothing over it until the query is changed.
TEST_F(QueryCommandsTest, AQueryFileOfAnotherVersionIsToldKeptAndNotWrittenOver) {
  const std::string basic = Sysdt() + "基本クエリー.sqi";
  // Another version's header followed by zeros. Its 9862 bytes also differ from the 4862 that a
  // save writes here.
  std::vector<BYTE> otherVersion(9862);
  const std::string magic = "KORVAN QMR QueryInfo V2.00";
  std::copy(magic.begin(), magic.end(), otherVersion.begin());
  std::vector<BYTE> unknownItems;
  {
    CBDAQuery written;
    written.Reset();
    written.path = basic;
    ASSERT_EQ(written.Save(), 0);
    ASSERT_TRUE(ReadWholeFile(basic, unknownItems));
    // Blocks of 176 bytes follow the first 286, so these writes hit offsets 814 and 4686. Block 25
    // is the last one, as 4686 + 176 = 4862, the size of the file.
    for (std::size_t block : {3u, 25u}) unknownItems[286 + 176 * block] = 0xFF;
  }
  enum class Road { Start, Open };
  const struct {
    const char* what;
    const std::vector<BYTE>& bytes;
    Road road;
    const char* reason;
  } cases[] = {
      {"another version at the start", otherVersion, Road::Start, "(他のバージョンのクエリーファイルです)"},
      {"unknown items at the start", unknownItems, Road::Start, "(このバージョンにない項目があります)"},
      {"unknown items opened", unknownItems, Road::Open, "(このバージョンにない項目があります)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each file is closed once untouched and once changed, as only the change may let the close
    // write over it.
    for (bool changed : {false, true}) {
      testhooks::Reset();
      mgr_.reset();  // a controller at a time: the analysis data are the program's one set
      mgr_ = std::make_unique<CBDAMgr>(owner_.m_hWnd, 2, 0);
      mgr_->query->Reset();
      mgr_->query->path = Sysdt() + "私の条件.sqi";
      // The file is put back every round because a changed round overwrites it. The old copy is
      // deleted as well, so the one read later must come from this round.
      ASSERT_TRUE(WriteFileSafely(basic, c.bytes.data(), c.bytes.size(), false));
      DeleteFile(basic + ".damaged");
      if (c.road == Road::Start) {
        SysEnv::Common::ActiveQueryName = basic;
        QueueBox(IDOK);
        mgr_->LoadActiveQuery();
      } else {
        QueueFile("基本クエリー.sqi");
        QueueBox(IDOK);
        QueueBox(IDCANCEL);  // no run now
        QueueBox(IDOK);      // the warning that query and results may differ
        mgr_->OnOpenQuery();
      }
      const std::vector<std::string> boxes = Boxes();
      ASSERT_FALSE(boxes.empty());
      EXPECT_NE(boxes[0].find(c.reason), std::string::npos) << boxes[0];
      EXPECT_NE(boxes[0].find(basic + ".damaged に残しました。"), std::string::npos) << boxes[0];
      std::vector<BYTE> kept;
      ASSERT_TRUE(ReadWholeFile(basic + ".damaged", kept));
      EXPECT_EQ(kept, c.bytes);
      EXPECT_EQ(mgr_->query->path, basic);
      // Setting the flag by hand takes the place of an edit; the close must then write a file of
      // this version's size.
      if (changed) mgr_->query->modified = 1;
      mgr_->OnClose();
      std::vector<BYTE> after;
      ASSERT_TRUE(ReadWholeFile(basic, after));
      if (changed) {
        EXPECT_EQ(after.size(), 4862u);
        EXPECT_NE(after, c.bytes);
      } else {
        EXPECT_EQ(after, c.bytes);
      }
    }
  }
}

TEST(QueryFileExistsTest, NamesMatchInAnyCaseAndReadOnlyFilesAreNotOffered) {
  ScratchFolder folder;
  folder.Put("Daily.sqi", "x");
  folder.Put("locked.sqi", "x");
  chmod((folder + "locked.sqi").c_str(), 0444);
  const std::string path = folder.path() + "/";
  // DAILY.SQI finds Daily.sqi and gives 1. The read-only file gives 0, the same answer as a name
  // that is not there.
  EXPECT_EQ(CBDAMgr::QueryFileExists(path.c_str(), "DAILY.SQI"), 1u);
  EXPECT_EQ(CBDAMgr::QueryFileExists(path.c_str(), "locked.sqi"), 0u);
  EXPECT_EQ(CBDAMgr::QueryFileExists(path.c_str(), "other.sqi"), 0u);
}

}  // namespace
