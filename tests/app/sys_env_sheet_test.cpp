/*
 * Drives the settings property sheet as a user would and checks which changes reach the global
 * settings. The fixture fills those globals with known values and keeps a copy of them. Run then
 * opens the sheet with a callback that clicks, chooses and changes pages, and whose return value
 * ends the sheet. The settings outlive a sheet, so a test that opens it more than once calls SetUp
 * again before the next one.
 */
#include "app/sys_env_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/sys_env_sheet_window.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/controls.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/folder_dialog.h"
#include "platform/win/sound.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "realtime/engine/board_layout.h"
#include "realtime/norrow_link.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace SysEnv;
using testhooks::Kind;

// In page order: a caption's index here is the page number that Run and SetActivePage take.
const std::vector<std::string> kTabs = {"ﾌｫﾙﾀﾞ",    "ﾙﾒｸｽﾁｹｯﾄ情報", "自動機能", "操作", "管理市場",
                                        "株価ﾎﾞｰﾄﾞ", "総合市況",     "ｱﾗｰﾑ・ｿｰﾄ", "印刷", "ﾎｰﾑﾄﾚｰﾄﾞ"};

class SysEnvSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    g_pNorrowLink = &link_;
    theIssueTable.MarketFlagSetting = theIssueTable.ManagedMarkets = 0x12F;
    g_boardLayout.displayMode = 0x2101;
    g_boardLayout.cellSize = 1;
    g_boardLayout.colBase = 0x800000;
    DEduvi::FlashTime = 15;
    MarketConditions::MktUpdateTime = 30;
    MarketConditions::MktViewFlag = 0xF1;
    Alarm::AlarmCtrl = 0x2;
    RealSort::RSortInt = 30;
    RealSort::RSortKind = 2;
    RealSort::RSortRank = 1;
    Receive::AutoReceive = 0;
    Receive::AutoDConv = 0;
    Receive::AutoTime = 0x1200;
    Receive::code3 = 1;
    HomeTrade::HomeTradeFlg = 1;
    g_strServiceId = "member";
    g_strServicePassword = "secret";
    g_bReceptionEnabled = 1;
    // The account starts complete, with reception on and an error of 1. An untouched account
    // therefore still shows 1 afterwards, while a changed one shows 0.
    link_.SetLoginError(1);
    CopyToZeroField(g_szPriceFolderNew, "/data/KabuDat/");
    CopyToZeroField(Alarm::AlarmWaveUp, "AlarmUp.wav");
    Common::PrintMargineTop = 20;
    Common::BrandPointColor = 0x00FF00;
    // Read last, once every global above has its value; read earlier, the copy would hold what the
    // previous run left behind.
    before_ = ReadSysEnvSheetValues();
  }
  // link_ dies with the fixture, so the global pointer to it must not outlive the test.
  void TearDown() override { g_pNorrowLink = nullptr; }

  // Runs the sheet at page with a callback inside it.
  static void Run(SHORT page, std::function<int(CSysEnvSheet&)> inside) {
    // The answer is queued first because RunSystemSettings returns only after the sheet has ended.
    // That also makes capturing inside by reference valid, as the callback runs while Run is still
    // on the stack.
    testhooks::QueueAnswer({.kind = Kind::PropertySheet, .caption = "各種設定", .callback = [&](const testhooks::Shown& shown) {
                              return inside(*dynamic_cast<CSysEnvSheet*>(CWnd::FromHandle(shown.window)));
                            }});
    RunSystemSettings(page);
  }
  static CString SelectedText(CPropertyPage& page, int comboId) {
    auto* list = static_cast<CComboBox*>(page.GetDlgItem(comboId));
    CString text;
    list->GetLBText(list->GetCurSel(), text);
    return text;
  }
  static void Click(CPropertyPage& page, int id) { static_cast<CButton*>(page.GetDlgItem(id))->Click(); }
  static void Choose(CPropertyPage& page, int comboId, int index) {
    auto* list = static_cast<CComboBox*>(page.GetDlgItem(comboId));
    list->SetCurSel(index);
    // SetCurSel sends no notice of its own, so the one that a user's choice causes is sent by
    // hand: the combo's id in the low word, CBN_SELCHANGE in the high word.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE), static_cast<LPARAM>(list->m_hWnd));
  }
  static bool Enabled(CPropertyPage& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

  CNorrowLink link_;
  SysEnvSheetValues before_;
};

// The sheet opens at the page asked for with all ten pages; every page shown and OK without a
// change writes back what was there, and the log-in error of an unchanged account stays.
TEST_F(SysEnvSheetTest, OpensAtTheAskedPageAndOkWithoutChangesKeepsEveryValue) {
  CString flash, interval;
  Run(7, [&](CSysEnvSheet& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 7);
    interval = SelectedText(sheet.m_watch, 7259);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(sheet.SetActivePage(i)) << i;
    // The loop has shown page 5, which holds this combo, by now; the one on page 7 could be read
    // at once because the sheet opened there.
    flash = SelectedText(sheet.m_deduvi, 7136);
    return IDOK;
  });
  const testhooks::Shown shown = testhooks::ShownSoFar().at(0);
  EXPECT_EQ(shown.page, 7);
  EXPECT_EQ(shown.pages, kTabs);
  EXPECT_EQ(g_bSettingsAccepted, 1u);
  // The list texts carry a leading space: a FlashTime of 15 is selected as " 15" and an RSortInt
  // of 30 as " 30".
  EXPECT_EQ(Cp932Text(flash.GetString()), Cp932Text(" 15"));
  EXPECT_EQ(Cp932Text(interval.GetString()), Cp932Text(" 30"));
  EXPECT_TRUE(ReadSysEnvSheetValues() == before_);
  EXPECT_EQ(g_boardLayout.displayMode, 0x2101u);
  EXPECT_EQ(MarketConditions::MktViewFlag, 0xF1);
  EXPECT_EQ(link_.GetLoginError(), 1u);
  EXPECT_EQ(g_bReceptionEnabled, 1u);
}

// Cancel leaves everything as it was, even after a confirmed colour dialog and chosen seconds;
// OK with the same changes takes them.
TEST_F(SysEnvSheetTest, CancelAfterChangesLeavesTheSettingsAndOkTakesThem) {
  for (const int end : {IDCANCEL, IDOK}) {
    // The framework has run SetUp once for the whole test; calling it here gives the OK pass the
    // same starting values and an empty record of shown windows.
    SetUp();
    Run(5, [&](CSysEnvSheet& sheet) {
      // Queued before the click, since the click opens the colour dialog and needs its answer
      // there. The three fields become RGB(1, 2, 3) if the sheet ends with OK.
      testhooks::QueueAnswer({.kind = Kind::CommonDialog,
                              .button = IDOK,
                              .fields = {{COLOR_RED, "1"}, {COLOR_GREEN, "2"}, {COLOR_BLUE, "3"}}});
      Click(sheet.m_deduvi, 7121);
      // Seconds follow from the list index: index 0 here gives a FlashTime of 1 and index 59 on
      // page 6 an MktUpdateTime of 60, but the same index 59 on page 7 gives an RSortInt of 600.
      Choose(sheet.m_deduvi, 7136, 0);
      sheet.SetActivePage(6);
      Choose(sheet.m_market, 7171, 59);
      sheet.SetActivePage(7);
      Choose(sheet.m_watch, 7259, 59);
      return end;
    });
    EXPECT_EQ(g_bSettingsAccepted, end == IDOK ? 1u : 0u);
    if (end == IDCANCEL) {
      EXPECT_TRUE(ReadSysEnvSheetValues() == before_);
      EXPECT_EQ(DEduvi::FlashTime, 15);
      EXPECT_EQ(g_boardLayout.colBase, 0x800000u);
    } else {
      EXPECT_EQ(g_boardLayout.colBase, RGB(1, 2, 3));
      EXPECT_EQ(DEduvi::FlashTime, 1);
      EXPECT_EQ(MarketConditions::MktUpdateTime, 60);
      EXPECT_EQ(RealSort::RSortInt, 600);
    }
  }
}

// A margin above 50 mm is refused by the range check and the sheet stays open; 50 is taken.
TEST_F(SysEnvSheetTest, AMarginOutsideZeroToFiftyKeepsTheSheetOpen) {
  // One step beyond each end of the range, then the upper limit itself, which must still be
  // accepted.
  for (const char* typed : {"51", "-1", "50"}) {
    SetUp();
    const bool refused = std::string(typed) != "50";
    bool open = false;
    Run(8, [&](CSysEnvSheet& sheet) {
      sheet.m_prn.SetDlgItemText(7281, typed);
      if (refused) testhooks::QueueButton(IDOK);
      // The button is pressed inside the callback, not returned from it, so that the next line can
      // see whether the sheet survived OK.
      sheet.PressButton(PSBTN_OK);
      open = sheet.IsModalRunning();
      // A refused sheet is still running and has to be ended with Cancel, which keeps the margin
      // at 20; an accepted one has already closed.
      return open ? IDCANCEL : 0;
    });
    EXPECT_EQ(open, refused) << typed;
    EXPECT_EQ(Common::PrintMargineTop, refused ? 20u : 50u) << typed;
    if (refused) {
      // Entry 0 is the sheet itself and entry 1 the message over it. The fixed index works because
      // SetUp clears the record on each pass.
      EXPECT_EQ(Cp932Text(testhooks::ShownSoFar().at(1).text), Cp932Text("0 から 50 までの整数を入力してください。"));
    }
  }
}

// 7201 enables the mode and time, 7280 the formats, 7291 the home-trade address and bitmap; the
// account edits follow the log-in box, and all of it is locked while the companion is logged in.
TEST_F(SysEnvSheetTest, BoxesEnableWhatDependsOnThem) {
  Run(2, [&](CSysEnvSheet& sheet) {
    CSysEnvAuto& a = sheet.m_auto;
    // AutoReceive and AutoDConv start at 0, so both groups of controls begin locked.
    for (int id : {7202, 7204, 7205, 7206, 7207, 7208, 7209, 7281, 7284}) EXPECT_FALSE(Enabled(a, id)) << id;
    EXPECT_TRUE(Enabled(a, 7212));
    Click(a, 7201);
    for (int id : {7202, 7204, 7205, 7206, 7207, 7208, 7209}) EXPECT_TRUE(Enabled(a, id)) << id;
    EXPECT_FALSE(Enabled(a, 7281));
    Click(a, 7280);
    for (int id : {7281, 7282, 7283, 7284}) EXPECT_TRUE(Enabled(a, id)) << id;
    sheet.SetActivePage(1);
    CSysEnvRcve& r = sheet.m_rcve;
    EXPECT_TRUE(Enabled(r, 7191));
    // code3 starts at 1, so this click clears the box, and clearing it locks both account edits.
    Click(r, 7193);
    EXPECT_FALSE(Enabled(r, 7191));
    EXPECT_FALSE(Enabled(r, 7192));
    sheet.SetActivePage(9);
    CSysEnvHTrade& h = sheet.m_htrade;
    for (int id : {7292, 7293, 7294, 7295, 7296}) EXPECT_TRUE(Enabled(h, id)) << id;
    // HomeTradeFlg also starts at 1: the click clears the box and the five controls lock.
    Click(h, 7291);
    for (int id : {7292, 7293, 7294, 7295, 7296}) EXPECT_FALSE(Enabled(h, id)) << id;
    // Leaves page 9 and returns with the box cleared, so that activating the page again would show
    // up if it unlocked the controls.
    sheet.SetActivePage(2);
    sheet.SetActivePage(9);
    EXPECT_FALSE(Enabled(h, 7292)) << "activation keeps the rule";
    return IDOK;
  });
  EXPECT_EQ(Receive::AutoReceive, 1u);
  EXPECT_EQ(Receive::AutoDConv, 1u);
  EXPECT_EQ(Receive::code3, 0u);
  EXPECT_EQ(HomeTrade::HomeTradeFlg, 0u);
  // The changed log-in check changed the account: reception follows the texts, the error is reset.
  EXPECT_EQ(g_bReceptionEnabled, 1u);
  EXPECT_EQ(link_.GetLoginError(), 0u);

  SetUp();
  // SetUp has put code3 back to 1, so the edits are locked here by the log-in and not by a cleared
  // box; the box 7193 itself is locked too.
  link_.SetLoggedIn(1);
  Run(1, [&](CSysEnvSheet& sheet) {
    for (int id : {7191, 7192, 7193}) EXPECT_FALSE(Enabled(sheet.m_rcve, id)) << id;
    return IDCANCEL;
  });
}

// Needs no callback: the queued answer empties field 7192 and presses OK. The id stays "member",
// so the missing password alone takes reception from 1 to 0, and the changed account takes the
// error from 1 to 0.
TEST_F(SysEnvSheetTest, AnEmptiedPasswordDisablesReceptionAndResetsTheLogInError) {
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .button = IDOK, .fields = {{7192, ""}}});
  RunSystemSettings(1);
  EXPECT_EQ(g_strServicePassword, "");
  EXPECT_EQ(g_bReceptionEnabled, 0u);
  EXPECT_EQ(link_.GetLoginError(), 0u);
}

// "確認" plays the edit's text as it stands; a file that cannot be played beeps.
TEST_F(SysEnvSheetTest, TheTryButtonsPlayTheTypedFileAndBeepWhenItCannotBePlayed) {
  SoundRecorder sounds;
  // With every play failing, each click leaves two calls, the attempt and then the beep, which
  // makes four for the two buttons. The empty name is tried as well, not skipped.
  sounds.SetPlayResult(FALSE);
  Run(7, [&](CSysEnvSheet& sheet) {
    sheet.m_watch.SetDlgItemText(7267, "/nowhere/missing.wav");
    Click(sheet.m_watch, 7269);
    sheet.m_watch.SetDlgItemText(7263, "");
    Click(sheet.m_watch, 7265);
    return IDCANCEL;
  });
  const std::vector<SoundRecorder::Call> calls = sounds.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].what, SoundRecorder::Call::What::Play);
  EXPECT_EQ(calls[0].sound, "/nowhere/missing.wav");
  EXPECT_EQ(calls[1].what, SoundRecorder::Call::What::Beep);
  EXPECT_EQ(calls[2].sound, "");
  EXPECT_EQ(calls[3].what, SoundRecorder::Call::What::Beep);
}

// The browse buttons: the file dialogs with their filters, and the folder chooser; a chosen path
// longer than its 256-byte field is refused with a message and the edit keeps its text.
TEST_F(SysEnvSheetTest, ChosenPathsGoIntoTheEditsUnlessTooLongForTheirFields) {
  ScratchFolder scratch;
  const std::string inEffect = theIssueTable.MarginFolder;
  // A folder of 255 bytes (256 with its separator) and a file path of 258 bytes: both still fit
  // the dialogs' MAX_PATH buffers, neither fits a 256-byte field.
  std::string deep = scratch.path();
  while (deep.size() + 41 < 255) deep += "/" + std::string(40, 'd');
  // The loop adds 41 bytes at a time and stops at 214 to 254; this fills up to exactly 255. From a
  // scratch path of 20 bytes it stops at 225, and a slash with 29 letters makes 255.
  deep += "/" + std::string(255 - deep.size() - 1, 'e');
  ASSERT_EQ(deep.size(), 255u);
  std::filesystem::create_directories(deep);
  const std::string longFile = deep + "/a.";
  Run(7, [&](CSysEnvSheet& sheet) {
    CSysEnvWatch& w = sheet.m_watch;
    testhooks::QueueCallback([&](const testhooks::Shown& dialog) {
      const OPENFILENAME* ofn = AfxShownFileDialog(dialog.window);
      EXPECT_STREQ(ofn->lpstrDefExt, "wav");
      EXPECT_STREQ(ofn->lpstrFile, "AlarmUp.wav");
      EXPECT_EQ(ofn->Flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
      const std::string name = ofn->lpstrFilter;
      EXPECT_EQ(Cp932Text(name), Cp932Text("WAVEﾌｧｲﾙ(*.wav)"));
      // The filter is a run of zero-terminated strings, so name ends at the first zero and the
      // pattern starts one byte after it.
      EXPECT_STREQ(ofn->lpstrFilter + name.size() + 1, "*.wav");
      return IDCANCEL;
    });
    Click(w, 7264);
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, scratch.path() + "/up.wav"}}});
    Click(w, 7264);
    // Both answers are queued in the order the windows appear: the file dialog takes the long
    // path, then the refusal message is confirmed.
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, longFile}}});
    testhooks::QueueAnswer({.kind = Kind::MessageBox, .button = IDOK});
    Click(w, 7268);
    sheet.SetActivePage(0);
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, deep}}});
    testhooks::QueueAnswer({.kind = Kind::MessageBox, .button = IDOK});
    Click(sheet.m_dir, 7053);
    testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{edt1, scratch.path()}}});
    Click(sheet.m_dir, 7056);
    return IDOK;
  });
  EXPECT_EQ(Cp932Text(Alarm::AlarmWaveUp), Cp932Text(scratch.path() + "/up.wav"));
  EXPECT_STREQ(Alarm::AlarmWaveDown, before_.watch.waveDown.c_str());
  EXPECT_STREQ(g_szPriceFolderNew, "/data/KabuDat/");
  // The chosen folder is stored with a separator added at its end.
  EXPECT_EQ(Cp932Text(g_szMarginFolderNew), Cp932Text(scratch.path() + "/"));
  EXPECT_EQ(theIssueTable.MarginFolder, inEffect) << "the folder in effect stays";
  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  int refusals = 0;
  for (const testhooks::Shown& s : shown) {
    if (s.kind == Kind::MessageBox) {
      ++refusals;
      EXPECT_EQ(s.icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
  }
  // One refusal for the long wave file and one for the deep folder; the two paths that fit bring
  // up no message.
  EXPECT_EQ(refusals, 2);
}

// A picture of every page, for looking at.
TEST_F(SysEnvSheetTest, PicturesOfEveryPage) {
  PictureFolder pictures;
  Run(0, [&](CSysEnvSheet& sheet) {
    for (int i = 0; i < 10; ++i) {
      sheet.SetActivePage(i);
      const std::string file = pictures + ("sys-env-page-" + std::to_string(i) + ".png");
      // The helper returns a text, and an empty one is the pass; the page is made active first so
      // that it is the one pictured.
      EXPECT_EQ(UnshownInSavedPicture(&sheet, file), "");
    }
    return IDCANCEL;
  });
}

}  // namespace
