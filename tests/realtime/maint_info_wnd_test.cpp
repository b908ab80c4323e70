// The status panel on its own: the status line, the lamps and the notices file it loads at its
// construction and saves when its window goes.
#include "realtime/maint_info_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "issuedata/engine/issue_table.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr char kMagic[] = "KORVAN MAINTE_INFOMATION_LIST V1.0";

// Builds a notices file: the 34 characters of the heading without their terminator, a two-byte
// count with the low byte first, then 64-byte records each filled with one letter. Count and
// records are separate arguments so that a test can make a file whose heading disagrees with its
// contents.
std::string NoticesFile(int count, int records) {
  std::string bytes(kMagic, 34);
  bytes += static_cast<char>(count & 0xFF);
  bytes += static_cast<char>(count >> 8);
  for (int i = 0; i < records; ++i) bytes += std::string(64, static_cast<char>('A' + i % 26));
  return bytes;
}

class MaintInfoWndTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1000, 40}, nullptr, 0));
    // Must be set before a panel is made, because the panel reads the notices file in its
    // constructor. The folder is stored with its closing slash.
    std::strcpy(theIssueTable.SystemFolder, (system_.path() + "/").c_str());
    testhooks::Reset();
  }
  void TearDown() override {
    // The panel saves as it goes, so it is destroyed while the system folder is still set and the
    // frame still exists; the folder is cleared only after that.
    panel_.reset();
    frame_.DestroyWindow();
    PumpPendingMessages();
    theIssueTable.SystemFolder[0] = '\0';
    SysEnv::Receive::AutoReceive = autoReceive_;
    SysEnv::Receive::AutoQuery = autoQuery_;
    SysEnv::RealSort::RSortAuto = sortAuto_;
    SysEnv::Alarm::AlarmCtrl = alarmCtrl_;
    SysEnv::Receive::AutoReceiveMode = autoReceiveMode_;
    testhooks::Reset();
  }
  CMaintInfoWnd* MakePanel() {
    // The new panel is constructed before the assignment destroys an older one, so the older one
    // would save after the new one had loaded. A test that makes a second panel resets panel_
    // first.
    panel_ = std::make_unique<CMaintInfoWnd>(&frame_);
    panel_->MoveWindow(0, 0, 1000, 26);
    panel_->UpdateWindow();
    return panel_.get();
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : testhooks::ShownSoFar()) texts.push_back(shown.text);
    return texts;
  }

  CWnd frame_;
  ScratchFolder system_;
  std::unique_ptr<CMaintInfoWnd> panel_;
  // The settings the lamps show, as they were.
  DWORD autoReceive_ = SysEnv::Receive::AutoReceive;
  // These members take their values when the fixture is constructed, before a test changes the
  // settings, and TearDown writes them back.
  DWORD autoQuery_ = SysEnv::Receive::AutoQuery;
  DWORD sortAuto_ = SysEnv::RealSort::RSortAuto;
  SHORT alarmCtrl_ = SysEnv::Alarm::AlarmCtrl;
  SHORT autoReceiveMode_ = SysEnv::Receive::AutoReceiveMode;
};

TEST_F(MaintInfoWndTest, StatusTextIsCutTo255BytesWithoutSplittingACharacter) {
  CMaintInfoWnd* panel = MakePanel();
  panel->SetStatusText(std::string(300, 'x').c_str(), FALSE);
  EXPECT_EQ(std::strlen(panel->StatusText()), 255u);
  // A double-byte character that would straddle byte 255 is left out whole.
  const std::string straddling = std::string(254, 'x') + "受信";
  // With 254 single bytes in front, byte 255 would be the first half of the next character, so the
  // text ends at 254.
  panel->SetStatusText(straddling.c_str(), FALSE);
  EXPECT_EQ(std::string(panel->StatusText()), std::string(254, 'x'));
  panel->SetStatusText(nullptr, FALSE);
  EXPECT_STREQ(panel->StatusText(), "");
}

TEST_F(MaintInfoWndTest, StatusTextWithoutRepaintShowsOnlyAtTheNextPaint) {
  CMaintInfoWnd* panel = MakePanel();
  // Looks for a dark pixel, all three colours below 0x80, where the status text begins; the
  // panel's own background gives none, as the first check confirms.
  auto inked = [&] {
    CClientDC dc(panel);
    for (int y = 6; y < 20; ++y) {
      for (int x = 34; x < 60; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80) return true;
      }
    }
    return false;
  };
  ASSERT_FALSE(inked());
  panel->SetStatusText("受信を停止しました", FALSE);
  EXPECT_FALSE(inked());
  panel->Invalidate();
  panel->UpdateWindow();
  EXPECT_TRUE(inked());
  // The text is emptied and painted, so ink found after the next call can come only from its own
  // repaint.
  panel->SetStatusText("", FALSE);
  panel->Invalidate();
  panel->UpdateWindow();
  panel->SetStatusText("ログインしました。", TRUE);
  EXPECT_TRUE(inked());
}

TEST_F(MaintInfoWndTest, LampsShowTheirFunctionsOnOrOff) {
  // A COLORREF holds red in its lowest byte, so these are a bright and a dark red.
  const COLORREF lit = 0x0000FF;
  const COLORREF dark = 0x000040;
  const int xs[4] = {380, 432, 484, 536};
  auto lampColours = [&](CMaintInfoWnd* panel) {
    panel->Invalidate();
    panel->UpdateWindow();
    CClientDC dc(panel);
    std::vector<COLORREF> colours;
    // The sample lies 7 pixels right of a lamp's left edge and 10 below its top at 3, inside the
    // lamp.
    for (int x : xs) colours.push_back(dc.GetPixel(x + 7, 3 + 10));
    return colours;
  };
  CMaintInfoWnd* panel = MakePanel();
  SysEnv::Receive::AutoReceive = 1;
  SysEnv::Receive::AutoReceiveMode = 0;
  SysEnv::Receive::AutoQuery = 1;
  SysEnv::RealSort::RSortAuto = 1;
  SysEnv::Alarm::AlarmCtrl = 3;
  EXPECT_EQ(lampColours(panel), (std::vector<COLORREF>{lit, lit, lit, lit}));
  panel->SetStatusText("株価データを受信しました。(銘柄数 2):", TRUE);
  PictureFolder pictures;
  EXPECT_EQ(UnshownInSavedPicture(panel, pictures + "status-panel-lamps-on.png"), "");

  // The import lamp is the import at a time only; alarms are bit 0 of AlarmCtrl.
  SysEnv::Receive::AutoReceiveMode = 1;
  // AutoReceive itself is still 1, so the first lamp goes dark through the mode alone. An
  // AlarmCtrl of 2 is not zero but has bit 0 clear, so the last lamp goes dark too.
  SysEnv::Receive::AutoQuery = 0;
  SysEnv::RealSort::RSortAuto = 0;
  SysEnv::Alarm::AlarmCtrl = 2;
  EXPECT_EQ(lampColours(panel), (std::vector<COLORREF>{dark, dark, dark, dark}));
  EXPECT_EQ(UnshownInSavedPicture(panel, pictures + "status-panel-lamps-off.png"), "");
}

TEST_F(MaintInfoWndTest, NoticesAreLoadedAtConstructionAndSavedWhenTheWindowGoes) {
  // Forty records are the most the panel keeps, so this is the largest file that loads without a
  // report.
  system_.Put("MaintInf.dat", NoticesFile(40, 40));
  CMaintInfoWnd* panel = MakePanel();
  ASSERT_EQ(panel->NoticeCount(), 40);
  EXPECT_EQ(panel->Notice(39).name[0], 'A' + 39 % 26);
  panel_.reset();
  // The file is compared byte by byte, so heading, count and every record must be written just as
  // they were read.
  EXPECT_EQ(system_.Get("MaintInf.dat"), NoticesFile(40, 40));
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(MaintInfoWndTest, ADamagedFileIsReportedKeptAndGivesItsWholeRecordsUpToForty) {
  struct Case {
    const char* what;
    std::string bytes;
    int notices;
  };
  // The first file counts 5 records but holds 3 and 20 bytes of a fourth, so 3 are kept. The
  // second really holds 55, and the panel stops at 40.
  for (const Case& c : {Case{"truncated", NoticesFile(5, 3) + std::string(20, 'Z'), 3},
                        Case{"counting more than forty", NoticesFile(55, 55), 40}}) {
    SCOPED_TRACE(c.what);
    panel_.reset();  // the previous case's panel saves as it goes
    system_.Put("MaintInf.dat", c.bytes);
    testhooks::Reset();
    testhooks::QueueButton(IDOK);
    CMaintInfoWnd* panel = MakePanel();
    EXPECT_EQ(panel->NoticeCount(), c.notices);
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(Cp932Text(ShownTexts()[0]), Cp932Text("メンテナンス情報ファイルの読み込みに失敗しました。"));
    // Checked while the panel still exists, because its save on closing would replace the damaged
    // file with the records it kept.
    EXPECT_EQ(system_.Get("MaintInf.dat"), c.bytes);
  }
}

TEST_F(MaintInfoWndTest, AFailedSaveIsReportedAndKeepsThePreviousFile) {
  system_.Put("MaintInf.dat", NoticesFile(2, 2));
  MakePanel();
  {
    // The folder is locked only around the reset, where the save happens; it is writable again
    // before the file is checked and the scratch folder goes.
    ReadOnlyFolder locked(system_.path());
    testhooks::QueueButton(IDOK);
    panel_.reset();
  }
  EXPECT_EQ(Cp932Text(ShownTexts().at(0)), Cp932Text("メンテナンス情報ファイルの保存に失敗しました。"));
  EXPECT_EQ(system_.Get("MaintInf.dat"), NoticesFile(2, 2));
  // The notices file is the only one in the folder, so the failed save left no partly written file
  // beside it.
  EXPECT_EQ(system_.Count(), 1u);
}

}  // namespace
