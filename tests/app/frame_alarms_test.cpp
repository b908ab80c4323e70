// The frame's price alarms: the test after a quote, the alarm history, the alarm log (command
// 1145) and the issue information dialog (command 1160, and Enter or a double click set to
// ｱﾗｰﾑ設定).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame_fixture.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/controls.h"
#include "platform/win/files.h"
#include "platform/win/message_queue.h"
#include "platform/win/sound.h"
#include "platform/win/text.h"
#include "realtime/alarm_log_dlg.h"
#include "realtime/engine/alarm_history.h"
#include "realtime/issue_info_dlg.h"
#include "realtime/issue_list_wnd.h"
#include "resources/realtime_dialog_resources.h"
#include "settings/issue_table_settings.h"
#include "settings/sys_env.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

struct TestIssue {
  WORD code;
  BYTE market;
  const char* name;
};

// A frame whose current group lists the issues, in slot order, each quoted at 09:05.
class FrameAlarmsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    savedCtrl_ = SysEnv::Alarm::AlarmCtrl;
  }
  // The loop runs up to IssueCount, so the counts may be cleared only after the slots are freed.
  // The table and the alarm setting are global and would otherwise carry over into the next test.
  void TearDown() override {
    FrameFixture::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = theIssueTable.CurrentGroupCount = 0;
    theIssueTable.CurrentGroupPos = 0;
    SysEnv::Alarm::AlarmCtrl = savedCtrl_;
  }

  // Issue i gets slot i and also position i of the current group, so in these tests a group
  // position and an issue index are the same number.
  CVtr_Frame* OpenWithIssues(std::initializer_list<TestIssue> issues) {
    CVtr_Frame* f = OpenFrame();
    SHORT i = 0;
    for (const TestIssue& t : issues) {
      EXPECT_EQ(AllocIssueSlot(i), 1u);
      IssueEntry& e = *IssueEntryTable[i];
      e.code = t.code;
      e.flags = t.market;
      std::strcpy(e.name, t.name);
      // The hour is in the high byte and the minute in the low one, so this is printed as 9:05.
      e.quoteTime = 0x0905;
      e.status = ISSUE_HAS_QUOTE;
      CurrentGroupList[i]->issueIndex = static_cast<WORD>(i);
      ++i;
    }
    // The counts are set last, once the slots exist, and all three are equal because every issue
    // has a code and belongs to the group.
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = theIssueTable.CurrentGroupCount = i;
    return f;
  }

  std::string History() const { return scratch_.Get("data/Sysdt/AlarmHis.Dat"); }

  SHORT savedCtrl_ = 2;
};

// Bit 0 of AlarmCtrl turns the alarms on and bit 1 moves a crossed level to the price. So 3
// signals and moves, 1 signals and keeps the level, and 2 does nothing because bit 0 is clear.
TEST_F(FrameAlarmsTest, CrossedLevelsSoundAndAreWrittenAndWithBitOneMoveToThePrice) {
  struct Case {
    const char* what;
    SHORT ctrl;
    BYTE watched;
    LONG rise, fall, price;
    std::vector<std::string> sounds;
    const char* history;
    // A crossing is strict: a price equal to a level is silent. A level of 0 still counts as a
    // level, so price 5 signals a rise over 0. A price of 0 means there is no quote and is
    // ignored, although it lies below the fall level of 50.
    LONG riseAfter, fallAfter;
  } cases[] = {
      {"rise, moved", 3, 1, 100, 50, 101, {"AlarmUp.wav"}, "東１, 1301, 極洋        ,  9:05,    100,    101, 上昇\r\n", 101, 50},
      {"fall, moved", 3, 1, 100, 50, 49, {"AlarmDown.wav"}, "東１, 1301, 極洋        ,  9:05,     50,     49, 下降\r\n", 100, 49},
      {"rise, kept", 1, 1, 100, 50, 101, {"AlarmUp.wav"}, "東１, 1301, 極洋        ,  9:05,    100,    101, 上昇\r\n", 100, 50},
      {"at the rise level", 3, 1, 100, 50, 100, {}, "", 100, 50},
      {"at the fall level", 3, 1, 100, 50, 50, {}, "", 100, 50},
      {"levels of 0", 1, 1, 0, 0, 5, {"AlarmUp.wav"}, "東１, 1301, 極洋        ,  9:05,      0,      5, 上昇\r\n", 0, 0},
      {"alarms off", 2, 1, 100, 50, 101, {}, "", 100, 50},
      {"not watched", 3, 0, 100, 50, 101, {}, "", 100, 50},
      {"no price", 3, 1, 100, 50, 0, {}, "", 100, 50},
  };
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}});
  IssueEntry& e = *IssueEntryTable[0];
  for (const Case& c : cases) {
    // Lines are appended to the history, so each case starts without the file and then compares
    // the whole content.
    DeleteFile(AlarmHistoryPath());
    SysEnv::Alarm::AlarmCtrl = c.ctrl;
    e.alarmFlags = c.watched;
    e.riseAlarm = c.rise;
    e.fallAlarm = c.fall;
    e.current = c.price;
    // Made anew inside the loop, so the sounds compared are those of this case alone.
    SoundRecorder sounds;
    f->CheckAlarm(0, c.price);
    std::vector<std::string> played;
    for (const SoundRecorder::Call& call : sounds.Calls()) played.push_back(call.sound);
    EXPECT_EQ(played, c.sounds) << c.what;
    EXPECT_EQ(Cp932Text(History()), Cp932Text(c.history)) << c.what;
    EXPECT_EQ(e.riseAlarm, c.riseAfter) << c.what;
    EXPECT_EQ(e.fallAlarm, c.fallAfter) << c.what;
  }
}

// With AlarmCtrl 3 the first 101 passes 100 and moves the level to 101. The second 101 is no
// longer above the level and stays silent. Then 102 passes 101 and moves it to 102, which makes
// two sounds and two lines, the second naming 101 as the level crossed.
TEST_F(FrameAlarmsTest, AMovedLevelSignalsAgainOnlyAtAHigherPrice) {
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}});
  SysEnv::Alarm::AlarmCtrl = 3;
  IssueEntry& e = *IssueEntryTable[0];
  e.alarmFlags = 1;
  e.riseAlarm = 100;
  e.fallAlarm = 10;
  SoundRecorder sounds;
  for (LONG price : {101, 101, 102}) {
    e.current = price;
    f->CheckAlarm(0, price);
  }
  EXPECT_EQ(sounds.Calls().size(), 2u);
  EXPECT_EQ(e.riseAlarm, 102);
  EXPECT_EQ(Cp932Text(History()), Cp932Text("東１, 1301, 極洋        ,  9:05,    100,    101, 上昇\r\n"
                                            "東１, 1301, 極洋        ,  9:05,    101,    102, 上昇\r\n"));
}

// The log first fills itself from the history file and after that takes each crossing directly
// from CheckAlarm while it is open.
TEST_F(FrameAlarmsTest, AlarmLogShowsTheHistoryThenEveryNewCrossingUntilItCloses) {
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}, {7203, 4, "トヨタ自動車"}});
  scratch_.Put("data/Sysdt/AlarmHis.Dat",
               "東１, 1301, 極洋        ,  9:05,    100,    101, 上昇\r\n"
               "東１, 1301, 極洋        ,  9:06,     50,     49, 下降\r\n");
  f->SendMessage(WM_COMMAND, 1145, 0);
  ASSERT_NE(g_pAlarmLogWnd, nullptr);
  CAlarmLogDlg* log = g_pAlarmLogWnd;
  EXPECT_TRUE(log->IsWindowVisible());
  // Sending the command again must keep the same window, because g_pAlarmLogWnd has room for a
  // single log.
  f->SendMessage(WM_COMMAND, 1145, 0);
  EXPECT_EQ(g_pAlarmLogWnd, log);  // one at a time
  auto* list = static_cast<CListBox*>(log->GetDlgItem(IDC_ALARM_LIST));
  ASSERT_EQ(list->GetCount(), 2);
  // Reads the total, the rises and the falls from the dialog as one string, so a failure shows all
  // three together.
  auto counts = [&] {
    return std::to_string(log->GetDlgItemInt(IDC_ALARM_TOTAL)) + " " + std::to_string(log->GetDlgItemInt(IDC_ALARM_RISES)) +
           " " + std::to_string(log->GetDlgItemInt(IDC_ALARM_FALLS));
  };
  // The counts start from the lines already in the file, here one rise and one fall.
  EXPECT_EQ(counts(), "2 1 1");

  SysEnv::Alarm::AlarmCtrl = 3;
  SoundRecorder sounds;
  // The price of 4000 is below the fall level of 4100, so the third line is a fall and the counts
  // go from 2 1 1 to 3 1 2.
  IssueEntry& e = *IssueEntryTable[1];
  e.alarmFlags = 1;
  e.riseAlarm = 5000;
  e.fallAlarm = 4100;
  e.current = 4000;
  // A final quote is written as 確定 in the column where the other lines show the time.
  e.status |= ISSUE_FINAL_QUOTE;
  f->CheckAlarm(1, 4000);
  ASSERT_EQ(list->GetCount(), 3);
  CString line;
  list->GetText(2, line);
  EXPECT_EQ(Cp932Text(line.GetString()), Cp932Text("ＨＣ, 7203, トヨタ自動車, 確定 ,   4100,   4000, 下降"));
  EXPECT_EQ(counts(), "3 1 2");

  // Deleting empties the list and the file; the counts stay.
  log->SendMessage(WM_COMMAND, IDC_ALARM_DELETE, 0);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_FALSE(scratch_.Has("data/Sysdt/AlarmHis.Dat"));
  EXPECT_EQ(counts(), "3 1 2");

  // The pointer is checked after the queued messages have run, so a close that finishes through
  // the queue is complete by then.
  log->SendMessage(WM_COMMAND, IDCANCEL, 0);
  PumpPendingMessages();
  EXPECT_EQ(g_pAlarmLogWnd, nullptr);
}

TEST_F(FrameAlarmsTest, AnUnreadableHistoryIsToldAndTheLogStillOpens) {
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}});
  // A history whose first read fails: this process's memory file, where nothing is mapped at 0.
  std::filesystem::create_symlink("/proc/self/mem", scratch_ + "data/Sysdt/AlarmHis.Dat");
  testhooks::Reset();
  // The answer has to be queued before the command, because the message box opens and is answered
  // inside SendMessage.
  testhooks::QueueButton(IDOK);
  f->SendMessage(WM_COMMAND, 1145, 0);
  ASSERT_NE(g_pAlarmLogWnd, nullptr);
  auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Cp932Text(shown[0].text),
            Cp932Text("ファイルアクセス中に例外が発生しました。アラーム履歴を表示できません。\n\n< ｴﾗｰNO. 5 >"));
  // Nothing could be read, so the counts start at 0 although the history file exists.
  EXPECT_EQ(g_pAlarmLogWnd->GetDlgItemInt(IDC_ALARM_TOTAL), 0u);
  // Crossings go on being signalled; only their lines are lost.
  SysEnv::Alarm::AlarmCtrl = 1;
  // Price 2 is above the rise level of 1, so this crossing sounds and raises the total of the open
  // log from 0 to 1.
  IssueEntry& e = *IssueEntryTable[0];
  e.alarmFlags = 1;
  e.riseAlarm = 1;
  e.current = 2;
  SoundRecorder sounds;
  f->CheckAlarm(0, 2);
  EXPECT_EQ(sounds.Calls().size(), 1u);
  EXPECT_EQ(g_pAlarmLogWnd->GetDlgItemInt(IDC_ALARM_TOTAL), 1u);
}

// The second issue is made current so that a dialog which simply took the first one would fail.
TEST_F(FrameAlarmsTest, IssueInformationOpensForTheCurrentIssue) {
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}, {7203, 4, "トヨタ自動車"}});
  theIssueTable.CurrentGroupPos = 1;
  f->SendMessage(WM_COMMAND, 1160, 0);
  EXPECT_EQ(g_issueInfoDlg.ShownIssue(), 1);
  EXPECT_TRUE(g_issueInfoDlg.IsWindowVisible());
  CString code;
  g_issueInfoDlg.GetDlgItemText(IDC_INFO_CODE, code);
  EXPECT_STREQ(code, "7203");
  g_issueInfoDlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(g_issueInfoDlg.IsWindowVisible());
  // Cancel hides the dialog and leaves its window in place, so the one global dialog can be shown
  // again.
  EXPECT_NE(g_issueInfoDlg.m_hWnd, 0u);
}

// Ends the program's loop, and refreshes the issue information dialog as a quote batch does, when
// asked from another thread.
class BatchLoopHost : public CWnd {
 public:
  // The two numbers have to differ from each other, since the message map picks the handler by
  // them.
  static constexpr UINT WM_END_LOOP = WM_APP + 0x1f1;
  static constexpr UINT WM_QUOTE_BATCH = WM_APP + 0x1f2;
  // Counted on the loop's thread and read by the test after the loop has ended.
  int batches = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnEndLoop(WPARAM, LPARAM) {
    // Quitting affects the message queue of the calling thread. The driver therefore posts
    // WM_END_LOOP to this window, and the quit happens on the thread that is inside app_.Run.
    PostQuitMessage(0);
    return 0;
  }
  // A batch that gives the shown issue a new current price.
  LRESULT OnQuoteBatch(WPARAM issue, LPARAM) {
    // One step per batch makes the batches countable in the dialog: three of them take a price of
    // 1000 to 1003.
    IssueEntryTable[issue]->current += 1;
    UpdatedIssueList list{};
    list.issue[0] = static_cast<WORD>(issue);
    list.count = 1;
    g_issueInfoDlg.RefreshIfShown(list);
    ++batches;
    return 0;
  }
};

BEGIN_MESSAGE_MAP(BatchLoopHost, CWnd)
ON_MESSAGE(WM_END_LOOP, OnEndLoop)
ON_MESSAGE(WM_QUOTE_BATCH, OnQuoteBatch)
END_MESSAGE_MAP()

using FrameAlarmsOnX = FrameAlarmsTest;

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper
// function it would leave the helper and let the test body go on.
#define SKIP_UNLESS_ON_X() \
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display"

// A person's double-click on a ＨＣ line selects that issue, Alt+D deletes the history and Escape
// closes the log.
TEST_F(FrameAlarmsOnX, AlarmLogTakesADoubleClickAltDAndEscape) {
  SKIP_UNLESS_ON_X();
  // Two issues share the code 7203 and differ in market. The ＨＣ line has to select index 2; a
  // search by code alone would stop at index 1.
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}, {7203, 0, "トヨタ自動車"}, {7203, 4, "トヨタ自動車"}});
  scratch_.Put("data/Sysdt/AlarmHis.Dat",
               "東１, 1301, 極洋        ,  9:05,    100,    101, 上昇\r\n"
               "ＨＣ, 7203, トヨタ自動車, 確定 ,   4100,   4000, 下降\r\n");
  theIssueTable.CurrentGroupPos = 0;
  WithoutScript real;
  f->SendMessage(WM_COMMAND, 1145, 0);
  ASSERT_NE(g_pAlarmLogWnd, nullptr);
  auto* list = static_cast<CListBox*>(g_pAlarmLogWnd->GetDlgItem(IDC_ALARM_LIST));
  CRect row;
  // Row 1 is the ＨＣ line. Its rectangle is relative to the list box, while the driver clicks at
  // screen positions, hence the conversion below.
  ASSERT_NE(list->GetItemRect(1, &row), LB_ERR);
  CPoint onRow = row.CenterPoint();
  list->ClientToScreen(&onRow);
  BatchLoopHost host;
  // A tiny window that serves as the address for the driver's messages.
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  PictureFolder pictures;
  const std::string title = Cp932ToUtf8("監視アラームログ");
  // The driver runs on its own thread while this one handles the messages. It uses locals of the
  // test by reference, so it must be joined before they go away.
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForWindow(title));
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "alarm-log-x.png");
    x.DoubleClick(onRow.x, onRow.y);
    // The keys go to whichever window has the focus, so the log must have it again after the
    // double click before Alt+D is sent.
    ASSERT_TRUE(x.WaitForFocus(title));
    x.Key("alt+d");
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(title));
    host.PostMessage(BatchLoopHost::WM_END_LOOP);
  });
  // Blocks until the driver's WM_END_LOOP arrives; the results are checked after that and after
  // the join.
  app_.Run();
  driver.Join();
  PumpPendingMessages();
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 2);
  EXPECT_FALSE(scratch_.Has("data/Sysdt/AlarmHis.Dat"));
  EXPECT_EQ(g_pAlarmLogWnd, nullptr);
  host.DestroyWindow();
}

// Digits typed into the rise level survive the quote batches that refresh the dialog, letters are
// refused, Space ticks the alarm box and Escape hides the dialog.
TEST_F(FrameAlarmsOnX, IssueInformationKeepsTheTypedLevelThroughRefreshes) {
  SKIP_UNLESS_ON_X();
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}});
  SysEnv::Alarm::AlarmCtrl = 3;
  IssueEntry& e = *IssueEntryTable[0];
  e.open = 1000;
  e.current = 1000;
  // Set beforehand to show that typing a rise level leaves the fall level as it was.
  e.fallAlarm = 900;
  WithoutScript real;
  f->SendMessage(WM_COMMAND, 1160, 0);
  BatchLoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  PictureFolder pictures;
  const std::string title = Cp932ToUtf8("銘柄情報");
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title));
    x.Key("space");
    // The letters must leave no trace: had a and b been accepted, the four BackSpaces below would
    // leave 12 and the final level would be 1277 instead of 77.
    for (const char* key : {"1", "2", "3", "4", "a", "b"}) x.Key(key);
    host.PostMessage(BatchLoopHost::WM_QUOTE_BATCH, 0);
    // The batch is only posted, so the driver waits until it has been handled before sending more
    // keys.
    ASSERT_TRUE(x.WaitIdle());
    // An emptied edit stays empty through a batch, so the next digits are all the level.
    for (int i = 0; i < 4; ++i) x.Key("BackSpace");
    host.PostMessage(BatchLoopHost::WM_QUOTE_BATCH, 0);
    ASSERT_TRUE(x.WaitIdle());
    x.Key("7");
    x.Key("7");
    host.PostMessage(BatchLoopHost::WM_QUOTE_BATCH, 0);
    ASSERT_TRUE(x.WaitIdle());
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "issue-info-x.png");
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(title));
    host.PostMessage(BatchLoopHost::WM_END_LOOP);
  });
  app_.Run();
  driver.Join();
  EXPECT_EQ(host.batches, 3);
  EXPECT_EQ(e.alarmFlags & 1, 1);
  EXPECT_EQ(e.riseAlarm, 77);
  EXPECT_EQ(e.fallAlarm, 900);
  CString rise, current;
  g_issueInfoDlg.GetDlgItemText(IDC_INFO_RISE, rise);
  g_issueInfoDlg.GetDlgItemText(IDC_INFO_CURRENT, current);
  EXPECT_STREQ(rise, "77");
  // 1000 plus three batches: the dialog really was refreshed each time, while the typed 77 stayed
  // in its field.
  EXPECT_STREQ(current, "1003");
  EXPECT_FALSE(g_issueInfoDlg.IsWindowVisible());
  host.DestroyWindow();
}

// A click on the alarm box gives the keys to the rise level, where digits go at once; from the box
// Tab walks the levels in the template's order: the rise level, then the fall level.
TEST_F(FrameAlarmsOnX, AClickOnTheAlarmBoxLeadsToTheRiseLevelAndTabWalksTheTemplatesOrder) {
  SKIP_UNLESS_ON_X();
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}});
  SysEnv::Alarm::AlarmCtrl = 3;
  IssueEntry& e = *IssueEntryTable[0];
  WithoutScript real;
  f->SendMessage(WM_COMMAND, 1160, 0);
  CRect box;
  // GetWindowRect gives screen coordinates, so the click below needs no conversion.
  g_issueInfoDlg.GetDlgItem(IDC_INFO_ALARM)->GetWindowRect(&box);
  BatchLoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  const std::string title = Cp932ToUtf8("銘柄情報");
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title));
    // Six pixels in from the left edge, at half height, hits the tick box itself.
    x.Click(box.left + 6, box.CenterPoint().y);
    x.Key("6");  // the rise level has the keys, its text selected
    x.Key("shift+Tab");  // back to the box
    x.Key("Tab");
    // Coming back by Tab selects the old text, so 500 replaces the 6 typed before; without that
    // the level would not end as 500.
    for (const char* key : {"5", "0", "0"}) x.Key(key);
    x.Key("Tab");
    for (const char* key : {"4", "0", "0"}) x.Key(key);
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(title));
    host.PostMessage(BatchLoopHost::WM_END_LOOP);
  });
  app_.Run();
  driver.Join();
  EXPECT_EQ(e.alarmFlags & 1, 1);
  EXPECT_EQ(e.riseAlarm, 500);
  EXPECT_EQ(e.fallAlarm, 400);
  host.DestroyWindow();
}

// With ｱﾗｰﾑ設定 (4) as the action of Enter and of a double click, Enter on the board and a double
// click on a row of the issue list each open the issue information and alarm dialog of the issue
// they make current.
TEST_F(FrameAlarmsOnX, AlarmSettingOpensTheIssueInformationFromEnterAndADoubleClick) {
  SKIP_UNLESS_ON_X();
  CVtr_Frame* f = OpenWithIssues({{1301, 0, "極洋"}, {7203, 0, "トヨタ自動車"}});
  // These settings are global, so the old values are kept here and put back at the end of the
  // test.
  const SHORT savedEnter = SysEnv::Common::SelectInfoEnter, savedClick = SysEnv::Common::SelectInfoClick;
  SysEnv::Common::SelectInfoEnter = SysEnv::Common::SelectInfoClick = 4;
  BatchLoopHost host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "loop", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
  CString frameTitle;
  f->GetWindowText(frameTitle);
  const std::string title = Cp932ToUtf8(frameTitle.GetString());
  const std::string info = Cp932ToUtf8("銘柄情報");
  PictureFolder pictures;
  WithoutScript real;

  f->SendMessage(WM_COMMAND, 1121, 0);  // the board
  // The second issue is current for Enter; the double click further down is on the first row, so
  // each way of opening has to show a different issue.
  theIssueTable.CurrentGroupPos = 1;
  // The driver waits for the frame to have the focus before it presses Enter, so the frame is
  // brought to the front first.
  f->SetForegroundWindow();
  XDriver onBoard([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(info)) << "Enter on the board";
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "alarm-setting-enter-x.png");
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(info));
    // Ends the first of two loops. The host stays alive and ends the second one as well.
    host.PostMessage(BatchLoopHost::WM_END_LOOP);
  });
  app_.Run();
  onBoard.Join();
  EXPECT_EQ(g_issueInfoDlg.ShownIssue(), 1);
  CString code;
  g_issueInfoDlg.GetDlgItemText(IDC_INFO_CODE, code);
  EXPECT_STREQ(code, "7203");

  // The issue list's first row, double-clicked.
  f->SendMessage(WM_COMMAND, 1120, 0);
  PumpPendingMessages();
  ASSERT_NE(g_pIssueListView, nullptr);
  CRect client;
  g_pIssueListView->GetClientRect(&client);
  // A negative x means that no point of row 0 has been found yet, and it is also what keeps both
  // loops going.
  CPoint row(-1, -1);
  // Tries points 4 pixels apart across and 2 down until HitTest answers row 0. The point is then
  // moved by 8 and 4 to click inside the row and not on its edge.
  for (int y = client.top; y < client.bottom && row.x < 0; y += 2)
    for (int x = client.left; x < client.right && row.x < 0; x += 4)
      if (g_pIssueListView->Grid().HitTest(x, y, 0, theIssueTable.CurrentGroupCount) == 0) row = CPoint(x + 8, y + 4);
  ASSERT_GE(row.x, 0);
  g_pIssueListView->ClientToScreen(&row);
  f->SetForegroundWindow();
  XDriver onList([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(title));
    x.DoubleClick(row.x, row.y);
    ASSERT_TRUE(x.WaitForFocus(info)) << "a double click on the issue list";
    x.Key("Escape");
    EXPECT_TRUE(x.WaitWindowGone(info));
    host.PostMessage(BatchLoopHost::WM_END_LOOP);
  });
  app_.Run();
  onList.Join();
  // The double click moved the current position from 1 back to 0, and the dialog followed it.
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
  EXPECT_EQ(g_issueInfoDlg.ShownIssue(), 0);
  SysEnv::Common::SelectInfoEnter = savedEnter;
  SysEnv::Common::SelectInfoClick = savedClick;
  host.DestroyWindow();
}

}  // namespace
