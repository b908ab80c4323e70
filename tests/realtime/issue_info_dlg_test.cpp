// The issue information dialog on its own, with an owner that records the alarm switches.
#include "realtime/issue_info_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/quote_mark_table.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "resources/realtime_dialog_resources.h"
#include "settings/issue_table_settings.h"
#include "tests/support/cp932_printer.h"

namespace {

// Stands in for the dialog's owner and keeps every alarm switch in order of arrival, as pairs of
// issue slot and new state (1 on, 0 off), so that a test can check both the values and their
// number.
class SwitchRecorder : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> switches;

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnSwitch(WPARAM issue, LPARAM on) {
    switches.emplace_back(issue, on);
    return 1;
  }
};

// The map ties the dialog's notice, WM_USER + 64, to OnSwitch; a different number on either side
// would leave the list empty without any error.
BEGIN_MESSAGE_MAP(SwitchRecorder, CWnd)
ON_MESSAGE(WM_USER + 64, OnSwitch)
END_MESSAGE_MAP()

class IssueInfoDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    // AlarmCtrl is a program-wide setting that the tests change, so its value is kept here and put
    // back in TearDown.
    savedCtrl_ = SysEnv::Alarm::AlarmCtrl;
    ASSERT_TRUE(owner_.CreateEx(0, kAfxWndClass, "owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    ASSERT_EQ(AllocIssueSlot(0), 1u);
    // The slot is allocated directly, so both counts are set by hand to agree with it; TearDown
    // sets them back to zero when it frees the slot.
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = 1;
    e_ = IssueEntryTable[0];
    e_->code = 1301;
    std::strcpy(e_->name, "極洋");
    ASSERT_TRUE(g_issueInfoDlg.Create(&owner_));
  }
  void TearDown() override {
    // The dialog is a global object with a window owned by owner_, so its window goes first, while
    // its owner still exists. Messages left over are pumped before the slot they may refer to is
    // freed.
    g_issueInfoDlg.DestroyWindow();
    owner_.DestroyWindow();
    PumpPendingMessages();
    FreeIssueSlot(0);
    theIssueTable.IssueCount = theIssueTable.CodedIssueCount = 0;
    SysEnv::Alarm::AlarmCtrl = savedCtrl_;
  }
  std::string Text(int id) {
    CString text;
    g_issueInfoDlg.GetDlgItemText(id, text);
    return text.GetString();
  }
  bool Enabled(int id) { return g_issueInfoDlg.GetDlgItem(id)->IsWindowEnabled(); }
  void Click(BOOL tick) {
    // CheckDlgButton changes the tick without sending a notification, so the BN_CLICKED a real
    // click gives is sent by hand. The pump afterwards delivers whatever was posted to the owner.
    g_issueInfoDlg.CheckDlgButton(IDC_INFO_ALARM, tick);
    g_issueInfoDlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INFO_ALARM, BN_CLICKED),
                               static_cast<LPARAM>(g_issueInfoDlg.GetDlgItem(IDC_INFO_ALARM)->GetSafeHwnd()));
    PumpPendingMessages();
  }

  SwitchRecorder owner_;
  IssueEntry* e_ = nullptr;
  SHORT savedCtrl_ = 2;
};

TEST_F(IssueInfoDlgTest, FieldsShowTheIssueAndItsQuote) {
  const std::string noPrice = g_quoteMarkTable.fullWidth[3];
  // The time packs the hour in its high byte and the minute in its low byte: 0x091E is 9 and 30.
  // pctClose counts tenths of a percent, so 15 shows as +  1.5 and -23 as -2.3.
  struct Case {
    const char* what;
    WORD code;
    BYTE flags;
    WORD status, time, day;
    LONG open;
    SHORT pctClose;
    BYTE currentMark;
    std::vector<std::pair<int, std::string>> shown;
  } cases[] = {
      {"never quoted", 1301, 0, 0, 0, 0, 0, 0, 0,
       {{IDC_INFO_MARKET, "東証１部"}, {IDC_INFO_CODE, "1301"}, {IDC_INFO_TIME, "未受信"}, {IDC_INFO_DAY, "-- 日"},
        {IDC_INFO_CHANGE_CLOSE, "  0.0"}, {IDC_INFO_VOLUME_UNIT, "1000"}, {IDC_INFO_PRICE_UNIT, "1"}, {IDC_INFO_URL, ""}}},
      {"traded", 1301, 4 | ISSUE_VOLUME_UNIT_ONE | ISSUE_PRICE_UNIT_100, ISSUE_HAS_QUOTE, 0x091E, 15, 500, 15, 0,
       {{IDC_INFO_MARKET, "ＨＣ"}, {IDC_INFO_TIME, " 9 : 30"}, {IDC_INFO_DAY, "15 日"}, {IDC_INFO_OPEN, "500"},
        {IDC_INFO_CHANGE_CLOSE, "+  1.5"}, {IDC_INFO_VOLUME_UNIT, "1"}, {IDC_INFO_PRICE_UNIT, "100"}}},
      {"ask and bid only", 1301, 3, ISSUE_HAS_QUOTE, 0x091E, 1, 0, -23, 3,
       {{IDC_INFO_MARKET, "東Ｍ"}, {IDC_INFO_TIME, " 9 / 30"}, {IDC_INFO_CURRENT, noPrice}, {IDC_INFO_CHANGE_CLOSE, " -2.3"}}},
      {"final", ISSUE_CODE_AVERAGE, 6, ISSUE_HAS_QUOTE | ISSUE_FINAL_QUOTE, 0, 1, 1, 0, 0,
       {{IDC_INFO_MARKET, "ＨＣ"}, {IDC_INFO_TIME, "確定"}, {IDC_INFO_VOLUME_UNIT, "百万"}}},
      {"weekly", ISSUE_NO_CODE, 5, ISSUE_HAS_QUOTE | ISSUE_WEEKLY_TOTAL, 0, 1, 1, 0, 0,
       {{IDC_INFO_MARKET, "ＪＱ"}, {IDC_INFO_CODE, "????"}, {IDC_INFO_TIME, "週集計"}}},
  };
  // All cases reuse slot 0, so each one sets every field that differs between cases; a field left
  // out would carry over from the case before. The low bits of flags pick the market: 0, 3 and 5
  // give three markets, 4 and 6 the same one.
  for (const Case& c : cases) {
    e_->code = c.code;
    e_->flags = c.flags;
    e_->status = c.status;
    e_->quoteTime = c.time;
    e_->quoteDay = c.day;
    e_->open = c.open;
    e_->pctClose = c.pctClose;
    e_->marks[MARK_CURRENT] = c.currentMark;
    g_issueInfoDlg.ShowIssue(0);
    for (const auto& [id, text] : c.shown) EXPECT_EQ(Cp932Text(Text(id)), Cp932Text(text)) << c.what << " " << id;
  }
  // The volume is a floating-point value, and its fraction must reach the field.
  e_->volume = 1234.5;
  g_issueInfoDlg.ShowIssue(0);
  EXPECT_EQ(Text(IDC_INFO_VOLUME), "1234.5");
}

TEST_F(IssueInfoDlgTest, WithAlarmsOffTheBoxIsClearedAndTheLevelsStay) {
  // The value 2 has bit 0 clear, which counts as alarms off although the setting is not zero.
  SysEnv::Alarm::AlarmCtrl = 2;
  e_->alarmFlags = 1;
  e_->riseAlarm = 300;
  g_issueInfoDlg.ShowIssue(0);
  EXPECT_FALSE(Enabled(IDC_INFO_ALARM));
  EXPECT_EQ(g_issueInfoDlg.IsDlgButtonChecked(IDC_INFO_ALARM), 0u);
  EXPECT_FALSE(Enabled(IDC_INFO_RISE));
  EXPECT_FALSE(Enabled(IDC_INFO_FALL_YEN));
  // The command goes straight to the dialog, past the disabled box, so the handler itself has to
  // refuse it: no notice to the owner, and the issue's flag and level stay as they were.
  Click(TRUE);
  EXPECT_TRUE(owner_.switches.empty());
  EXPECT_EQ(e_->alarmFlags, 1);
  EXPECT_EQ(e_->riseAlarm, 300);
}

TEST_F(IssueInfoDlgTest, TheAlarmBoxSwitchesTheIssuesAlarmAndTellsTheOwner) {
  SysEnv::Alarm::AlarmCtrl = 1;
  g_issueInfoDlg.ShowIssue(0);
  EXPECT_TRUE(Enabled(IDC_INFO_ALARM));
  EXPECT_FALSE(Enabled(IDC_INFO_RISE));
  // A level typed changes the issue at once, also while its alarm is off.
  g_issueInfoDlg.SetDlgItemText(IDC_INFO_RISE, "1200");
  // The second level is checked only after the click, which shows that switching the alarm on
  // keeps levels typed while it was off.
  g_issueInfoDlg.SetDlgItemText(IDC_INFO_FALL, "800");
  EXPECT_EQ(e_->riseAlarm, 1200);
  Click(TRUE);
  EXPECT_EQ(e_->alarmFlags & 1, 1);
  EXPECT_EQ(e_->fallAlarm, 800);
  EXPECT_TRUE(Enabled(IDC_INFO_RISE));
  EXPECT_TRUE(Enabled(IDC_INFO_RISE_LABEL));
  Click(FALSE);
  EXPECT_EQ(e_->alarmFlags & 1, 0);
  EXPECT_FALSE(Enabled(IDC_INFO_FALL));
  // One notice for each click, first on and then off, both for slot 0; the typed levels send none.
  EXPECT_EQ(owner_.switches, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 1}, {0, 0}}));
}

// Reading stops at the first character that is not a digit, and after nine digits. 4294967295
// would wrap to -1 in 32 bits but gives 429496729, and the largest nine-digit number, 999999999,
// still fits a LONG.
TEST_F(IssueInfoDlgTest, LevelsTakeLeadingDigitsOnlySoNoneWraps) {
  g_issueInfoDlg.ShowIssue(0);
  struct Case {
    const char* text;
    LONG level;
  } cases[] = {{"", 0}, {"abc", 0}, {"-5", 0}, {"12ab", 12}, {"4294967295", 429496729}, {"999999999", 999999999}};
  for (const Case& c : cases) {
    g_issueInfoDlg.SetDlgItemText(IDC_INFO_FALL, c.text);
    EXPECT_EQ(e_->fallAlarm, c.level) << c.text;
  }
}

TEST_F(IssueInfoDlgTest, ABatchRefreshesTheShownIssueOnlyAndAnEmptySlotIsNotShown) {
  g_issueInfoDlg.ShowIssue(0);
  g_issueInfoDlg.ShowIssue(5);  // empty slot: nothing changes
  EXPECT_EQ(g_issueInfoDlg.ShownIssue(), 0);
  // Cancel hides the dialog and does not destroy it, so the shown issue and the controls stay
  // available for the refreshes below.
  g_issueInfoDlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  // The entry is changed behind the dialog's back; the fields keep the old text until a refresh
  // reads the entry again.
  e_->current = 777;
  e_->riseAlarm = 5;
  UpdatedIssueList other{};
  other.issue[0] = 3;
  other.issue[1] = 0;  // beyond the count
  // With a count of 1 only issue[0], slot 3, belongs to the batch. The 0 behind it matches the
  // shown issue but must not be read, so the price still shows 0.
  other.count = 1;
  g_issueInfoDlg.RefreshIfShown(other);
  EXPECT_EQ(Text(IDC_INFO_CURRENT), "0");
  UpdatedIssueList mine = other;
  // The same list with a count of 2 now includes slot 0, so both the price and the alarm level are
  // filled in again.
  mine.count = 2;
  g_issueInfoDlg.RefreshIfShown(mine);  // hidden, still refreshed
  EXPECT_EQ(Text(IDC_INFO_CURRENT), "777");
  EXPECT_EQ(Text(IDC_INFO_RISE), "5");
}

}  // namespace
