// The main frame's commands on the current group: the group selector's choice, its refill, the
// marks, the undo of a sort, the analysis's built-in queries (which work on the whole market) and
// the two pop-up menus at the cursor.
#include <cstdio>
#include <string>

#include "analysis/engine/bda_mgr.h"
#include "app/frame_command_owners.h"
#include "app/vtr_frame.h"
#include "app/vtr_frame_command_handlers.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "platform/win/user.h"
#include "libs/pricebase/pricebase.h"
#include "platform/afx/menu.h"
#include "realtime/maint_info_wnd.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

namespace {

constexpr char kAllIssuesGroup[] = "全銘柄";

void SetAllMarks(WORD mark) {
  for (int p = 0; p < theIssueTable.CurrentGroupCount; ++p) {
    if (CurrentGroupList[p] != nullptr) CurrentGroupList[p]->marked = mark;
  }
}

// The group the selector shows, made current: the analysis's search result goes and the view
// follows the group.
void LoadSelectorGroup(CVtr_Frame& f, const CString& name) {
  if (g_pBDAMgr != nullptr) g_pBDAMgr->searchApplied = 0;
  g_issueGroupList.LoadGroup(name.GetString(), 0);
  if (g_pBDAMgr != nullptr) g_pBDAMgr->Refresh();
}

struct BuiltInQueryName {
  UINT id;
  const char* name;
};
constexpr BuiltInQueryName kBuiltInQueries[] = {
    {ID_BUILT_IN_QUERY1, "[1]Brenlow・【日足中段揉み合い上放れ】"},
    {ID_BUILT_IN_QUERY2, "[2]Brenlow・【日足上げ足加速】"},
    {ID_BUILT_IN_QUERY3, "[3]Brenlow・【日足リバウンド】"},
};

// The trading days are the daily bars of the market pseudo-issue 1001.
constexpr BrandId kTradingDaysIssue{1001, 0, 0};

struct PopupItem {
  const char* text;
  UINT id;
  DWORD marketBit;  // greyed while this managed-market bit is clear; 0 never
};

void RunPopup(CVtr_Frame& f, const PopupItem* items, int count) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (int i = 0; i < count; ++i) {
    const bool grey = items[i].marketBit != 0 && !(theIssueTable.ManagedMarkets & items[i].marketBit);
    menu.AppendMenu(MF_STRING | (grey ? MF_GRAYED : 0), items[i].id, items[i].text);
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, &f);
}

}  // namespace

void CVtr_Frame::OnGroupSelected() {
  const int selected = m_groupCombo.GetCurSel();
  if (selected < 0) return;
  CString name;
  m_groupCombo.GetLBText(selected, name);
  LoadSelectorGroup(*this, name);
  ArrangeChildren();
}

namespace frame_commands {

void RefillGroupSelector(CVtr_Frame& f, UINT) {
  f.FillGroupCombo();
  if (f.m_groupCombo.m_hWnd != 0) f.m_groupCombo.SendMessage(WM_CLEAR);
}

void ClearMarks(CVtr_Frame& f, UINT) {
  SetAllMarks(0);
  f.ArrangeChildren();
}

void MarkAll(CVtr_Frame& f, UINT) {
  SetAllMarks(1);
  f.ArrangeChildren();
}

// The group registration from the analysis is not offered: its question is the notice, and the
// marks it set for it go again.
void RegisterGroup(CVtr_Frame& f, UINT) {
  SetAllMarks(1);
  f.SendMessage(WM_COMMAND, ID_GROUP_SAVE, 0);
  SetAllMarks(0);
  f.ArrangeChildren();
}

void UndoSort(CVtr_Frame& f, UINT) {
  CComboBox& combo = f.m_groupCombo;
  if (combo.m_hWnd == 0) return;
  int selected = combo.GetCurSel();
  if (selected < 0) {
    selected = combo.FindStringExact(-1, theIssueTable.CurrentGroupName.c_str());
    if (selected < 0) selected = 0;
    combo.SetCurSel(selected);
  }
  CString name;
  if (combo.GetLBText(selected, name) < 0) return;  // no group to go back to
  LoadSelectorGroup(f, name);
  if (g_pBDAMgr != nullptr) CommandOwners().AnalysisUndoSort();
  f.ArrangeChildren();
}

void BuiltInQuery(CVtr_Frame& f, UINT id) {
  const char* name = kBuiltInQueries[id - ID_BUILT_IN_QUERY1].name;
  const std::string question = std::string("分析クエリ\n\n ") + name + "　　\n\nを実行します。よろしいですか ?";
  if (f.MessageBox(question.c_str(), kProductTitle, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  g_issueGroupList.SelectGroup(kAllIssuesGroup, 0);
  char path[512];
  std::snprintf(path, sizeof path, "%s%s.sqi", g_szAnalysisFolder, name);
  if (CommandOwners().AnalysisLoadQuery(path) == 0) SysEnv::Common::ActiveQueryName = path;
  PriceBlock block{};
  const SHORT read = PBS_ReadBrandDataSel(theIssueTable.PriceFolder, kTradingDaysIssue, &block, 1);
  // Without a trading day there is nothing to calculate.
  if (read != 0 || block.count == 0 || block.count > kPriceBlockCapacity || g_pImportManager == nullptr) return;
  CommandOwners().ImportCalcAnalysisData(static_cast<DWORD>(block.records[block.count - 1].date));
}

void MarketPopup(CVtr_Frame& f, UINT) {
  static constexpr PopupItem kItems[] = {
      {"東証１部(&T)", ID_CALL_MARKET_T1, 0x01}, {"東証２部(&R)", ID_CALL_MARKET_T2, 0x02},
      {"大証(&O)", ID_CALL_MARKET_OSAKA, 0x04},  {"東Ｍ(&M)", ID_CALL_MARKET_TM, 0x08},
      {"ＪＱ(&J)", ID_CALL_MARKET_JQ, 0x20},
  };
  RunPopup(f, kItems, static_cast<int>(std::size(kItems)));
}

void BarKindPopup(CVtr_Frame& f, UINT) {
  static constexpr PopupItem kItems[] = {
      {"日足(&D)", ID_EDIT_DAY_PRICES, 0}, {"週足(&W)", ID_EDIT_WEEK_PRICES, 0}, {"月足(&M)", ID_EDIT_MONTH_PRICES, 0}};
  RunPopup(f, kItems, static_cast<int>(std::size(kItems)));
}

}  // namespace frame_commands
