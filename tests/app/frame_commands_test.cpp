// The main frame's commands: every item of menu 1000 reaches a handler, each command reaches its
// owner (recorded by a stand-in set of owners), the questions and notices say what they should,
// and the commands on the current issue do nothing on an empty group.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame_command_owners.h"
#include "frame_fixture.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/font_dialog.h"
#include "platform/afx/popup_menu.h"
#include "platform/win/text.h"
#include "realtime/engine/board_layout.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/reception_state.h"
#include "settings/sys_env.h"

namespace {

// Records every call as "Name arg".
class RecordingOwners final : public FrameCommandOwners {
 public:
  // Fills in journalRecords alone and leaves the other inputs as the caller set them. It adds
  // nothing to calls, so a question put to the owners does not show up in the expected call lists.
  void ReadStates(FrameCommandInputs* in) override { in->journalRecords = records; }
  void BoardSetCellSize(int size) override { Add("BoardSetCellSize", size); }
  void BoardToggleVolumeTime() override { Add("BoardToggleVolumeTime"); }
  void BoardToggleChangeBase() override { Add("BoardToggleChangeBase"); }
  void BoardToggleSelect() override { Add("BoardToggleSelect"); }
  void BoardNavKey(UINT id) override { Add("BoardNavKey", id); }
  void ListEnsureVisible(UINT id) override { Add("ListEnsureVisible", id); }
  void ListToggleSelect() override { Add("ListToggleSelect"); }
  void ListOpenPortalPage(UINT id) override { Add("ListOpenPortalPage", id); }
  void MarketPrint() override { Add("MarketPrint"); }
  void AnalysisCommand(UINT id) override { Add("AnalysisCommand", id); }
  // The 0 is a fixed answer; the tests look at the call and not at the search's result.
  int AnalysisSearch() override {
    Add("AnalysisSearch");
    return 0;
  }
  void AnalysisSetBarKind(int kind) override { Add("AnalysisSetBarKind", kind); }
  void AnalysisPostToggleMark() override { Add("AnalysisPostToggleMark"); }
  void AnalysisUndoSort() override { Add("AnalysisUndoSort"); }
  void AnalysisForwardNavKey(UINT id) override { Add("AnalysisForwardNavKey", id); }
  void AnalysisListIssueInfo() override { Add("AnalysisListIssueInfo"); }
  // The path goes to queryPath and not into the call list, so the expected calls stay free of the
  // analysis folder. The answer is queryLoads: with -1 the frame keeps the active query, with 0 it
  // makes this path the active one.
  int AnalysisLoadQuery(const char* path) override {
    queryPath = path;
    Add("AnalysisLoadQuery");
    return queryLoads;
  }
  // Like the key action below, this answers from a field without being recorded.
  int JournalSelectedIssue() override { return selected; }
  bool JournalKeyAction() override { return keyAction; }
  void JournalCommand(UINT id) override { Add("JournalCommand", id); }
  void JournalSetListMode(int mode) override { Add("JournalSetListMode", mode); }
  void JournalKeyCommand(UINT id) override { Add("JournalKeyCommand", id); }
  int IntradayOpenChart(CVtr_Frame&, int issue) override {
    Add("IntradayOpenChart", issue);
    return intradayResult;
  }
  void IntradayEditSettings() override { Add("IntradayEditSettings"); }
  void IntradayCloseAllCharts() override { Add("IntradayCloseAllCharts"); }
  void ImportCreateDailyData() override { Add("ImportCreateDailyData"); }
  void ImportStart() override { Add("ImportStart"); }
  void ImportRequestSave() override { Add("ImportRequestSave"); }
  int ImportCalcAnalysisData(DWORD date) override {
    Add("ImportCalcAnalysisData", static_cast<int>(date));
    return 1;
  }
  void PastDataCommand(CVtr_Frame&, UINT id) override { Add("PastDataCommand", id); }
  // Add takes one number, so the command id is joined to the name and the issue becomes the
  // argument: "DataMenuCommand 1198 0" is command 1198 on issue 0, and a -1 at the end is a
  // command that came without an issue.
  void DataMenuCommand(CVtr_Frame&, UINT id, int issue) override { Add("DataMenuCommand " + std::to_string(id), issue); }
  void RunBrandMaintenance(CVtr_Frame&) override { Add("RunBrandMaintenance"); }
  int CallIssue(CVtr_Frame&, int mode) override {
    Add("CallIssue", mode);
    return callResult;
  }
  void StartReceive(CVtr_Frame&) override { Add("StartReceive"); }
  void StopReceive(CVtr_Frame&) override { Add("StopReceive"); }
  void ToggleReceive(CVtr_Frame&) override { Add("ToggleReceive"); }
  void OpenSettingsSheet(CVtr_Frame&, int page) override { Add("OpenSettingsSheet", page); }
  void OpenSupportPage(UINT id) override { Add("OpenSupportPage", id); }

  // Kept in the order of the calls, so comparing the whole vector checks the sequence as well and
  // fails on an extra call.
  std::vector<std::string> calls;
  // With 0 the journal's record commands stay disabled; a test that wants them raises it before
  // sending the command.
  int records = 0;
  // An issue index, or -1 while no record is selected.
  int selected = -1;
  bool keyAction = false;
  int intradayResult = 0;
  // The group position the call dialog answers with; the default -1 is no position.
  int callResult = -1;
  int queryLoads = -1;
  std::string queryPath;

 private:
  void Add(const std::string& name) { calls.push_back(name); }
  // long long holds both the int and the UINT arguments unchanged, so an int of -1 is written as
  // "-1" and an id is not turned negative.
  void Add(const std::string& name, long long arg) { calls.push_back(name + " " + std::to_string(arg)); }
};

// Puts the recorder in place of the frame's real owners, so a command can be followed to its
// target without the views, the journal or the import doing any work. Tests fill the global issue
// table through AddGroup, pick a view with Show and send a command with Run; TearDown empties the
// table again because it outlives the test.
class FrameCommandsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    frame = OpenFrame();
    // Set once the frame is open, so calls made while it opens do not reach the recorder. The
    // Reset after it drops the boxes shown up to here, which would upset the counts the tests
    // make.
    SetCommandOwners(&owners);
    testhooks::Reset();
  }
  void TearDown() override {
    // Done first: the recorder is a member of this fixture, and the frame must not be left holding
    // a pointer to it when the rest is taken down.
    SetCommandOwners(nullptr);
    // The loop runs by IssueCount, so the count may be set to 0 only afterwards. A test may have
    // emptied a slot in the middle itself, so this also passes over slots that are already free.
    for (int i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(static_cast<SHORT>(i));
    theIssueTable.IssueCount = 0;
    theIssueTable.CurrentGroupCount = 0;
    theIssueTable.CurrentGroupPos = 0;
    FrameFixture::TearDown();
  }

  // n issues 7301... of the given markets in the group, the first one current.
  void AddGroup(int n, BYTE market = 0) {
    // Group position i points at slot i, so position and issue index are the same number in these
    // tests. AddGroup(3) gives codes 7301, 7302 and 7303 in slots 0, 1 and 2, and a command on the
    // current issue is then expected with issue 0.
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(AllocIssueSlot(static_cast<SHORT>(i)), 1u);
      IssueEntryTable[i]->code = static_cast<WORD>(7301 + i);
      IssueEntryTable[i]->flags = market;
      CurrentGroupList[i]->issueIndex = static_cast<WORD>(i);
    }
    theIssueTable.IssueCount = static_cast<SHORT>(n);
    theIssueTable.CodedIssueCount = static_cast<SHORT>(n);
    theIssueTable.CurrentGroupCount = static_cast<SHORT>(n);
    theIssueTable.CurrentGroupPos = 0;
  }
  // Replaces the view bits and keeps the other flags. The field is written directly, without a
  // view command, so the commands see another view while no window is switched.
  void Show(DWORD view) { frame->m_viewFlags = (frame->m_viewFlags & ~kViewBits) | view; }
  // Sends a command as the menu does; the calls it made.
  std::vector<std::string> Run(UINT id) {
    // Cleared first, so the result holds this command's calls alone. SendMessage returns after the
    // handler has finished, which makes the list complete, and it is returned as a copy that a
    // later Run does not change.
    owners.calls.clear();
    frame->SendMessage(WM_COMMAND, id, 0);
    return owners.calls;
  }

  RecordingOwners owners;
  CVtr_Frame* frame = nullptr;
};

using Calls = std::vector<std::string>;

// Walks the menu with its nested popups, collects the command ids and asks the frame's command
// routing for a handler for each. A menu item added without a handler fails here with its id.
TEST_F(FrameCommandsTest, EveryItemOfTheMainMenuReachesAHandler) {
  CMenu* menu = frame->GetMenu();
  ASSERT_NE(menu, nullptr);
  std::vector<UINT> ids;
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    CMenu* sub = menu->GetSubMenu(i);
    ASSERT_NE(sub, nullptr);
    // A stack of popups still to be read takes the place of recursion, so the depth of nesting
    // does not matter. The order of the ids changes with it, but nothing here depends on that
    // order.
    std::vector<CMenu*> open{sub};
    while (!open.empty()) {
      CMenu* m = open.back();
      open.pop_back();
      for (int k = 0; k < m->GetMenuItemCount(); ++k) {
        // A popup has no command of its own, so it is opened and not collected. In the other
        // branch, id 0 is a separator and -1 is what GetMenuItemID gives for an item without an
        // id.
        if (CMenu* inner = m->GetSubMenu(k)) {
          open.push_back(inner);
        } else if (UINT id = m->GetMenuItemID(k); id != 0 && id != static_cast<UINT>(-1)) {
          ids.push_back(id);
        }
      }
    }
  }
  // Without a lower bound, a menu that failed to load would leave ids empty and the loop below
  // would pass without checking anything.
  ASSERT_GT(ids.size(), 120u);  // the whole menu was walked
  for (UINT id : ids) {
    int probe = 0;
    // As in MFC, a non-null last argument makes OnCmdMsg look the handler up without running it,
    // so no dialog opens and nothing is changed.
    EXPECT_TRUE(frame->OnCmdMsg(id, CN_COMMAND, nullptr, &probe)) << id;
  }
  // The keys without a command reach nothing.
  int probe = 0;
  // The counter-check: it shows that the lookup can fail, and so that the successes above mean
  // something.
  EXPECT_FALSE(frame->OnCmdMsg(1713, CN_COMMAND, nullptr, &probe));
}

// Runs a table of view, command and exact calls. The view is part of the key because one id can go
// to different owners: 1061 becomes BoardToggleSelect, ListToggleSelect or AnalysisPostToggleMark.
// The group is needed for commands on the current issue, such as 1162, which is expected with
// issue 0.
TEST_F(FrameCommandsTest, EachCommandReachesItsOwner) {
  AddGroup(3);
  struct Case {
    DWORD view;
    UINT id;
    Calls calls;
  };
  // An empty list means the command must reach no owner, as 1701 in the market view. Some ids are
  // turned into an argument: 1137 and 1139 become cell sizes 0 and 2, and 1092 becomes settings
  // page 4.
  const Case cases[] = {
      {kViewBoard, 1137, {"BoardSetCellSize 0"}},
      {kViewBoard, 1139, {"BoardSetCellSize 2"}},
      {kViewBoard, 1140, {"BoardToggleVolumeTime"}},
      {kViewBoard, 1141, {"BoardToggleChangeBase"}},
      {kViewBoard, 1061, {"BoardToggleSelect"}},
      {kViewBoard, 1707, {"BoardToggleSelect"}},
      {kViewIssueList, 1061, {"ListToggleSelect"}},
      {kViewAnalysis, 1061, {"AnalysisPostToggleMark"}},
      {kViewBoard, 1700, {"BoardNavKey 1700"}},
      {kViewIssueList, 1706, {"ListEnsureVisible 1706"}},
      {kViewAnalysis, 1702, {"AnalysisForwardNavKey 1702"}},
      {kViewAsset, 1703, {"JournalKeyCommand 1703"}},
      {kViewMarket, 1701, {}},
      {kViewIssueList, 1064, {"ListOpenPortalPage 1064"}},
      {kViewMarket, 1109, {"MarketPrint"}},
      {kViewAnalysis, 1107, {"AnalysisCommand 1107"}},
      {kViewAnalysis, 1166, {"AnalysisCommand 1166"}},
      {kViewAnalysis, 1172, {"AnalysisCommand 1172"}},
      {kViewAnalysis, 1183, {"AnalysisCommand 1183"}},
      {kViewAnalysis, 1227, {"AnalysisCommand 1227"}},
      {kViewAnalysis, 1173, {"AnalysisSearch"}},
      {kViewAnalysis, 1127, {"AnalysisSetBarKind 1"}},
      {kViewAnalysis, 1226, {"AnalysisUndoSort"}},
      {kViewAsset, 5201, {"JournalCommand 5201"}},
      {kViewAsset, 5216, {"JournalCommand 5216"}},
      {kViewAsset, 5214, {"JournalSetListMode 1"}},
      {kViewBoard, 1162, {"IntradayOpenChart 0"}},
      {kViewBoard, 1155, {"IntradayEditSettings"}},
      {kViewBoard, 1165, {"IntradayCloseAllCharts"}},
      {kViewBoard, 1113, {"ImportCreateDailyData"}},
      {kViewBoard, 1114, {"ImportStart"}},
      {kViewBoard, 1117, {"PastDataCommand 1117"}},
      {kViewBoard, 1134, {"PastDataCommand 1134"}},
      {kViewBoard, 1105, {"DataMenuCommand 1105 -1"}},
      {kViewBoard, 1198, {"DataMenuCommand 1198 0"}},
      {kViewBoard, 1203, {"DataMenuCommand 1203 -1"}},
      {kViewBoard, 1182, {"CallIssue 1"}},
      {kViewBoard, 1181, {"CallIssue 0"}},
      {kViewBoard, 1093, {"StopReceive"}},
      {kViewBoard, 1094, {"StartReceive"}},
      {kViewBoard, 1111, {"ToggleReceive"}},
      {kViewBoard, 1112, {"RunBrandMaintenance"}},
      {kViewBoard, 1092, {"OpenSettingsSheet 4"}},
      {kViewBoard, 1110, {"OpenSettingsSheet 1"}},
      {kViewBoard, 1147, {"OpenSettingsSheet 9"}},
      {kViewBoard, 1156, {"OpenSettingsSheet 0"}},
      {kViewBoard, 1159, {"OpenSettingsSheet 8"}},
      {kViewBoard, 1243, {"OpenSupportPage 1243"}},
      {kViewBoard, 1244, {"OpenSupportPage 1244"}},
  };
  for (const Case& c : cases) {
    Show(c.view);
    EXPECT_EQ(Run(c.id), c.calls) << c.id << " in view " << std::hex << c.view;
  }
  // Margin data are the commands' only when managed; the journal's record commands need a record.
  theIssueTable.ManagedMarkets = 0x13F;
  Show(kViewBoard);
  // The same command makes no call in the next test, where ManagedMarkets is 0x07 and not 0x13F.
  EXPECT_EQ(Run(1216), Calls{"DataMenuCommand 1216 0"});
  Show(kViewAsset);
  EXPECT_EQ(Run(5205), Calls{});
  // Changing the field is enough, as the frame gets the count through ReadStates when a command
  // comes.
  owners.records = 2;
  EXPECT_EQ(Run(5208), Calls{"JournalCommand 5208"});
}

// The commands are sent straight to the frame, past the greying of the menu, so the frame itself
// has to refuse them.
TEST_F(FrameCommandsTest, DisabledCommandsFromTheMenuOrKeysDoNothing) {
  AddGroup(2);
  theIssueTable.ManagedMarkets = 0x07;
  Show(kViewBoard);
  EXPECT_EQ(Run(1172), Calls{});  // the analysis's F6 outside its view
  EXPECT_EQ(Run(1216), Calls{});  // margin data not managed
  // Moved off 0 on purpose: a market switch that goes through puts the position back to 0, so a 1
  // that is still there shows that 1178 and 1179 did nothing.
  theIssueTable.CurrentGroupPos = 1;
  frame->SendMessage(WM_COMMAND, 1178);  // market 3 not managed
  frame->SendMessage(WM_COMMAND, 1179);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 1);
  // Bits 0 to 2 of 0x07 stand for 1175 to 1177, so this switch is allowed. The issues from
  // AddGroup have market 0 and the position returns to the first of them.
  frame->SendMessage(WM_COMMAND, 1175);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
  EXPECT_EQ(theIssueTable.GroupListReady, 1u);
}

// Sends each command, refuses its question and compares text, caption, icon and buttons of the one
// box. The checks after the loop then show that a refusal leaves the settings alone.
TEST_F(FrameCommandsTest, BoxesSayWhatTheyShould) {
  AddGroup(1);
  Show(kViewBoard);
  const std::string title = kProductTitle;
  struct Case {
    UINT id;
    const char* text;
    std::string caption;
    UINT icon;
    UINT buttons;
  };
  // Icon 0 is a box without an icon, as the plain notices have. The caption is compared too
  // because 1146 uses one of its own and not the product title.
  const Case cases[] = {
      {1101, "本ソフトではこのメニューは利用できません。", title, 0, MB_OK},
      {1123, "本ソフトではこのメニューは利用できません。", title, 0, MB_OK},
      {1196, "本ソフトではこのメニューは利用できません。", title, 0, MB_OK},
      {1146, "各銘柄の監視アラームチェックをクリアします。\nよろしいですか？", "監視ｱﾗｰﾑ", MB_ICONQUESTION, MB_OKCANCEL},
      {1710, "全銘柄の監視アラーム設定値に現在値を設定します。\n\nよろしいですか？", title, MB_ICONQUESTION, MB_OKCANCEL},
      {1712, "全銘柄の監視アラーム設定値を0でクリアします。\n\nよろしいですか？", title, MB_ICONQUESTION, MB_OKCANCEL},
      {1715, "「Tesvane」Brenlowバージョン終了時にザラバデータを削除します。\n\nよろしいですか？", title, MB_ICONQUESTION, MB_OKCANCEL},
      {1717, "文字放送のＣＲＣチェック機能を有効にします。\n\nよろしいですか？", title, MB_ICONQUESTION, MB_OKCANCEL},
      {1770, "株価ﾎﾞｰﾄﾞの表示フォントを設定します。\n選択したフォントの種類によっては、\n正常に表示できない可能性があります。\n\nよろしいですか？", title, MB_ICONQUESTION, MB_YESNO},
      {1771, "株価ﾎﾞｰﾄﾞの銘柄名を６文字表示に設定します。\n\nよろしいですか？", title, MB_ICONQUESTION, MB_YESNO},
      {1081, "分析クエリ\n\n [1]Brenlow・【日足中段揉み合い上放れ】　　\n\nを実行します。よろしいですか ?", title, MB_ICONEXCLAMATION, MB_OKCANCEL},
      {1083, "分析クエリ\n\n [3]Brenlow・【日足リバウンド】　　\n\nを実行します。よろしいですか ?", title, MB_ICONEXCLAMATION, MB_OKCANCEL},
  };
  // Set to known values here, because the checks after the loop compare with them and both are
  // globals that another test may have changed.
  g_boardLayout.fullName = 0;
  SysEnv::Receive::CRCCheckFlg = 0;
  for (const Case& c : cases) {
    testhooks::Reset();
    // Picks the refusal that fits the box: IDNO for Yes/No, IDCANCEL for OK/Cancel, and IDOK for a
    // notice, which has no other button. So 1771 gets IDNO and 1146 gets IDCANCEL.
    testhooks::QueueButton(c.buttons == MB_OK ? IDOK : c.buttons == MB_YESNO ? IDNO : IDCANCEL);
    frame->SendMessage(WM_COMMAND, c.id);
    const auto shown = testhooks::ShownSoFar();
    // An ASSERT, since the lines below read shown[0].
    ASSERT_EQ(shown.size(), 1u) << c.id;
    EXPECT_EQ(shown[0].text, c.text) << c.id;
    EXPECT_EQ(shown[0].caption, c.caption) << c.id;
    EXPECT_EQ(shown[0].icon, c.icon) << c.id;
    EXPECT_EQ(shown[0].buttons, c.buttons) << c.id;
  }
  // Cancelled, they changed nothing.
  EXPECT_EQ(g_boardLayout.fullName, 0);
  EXPECT_EQ(SysEnv::Receive::CRCCheckFlg, 0u);
  EXPECT_EQ(g_realDataFile.m_bDeleteOnClose, 0u);
}

// The accepting side of the questions: each setting must change when the answer is yes. 1771 goes
// from 0 to 1 and back to 0, so both directions are covered.
TEST_F(FrameCommandsTest, AnsweredQuestionsFlipTheirSettings) {
  AddGroup(1);
  g_boardLayout.fullName = 0;
  testhooks::QueueButton(IDYES);
  frame->SendMessage(WM_COMMAND, 1771);
  EXPECT_EQ(g_boardLayout.fullName, 1);
  testhooks::QueueButton(IDYES);
  frame->SendMessage(WM_COMMAND, 1771);
  EXPECT_EQ(g_boardLayout.fullName, 0);

  // Armed, then disarmed; arming tells what will happen.
  testhooks::Reset();
  // Two answers, one for the question and one for the notice that follows when the deletion is
  // armed.
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1715);
  EXPECT_EQ(g_realDataFile.m_bDeleteOnClose, 1u);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 2u);
  EXPECT_EQ(testhooks::ShownSoFar()[1].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
  // One answer this time: disarming asks with another text and shows no notice afterwards, so the
  // question is still the last box.
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1715);
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "ザラバデータの削除を取り消しますか？");
  EXPECT_EQ(g_realDataFile.m_bDeleteOnClose, 0u);

  // The starting value is read and not assumed. The switch treats 1 as on and anything else as
  // off, so 0 becomes 1 and 1 becomes 0.
  const DWORD crc = SysEnv::Receive::CRCCheckFlg;
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1717);
  EXPECT_EQ(SysEnv::Receive::CRCCheckFlg, crc == 1 ? 0u : 1u);

  const SHORT alarms = SysEnv::Alarm::AlarmCtrl;
  frame->SendMessage(WM_COMMAND, 1144);
  // Only the lowest bit may change, the others are kept: 6 would become 7. The second 1144 puts
  // the setting back for later tests, and the second 1143 does the same for the automatic sort.
  EXPECT_EQ(SysEnv::Alarm::AlarmCtrl, alarms ^ 1);
  frame->SendMessage(WM_COMMAND, 1144);
  const DWORD autoSort = SysEnv::RealSort::RSortAuto;
  frame->SendMessage(WM_COMMAND, 1143);
  EXPECT_EQ(SysEnv::RealSort::RSortAuto, autoSort == 1 ? 0u : 1u);
  frame->SendMessage(WM_COMMAND, 1143);
}

TEST_F(FrameCommandsTest, AlarmLevelsComeFromTheQuotesAndSkipEmptySlots) {
  AddGroup(3);
  // The slot becomes a null pointer while IssueCount stays 3, so a command that runs through the
  // table has to step over it to reach slot 2.
  FreeIssueSlot(1);  // a slot left empty inside the table
  IssueEntryTable[0]->current = 500;
  IssueEntryTable[0]->high = 520;
  IssueEntryTable[0]->low = 480;
  IssueEntryTable[2]->current = 900;
  struct Case {
    UINT id;
    LONG rise;
    LONG fall;
  };
  // For issue 0, 1710 sets both levels to the current price 500, 1711 takes the high 520 as rise
  // and the low 480 as fall, and 1712 clears both. 1712 comes last so that its zeros replace
  // levels that were really set.
  for (const Case& c : {Case{1710, 500, 500}, Case{1711, 520, 480}, Case{1712, 0, 0}}) {
    testhooks::QueueButton(IDOK);
    frame->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(IssueEntryTable[0]->riseAlarm, c.rise) << c.id;
    EXPECT_EQ(IssueEntryTable[0]->fallAlarm, c.fall) << c.id;
  }
  // The commands must not fill the gap either.
  EXPECT_EQ(IssueEntryTable[1], nullptr);
}

// Command 1704 is Enter, and SelectInfoEnter chooses what it opens. The table holds the choices
// that end in an owner call or in nothing; those that end in a box follow it.
TEST_F(FrameCommandsTest, EnterOpensWhatItsSettingChooses) {
  AddGroup(2);
  Show(kViewIssueList);
  struct Case {
    SHORT choice;
    DWORD view;
    Calls calls;
  };
  // Choice 4 works in the list and on the board but does nothing in the market view. 6 and -1 lie
  // outside the known choices and must be ignored.
  const Case cases[] = {
      {2, kViewIssueList, {"IntradayOpenChart 0"}},
      {4, kViewIssueList, {"AnalysisListIssueInfo"}},
      {4, kViewBoard, {"AnalysisListIssueInfo"}},
      {4, kViewMarket, {}},
      {5, kViewIssueList, {"ListToggleSelect"}},
      {6, kViewIssueList, {}},
      {-1, kViewIssueList, {}},
  };
  for (const Case& c : cases) {
    SysEnv::Common::SelectInfoEnter = c.choice;
    Show(c.view);
    EXPECT_EQ(Run(1704), c.calls) << c.choice;
  }
  // 1 opens the chart (it fails here: the issue has no bars), 3 the home page (no
  // address store here), 0 the issue information dialog.
  Show(kViewIssueList);
  SysEnv::Common::SelectInfoEnter = 1;
  testhooks::Reset();
  // Two answers are ready, for up to two boxes; the check below is on the last one.
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1704);
  ASSERT_FALSE(testhooks::ShownSoFar().empty());
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "株価チャートの表示に失敗しました。");
  SysEnv::Common::SelectInfoEnter = 3;
  testhooks::Reset();
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1704);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(testhooks::ShownSoFar()[0].caption, "ホームページ情報");
  EXPECT_EQ(testhooks::ShownSoFar()[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));

  // In the asset view with "KeyAction", Enter books a record; the double click keeps its own
  // setting.
  Show(kViewAsset);
  owners.keyAction = true;
  // SelectInfoEnter is still 3 here, yet no home page is opened: the key action comes before the
  // Enter setting in this view.
  EXPECT_EQ(Run(1704), Calls{"JournalCommand 5207"});
  // Differs from the 3 left in SelectInfoEnter, so the mark toggled below proves that the double
  // click reads its own setting.
  SysEnv::Common::SelectInfoClick = 5;
  Show(kViewBoard);
  // Run sends WM_COMMAND, and the double click is another message, so the list is cleared by hand.
  owners.calls.clear();
  frame->SendMessage(WM_OPEN_ISSUE_VIEW, 0, 0);
  EXPECT_EQ(owners.calls, Calls{"BoardToggleSelect"});
}

// In the asset view a command takes its issue from the journal's selection and not from the group.
// The group's position stays at 0, so "IntradayOpenChart 2" can come only from the selected
// record.
TEST_F(FrameCommandsTest, TheAssetViewsIssueIsTheJournalsSelectedRecord) {
  AddGroup(3);
  Show(kViewAsset);
  struct Case {
    int records;
    int selected;
    UINT id;
    int message;  // the numbered message shown, 0 none
    Calls calls;
  };
  // With no records, 1162 tells message 224 while 1163 and 1064 tell 223; with records but none
  // selected, 1162 tells 226. The last row has an issue and must show no box.
  const Case cases[] = {
      {0, -1, 1162, 224, {}},
      {2, -1, 1162, 226, {}},
      {2, 2, 1162, 0, {"IntradayOpenChart 2"}},
      {0, -1, 1163, 223, {}},
      {0, -1, 1064, 223, {}},
      {2, 1, 1064, 0, {}},
  };
  for (const Case& c : cases) {
    owners.records = c.records;
    owners.selected = c.selected;
    testhooks::Reset();
    // Queued only when a box is expected, so that no answer is left over.
    if (c.message != 0) testhooks::QueueButton(IDOK);
    EXPECT_EQ(Run(c.id), c.calls) << c.id;
    const auto shown = testhooks::ShownSoFar();
    // For 226 this count is the check on the box; the texts are compared for 224 and 223 below.
    ASSERT_EQ(shown.size(), c.message != 0 ? 1u : 0u) << c.id;
    if (c.message == 224) {
      EXPECT_EQ(shown[0].text, "登録データがありません。");
    } else if (c.message == 223) {
      EXPECT_EQ(shown[0].text, "指定された銘柄は銘柄辞書に登録されていません。");
    }
  }
}

// With no current issue, position 0 points at nothing, so the commands must stop before they read
// the group list.
TEST_F(FrameCommandsTest, IssueCommandsDoNothingOnAnEmptyGroup) {
  theIssueTable.CurrentGroupCount = 0;
  theIssueTable.CurrentGroupPos = 0;
  for (DWORD view : {kViewIssueList, kViewBoard, kViewAnalysis}) {
    Show(view);
    for (UINT id : {1061u, 1064u, 1108u, 1160u, 1161u, 1162u, 1163u, 1175u, 1197u}) {
      EXPECT_EQ(Run(id), Calls{}) << id;
    }
  }
  // They stay silent as well: no notice tells that the group is empty.
  EXPECT_TRUE(testhooks::ShownSoFar().empty());
  // Position 0 is already out of range when the count is 0.
  owners.callResult = 0;  // a call dialog that answers a position the group does not have
  Show(kViewBoard);
  Run(1181);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
}

TEST_F(FrameCommandsTest, MarksAndUndoSortWorkOnTheGroup) {
  AddGroup(4);
  // 1772 marks the whole group and 1104 clears it, so the clearing is tested on marks that were
  // really set.
  frame->SendMessage(WM_COMMAND, 1772);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CurrentGroupList[i]->marked, 1) << i;
  frame->SendMessage(WM_COMMAND, 1104);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CurrentGroupList[i]->marked, 0) << i;
  // 1208 says its notice and leaves no mark behind.
  Show(kViewAnalysis);
  testhooks::QueueButton(IDOK);
  frame->SendMessage(WM_COMMAND, 1208);
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "本ソフトではこのメニューは利用できません。");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CurrentGroupList[i]->marked, 0) << i;
}

// The order of effects when a built-in query fails to load: the group has already become all
// issues, but the active query name stays as it was.
TEST_F(FrameCommandsTest, BuiltInQueryTakesAllIssuesEvenWithoutItsFile) {
  Show(kViewBoard);
  theIssueTable.CurrentGroupName = "東証１部 (１)";
  // Copied because the name is a global: it is compared after the failed load and put back at the
  // end.
  const std::string before = SysEnv::Common::ActiveQueryName;
  testhooks::QueueButton(IDOK);
  const Calls calls = Run(1082);
  EXPECT_EQ(theIssueTable.CurrentGroupName, "全銘柄");
  // The one call also shows that ImportCalcAnalysisData was not reached.
  EXPECT_EQ(calls, Calls{"AnalysisLoadQuery"});  // no trading days to calculate
  // The number in the file name follows the command: 1081 is [1], 1082 is [2] and 1083 is [3].
  EXPECT_EQ(owners.queryPath, std::string(g_szAnalysisFolder) + "[2]Brenlow・【日足上げ足加速】.sqi");
  EXPECT_EQ(SysEnv::Common::ActiveQueryName, before);

  // A query that loads becomes the active one.
  owners.queryLoads = 0;
  testhooks::QueueButton(IDOK);
  Run(1081);
  EXPECT_EQ(SysEnv::Common::ActiveQueryName, owners.queryPath);
  SysEnv::Common::ActiveQueryName = before;
}

// Maintenance runs with the reception stopped, and the reception is started again only if it was
// running before. The recorder leaves g_bReceiving alone, so the flag keeps the test's value
// during the command.
TEST_F(FrameCommandsTest, MaintenanceStopsAndRestartsTheReception) {
  g_bReceiving = 1;
  EXPECT_EQ(Run(1112), (Calls{"StopReceive", "RunBrandMaintenance", "StartReceive"}));
  g_bReceiving = 0;
  EXPECT_EQ(Run(1112), Calls{"RunBrandMaintenance"});
}

TEST_F(FrameCommandsTest, PopupsOfferTheManagedMarketsAndTheBarKinds) {
  theIssueTable.ManagedMarkets = 0x07;
  std::vector<std::pair<UINT, bool>> items;
  // Stands in for the user at a popup: it notes each item's id and whether it is grey, then
  // returns 0, which chooses nothing, so no command follows.
  AfxSetPopupMenuChooser([&items](const CMenu& menu) {
    items.clear();
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      const UINT id = menu.GetMenuItemID(i);
      items.emplace_back(id, (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0);
    }
    return 0u;
  });
  frame->SendMessage(WM_COMMAND, 1050);
  // 0x07 has bits 0, 1 and 2 set, so 1175 to 1177 are open and 1178 and 1179 are grey.
  EXPECT_EQ(items, (std::vector<std::pair<UINT, bool>>{{1175, false}, {1176, false}, {1177, false}, {1178, true}, {1179, true}}));
  frame->SendMessage(WM_COMMAND, 1051);
  EXPECT_EQ(items, (std::vector<std::pair<UINT, bool>>{{1197, false}, {1198, false}, {1199, false}}));
  // The chooser holds a reference to the local items, so it has to be removed before the test
  // returns.
  AfxSetPopupMenuChooser(nullptr);
}

// Answers are used in the order they are queued: Yes to the question, then the font dialog. A
// cancelled dialog must leave the cells alone.
TEST_F(FrameCommandsTest, TheBoardFontIsChosenThenSizesTheCells) {
  testhooks::QueueButton(IDYES);
  testhooks::Answer font;
  font.kind = testhooks::Kind::CommonDialog;
  font.button = IDCANCEL;
  testhooks::QueueAnswer(font);
  EXPECT_EQ(Run(1770), Calls{});
  testhooks::QueueButton(IDYES);
  // The same answer is reused with another button. The accepted font leads to size -1, apart from
  // the sizes 0 and 2 that the menu's own size commands send.
  font.button = IDOK;
  testhooks::QueueAnswer(font);
  EXPECT_EQ(Run(1770), Calls{"BoardSetCellSize -1"});
}

}  // namespace
