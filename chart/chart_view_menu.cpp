// The chart view's right-click menu, built afresh at each click: data kind, chart width, scale,
// the clicked pane's display items, display settings and calculation periods.
#include <cstdio>
#include <span>

#include "chart/chart_view.h"
#include "platform/afx/menu.h"
#include "resources/chart_commands.h"

namespace {

// A pane's display item: its command, caption and bit of the pane's display word.
struct DisplayItem {
  UINT id;
  const char* text;
  // Tested as a mask against the pane's display word, so the bit must match the one the drawing
  // code checks in that word.
  DWORD bit;
};

const DisplayItem kPriceItems[] = {
    {kChartCmdCandles, "ﾛｰｿｸ足(&1)", 0x1},           {kChartCmdStopBars, "止め足(&2)", 0x2},
    {kChartCmdPriceAverage, "株価移動平均(&3)", 0x10}, {kChartCmdNewPrice, "新値足(&4)", 0x200},
    {kChartCmdKagi, "ｶｷﾞ足(&5)", 0x400},              {kChartCmdIchimoku, "一目均衡表(&6)", 0x10000},
};
const DisplayItem kVolumeItems[] = {
    {kChartCmdVolume, "出来高(&1)", 0x1},
    {kChartCmdVolumeAverage, "出来高移動平均(&2)", 0x10},
};
const DisplayItem kOscillatorItems[] = {
    {kChartCmdPsychoLine, "ｻｲｺﾛｼﾞｶﾙﾗｲﾝ(&1)", 0x1},           {kChartCmdDeviation, "株価ｶｲﾘ率(&2)", 0x10},
    {kChartCmdVolumeRatio, "ﾎﾞﾘｭｰﾑﾚｼｵ(&3)", 0x100},          {kChartCmdRsi, "RSI(&4)", 0x1000},
    {kChartCmdRci, "RCI(&5)", 0x10000},                       {kChartCmdStochastics, "ｽﾄｷｬｽﾃｨｸｽ(&6)", 0x100000},
    {kChartCmdVolumeDeviation, "出来高ｶｲﾘ率(&7)", 0x1000000}, {kChartCmdMargin, "信用残(&8)", 0x10000000},
};
const DisplayItem kSpecialItems[] = {
    {kChartCmdReverseWatch, "逆ｳｫｯﾁ曲線(&1)", 0x1},
    {kChartCmdVolumeProfile, "出来高分布(&2)", 0x10},
};


// Captions carry 0x1E before their access letter ("日足(" 0x1E "D)"); the letters are split from
// the escape so that none is read as a hex digit.
const char* const kKindTexts[3] = {"日足(\x1E" "D)", "週足(\x1E" "W)", "月足(\x1E" "M)"};

// Checked and disabled: the item that is already in force.
UINT CurrentFlags(bool current) { return current ? MF_CHECKED | MF_DISABLED : MF_UNCHECKED; }

// Ticks each item whose bit is set in word. The margin item is greyed unless the bars are weekly,
// but its tick still shows the stored setting, so it can be ticked and greyed at once.
void AppendDisplayItems(CMenu& menu, std::span<const DisplayItem> items, DWORD word, bool weekly) {
  for (const DisplayItem& item : items) {
    UINT flags = (word & item.bit) != 0 ? MF_CHECKED : MF_UNCHECKED;
    if (item.id == kChartCmdMargin && !weekly) flags |= MF_GRAYED;
    menu.AppendMenu(MF_STRING | flags, item.id, item.text);
  }
}

}  // namespace

void CKChartView::ShowChartMenu(CPoint point) {
  const CKChartLayout& l = m_layout;
  const ChartSettingsRec& s = *m_pSettings;
  auto in = [&point](const RECT& r) { return CRect(r).PtInRect(point) != 0; };

  CMenu kinds;
  kinds.CreatePopupMenu();
  // The command is kChartCmdDay plus the bar kind, so the day, week and month commands must stay
  // consecutive and in the order of kKindTexts.
  for (UINT k = 0; k < 3; ++k) kinds.AppendMenu(MF_STRING | CurrentFlags(l.m_barKind == k), kChartCmdDay + k, kKindTexts[k]);

  CMenu widths;
  widths.CreatePopupMenu();
  // Captions count sizes from 1 while m_widthSize counts from 0: "Size:3" is ticked when
  // m_widthSize is 2 and sends kChartCmdFirstWidth + 2.
  for (UINT k = 1; k <= 7; ++k) {
    char text[24];
    std::snprintf(text, sizeof text, "Size:%u(\x1E%u)", k, k);
    widths.AppendMenu(MF_STRING | CurrentFlags(l.m_widthSize == k - 1), kChartCmdFirstWidth + k - 1, text);
  }

  CMenu scales;
  scales.CreatePopupMenu();
  scales.AppendMenu(MF_STRING | CurrentFlags(l.m_scaleMode == 0), kChartCmdScaleFloat, "変動(\x1E" "F)");
  // Mode 0 is the floating scale, 1 fixes all and 2 is fixed. The fixed item is greyed in mode 1
  // and disabled in mode 2, so it can be chosen only from the floating scale; the all-fixed item
  // can be chosen from both other modes.
  const UINT fixedFlags = MF_STRING | CurrentFlags(l.m_scaleMode == 2) | (l.m_scaleMode == 1 ? MF_GRAYED : 0);
  scales.AppendMenu(fixedFlags, kChartCmdScaleFixed, "固定(\x1E" "P)");
  scales.AppendMenu(MF_STRING | CurrentFlags(l.m_scaleMode == 1), kChartCmdScaleAllFixed, "全体固定(\x1E" "A)");

  CMenu display;
  display.CreatePopupMenu();
  const bool weekly = l.m_barKind == 1;
  // The first area holding the click decides which table and display word are used. The special
  // pane is tested only while it is shown, as its rectangle alone does not tell that.
  if (in(l.m_pricePane)) {
    AppendDisplayItems(display, kPriceItems, s.ChartDispPrice, weekly);
  } else if (in(l.m_volumePane)) {
    AppendDisplayItems(display, kVolumeItems, s.ChartDispVolume, weekly);
  } else if (in(l.m_oscArea)) {
    // The whole oscillator area shares one table, whichever of its panes was clicked.
    AppendDisplayItems(display, kOscillatorItems, s.ChartDispAnalys, weekly);
  } else if (l.m_specialShown != 0 && in(l.m_specialPane)) {
    AppendDisplayItems(display, kSpecialItems, s.ChartDispEtc, weekly);
  }
  // A click outside these areas, as on the date strip, leaves the submenu empty, and it is then
  // left out of the menu.
  const bool onPane = display.GetMenuItemCount() > 0;

  CMenu menu;
  menu.CreatePopupMenu();
  // The submenus are passed as addresses of local CMenu objects. They are declared before menu, so
  // they are destroyed after it and still exist while it is tracked.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&kinds), "ﾃﾞｰﾀ切替(\x1E" "D)");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&widths), "ﾁｬｰﾄ幅(\x1E" "S)");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&scales), "目盛り(\x1E" "G)");
  menu.AppendMenu(MF_SEPARATOR);
  if (onPane) menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(&display), "表示(&V)");
  menu.AppendMenu(MF_STRING, kChartCmdDispSettings, "表示設定(\x1E" "I)...");
  menu.AppendMenu(MF_STRING, kChartCmdPeriods, "計算条件設定(\x1E" "C)...");
  // TrackPopupMenu wants screen coordinates, while the click and the pane rectangles are in client
  // ones. The chosen command is sent to this view.
  CPoint screen = point;
  ClientToScreen(&screen);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}
