/*
 * Runs the folder, system-file and converter-start code for real inside a scratch directory, then
 * checks what it leaves on disk, in the registry and in the window's message queue. Message boxes
 * are scripted: a test queues the button before the call that asks, and ShownSoFar keeps that
 * test's boxes in order, so the expected index and size grow from step to step. The converter
 * tests fill the global issue table before a run and empty it afterwards, because the code under
 * test takes its paths from there.
 */
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "issuedata/engine/converter_handoff.h"
#include "issuedata/engine/data_folder_tree.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/system_files.h"
#include "platform/win/message_queue.h"
#include "platform/win/registry.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "settings/issue_table_settings.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_profile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) { return fs::is_directory(path); }

// Sets a file's last-write time to local noon of a date.
void SetDate(const std::string& path, int year, int month, int day) {
  // std::tm counts years from 1900 and months from 0, so 2026-12-01 is stored as 126, 11 and 1.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  // A negative value lets mktime work out daylight saving for that date; a fixed 0 would move the
  // hour in summer.
  tm.tm_isdst = -1;
  const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  utime(path.c_str(), &times);
}

class DataFolderTest : public testing::Test {
 protected:
  // The result ends in a separator, while folder_ + name does not. Tests pick one or the other on
  // purpose, since the code under test has to join names onto both forms.
  std::string Root(const std::string& name) const { return folder_ + name + "/"; }
  ScratchFolder folder_;
};

TEST_F(DataFolderTest, CreateFolderPathBuildsEveryMissingLevel) {
  EXPECT_EQ(CreateFolderPath(folder_ + "a/b/c/d"), 1u);
  EXPECT_TRUE(IsFolder(folder_ + "a/b/c/d"));
  EXPECT_EQ(CreateFolderPath(folder_ + "a/b/"), 1u);  // existing, with a final separator
  folder_.Put("file", "x");
  // A plain file blocks the path both as its last level and as a parent, and either case must give
  // 0 instead of the 1 for a folder that exists afterwards.
  EXPECT_EQ(CreateFolderPath(folder_ + "file"), 0u);
  EXPECT_EQ(CreateFolderPath(folder_ + "file/sub"), 0u);
}

TEST_F(DataFolderTest, PriceAndMarginTreesHoldTheirFolders) {
  // The parent "new" does not exist yet, so this call must also create the levels above the tree's
  // root.
  CreateDataFolderTree(Root("new/price"), DATA_TREE_PRICE);
  for (const char* name : {"DayDt", "SysDt", "CnvDt", "TempDt/day", "TempDt/week", "TempDt/month", "TempDt/credit",
                           "TempDt/daily", "TempDt/creditly", "Dealing/Data", "Dealing/Master", "Dd10", "Dd55", "Dd95"}) {
    EXPECT_TRUE(IsFolder(Root("new/price") + name)) << name;
  }
  EXPECT_FALSE(IsFolder(Root("new/price") + "Dd100"));
  EXPECT_FALSE(IsFolder(Root("new/price") + "Yd10"));

  CreateDataFolderTree(Root("margin"), DATA_TREE_MARGIN);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(Root("margin"))) ++entries;
  // Yd10 to Yd95 in steps of 5 makes (95 - 10) / 5 + 1 = 18 folders, and DayDt is the nineteenth.
  // Counting the entries also catches a folder that should not be there.
  EXPECT_EQ(entries, 19);  // DayDt and Yd10..Yd95
  EXPECT_TRUE(IsFolder(Root("margin") + "Yd95"));
  EXPECT_FALSE(IsFolder(Root("margin") + "SysDt"));
}

TEST_F(DataFolderTest, SubFoldersGetTheRootsFinalSeparator) {
  CreateDataSubFolders(folder_ + "restore", DATA_SUBFOLDERS_MARGIN);
  for (const char* name : {"Yd10", "Yd95", "DayDt", "SysDt"}) EXPECT_TRUE(IsFolder(Root("restore") + name)) << name;
  // Joining the name straight onto a root without a final separator would create this sibling of
  // "restore" instead of a folder inside it.
  EXPECT_FALSE(IsFolder(folder_ + "restoreYd10"));
}

TEST(SystemFileKinds, NamesAndExclusionsIgnoreCase) {
  const struct {
    const char* file;
    const char* kind;
  } kinds[] = {
      {"Kensaku.CDN", "検索条件ファイル"},        {"注目.mgr", "銘柄グループファイル"},
      {"MCode0.dat", "東証１部銘柄辞書ファイル"}, {"mcode4.dat", "ＨＣ銘柄辞書ファイル"},
      {"MCODE5.DAT", "ＪＱ銘柄辞書ファイル"},     {"mcode6.dat", "システム設定ファイル"},
      {"PlSel.dat", "データ変換銘柄情報ファイル"}, {"SYList.dat", "信用残リストファイル"},
      {"UrlData.udb", "ホームページアドレスファイル"}, {"基本クエリー.sqi", "システム設定ファイル"},
  };
  for (const auto& k : kinds) EXPECT_EQ(Cp932Text(SystemFileKindName(k.file)), Cp932Text(k.kind)) << k.file;

  for (const char* never : {".", "..", "ErrBrand.dat", "AlarmHis.Dat", "RealTime.Dat", "KBREAL.DAT", "kbreal.hed",
                            "AnaDataD.dat", "AnaDataW.dat", "AnaDataM.dat", "TempGroup.tmp"}) {
    EXPECT_EQ(IsCopyableSystemFile(never), 0) << never;
  }
  // "RealTime.Dat.bak" begins with an excluded name but is copied, so an exclusion has to match
  // the whole name and not just its start.
  for (const char* copied : {"MCode0.dat", "RealTime.Dat.bak", "注目.mgr"}) {
    EXPECT_EQ(IsCopyableSystemFile(copied), 1) << copied;
  }
}

// Walks through the results of CopySystemFilesChecked: 0 when the user declines, 1 when the file
// was copied or there was no source to copy, and -1 when the copy failed. The steps share one pair
// of folders, so their order matters: the declined copy must leave "old" in place for the next
// question.
TEST_F(DataFolderTest, AnExistingTargetIsOverwrittenOnlyWhenTheUserAgrees) {
  fs::create_directories(folder_ + "from");
  fs::create_directories(folder_ + "to");
  folder_.Put("from/MCode1.dat", "new");
  folder_.Put("to/MCode1.dat", "old");
  // The two dates differ so that the message shows which file each belongs to. They also fix the
  // format: the month is not padded, the day has two digits, as in "3月 09日".
  SetDate(folder_ + "from/MCode1.dat", 2026, 12, 1);
  SetDate(folder_ + "to/MCode1.dat", 2025, 3, 9);

  testhooks::QueueButton(IDNO);
  EXPECT_EQ(CopySystemFilesChecked("MCode1.dat", Root("from"), Root("to"), FALSE), 0);
  EXPECT_EQ(folder_.Get("to/MCode1.dat"), "old");
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar().at(0).text),
            Cp932Text("東証２部銘柄辞書ファイル  MCode1.datは新しいフォルダに存在します。ファイルを上書きコピーしますか？\n\n"
                      "現在使用中のファイル\t 2026年 12月 01日\n\n新しいフォルダのファイル\t 2025年 3月 09日"));
  EXPECT_EQ(testhooks::ShownSoFar().at(0).buttons, MB_YESNO);

  testhooks::QueueButton(IDYES);
  // The last argument changes only the wording expected here: TRUE speaks of installed files and
  // the existing data folder, FALSE of the files in use and the new folder.
  EXPECT_EQ(CopySystemFilesChecked("MCode1.dat", Root("from"), Root("to"), TRUE), 1);
  EXPECT_EQ(folder_.Get("to/MCode1.dat"), "new");
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar().at(1).text),
            Cp932Text("東証２部銘柄辞書ファイル  MCode1.datはすでにデータフォルダに存在します。ファイルを上書きコピーしますか？\n\n"
                      "インストールされたファイル\t 2026年 12月 01日\n\n既存のフォルダのファイル　\t 2025年 3月 09日"));

  // A new file is copied without a question; a missing source is no question either.
  EXPECT_EQ(CopySystemFilesChecked("PlSel.dat", Root("from"), Root("to"), FALSE), 1);
  folder_.Put("from/PlSel.dat", "p");
  EXPECT_EQ(CopySystemFilesChecked("PlSel.dat", Root("from"), Root("to"), FALSE), 1);
  EXPECT_EQ(folder_.Get("to/PlSel.dat"), "p");
  EXPECT_EQ(testhooks::ShownSoFar().size(), 2u);

  // A first copy that fails for another reason (here: no target folder) is reported.
  testhooks::QueueButton(IDOK);
  // The source was put in place above, so only the target folder is lacking. Windows error 3 is
  // "path not found", and it must reach the text of the box.
  EXPECT_EQ(CopySystemFilesChecked("PlSel.dat", Root("from"), Root("missing"), FALSE), -1);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 3u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar().at(2).text),
            Cp932Text("データ変換銘柄情報ファイル PlSel.datファイルのコピーに失敗しました。\n\nエラーコード = 3"));
  EXPECT_EQ(testhooks::ShownSoFar().at(2).icon, MB_ICONEXCLAMATION);
}

TEST_F(DataFolderTest, MovingAPriceFolderCopiesItsSystemFilesButNotItsDayData) {
  // The subfolder "sub" must not turn up in the new SysDt, because only files are carried over.
  fs::create_directories(folder_ + "old/SysDt/sub");
  for (const char* name : {"MCode0.dat", "注目.mgr", "RealTime.Dat", "AnaDataD.dat", "KBREAL.HED", "UrlData.udb"}) {
    // The literals are CP932 but names on disk are UTF-8, so they are converted here and converted
    // back when the new folder is listed.
    folder_.Put("old/SysDt/" + Cp932ToUtf8(name), name);
  }
  CreatePriceFolderTreeAndCopy(Root("new"), Root("old"));
  EXPECT_TRUE(IsFolder(Root("new") + "Dd95"));
  std::vector<std::string> copied;
  for (const auto& e : fs::directory_iterator(Root("new") + "SysDt")) copied.push_back(Utf8ToCp932(e.path().filename().string()));
  // Directory iteration has no fixed order. std::string compares bytes as unsigned, so the name
  // starting with a kanji sorts after the ASCII ones.
  std::sort(copied.begin(), copied.end());
  EXPECT_THAT(copied, testing::ElementsAre("MCode0.dat", "UrlData.udb", "注目.mgr"));
  EXPECT_TRUE(testhooks::ShownSoFar().empty());

  // The same folder again is no move: nothing is asked.
  CopySystemFolder(Root("old"), folder_.path() + "/./old/");
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

class ConverterTest : public testing::Test {
 protected:
  void SetUp() override {
    CopyToZeroField(theIssueTable.PriceFolder, "/data/price/");
    CopyToZeroField(theIssueTable.SystemFolder, "/data/price/Sysdt/");
    CopyToZeroField(theIssueTable.ConvertFolder, "/data/price/Cnvdt/");
    // The stored "ModulePath" names another folder: the converter starts from the program's own.
    CopyToZeroField(theIssueTable.ProgramFolder, "/opt/elsewhere/");
    CopyToZeroField(theIssueTable.OwnFolder, scratch_.folder.path() + "/");
    // The window exists so that posted messages have a queue to land in; DonePosted reads them
    // from there, so the handler has nothing to do.
    window_ = RegisterWindow([](void*, HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, nullptr);
    SysEnv::Receive::AutoReceive = 0;
  }
  void TearDown() override {
    UnregisterWindow(window_);
    for (char* field : {theIssueTable.PriceFolder, theIssueTable.SystemFolder, theIssueTable.ConvertFolder,
                        theIssueTable.ProgramFolder, theIssueTable.OwnFolder}) {
      // A terminator in the first byte is enough to make a field read as empty for the next test.
      field[0] = '\0';
    }
    SysEnv::Receive::AutoReceive = 0;
  }

  std::string StringValue(HKEY key, LPCSTR name) {
    char buffer[300] = {};
    // The size goes in as the buffer's capacity in bytes. The zeroed buffer keeps a short value
    // terminated.
    DWORD type = 0, size = sizeof buffer;
    EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    return buffer;
  }
  DWORD NumberValue(HKEY key, LPCSTR name) {
    DWORD value = 0, type = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    return value;
  }
  bool DonePosted() {
    MSG msg;
    // PM_REMOVE takes the message out, so a second call is true only if another one was posted in
    // between.
    return PeekMessage(&msg, window_, WM_CONVERTER_DONE, WM_CONVERTER_DONE, PM_REMOVE) != FALSE;
  }

  ScratchProfile scratch_;
  HWND window_ = 0;
};

TEST_F(ConverterTest, HandoffRecordNamesTheFoldersAndTheWindow) {
  ASSERT_EQ(WriteConverterHandoff(window_, 3, FALSE), 1u);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare\\KORVAN\\Rowmill\\Start", 0, KEY_READ, &key), ERROR_SUCCESS);
  // This path is built from PriceFolder plus "DayDt/", while the next two repeat ConvertFolder and
  // SystemFolder exactly as stored, including their spelling "Cnvdt" and "Sysdt".
  EXPECT_EQ(StringValue(key, "DayDtPath"), "/data/price/DayDt/");
  EXPECT_EQ(StringValue(key, "CnvDtPath"), "/data/price/Cnvdt/");
  EXPECT_EQ(StringValue(key, "DicPath"), "/data/price/Sysdt/");
  EXPECT_EQ(NumberValue(key, "WndHandle"), window_);
  EXPECT_EQ(NumberValue(key, "ConvertFlag"), 3u);
  RegCloseKey(key);
}

TEST_F(ConverterTest, TheConverterStartsFromTheProgramFolderWithItsOption) {
  const std::string script = scratch_.folder + "Rowmill";
  // A shell script takes the converter's place and records its argument count, first argument and
  // working directory, which the test can then compare.
  std::ofstream(script) << "#!/bin/sh\necho \"$# $1 $(pwd)\" > ran.txt\n";
  chmod(script.c_str(), 0755);
  StartConverterProgram(window_, 1, "day");
  // The start does not wait for the program, so the test polls for up to 5 seconds. The shell
  // creates the file before echo fills it, hence the second wait of up to 1 second for content.
  for (int i = 0; i < 500 && !scratch_.folder.Has("ran.txt"); ++i) usleep(10000);
  for (int i = 0; i < 100 && scratch_.folder.Get("ran.txt").empty(); ++i) usleep(10000);
  // The option "day" must arrive as the single argument "/day". The path is made canonical because
  // pwd may print it with symbolic links resolved.
  EXPECT_EQ(scratch_.folder.Get("ran.txt"), "1 /day " + fs::canonical(scratch_.folder.path()).string() + "\n");
  EXPECT_FALSE(DonePosted());
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
}

TEST_F(ConverterTest, AConverterThatCannotStartStillReportsBack) {
  testhooks::QueueButton(IDOK);
  // No program was put into the scratch folder, so the start fails. The window must still get its
  // done message, or it would go on waiting for a converter that never ran.
  StartConverterProgram(window_, 1, "day");
  EXPECT_TRUE(DonePosted());
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar().at(0).text), Cp932Text("変換アプリケーションの起動に失敗しました。"));

  // With automatic reception nobody is there to read a box.
  SysEnv::Receive::AutoReceive = 1;
  StartConverterProgram(window_, 1, "day");
  EXPECT_TRUE(DonePosted());
  // The count stays at the one box from the first attempt, so the second failure was reported by
  // message alone.
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
}

}  // namespace
