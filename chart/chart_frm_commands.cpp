// The chart window's commands: one table of every id the menu, the keys and the bar send, each
// with what it does and its enable and check rule. A command whose rule is false is ignored when
// it comes from the menu or a key; the bar's buttons keep their own states and act directly.
#include "chart/chart_frm.h"
#include "chart/chart_list_wnd.h"
#include "chart/chart_view.h"
#include "resources/chart_commands.h"
#include "widgets/bitmap_button_bar.h"

namespace {

using Frame = CKChartFrm;

// Which word of the settings a display command turns, and its bit.
enum class Word { Price, Volume, Analys, Etc };
// Ties the id the frame's menu and keys use to the id the view answers to. The word and bit serve
// only to read the current state for the check mark; the frame does not write them.
struct DisplayToggle {
  UINT frameId;
  UINT viewId;
  Word word;
  DWORD bit;
};
// The table is searched by frameId, so each frameId may stand here once. The order does not matter
// except for the first row, which is also what ToggleOf falls back to.
constexpr DisplayToggle kToggles[] = {
    {kChartCmdShowCandles, kChartCmdCandles, Word::Price, 0x1},
    {kChartCmdShowStopBars, kChartCmdStopBars, Word::Price, 0x2},
    {kChartCmdShowPriceAverage, kChartCmdPriceAverage, Word::Price, 0x10},
    {kChartCmdShowNewPrice, kChartCmdNewPrice, Word::Price, 0x200},
    {kChartCmdShowKagi, kChartCmdKagi, Word::Price, 0x400},
    {kChartCmdShowIchimoku, kChartCmdIchimoku, Word::Price, 0x10000},
    {kChartCmdShowVolume, kChartCmdVolume, Word::Volume, 0x1},
    {kChartCmdShowVolumeAverage, kChartCmdVolumeAverage, Word::Volume, 0x10},
    {kChartCmdShowPsychoLine, kChartCmdPsychoLine, Word::Analys, 0x1},
    {kChartCmdShowDeviation, kChartCmdDeviation, Word::Analys, 0x10},
    {kChartCmdShowVolumeRatio, kChartCmdVolumeRatio, Word::Analys, 0x100},
    {kChartCmdShowRsi, kChartCmdRsi, Word::Analys, 0x1000},
    {kChartCmdShowRci, kChartCmdRci, Word::Analys, 0x10000},
    {kChartCmdShowStochastics, kChartCmdStochastics, Word::Analys, 0x100000},
    {kChartCmdShowVolumeDeviation, kChartCmdVolumeDeviation, Word::Analys, 0x1000000},
    {kChartCmdShowMargin, kChartCmdMargin, Word::Analys, 0x10000000},
    {kChartCmdShowReverseWatch, kChartCmdReverseWatch, Word::Etc, 0x1},
    {kChartCmdShowVolumeProfile, kChartCmdVolumeProfile, Word::Etc, 0x10},
    {kChartCmdShowTrendLines, kChartCmdTrendLines, Word::Price, 0x400000},
    {kChartCmdShowSwingLabels, kChartCmdSwingLabels, Word::Price, 0x800000},
};

// Returns a reference into the constant table, so it stays valid. An id added to one of the
// display ranges in kCommands needs its own row in kToggles too, or it would switch and report the
// candles.
const DisplayToggle& ToggleOf(UINT id) {
  for (const DisplayToggle& t : kToggles) {
    if (t.frameId == id) return t;
  }
  return kToggles[0];  // the table covers every id routed here
}

// Gives the whole settings word; the caller masks it with the toggle's bit.
DWORD WordOf(const ChartSettingsRec& s, Word w) {
  switch (w) {
    case Word::Price: return s.ChartDispPrice;
    case Word::Volume: return s.ChartDispVolume;
    case Word::Analys: return s.ChartDispAnalys;
    case Word::Etc: return s.ChartDispEtc;
  }
  // Reached only by a value outside the enum, and then reads as nothing shown.
  return 0;
}

// Width sizes run from 0 to 6, the same range the stored width is held to. The layout turns them
// into bars of 4 to 16 pixels.
constexpr int kWidestSize = 6;
// The frame's scale command of each scale mode: 変動 0, 全体固定 1, 固定 2.
constexpr UINT kScaleCommands[3] = {kChartCmdScaleFloatMode, kChartCmdScaleAllFixedMode, kChartCmdScaleFixedMode};

// Outer size of the window, frame and caption included, as ResizeTo hands it to SetWindowPos.
struct WindowSize {
  int width;
  int height;
};
// Indexed by the distance of the command from kChartCmdSize1. The same index is the lowest screen
// class that may use the size, so the order must stay from small to large.
constexpr WindowSize kWindowSizes[3] = {{600, 450}, {800, 600}, {1000, 750}};

// Reads the view without a null test. That holds because OnCmdMsg looks up a row only while
// m_pView is set, so the actions and rules below can count on a view.
bool InChart(const Frame& f) { return f.m_pView->m_listMode == 0; }

// The view's notifications.
void TLinesChanged(Frame& f, UINT) { f.UpdateTLineButtons(); }
void BarKindChanged(Frame& f, UINT) { f.UpdateBarKindButtons(); }
void ScaleChanged(Frame& f, UINT) { f.UpdateScaleButtons(); }
// Gives Enter a row of its own: OnCmdMsg then reports the key as handled, and it goes no further
// to CFrameWnd.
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

// The chart/list switch, from the bar and from the menu.
void SwitchList(Frame& f, UINT) {
  // The argument is taken before the switch: with the chart showing it is true and the list
  // appears, otherwise the chart comes back. The bar is brought up to date afterwards because its
  // states depend on the new mode.
  f.m_pView->ShowList(InChart(f));
  f.UpdateBarStates();
}

// Serves two ids. The text command names the mode it would switch to, while the other keeps its
// wording and is checked in list mode.
void UpdateSwitchList(Frame& f, CCmdUI* ui) {
  if (ui->m_nID == kChartCmdListSwitchText) {
    ui->SetText(InChart(f) ? "リスト表示(&L)" : "チャート表示(&L)");
  } else {
    ui->SetCheck(!InChart(f));
  }
}

// The mode is tested here as well as in the enable rule, since a command sent by a bar button
// reaches the action without that rule being asked. The other actions that begin with this test do
// so for the same reason.
void UnsortList(Frame& f, UINT) {
  if (!InChart(f)) f.m_pView->m_pList->UnsortRows();
}

void UpdateListOnly(Frame& f, CCmdUI* ui) { ui->Enable(!InChart(f)); }

void ListHighLow(Frame& f, UINT) {
  if (!InChart(f)) f.m_pView->m_pList->ToggleHighLow();
}

void UpdateListHighLow(Frame& f, CCmdUI* ui) {
  ui->Enable(!InChart(f));
  // The mode comes first so that the list is read only in list mode.
  ui->SetCheck(!InChart(f) && f.m_pView->m_pList->m_highLowDisp != 0);
}

// Closing from inside a command would delete the frame under its own handler.
void Exit(Frame& f, UINT) { f.PostMessage(WM_CLOSE); }

// The view takes a command id and not a bare number, so kind 2 goes out as kChartCmdDay + 2. Both
// id runs must therefore list the kinds in the same order. Choosing the kind already shown loads
// nothing and only sets the buttons back to the true state.
void BarKind(Frame& f, UINT id) {
  const UINT kind = id - kChartCmdBarsDay;
  if (kind == f.m_pView->BarKind()) {
    f.UpdateBarKindButtons();
  } else {
    f.m_pView->ChangeBarKind(kChartCmdDay + kind);
  }
}

void UpdateBarKind(Frame& f, CCmdUI* ui) { ui->SetCheck(ui->m_nID - kChartCmdBarsDay == f.m_pView->BarKind()); }

// Goes round the three kinds: 0 to 1, 1 to 2, and from 2 back to 0, as (2 + 1) % 3 is 0.
void NextBarKind(Frame& f, UINT) { f.m_pView->ChangeBarKind(kChartCmdDay + (f.m_pView->BarKind() + 1) % 3); }

// In chart mode this moves to another issue of the group; in list mode the same commands become
// Page Down and Page Up for the list.
void Step(Frame& f, UINT id) {
  const bool next = id == kChartCmdNextIssue;
  if (InChart(f)) {
    f.StepIssue(next ? kChartStepNext : kChartStepPrevious);
  } else {
    f.m_pView->m_pList->OnKeyMove(next ? VK_NEXT : VK_PRIOR);
  }
}

// In list mode the two steps scroll the list.
void UpdateStep(Frame& f, CCmdUI* ui) {
  const bool next = ui->m_nID == kChartCmdNextIssue;
  if (InChart(f)) {
    ui->SetText(next ? "次の銘柄(&T)\tPage Down" : "前の銘柄(&L)\tPage Up");
  } else {
    ui->SetText(next ? "下スクロール(&T)\tPage Down" : "上スクロール(&L)\tPage Up");
  }
}

// The flag becomes LookUpIssue's nameSearch: 1 looks up by reading, 0 by code.
void LookUp(Frame& f, UINT id) { f.LookUpIssue(id == kChartCmdCallByReading ? 1 : 0); }

void Advance(Frame& f, UINT) { f.ToggleAdvance(); }

void UpdateAdvance(Frame& f, CCmdUI* ui) { ui->SetCheck(f.m_pView->Advancing()); }

void RealtimeData(Frame& f, UINT) { f.m_pView->ToggleRealtimeData(); }

void UpdateRealtimeData(Frame& f, CCmdUI* ui) { ui->SetCheck(f.m_pView->UsesRealtimeData()); }

// The index is not checked, so the table row must cover just the ids that kWindowSizes has entries
// for. ResizeTo does nothing when the size exceeds the screen area.
void ChangeWindowSize(Frame& f, UINT id) {
  const WindowSize& size = kWindowSizes[id - kChartCmdSize1];
  f.ResizeTo(size.width, size.height);
}

void UpdateWindowSize(Frame& f, CCmdUI* ui) {
  // Screen class 1, for example, allows 600 x 450 and 800 x 600 but not 1000 x 750. A maximised
  // window allows none of them.
  ui->Enable(f.m_screenClass >= static_cast<int>(ui->m_nID - kChartCmdSize1) && !f.IsZoomed());
}

// Handles both the one-step commands and the direct sizes, which share one id range. The two step
// ids must be sorted out first, because what remains is taken as a distance from
// kChartCmdFirstWidthSize.
void ChartWidth(Frame& f, UINT id) {
  if (!InChart(f)) return;
  if (id == kChartCmdWiden || id == kChartCmdNarrow) {
    f.m_pView->StepChartSize(id == kChartCmdWiden ? 1 : 0);
    return;
  }
  const UINT wanted = id - kChartCmdFirstWidthSize;
  // The view has its own run of width ids in the same order, so size 3 is sent as
  // kChartCmdFirstWidth + 3. The size already in use is not sent again.
  if (wanted != f.m_pView->m_layout.m_widthSize) f.m_pView->SendMessage(WM_COMMAND, kChartCmdFirstWidth + wanted);
}

void UpdateChartWidth(Frame& f, CCmdUI* ui) {
  const bool chart = InChart(f);
  const int size = f.m_pView->m_layout.m_widthSize;
  if (ui->m_nID == kChartCmdWiden) {
    // Widening ends at size 6 and narrowing at size 0, so a step cannot be chosen from the menu or
    // a key once the end is reached.
    ui->Enable(chart && size < kWidestSize);
  } else if (ui->m_nID == kChartCmdNarrow) {
    ui->Enable(chart && size > 0);
  } else {
    ui->Enable(chart);
    ui->SetCheck(chart && static_cast<int>(ui->m_nID - kChartCmdFirstWidthSize) == size);
  }
}

void Scale(Frame& f, UINT id) {
  if (!InChart(f)) return;
  if (id == kScaleCommands[2] && f.m_pView->m_tlineEditMode != 0) {
    f.m_pView->OnTLineKey(VK_DELETE);  // Delete belongs to the lines being edited
    return;
  }
  // The mode is the command's position in kScaleCommands, not its distance from the first id, and
  // it selects the view's own id. An id that is not in the array sends nothing.
  for (UINT mode = 0; mode < 3; ++mode) {
    if (kScaleCommands[mode] == id) f.m_pView->SendMessage(WM_COMMAND, kChartCmdScaleFloat + mode);
  }
}

void UpdateScale(Frame& f, CCmdUI* ui) {
  const UINT mode = f.m_pView->m_layout.m_scaleMode;
  // The fixed scale cannot be chosen straight from mode 1; another mode has to come first.
  ui->Enable(InChart(f) && !(ui->m_nID == kScaleCommands[2] && mode == 1));
  // The test for mode < 3 must stand before the array access, as it keeps the index inside
  // kScaleCommands.
  ui->SetCheck(InChart(f) && mode < 3 && kScaleCommands[mode] == ui->m_nID);
}

void Cursor(Frame& f, UINT id) {
  if (!InChart(f)) return;
  CKChartView& v = *f.m_pView;
  // The toggle's return value sets the button, so the bar shows the state the view ended up in,
  // whichever way the command came.
  if (id == kChartCmdDateCursor) f.m_pBar->SetCheckById(kChartCmdDateCursor, v.ToggleDateCursor() != 0, TRUE);
  if (id == kChartCmdPriceCursor) f.m_pBar->SetCheckById(kChartCmdPriceCursor, v.TogglePriceCursor() != 0, TRUE);
  if (id == kChartCmdDateCursorFirst) v.OnDateKey(kCursorFirstBar, 0);
  if (id == kChartCmdDateCursorNewest) v.OnDateKey(kCursorNewestBar, 0);
}

void UpdateCursor(Frame& f, CCmdUI* ui) {
  const CKChartLayout& l = f.m_pView->m_layout;
  if (ui->m_nID == kChartCmdPriceCursor) {
    ui->Enable(InChart(f));
    ui->SetCheck(InChart(f) && l.m_priceCursorOn != 0);
  } else if (ui->m_nID == kChartCmdDateCursor) {
    ui->Enable(InChart(f));
    ui->SetCheck(InChart(f) && l.m_dateCursorOn != 0);
  } else {
    // Jumping to the first or newest bar needs a date cursor that is switched on.
    ui->Enable(InChart(f) && l.m_dateCursorOn != 0);
  }
}

// The arrow keys: the list's in list mode (Up stops at its first row), the trend-line editor's
// while lines are edited, else the cursors'.
void ArrowKey(Frame& f, UINT id) {
  // One row matches and decides the key, the cursor action and the shift flag. Shift+Right, for
  // instance, ends in OnDateKey(kCursorBarRight, 1). The list and the trend-line editor receive
  // only the plain key, so there Shift makes no difference.
  CKChartView& v = *f.m_pView;
  struct Arrow {
    UINT id;
    UINT key;
    WORD action;
    int shift;
  } static const kArrows[] = {
      {kChartKeyDown, VK_DOWN, kCursorPriceDown, 0},       {kChartKeyShiftDown, VK_DOWN, kCursorPriceDown, 1},
      {kChartKeyLeft, VK_LEFT, kCursorBarLeft, 0},         {kChartKeyShiftLeft, VK_LEFT, kCursorBarLeft, 1},
      {kChartKeyRight, VK_RIGHT, kCursorBarRight, 0},      {kChartKeyShiftRight, VK_RIGHT, kCursorBarRight, 1},
      {kChartKeyUp, VK_UP, kCursorPriceUp, 0},             {kChartKeyShiftUp, VK_UP, kCursorPriceUp, 1},
  };
  for (const Arrow& a : kArrows) {
    if (a.id != id) continue;
    if (!InChart(f)) {
      CKListWnd& list = *v.m_pList;
      // Row numbers count the fixed rows: with one fixed row, Up works from row 2 and is ignored
      // on row 1, so the selection does not climb into the heading.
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

// Each of these can change which trend-line commands are possible, so the buttons are set again
// after whichever ran.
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

// The view decides what is possible and the frame what is checked; both are asked only in chart
// mode, so in the list the commands are grey and unchecked.
void UpdateTLineCommand(Frame& f, CCmdUI* ui) {
  ui->Enable(InChart(f) && f.m_pView->CanTLineCommand(ui->m_nID) != 0);
  ui->SetCheck(InChart(f) && f.IsTLineChecked(ui->m_nID));
}

// The frame changes no settings itself. It sends the view's own id and later reads the check mark
// from the view's settings, so the two cannot drift apart.
void DisplayToggleCommand(Frame& f, UINT id) {
  if (InChart(f)) f.m_pView->SendMessage(WM_COMMAND, ToggleOf(id).viewId);
}

void UpdateDisplayToggle(Frame& f, CCmdUI* ui) {
  const DisplayToggle& t = ToggleOf(ui->m_nID);
  // The margin pane can be switched only with bar kind 1; the other panes do not depend on the
  // kind.
  ui->Enable(InChart(f) && (ui->m_nID != kChartCmdShowMargin || f.m_pView->BarKind() == 1));
  ui->SetCheck(InChart(f) && (WordOf(*f.m_pView->m_pSettings, t.word) & t.bit) != 0);
}

// E and R act as drawing a line may: while the lines are shown and fewer than ten exist, so E can
// hide the lines but not show them again.
void UpdateTLineKeys(Frame& f, CCmdUI* ui) {
  ui->Enable(InChart(f) && f.m_pView->CanTLineCommand(kChartCmdTLineDraw) != 0);
}

void Settings(Frame& f, UINT id) {
  if (id == kChartCmdEditDispSettings) {
    f.m_pView->OnDispSettings();
    f.UpdateTLineButtons();
  } else {
    f.m_pView->OnCalcPeriods();
  }
}

// One row of the command table: the ids it covers, the action and the update rule (none: always
// enabled, never checked).
struct CommandRow {
  // Both ends belong to the range, and every id between them gets the row's action. The run
  // pointer is called without a test and must be set; update may be null.
  UINT first;
  UINT last;
  void (*run)(Frame& f, UINT id);
  void (*update)(Frame& f, CCmdUI* ui);
};

// The first matching row wins, so ranges must not overlap. Before giving a new command a number,
// check that it does not fall inside an existing range, where it would silently take on that row's
// action.
constexpr CommandRow kCommands[] = {
    {kChartNotifyTLines, kChartNotifyTLines, TLinesChanged, nullptr},
    {kChartNotifyBarKind, kChartNotifyBarKind, BarKindChanged, nullptr},
    {kChartNotifyScale, kChartNotifyScale, ScaleChanged, nullptr},
    {kChartCmdPrintColors, kChartCmdPrintColors, PrintColors, nullptr},
    {kChartCmdPrint, kChartCmdPrint, Print, nullptr},
    {kChartCmdExit, kChartCmdExit, Exit, nullptr},
    {kChartCmdBarsDay, kChartCmdBarsMonth, BarKind, UpdateBarKind},
    {kChartCmdNextIssue, kChartCmdPrevIssue, Step, UpdateStep},
    {kChartCmdCallByCode, kChartCmdCallByReading, LookUp, nullptr},
    {kChartCmdAdvance, kChartCmdAdvance, Advance, UpdateAdvance},
    {kChartCmdSize1, kChartCmdSize3, ChangeWindowSize, UpdateWindowSize},
    {kChartCmdWiden, kChartCmdLastWidthSize, ChartWidth, UpdateChartWidth},
    {kChartCmdScaleFloatMode, kChartCmdScaleAllFixedMode, Scale, UpdateScale},
    {kChartCmdDateCursor, kChartCmdDateCursorNewest, Cursor, UpdateCursor},
    {kChartCmdRealtimeData, kChartCmdRealtimeData, RealtimeData, UpdateRealtimeData},
    {kChartCmdShowCandles, kChartCmdShowIchimoku, DisplayToggleCommand, UpdateDisplayToggle},
    {kChartCmdShowVolume, kChartCmdShowVolumeAverage, DisplayToggleCommand, UpdateDisplayToggle},
    {kChartCmdShowPsychoLine, kChartCmdShowMargin, DisplayToggleCommand, UpdateDisplayToggle},
    {kChartCmdShowReverseWatch, kChartCmdShowVolumeProfile, DisplayToggleCommand, UpdateDisplayToggle},
    {kChartCmdEditDispSettings, kChartCmdEditPeriods, Settings, nullptr},
    {kChartCmdTLineDraw, kChartCmdTLineDelete, TLineCommand, UpdateTLineCommand},
    {kChartCmdShowTrendLines, kChartCmdShowSwingLabels, DisplayToggleCommand, UpdateTLineKeys},
    {kChartKeyDown, kChartKeyShiftLeft, ArrowKey, nullptr},
    {kChartKeyEnter, kChartKeyEnter, Nothing, nullptr},
    {kChartKeyRight, kChartKeyShiftUp, ArrowKey, nullptr},
    {kChartKeyNextBarKind, kChartKeyNextBarKind, NextBarKind, nullptr},
    {kChartCmdListSwitch, kChartCmdListSwitch, SwitchList, UpdateSwitchList},
    {kChartCmdListUnsort, kChartCmdListUnsort, UnsortList, UpdateListOnly},
    {kChartCmdListSwitchText, kChartCmdListSwitchText, SwitchList, UpdateSwitchList},
    {kChartCmdListHighLow, kChartCmdListHighLow, ListHighLow, UpdateListHighLow},
};

// A null result means the id is not the chart's own, and OnCmdMsg leaves it to CFrameWnd.
const CommandRow* FindCommand(UINT id) {
  for (const CommandRow& row : kCommands) {
    if (id >= row.first && id <= row.last) return &row;
  }
  return nullptr;
}

// The commands the view sends to tell the frame what changed; they do not stop the advance.
bool IsNotification(UINT id) {
  // If these stopped the advance, a change that the advance's own step causes in the view would
  // end it.
  return id == kChartNotifyTLines || id == kChartNotifyBarKind || id == kChartNotifyScale;
}

}  // namespace

// Takes both the question whether a command is enabled and the command itself through the same
// table row. Ids without a row, and all ids while there is no view, go to the base class.
BOOL CKChartFrm::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  // handlerInfo only asks whether a handler exists.
  const bool runs = code == CN_COMMAND && handlerInfo == nullptr;
  // Done before the lookup, so commands that CFrameWnd handles stop the advance too.
  // kChartCmdAdvance is left out because ToggleAdvance needs the true state: stopped here first,
  // the advance would be switched straight on again.
  if (runs && id != kChartCmdAdvance && !IsNotification(id)) StopAdvance();
  const CommandRow* row = m_pView != nullptr ? FindCommand(id) : nullptr;
  if (row == nullptr) return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
  if (code == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(extra);
    // Marked as handled even without an update rule, in which case the item keeps the state it
    // came with.
    ui->m_handled = true;
    if (row->update != nullptr) row->update(*this, ui);
    return TRUE;
  }
  if (code != CN_COMMAND) return FALSE;
  // A caller that passes handlerInfo gets TRUE for a known id, but the action does not run.
  if (runs) row->run(*this, id);
  return TRUE;
}

// A disabled command is reported as handled, so it ends here without reaching the base class. The
// command id is in the low word of wParam.
BOOL CKChartFrm::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The menu and the accelerators send without a control; their command must be enabled.
  if (lParam == 0 && !IsCommandEnabled(LOWORD(wParam))) return TRUE;
  return CFrameWnd::OnCommand(wParam, lParam);
}

// Asks the same update rule that draws the menu, using a CCmdUI tied to no menu item, so the
// menu's look and the keys' effect cannot disagree. The question does not stop the advance,
// because its code is not CN_COMMAND.
BOOL CKChartFrm::IsCommandEnabled(UINT id) {
  CCmdUI probe;
  probe.m_nID = id;
  OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
  return probe.m_enabled ? TRUE : FALSE;
}
