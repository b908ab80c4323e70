// The chart window's commands: one table of every id the menu, the keys and the bar send, each
// with what it does and its enable and check rule. A command whose rule is false is ignored when
// it comes from the menu or a key; the bar's buttons keep their own states and act directly.
#include "chart/chart_frm.h"
#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "widgets/bitmap_button_bar.h"

namespace {

using Frame = CKChartFrm;

// Which word of the settings a display command turns, and its bit.
enum class Word { Price, Volume, Analys, Etc };
struct DisplayToggle {
  UINT frameId;
  UINT viewId;
  Word word;
  DWORD bit;
};
constexpr DisplayToggle kToggles[] = {
    {1320, 1072, Word::Price, 0x1},         {1321, 1073, Word::Price, 0x2},
    {1322, 1074, Word::Price, 0x10},        {1323, 1075, Word::Price, 0x200},
    {1324, 1076, Word::Price, 0x400},       {1325, 1077, Word::Price, 0x10000},
    {1330, 1082, Word::Volume, 0x1},        {1331, 1083, Word::Volume, 0x10},
    {1340, 1088, Word::Analys, 0x1},        {1341, 1089, Word::Analys, 0x10},
    {1342, 1090, Word::Analys, 0x100},      {1343, 1091, Word::Analys, 0x1000},
    {1344, 1092, Word::Analys, 0x10000},    {1345, 1093, Word::Analys, 0x100000},
    {1346, 1094, Word::Analys, 0x1000000},  {1347, 1095, Word::Analys, 0x10000000},
    {1360, 1104, Word::Etc, 0x1},           {1361, 1105, Word::Etc, 0x10},
    {1386, 1078, Word::Price, 0x400000},    {1387, 1079, Word::Price, 0x800000},
};

const DisplayToggle& ToggleOf(UINT id) {
  for (const DisplayToggle& t : kToggles) {
    if (t.frameId == id) return t;
  }
  return kToggles[0];  // the table covers every id routed here
}

DWORD WordOf(const ChartSettingsRec& s, Word w) {
  switch (w) {
    case Word::Price: return s.ChartDispPrice;
    case Word::Volume: return s.ChartDispVolume;
    case Word::Analys: return s.ChartDispAnalys;
    case Word::Etc: return s.ChartDispEtc;
  }
  return 0;
}

constexpr UINT kMarginPaneCommand = 1347;
constexpr UINT kFirstWidthCommand = 1285;  // 1285-1291: width sizes 0-6
constexpr int kWidestSize = 6;
constexpr UINT kFirstViewWidth = 1059;
constexpr UINT kFirstViewScale = 1066;
constexpr UINT kFirstBarKindCommand = 1260;
// The frame's scale command of each scale mode: 変動 0, 全体固定 1, 固定 2.
constexpr UINT kScaleCommands[3] = {1300, 1302, 1301};

struct WindowSize {
  int width;
  int height;
};
constexpr WindowSize kWindowSizes[3] = {{600, 450}, {800, 600}, {1000, 750}};

bool InChart(const Frame& f) { return f.m_pView->m_listMode == 0; }

// The view's notifications.
void TLinesChanged(Frame& f, UINT) { f.UpdateTLineButtons(); }
void BarKindChanged(Frame& f, UINT) { f.UpdateBarKindButtons(); }
void ScaleChanged(Frame& f, UINT) { f.UpdateScaleButtons(); }
void Nothing(Frame&, UINT) {}

// The view runs the chart's or the list's colour sheet by its mode.
void PrintColors(Frame& f, UINT) { f.m_pView->OnPrintColors(); }

void Print(Frame& f, UINT) {
  if (InChart(f)) {
    f.m_pView->Print(nullptr, 0);
  } else {
    f.m_pView->m_pList->Print(f.m_pView->m_issueIndex);
  }
}

// The chart/list switch (4012 and 4014).
void SwitchList(Frame& f, UINT) {
  f.m_pView->ShowList(InChart(f));
  f.UpdateBarStates();
}

void UpdateSwitchList(Frame& f, CCmdUI* ui) {
  if (ui->m_nID == 4014) {
    ui->SetText(InChart(f) ? "リスト表示(&L)" : "チャート表示(&L)");
  } else {
    ui->SetCheck(!InChart(f));
  }
}

void UnsortList(Frame& f, UINT) {
  if (!InChart(f)) f.m_pView->m_pList->UnsortRows();
}

void UpdateListOnly(Frame& f, CCmdUI* ui) { ui->Enable(!InChart(f)); }

void ListHighLow(Frame& f, UINT) {
  if (!InChart(f)) f.m_pView->m_pList->ToggleHighLow();
}

void UpdateListHighLow(Frame& f, CCmdUI* ui) {
  ui->Enable(!InChart(f));
  ui->SetCheck(!InChart(f) && f.m_pView->m_pList->m_highLowDisp != 0);
}

// Closing from inside a command would delete the frame under its own handler.
void Exit(Frame& f, UINT) { f.PostMessage(WM_CLOSE); }

void BarKind(Frame& f, UINT id) {
  const UINT kind = id - kFirstBarKindCommand;
  if (kind == f.m_pView->BarKind()) {
    f.UpdateBarKindButtons();
  } else {
    f.m_pView->ChangeBarKind(kChartCmdDay + kind);
  }
}

void UpdateBarKind(Frame& f, CCmdUI* ui) { ui->SetCheck(ui->m_nID - kFirstBarKindCommand == f.m_pView->BarKind()); }

void NextBarKind(Frame& f, UINT) { f.m_pView->ChangeBarKind(kChartCmdDay + (f.m_pView->BarKind() + 1) % 3); }

void Step(Frame& f, UINT id) {
  const bool next = id == 1263;
  if (InChart(f)) {
    f.StepIssue(next ? kChartStepNext : kChartStepPrevious);
  } else {
    f.m_pView->m_pList->OnKeyMove(next ? VK_NEXT : VK_PRIOR);
  }
}

// In list mode the two steps scroll the list.
void UpdateStep(Frame& f, CCmdUI* ui) {
  const bool next = ui->m_nID == 1263;
  if (InChart(f)) {
    ui->SetText(next ? "次の銘柄(&T)\tPage Down" : "前の銘柄(&L)\tPage Up");
  } else {
    ui->SetText(next ? "下スクロール(&T)\tPage Down" : "上スクロール(&L)\tPage Up");
  }
}

void LookUp(Frame& f, UINT id) { f.LookUpIssue(id == 1266 ? 1 : 0); }

void Advance(Frame& f, UINT) { f.ToggleAdvance(); }

void UpdateAdvance(Frame& f, CCmdUI* ui) { ui->SetCheck(f.m_pView->Advancing()); }

void RealtimeData(Frame& f, UINT) { f.m_pView->ToggleRealtimeData(); }

void UpdateRealtimeData(Frame& f, CCmdUI* ui) { ui->SetCheck(f.m_pView->UsesRealtimeData()); }

void ChangeWindowSize(Frame& f, UINT id) {
  const WindowSize& size = kWindowSizes[id - 1280];
  f.ResizeTo(size.width, size.height);
}

void UpdateWindowSize(Frame& f, CCmdUI* ui) {
  ui->Enable(f.m_screenClass >= static_cast<int>(ui->m_nID - 1280) && !f.IsZoomed());
}

void ChartWidth(Frame& f, UINT id) {
  if (!InChart(f)) return;
  if (id == 1283 || id == 1284) {
    f.m_pView->StepChartSize(id == 1283 ? 1 : 0);
    return;
  }
  const UINT wanted = id - kFirstWidthCommand;
  if (wanted != f.m_pView->m_layout.m_widthSize) f.m_pView->SendMessage(WM_COMMAND, kFirstViewWidth + wanted);
}

void UpdateChartWidth(Frame& f, CCmdUI* ui) {
  const bool chart = InChart(f);
  const int size = f.m_pView->m_layout.m_widthSize;
  if (ui->m_nID == 1283) {
    ui->Enable(chart && size < kWidestSize);
  } else if (ui->m_nID == 1284) {
    ui->Enable(chart && size > 0);
  } else {
    ui->Enable(chart);
    ui->SetCheck(chart && static_cast<int>(ui->m_nID - kFirstWidthCommand) == size);
  }
}

void Scale(Frame& f, UINT id) {
  if (!InChart(f)) return;
  if (id == kScaleCommands[2] && f.m_pView->m_tlineEditMode != 0) {
    f.m_pView->OnTLineKey(VK_DELETE);  // Delete belongs to the lines being edited
    return;
  }
  for (UINT mode = 0; mode < 3; ++mode) {
    if (kScaleCommands[mode] == id) f.m_pView->SendMessage(WM_COMMAND, kFirstViewScale + mode);
  }
}

void UpdateScale(Frame& f, CCmdUI* ui) {
  const UINT mode = f.m_pView->m_layout.m_scaleMode;
  ui->Enable(InChart(f) && !(ui->m_nID == kScaleCommands[2] && mode == 1));
  ui->SetCheck(InChart(f) && mode < 3 && kScaleCommands[mode] == ui->m_nID);
}

void Cursor(Frame& f, UINT id) {
  if (!InChart(f)) return;
  CKChartView& v = *f.m_pView;
  if (id == 1310) f.m_pBar->SetCheckById(1310, v.ToggleDateCursor() != 0, TRUE);
  if (id == 1311) f.m_pBar->SetCheckById(1311, v.TogglePriceCursor() != 0, TRUE);
  if (id == 1312) v.OnDateKey(kCursorFirstBar, 0);
  if (id == 1313) v.OnDateKey(kCursorNewestBar, 0);
}

void UpdateCursor(Frame& f, CCmdUI* ui) {
  const CKChartLayout& l = f.m_pView->m_layout;
  if (ui->m_nID == 1311) {
    ui->Enable(InChart(f));
    ui->SetCheck(InChart(f) && l.m_priceCursorOn != 0);
  } else if (ui->m_nID == 1310) {
    ui->Enable(InChart(f));
    ui->SetCheck(InChart(f) && l.m_dateCursorOn != 0);
  } else {
    ui->Enable(InChart(f) && l.m_dateCursorOn != 0);
  }
}

// The arrow keys: the list's in list mode (Up stops at its first row), the trend-line editor's
// while lines are edited, else the cursors'.
void ArrowKey(Frame& f, UINT id) {
  CKChartView& v = *f.m_pView;
  struct Arrow {
    UINT id;
    UINT key;
    WORD action;
    int shift;
  } static const kArrows[] = {
      {1720, VK_DOWN, kCursorPriceDown, 0}, {1721, VK_DOWN, kCursorPriceDown, 1},
      {1722, VK_LEFT, kCursorBarLeft, 0},   {1723, VK_LEFT, kCursorBarLeft, 1},
      {1725, VK_RIGHT, kCursorBarRight, 0}, {1726, VK_RIGHT, kCursorBarRight, 1},
      {1727, VK_UP, kCursorPriceUp, 0},     {1728, VK_UP, kCursorPriceUp, 1},
  };
  for (const Arrow& a : kArrows) {
    if (a.id != id) continue;
    if (!InChart(f)) {
      CKListWnd& list = *v.m_pList;
      if (a.key != VK_UP || list.m_current.row > list.m_fixedRows) list.OnKeyMove(a.key);
    } else if (v.m_tlineEditMode != 0) {
      v.OnTLineKey(a.key);
    } else if (a.action == kCursorPriceUp || a.action == kCursorPriceDown) {
      v.OnPriceKey(a.action, a.shift);
    } else {
      v.OnDateKey(a.action, a.shift);
    }
  }
}

void TLineCommand(Frame& f, UINT id) {
  CKChartView& v = *f.m_pView;
  switch (id) {
    case kChartCmdTLineDraw: v.OnTLineDraw(); break;
    case kChartCmdTLineSelect: v.OnTLineSelect(); break;
    case kChartCmdTLineUndo: v.OnTLineUndo(); break;
    case kChartCmdTLineCopy: v.OnTLineCopy(); break;
    case kChartCmdTLinePaste: v.OnTLinePaste(); break;
    case kChartCmdTLineDelete: v.OnTLineDelete(); break;
    default: break;
  }
  f.UpdateTLineButtons();
}

void UpdateTLineCommand(Frame& f, CCmdUI* ui) {
  ui->Enable(InChart(f) && f.m_pView->CanTLineCommand(ui->m_nID) != 0);
  ui->SetCheck(InChart(f) && f.IsTLineChecked(ui->m_nID));
}

void DisplayToggleCommand(Frame& f, UINT id) {
  if (InChart(f)) f.m_pView->SendMessage(WM_COMMAND, ToggleOf(id).viewId);
}

void UpdateDisplayToggle(Frame& f, CCmdUI* ui) {
  const DisplayToggle& t = ToggleOf(ui->m_nID);
  ui->Enable(InChart(f) && (ui->m_nID != kMarginPaneCommand || f.m_pView->BarKind() == 1));
  ui->SetCheck(InChart(f) && (WordOf(*f.m_pView->m_pSettings, t.word) & t.bit) != 0);
}

// E and R act as drawing a line may: while the lines are shown and fewer than ten exist, so E can
// hide the lines but not show them again.
void UpdateTLineKeys(Frame& f, CCmdUI* ui) {
  ui->Enable(InChart(f) && f.m_pView->CanTLineCommand(kChartCmdTLineDraw) != 0);
}

void Settings(Frame& f, UINT id) {
  if (id == 1370) {
    f.m_pView->OnDispSettings();
    f.UpdateTLineButtons();
  } else {
    f.m_pView->OnCalcPeriods();
  }
}

// One row of the command table: the ids it covers, the action and the update rule (none: always
// enabled, never checked).
struct CommandRow {
  UINT first;
  UINT last;
  void (*run)(Frame& f, UINT id);
  void (*update)(Frame& f, CCmdUI* ui);
};

constexpr CommandRow kCommands[] = {
    {1092, 1092, TLinesChanged, nullptr},
    {1120, 1120, BarKindChanged, nullptr},
    {1121, 1121, ScaleChanged, nullptr},
    {1250, 1250, PrintColors, nullptr},
    {1251, 1251, Print, nullptr},
    {1252, 1252, Exit, nullptr},
    {1260, 1262, BarKind, UpdateBarKind},
    {1263, 1264, Step, UpdateStep},
    {1265, 1266, LookUp, nullptr},
    {1267, 1267, Advance, UpdateAdvance},
    {1280, 1282, ChangeWindowSize, UpdateWindowSize},
    {1283, 1291, ChartWidth, UpdateChartWidth},
    {1300, 1302, Scale, UpdateScale},
    {1310, 1313, Cursor, UpdateCursor},
    {1314, 1314, RealtimeData, UpdateRealtimeData},
    {1320, 1325, DisplayToggleCommand, UpdateDisplayToggle},
    {1330, 1331, DisplayToggleCommand, UpdateDisplayToggle},
    {1340, 1347, DisplayToggleCommand, UpdateDisplayToggle},
    {1360, 1361, DisplayToggleCommand, UpdateDisplayToggle},
    {1370, 1371, Settings, nullptr},
    {1380, 1385, TLineCommand, UpdateTLineCommand},
    {1386, 1387, DisplayToggleCommand, UpdateTLineKeys},
    {1720, 1723, ArrowKey, nullptr},
    {1724, 1724, Nothing, nullptr},
    {1725, 1728, ArrowKey, nullptr},
    {1730, 1730, NextBarKind, nullptr},
    {4012, 4012, SwitchList, UpdateSwitchList},
    {4013, 4013, UnsortList, UpdateListOnly},
    {4014, 4014, SwitchList, UpdateSwitchList},
    {4015, 4015, ListHighLow, UpdateListHighLow},
};

const CommandRow* FindCommand(UINT id) {
  for (const CommandRow& row : kCommands) {
    if (id >= row.first && id <= row.last) return &row;
  }
  return nullptr;
}

// The commands the view sends to tell the frame what changed; they do not stop the advance.
bool IsNotification(UINT id) { return id == 1092 || id == 1120 || id == 1121; }

}  // namespace

BOOL CKChartFrm::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  // handlerInfo only asks whether a handler exists.
  const bool runs = code == CN_COMMAND && handlerInfo == nullptr;
  if (runs && id != 1267 && !IsNotification(id)) StopAdvance();
  const CommandRow* row = m_pView != nullptr ? FindCommand(id) : nullptr;
  if (row == nullptr) return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
  if (code == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(extra);
    ui->m_handled = true;
    if (row->update != nullptr) row->update(*this, ui);
    return TRUE;
  }
  if (code != CN_COMMAND) return FALSE;
  if (runs) row->run(*this, id);
  return TRUE;
}

BOOL CKChartFrm::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The menu and the accelerators send without a control; their command must be enabled.
  if (lParam == 0 && !IsCommandEnabled(LOWORD(wParam))) return TRUE;
  return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CKChartFrm::IsCommandEnabled(UINT id) {
  CCmdUI probe;
  probe.m_nID = id;
  OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
  return probe.m_enabled ? TRUE : FALSE;
}
