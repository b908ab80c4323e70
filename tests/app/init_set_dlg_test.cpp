/*
 * Drives the first-run settings dialog through its real message handling, with answers for the
 * dialog, its message boxes and its folder browsers queued beforehand. Each case builds a scratch
 * program folder, enters a price and a margin folder, presses OK or a browse button, and then
 * checks the boxes shown, the files copied and the profile values stored. Answers must be queued
 * before the call that shows a box, because that call returns only once the box is answered. Shown
 * windows are recorded in order with the dialog itself at index 0, so the first box is at index 1.
 */
#include "app/init_set_dlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/tesvane_app.h"
#include "platform/afx/folder_dialog.h"
#include "platform/afx/resources.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/registry_store.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "resources/init_set_resources.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;

// The registry folder and the resource set are process-wide, so SetUp points them at this case and
// TearDown undoes both, keeping one case's settings out of the next.
class InitSetDlgTest : public testing::Test {
 protected:
  // The registry folder is set before anything reads or writes a profile value, so every setting
  // of a case lands in its scratch folder.
  void SetUp() override {
    SetRegistryFolder(scratch_.path());
    app_.SetRegistryKey("PELTRAX");
    AfxAddResourceSet(InitSetResources());
    fs::create_directories(scratch_ + "bin");
    // Each file's content names the file, as in "shipped PlSel.dat", so a copy that lands under
    // the wrong name shows in a comparison.
    for (const char* name : CInitSetDlg::kShippedFiles) {
      scratch_.Put(std::string("bin/") + name, std::string("shipped ") + name);
    }
    // Present in the program folder but not to be copied: the cases use it to tell a copy of the
    // wanted files from a copy of the whole folder.
    scratch_.Put("bin/MCode4.dat", "shipped MCode4.dat");
    // String literals here are CP932 while names on disk are UTF-8, so a Japanese file name is
    // converted before it reaches the file system. The two .sqi files have different contents,
    // which tells their copies apart.
    scratch_.Put(Cp932ToUtf8("bin/基本クエリー.sqi"), "query");
    scratch_.Put("bin/other.sqi", "query 2");
  }
  void TearDown() override {
    AfxRemoveResourceSet(InitSetResources());
    SetRegistryFolder("");
  }

  // Runs the dialog with both folders typed in and OK pressed, the boxes it shows answered in turn.
  INT_PTR RunWith(const std::string& price, const std::string& margin, std::initializer_list<int> boxes) {
    // The dialog's answer goes in first, then the boxes in the order they appear: price
    // confirmation, margin confirmation, then any overwrite question. 3952 is the price folder's
    // edit and 3954 the margin folder's.
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = {{3952, price}, {3954, margin}}});
    for (int button : boxes) {
      testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "「Tesvane」Brenlowバージョン", .button = button});
    }
    return CInitSetDlg(nullptr, Bin()).DoModal();
  }
  // Ends with a separator, because the expected wave paths are formed by appending the file name
  // directly.
  std::string Bin() const { return scratch_ + "bin/"; }
  // Index 0 is the dialog, so Text(1) is the first box. With fewer windows shown, at() throws and
  // the case fails instead of reading past the end.
  std::string Text(std::size_t shown) const { return testhooks::ShownSoFar().at(shown).text; }

  // Declared before app_, so the folder is still there when the application object is destroyed.
  ScratchFolder scratch_;
  CTesvaneApp app_;
};

// One folder is missing and one exists, so a single run covers both wordings of the confirmation.
// The price path is typed without its final separator and the margin path with one.
TEST_F(InitSetDlgTest, OkCreatesTheTreesCopiesTheShippedFilesAndWritesTheSettings) {
  fs::create_directories(scratch_ + "margin");
  const std::string price = scratch_ + "new/price", margin = scratch_ + "margin/";
  EXPECT_EQ(RunWith(price, margin, {IDOK, IDOK}), IDOK);

  EXPECT_EQ(Cp932Text(Text(1)), Cp932Text("フォルダを作成します。\n\nデータ保存フォルダ\n\n" + price + "/\n\nよろしいですか？"));
  EXPECT_EQ(testhooks::ShownSoFar().at(1).icon, MB_ICONQUESTION);
  EXPECT_EQ(testhooks::ShownSoFar().at(1).buttons, MB_OKCANCEL);
  EXPECT_EQ(Cp932Text(Text(2)),
            Cp932Text("既存のフォルダを使用します。\n\n信用残データ保存フォルダ\n\n" + margin + "\n\nよろしいですか？"));

  for (const char* name : {"MCode0.dat", "MCode1.dat", "PlSel.dat", "SYList.dat"}) {
    // The pair of checks tells a copy from a move: the data folder has the file and the program
    // folder still has it too.
    EXPECT_EQ(scratch_.Get(std::string("new/price/SysDt/") + name), std::string("shipped ") + name) << name;
    EXPECT_EQ(scratch_.Get(std::string("bin/") + name), std::string("shipped ") + name) << name;
  }
  EXPECT_EQ(scratch_.Get("new/price/SysDt/other.sqi"), "query 2");
  EXPECT_EQ(scratch_.Get(Cp932ToUtf8("new/price/SysDt/基本クエリー.sqi")), "query");
  EXPECT_EQ(scratch_.Get(Cp932ToUtf8("bin/基本クエリー.sqi")), "query");
  EXPECT_TRUE(scratch_.Has("bin/MCode4.dat"));  // the dictionary of market 4 stays
  EXPECT_FALSE(scratch_.Has("new/price/SysDt/MCode4.dat"));
  EXPECT_TRUE(fs::is_directory(scratch_ + "new/price/Dd95"));
  EXPECT_TRUE(fs::is_directory(scratch_ + "margin/Yd10"));

  // The separator missing from the typed price path is added, while the margin path, which had
  // one, does not get a second.
  EXPECT_EQ(app_.GetProfileString("Common", "KDatPath"), price + "/");
  EXPECT_EQ(app_.GetProfileString("Common", "SDatPath"), margin);
  // No conversion folder was stored before, so it is derived from the price folder. The next case
  // shows that a stored one is kept.
  EXPECT_EQ(app_.GetProfileString("Common", "ConvDatPath"), price + "/Cnvdt/");
  EXPECT_EQ(app_.GetProfileInt("Common", "MarketFlg", 0), 319u);
  // The fallback is 1, so reading 0 proves that the value was really written.
  EXPECT_EQ(app_.GetProfileInt("Common", "InitializeFlag", 1), 0u);
  EXPECT_EQ(app_.GetProfileInt("Receive", "ReceiveChannel", 0), 1u);
  // The profile returns an unsigned number, so the stored -1 is cast back before it is compared.
  EXPECT_EQ(static_cast<int>(app_.GetProfileInt("Receive", "AutoSinyoDay", 0)), -1);
  EXPECT_EQ(app_.GetProfileString("Alarm", "AlarmWaveDown"), Bin() + "AlarmDown.wav");
  EXPECT_EQ(app_.GetProfileString("Alarm", "AlarmWaveUp"), Bin() + "AlarmUp.wav");
}

TEST_F(InitSetDlgTest, AFileAlreadyInTheDataFolderIsOverwrittenOnlyWhenAskedAndTheShippedOneStays) {
  fs::create_directories(scratch_ + "price/SysDt");
  scratch_.Put("price/SysDt/MCode1.dat", "the user's own");
  // Stored before the dialog runs, to show that OK does not replace a conversion folder already
  // chosen.
  app_.WriteProfileString("Common", "ConvDatPath", "/elsewhere/conv/");
  // The last answer keeps the folder's dictionary.
  EXPECT_EQ(RunWith(scratch_ + "price/", scratch_ + "margin/", {IDOK, IDOK, IDNO}), IDOK);

  EXPECT_THAT(Text(1), testing::StartsWith("既存のフォルダを使用します。"));
  EXPECT_THAT(Text(3),
              testing::StartsWith("東証２部銘柄辞書ファイル  MCode1.datはすでにデータフォルダに存在します。"));
  // The dialog, two folder confirmations and one overwrite question make four: files without a
  // namesake in the data folder are copied without asking.
  EXPECT_EQ(testhooks::ShownSoFar().size(), 4u);
  EXPECT_EQ(scratch_.Get("price/SysDt/MCode1.dat"), "the user's own");
  EXPECT_EQ(scratch_.Get("bin/MCode1.dat"), "shipped MCode1.dat");
  EXPECT_EQ(app_.GetProfileString("Common", "ConvDatPath"), "/elsewhere/conv/");
}

// The program folder is shared by every profile, and read-only where the system installs it: each
// profile's first run from it gets every shipped file.
TEST_F(InitSetDlgTest, EveryProfilesFirstRunFromOneProgramFolderGetsTheShippedFiles) {
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only program folder" : "writable program folder");
    // Lives for one pass of the loop, so the lock covers both profiles' runs from the same program
    // folder.
    std::optional<ReadOnlyFolder> locked;
    if (readOnly) locked.emplace(Bin());
    for (const char* profile : {"first", "second"}) {
      SCOPED_TRACE(profile);
      const std::string own = std::string(readOnly ? "ro-" : "rw-") + profile;
      // Clears the windows recorded by the previous profile's run. Otherwise the count of three
      // below, the dialog and two confirmations, would grow with each pass.
      testhooks::Reset();
      fs::create_directories(scratch_ + own + "/config");
      SetRegistryFolder(scratch_ + own + "/config");
      ASSERT_EQ(RunWith(scratch_ + own + "/price/", scratch_ + own + "/margin/", {IDOK, IDOK}), IDOK);
      EXPECT_EQ(testhooks::ShownSoFar().size(), 3u) << "a box beyond the two confirmations";
      EXPECT_EQ(app_.GetProfileInt("Common", "InitializeFlag", 1), 0u);
      // Every file of the program folder's but the dictionary of a market the program keeps none of.
      for (const fs::directory_entry& entry : fs::directory_iterator(Bin())) {
        // The name comes from the disk already in UTF-8, so it needs no conversion, unlike the
        // literals in the other cases.
        const std::string name = entry.path().filename().string();
        if (name == "MCode4.dat") continue;
        EXPECT_EQ(scratch_.Get(own + "/price/SysDt/" + name), scratch_.Get("bin/" + name)) << name;
      }
    }
  }
}

// Both paths are checked before either is confirmed: with a good price folder and an empty margin
// folder, the first box is already the margin's refusal.
TEST_F(InitSetDlgTest, RefusedFoldersKeepTheDialogOpenAndWriteNothing) {
  const struct {
    const char* label;
    std::string price, margin;
    int answers;  // boxes before the dialog stays: a refusal, or confirmations with Cancel last
    // The refusal expected in the first box, or null where the paths are accepted and the user
    // cancels a confirmation.
    const char* first;
  } cases[] = {
      {"empty price folder", "", "/m/", 1, "株価データフォルダのパスが不正です。"},
      {"empty margin folder", "/p/", "", 1, "信用残データフォルダのパスが不正です。"},
      {"too long for the settings", std::string(256, 'a'), "/m/", 1, "株価データフォルダのパスが不正です。"},
      {"price folder cancelled", "/p", "/m/", 1, nullptr},
      {"margin folder cancelled", "/p", "/m/", 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testhooks::Reset();
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog,
                            .fields = {{3952, c.price}, {3954, c.margin}},
                            .callback = [&](const testhooks::Shown& shown) {
                              // All boxes but the last get OK. For "margin folder cancelled",
                              // answers is 2: one OK confirms the price folder, then Cancel
                              // answers the margin's question.
                              for (int i = 1; i < c.answers; ++i) testhooks::QueueButton(IDOK);
                              testhooks::QueueButton(c.first ? IDOK : IDCANCEL);
                              ::SendMessage(shown.window, WM_COMMAND, IDOK, 0);
                              // SendMessage returns only after OK has been handled, so by now
                              // every queued box must have been used.
                              EXPECT_EQ(testhooks::PendingAnswers(), 0u);
                              // Closes the dialog that OK left open. Had OK ended it, DoModal
                              // would return IDOK despite this value, as the browse case shows.
                              return IDCANCEL;
                            }});
    EXPECT_EQ(CInitSetDlg(nullptr, Bin()).DoModal(), IDCANCEL);
    if (c.first) {
      EXPECT_EQ(Cp932Text(Text(1)), Cp932Text(c.first));
    }
    EXPECT_EQ(app_.GetProfileInt("Common", "InitializeFlag", 1), 1u);
    EXPECT_TRUE(scratch_.Has("bin/MCode0.dat"));
    // Cancelling at either confirmation comes before any folder is made, even when the price
    // folder was already confirmed.
    EXPECT_FALSE(fs::exists("/p"));
  }
}

TEST_F(InitSetDlgTest, SettingsThatCannotBeWrittenAreReportedAndTheShippedFilesStay) {
  fs::create_directories(scratch_ + "conf");
  SetRegistryFolder(scratch_ + "conf");
  // Creates the registry file while the folder is still writable, so its content can be compared
  // after the failed save. The lock has to come after this line.
  app_.WriteProfileInt("Common", "InitializeFlag", 1);
  const std::string registry = scratch_.Get("conf/registry.txt");
  ReadOnlyFolder locked(scratch_ + "conf");
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog,
                          .fields = {{3952, scratch_ + "price/"}, {3954, scratch_ + "margin/"}},
                          .callback = [&](const testhooks::Shown& shown) {
                            // Two answers confirm the folders and the third closes the error
                            // report.
                            for (int i = 0; i < 3; ++i) testhooks::QueueButton(IDOK);
                            ::SendMessage(shown.window, WM_COMMAND, IDOK, 0);
                            EXPECT_EQ(testhooks::PendingAnswers(), 0u);
                            return IDCANCEL;  // the dialog stayed open
                          }});
  EXPECT_EQ(CInitSetDlg(nullptr, Bin()).DoModal(), IDCANCEL);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 4u);
  const std::string report = Text(3);
  EXPECT_THAT(report, testing::StartsWith("設定を保存できませんでした。"));
  EXPECT_THAT(report, testing::HasSubstr(RegistryFilePath()));
  EXPECT_THAT(report, testing::HasSubstr("EACCES"));
  EXPECT_EQ(scratch_.Get("conf/registry.txt"), registry);
  for (const char* name : {"MCode0.dat", "PlSel.dat", "SYList.dat"}) {
    EXPECT_TRUE(scratch_.Has(std::string("bin/") + name)) << name;
  }
  // The settings are saved before the shipped files are copied, so a failed save leaves no
  // dictionary in the data folder.
  EXPECT_FALSE(scratch_.Has("price/SysDt/MCode0.dat"));
}

TEST_F(InitSetDlgTest, BrowseButtonsPutTheChosenFolderWithItsSeparatorIntoTheirEdits) {
  fs::create_directories(scratch_ + "chosen/price");
  const std::string chosen = scratch_ + "chosen/price";
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CWnd* dialog = CWnd::FromHandle(shown.window);
    auto edit = [dialog](int id) {
      CString text;
      dialog->GetDlgItem(id)->GetWindowText(text);
      return std::string(text.GetString());
    };
    const std::string margin = edit(3954);
    // Filled in by the nested callback while the browser is up. Capturing it by reference works
    // because SendMessage does not return until the browser has closed.
    HWND browserOwner = 0;
    testhooks::QueueAnswer({.kind = testhooks::Kind::CommonDialog,
                            .fields = {{edt1, chosen}},
                            .callback = [&](const testhooks::Shown& browser) {
                              browserOwner = AfxShownFolderDialog(browser.window)->hwndOwner;
                              return IDOK;
                            }});
    ::SendMessage(shown.window, WM_COMMAND, 3953, 0);
    EXPECT_EQ(edit(3952), chosen + "/");
    EXPECT_EQ(browserOwner, shown.window);
    EXPECT_EQ(testhooks::ShownSoFar().back().text, "株価データの保存先のフォルダを選択してください。");

    // The margin edit was read before any browsing, so this also shows that choosing the price
    // folder left it alone.
    testhooks::QueueButton(IDCANCEL);  // a cancelled browser leaves the edit as it was
    ::SendMessage(shown.window, WM_COMMAND, 3955, 0);
    EXPECT_EQ(edit(3954), margin);
    EXPECT_EQ(testhooks::ShownSoFar().back().text, "信用残データの保存先のフォルダを選択してください。");
    testhooks::QueueAnswer({.kind = testhooks::Kind::CommonDialog, .button = IDOK, .fields = {{edt1, chosen + "/"}}});
    ::SendMessage(shown.window, WM_COMMAND, 3955, 0);
    EXPECT_EQ(edit(3954), chosen + "/");

    // The chosen folders are stored as chosen, with one separator.
    testhooks::QueueButton(IDOK);
    // One confirmation for each folder. Both edits hold the same path by now, and each is still
    // asked about.
    testhooks::QueueButton(IDOK);
    ::SendMessage(shown.window, WM_COMMAND, IDOK, 0);
    // OK has already ended the dialog, so this value is ignored and DoModal returns IDOK below.
    return IDCANCEL;
  });
  EXPECT_EQ(CInitSetDlg(nullptr, Bin()).DoModal(), IDOK);
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
  EXPECT_EQ(app_.GetProfileString("Common", "KDatPath"), chosen + "/");
  EXPECT_EQ(app_.GetProfileString("Common", "SDatPath"), chosen + "/");
}

// Only the price folder is stored, so one edit shows a stored value and the other the default
// path.
TEST_F(InitSetDlgTest, FieldsStartWithTheStoredFoldersAndTheDialogRenders) {
  app_.WriteProfileString("Common", "KDatPath", "/data/株価/");
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CWnd* dialog = CWnd::FromHandle(shown.window);
    CString price, margin;
    dialog->GetDlgItem(3952)->GetWindowText(price);
    dialog->GetDlgItem(3954)->GetWindowText(margin);
    EXPECT_EQ(Cp932Text(price.GetString()), Cp932Text("/data/株価/"));
    EXPECT_THAT(Cp932ToUtf8(margin.GetString()), testing::EndsWith("/Peltrax/KabuDat/Yddat/"));
    EXPECT_EQ(UnshownInSavedPicture(dialog, PictureFolder() + "init-set.png"), "");
    return IDCANCEL;
  });
  EXPECT_EQ(CInitSetDlg(nullptr, Bin()).DoModal(), IDCANCEL);
  EXPECT_EQ(testhooks::ShownSoFar().at(0).caption, "初期設定");
}

}  // namespace
