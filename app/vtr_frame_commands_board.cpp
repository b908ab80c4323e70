// The main frame's commands of the stock board, the sort and the alarms: cell sizes, the board's
// toggles, font and name width, the manual and automatic sort, the alarm switch and levels, the
// intraday file's deletion at the end, the end of the received-data save and the CRC check.
#include "app/frame_command_owners.h"
#include "app/vtr_frame.h"
#include "app/vtr_frame_command_handlers.h"
#include "issuedata/engine/center_current.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/user.h"
#include "realtime/engine/board_layout.h"
#include "realtime/engine/real_data_file.h"
#include "realtime/maint_info_wnd.h"
#include "realtime/verar_eduvi_wnd.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

namespace {

// UpdateWindow paints the panel at once instead of waiting for the next paint message, so a
// changed switch shows immediately. Without the panel there is nothing to do.
void RedrawStatusPanel() {
  if (g_pImportManager == nullptr) return;
  g_pImportManager->Invalidate(TRUE);
  g_pImportManager->UpdateWindow();
}

// One test serves both button sets: MB_OKCANCEL answers IDOK and MB_YESNO answers IDYES. Any other
// answer counts as a refusal.
bool Confirmed(CVtr_Frame& f, const char* text, UINT buttons, const char* caption = nullptr) {
  const int answer = f.MessageBox(text, caption, buttons | MB_ICONQUESTION);
  return answer == IDOK || answer == IDYES;
}

// A level of every issue from its quote: the current price, the high and the low, or zero. Empty
// slots of the table hold no issue.
void SetAlarmLevels(UINT id) {
  // Bounded by the issue count and by the table's capacity, whichever is smaller.
  for (int i = 0; i < theIssueTable.IssueCount && i < kMaxIssues; ++i) {
    IssueEntry* e = IssueEntryTable[i];
    if (e == nullptr) continue;
    // With a current price of 500, a high of 520 and a low of 490, ID_ALARMS_AT_CURRENT sets both
    // levels to 500, ID_ALARMS_AT_HIGH_LOW sets 520 and 490, and any other id sets both to 0.
    e->riseAlarm = id == ID_ALARMS_AT_CURRENT ? e->current : id == ID_ALARMS_AT_HIGH_LOW ? e->high : 0;
    e->fallAlarm = id == ID_ALARMS_AT_CURRENT ? e->current : id == ID_ALARMS_AT_HIGH_LOW ? e->low : 0;
  }
}

}  // namespace

namespace frame_commands {

void BoardCellSize(CVtr_Frame& f, UINT id) {
  // The size is the distance from ID_BOARD_SIZE1, so the three commands give 0, 1 and 2 while
  // their ids stay consecutive.
  CommandOwners().BoardSetCellSize(static_cast<int>(id - ID_BOARD_SIZE1));
  f.ArrangeChildren();
  f.UpdateBoardSizeButtons();
}

void BoardToggle(CVtr_Frame&, UINT id) {
  if (g_pVerarEduviView == nullptr) return;
  if (id == ID_BOARD_VOLUME_TIME) {
    CommandOwners().BoardToggleVolumeTime();
  } else {
    CommandOwners().BoardToggleChangeBase();
  }
}

void ManualSort(CVtr_Frame& f, UINT) {
  // The table is sorted before the windows are arranged, so that they are laid out with the new
  // order.
  theIssueTable.Resort();
  if (SysEnv::RealSort::RSortRun == 1) g_bCenterCurrent = 1;
  f.ArrangeChildren();
  RedrawStatusPanel();
}

void AutoSortSwitch(CVtr_Frame&, UINT) {
  // Any value other than 1 counts as off and becomes 1.
  SysEnv::RealSort::RSortAuto = SysEnv::RealSort::RSortAuto == 1 ? 0 : 1;
  RedrawStatusPanel();
}

void AlarmSwitch(CVtr_Frame&, UINT) {
  // Flips the lowest bit and keeps the others: 6 becomes 7, and 7 becomes 6 again. The XOR yields
  // an int, hence the cast back.
  SysEnv::Alarm::AlarmCtrl = static_cast<SHORT>(SysEnv::Alarm::AlarmCtrl ^ 0x1);
  RedrawStatusPanel();
}

void ClearAlarms(CVtr_Frame& f, UINT) {
  if (!Confirmed(f, "各銘柄の監視アラームチェックをクリアします。\nよろしいですか？", MB_OKCANCEL, "監視ｱﾗｰﾑ")) return;
  theIssueTable.ClearAllAlarms();
  f.ArrangeChildren();
}

void AlarmLevels(CVtr_Frame& f, UINT id) {
  // In the order of the ids from ID_ALARMS_AT_CURRENT to ID_ALARMS_AT_ZERO, because the id's
  // distance from the first one picks the question.
  static const char* const kQuestions[] = {
      "全銘柄の監視アラーム設定値に現在値を設定します。\n\nよろしいですか？",
      "全銘柄の監視アラーム設定値に高値と安値を設定します。\n\nよろしいですか？",
      "全銘柄の監視アラーム設定値を0でクリアします。\n\nよろしいですか？",
  };
  if (Confirmed(f, kQuestions[id - ID_ALARMS_AT_CURRENT], MB_OKCANCEL)) SetAlarmLevels(id);
}

// Sets or withdraws the request to delete the intraday file; nothing is deleted here. When the
// request is already set, the command only offers to take it back.
void IntradayDeletion(CVtr_Frame& f, UINT) {
  if (g_realDataFile.m_bDeleteOnClose) {
    if (Confirmed(f, "ザラバデータの削除を取り消しますか？", MB_OKCANCEL)) g_realDataFile.m_bDeleteOnClose = 0;
    return;
  }
  if (!Confirmed(f, "「Tesvane」Brenlowバージョン終了時にザラバデータを削除します。\n\nよろしいですか？", MB_OKCANCEL)) return;
  g_realDataFile.m_bDeleteOnClose = 1;
  f.MessageBox(
      "ザラバデータ削除がセットされました。\nザラバデータは「Tesvane」Brenlowバージョン終了時に削除され、\n次回起動時に新たに作成されます。",
      nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void EndReceivedDataSave(CVtr_Frame& f, UINT) {
  // Goes on when either of the two lowest pipeline bits is set: states 1, 2 and 3 pass, 0 and 4 do
  // not.
  if (g_pImportManager == nullptr || !(g_pImportManager->PipelineState() & 0x3)) return;
  if (Confirmed(f, "受信データ保存を終了させます。なお、この作業による取込終了は中断とはなりません。\n\nよろしいですか？", MB_YESNO)) {
    CommandOwners().ImportRequestSave();
  }
}

void CrcCheck(CVtr_Frame& f, UINT) {
  // A reference, so the assignments below change the setting itself; a refused question leaves it
  // untouched.
  DWORD& check = SysEnv::Receive::CRCCheckFlg;
  if (check != 1) {
    if (Confirmed(f, "文字放送のＣＲＣチェック機能を有効にします。\n\nよろしいですか？", MB_OKCANCEL)) check = 1;
  } else if (Confirmed(f, "文字放送のＣＲＣチェック機能を無効にします。\n\nよろしいですか？", MB_OKCANCEL)) {
    check = 0;
  }
}

void BoardFont(CVtr_Frame& f, UINT) {
  if (!Confirmed(f,
                 "株価ﾎﾞｰﾄﾞの表示フォントを設定します。\n選択したフォントの種類によっては、\n正常に表示できない可能性があります。\n\nよろしいですか？",
                 MB_YESNO)) {
    return;
  }
  // CF_INITTOLOGFONTSTRUCT makes the dialog open with the board's present font selected.
  CFontDialog dialog(&g_boardLayout.boardFont, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, &f);
  if (dialog.DoModal() != IDOK) return;
  dialog.GetCurrentFont(&g_boardLayout.boardFont);
  // Must follow the storing of the new font. The -1 lies outside the sizes that BoardCellSize
  // passes.
  CommandOwners().BoardSetCellSize(-1);
  f.ArrangeChildren();
  f.UpdateBoardSizeButtons();
}

void BoardNameWidth(CVtr_Frame& f, UINT) {
  LONG& fullName = g_boardLayout.fullName;
  // Worked out before the question, since it decides both the text shown and the value stored: 1
  // for six characters, 0 for three.
  const bool toFull = fullName != 1;
  const char* question = toFull ? "株価ﾎﾞｰﾄﾞの銘柄名を６文字表示に設定します。\n\nよろしいですか？"
                                : "株価ﾎﾞｰﾄﾞの銘柄名を３文字表示に設定します。\n\nよろしいですか？";
  if (!Confirmed(f, question, MB_YESNO)) return;
  fullName = toFull ? 1 : 0;
  f.ArrangeChildren();
}

}  // namespace frame_commands
