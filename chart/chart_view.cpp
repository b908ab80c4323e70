/*
 * Runs the chart window: it reads an issue's bars, adds today's live quote as a bar, and hands the
 * result to the parts that paint it. The usual path is ReadPriceData, MergeRealtimeBar,
 * ApplySettings, Relayout and Invalidate. The order matters, since the indicators are computed
 * over the merged bars and the layout depends on the settings and the bar count. Series,
 * indicators, layout and settings belong to the view; the parts get pointers to them at each
 * Relayout.
 */
#include "chart/chart_view.h"

#include <cmath>
#include <cstdio>

#include "chart/chart_issue.h"
#include "chart/chart_list_wnd.h"
#include "chart/chart_price.h"
#include "chart/chart_readout.h"
#include "chart/chart_scale.h"
#include "chart/chart_volume.h"
#include "chart/engine/chart_kenri_hosei.h"
#include "chart/engine/price_series_fill.h"
#include "chart/osc_pane_table.h"
#include "chart/special_pane.h"
#include "issuedata/engine/issue_table.h"
#include "libs/pricebase/pricebase.h"
#include "resources/chart_commands.h"
#include "resources/chart_cursor_resources.h"
#include "platform/afx/cursor.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/user.h"

namespace {

constexpr char kChartViewClass[] = "KChartView";
constexpr UINT kViewProgramIcon = 1600;
constexpr UINT kGripBitmap = 1591;
constexpr UINT kHScrollId = 1;
constexpr UINT kVScrollId = 2;
// Indexed by the issue's market number; SetTitle shows a blank for a number outside the table.
constexpr const char* kMarketNames[6] = {"東1", "東2", "大", "東Ｍ", "ＨＣ", "ＪＱ"};

// Ichimoku with a leading span reserves its spans' bars right of the newest bar.
constexpr DWORD kPriceIchimoku = 0x10000;
constexpr DWORD kDispLeadingSpans = 0x300000;

}  // namespace

// The toggle commands lie in four separate id ranges but share OnToggleCommand, which tells them
// apart by id.
BEGIN_MESSAGE_MAP(CKChartView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_COMMAND_RANGE(kChartCmdDay, kChartCmdMonth, OnBarKindCommand)
ON_COMMAND_RANGE(kChartCmdFirstWidth, kChartCmdLastWidth, OnChartWidthCommand)
ON_COMMAND_RANGE(kChartCmdScaleFloat, kChartCmdScaleFixed, OnScaleCommand)
ON_COMMAND(kChartCmdDispSettings, OnDispSettings)
ON_COMMAND(kChartCmdPeriods, OnCalcPeriods)
ON_COMMAND_RANGE(kChartCmdCandles, kChartCmdSwingLabels, OnToggleCommand)
ON_COMMAND_RANGE(kChartCmdVolume, kChartCmdVolumeAverage, OnToggleCommand)
ON_COMMAND_RANGE(kChartCmdPsychoLine, kChartCmdMargin, OnToggleCommand)
ON_COMMAND_RANGE(kChartCmdReverseWatch, kChartCmdVolumeProfile, OnToggleCommand)
END_MESSAGE_MAP()

CKChartView::CKChartView() {
  // The view reads its settings through this pointer, so it must be set before any layout or
  // settings call.
  m_pSettings = &m_dispSettings;
  m_gripBitmap.LoadBitmap(kGripBitmap);
}

CKChartView::~CKChartView() {
  delete m_pPrice;
  delete m_pVolume;
  delete m_pScale;
  delete m_pReadout;
  delete m_pSpecial;
  delete m_pList;
}

BOOL CKChartView::PreCreateWindow(CREATESTRUCT& cs) {
  // CS_DBLCLKS is needed for the double-click handler: without it Windows sends no double-click
  // messages to the window.
  WNDCLASS wc{CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kChartViewClass, nullptr, nullptr, kViewProgramIcon};
  AfxRegisterClass(&wc);
  cs.lpszClass = kChartViewClass;
  return TRUE;
}

int CKChartView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (!m_hScroll.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(), this, kHScrollId) ||
      !m_vScroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, kVScrollId)) {
    return -1;
  }
  m_pPrice = new CKChartPrice;
  // The price part gets the addresses of the view's line table and its count, so both work on the
  // same lines.
  m_pPrice->SetTLines(m_tlines, &m_tlineCount);
  m_pVolume = new CKChartVolume;
  m_pScale = new CKChartScale;
  m_pReadout = new CKChartReadout;
  m_pSpecial = new CKChartSpecial;
  if (!CreateList()) return -1;
  m_arrowCursor = LoadStandardCursor(IDC_ARROW);
  m_dividerCursor = LoadCursorResource(IDC_CHART_DIVIDER);
  m_gripCursor = LoadStandardCursor(IDC_SIZENWSE);
  SetTimer(kChartAutoScrollTimer, 5);
  return 0;
}

// Only copies; the chart changes at the next ApplySettings and Relayout. m_pPeriods points into
// m_periods, so new periods are picked up there without another read.
void CKChartView::TakeSettings(const ChartSettingsRec& screen, const ChartSettingsRec& print, const CalcPeriodRec& day,
                               const CalcPeriodRec& week, const CalcPeriodRec& month) {
  m_dispSettings = screen;
  m_printSettings = print;
  m_periods[kCalcPeriodDay] = day;
  m_periods[kCalcPeriodWeek] = week;
  m_periods[kCalcPeriodMonth] = month;
}

void CKChartView::SetDisplayValues(std::int32_t ratio, std::uint16_t widthSize, bool dateCursor, bool priceCursor) {
  m_layout.m_ratio = ratio;
  m_layout.m_widthSize = widthSize;
  m_layout.m_dateCursorOn = dateCursor ? 1 : 0;
  m_layout.m_priceCursorOn = priceCursor ? 1 : 0;
}

// On failure the former issue and brand stay in place, and the caller has to act on the result.
bool CKChartView::SetIssue(WORD issueIndex) {
  const IssueEntry* e = ChartIssueEntry(issueIndex);
  if (e == nullptr) return false;
  m_issueIndex = issueIndex;
  m_brand = BrandId{e->code, e->Market(), 0};
  return true;
}

// SendMessage returns only after the frame has handled the command, so the view's state must be up
// to date before the call.
void CKChartView::NotifyFrame(UINT id) {
  if (CWnd* frame = Frame()) frame->SendMessage(WM_COMMAND, id);
}

// Reading and merging.

void CKChartView::UnitsOf(LONG& divisor, float& volumeFactor, bool liveBar) const {
  // These neutral values stay for an unknown issue and for codes below the unit issues. With the
  // flags set, a price of 123456 becomes 1234 and a volume of 5 becomes 5000.
  divisor = 1;
  volumeFactor = 1.0f;
  const IssueEntry* e = ChartIssueEntry(m_issueIndex);
  // The file's bars count the index 1002 among the unit issues, the live bar does not.
  if (e == nullptr || (liveBar ? e->code <= ISSUE_CODE_TOPIX : e->code < ISSUE_CODE_TOPIX)) return;
  if (e->flags & ISSUE_PRICE_UNIT_100) divisor = 100;
  if (e->flags & ISSUE_VOLUME_UNIT_ONE) volumeFactor = 1000.0f;
}

WORD CKChartView::ReadPriceData(WORD barKind) {
  // Any kind other than week and month is read as daily bars.
  const int kind = barKind <= 2 ? barKind : 0;
  PriceBlock block{};
  SHORT result = PBS_ReadBrandDataSel(theIssueTable.PriceFolder, m_brand, &block, RingFirstSlot(kind));
  // Each step runs only if the one before succeeded, so result names the first failure.
  if (result == PBS_OK) result = PBS_CheckDataUnusual(&block);
  LONG divisor = 1;
  float volumeFactor = 1.0f;
  UnitsOf(divisor, volumeFactor, false);
  if (result == PBS_OK && !FillSeriesFromBlock(m_series, block, divisor, volumeFactor)) result = PBS_ERR_UNUSUAL;
  m_lastReadResult = static_cast<WORD>(result);
  // On failure the layout's bar count and the periods in use stay as they were; callers that go on
  // must clear or keep them knowingly.
  if (result != PBS_OK) return m_lastReadResult;

  if (ChartKenriHosei == 1) AdjustForRights(1.0f);
  // The layout holds its own count, which must follow the series whenever bars are read, added or
  // cleared.
  m_layout.m_barCount = m_series.count;
  m_pPeriods = &m_periods[kind];
  if (kind == 1) {
    const IssueEntry* e = ChartIssueEntry(m_issueIndex);
    const float unit = e != nullptr && (e->flags & ISSUE_VOLUME_UNIT_ONE) ? 1000.0f : 1.0f;
    m_indicators.ReadMarginBalance(m_series, theIssueTable.MarginFolder, m_brand.code, m_brand.market, unit);
  }
  return 0;
}

void CKChartView::AdjustForRights(float factor) { AdjustSeriesForRights(m_series, factor); }

// Returns 0 when the chart must show no live bar: live data is switched off, the bars are not
// daily, or the entry has no usable quote.
DWORD CKChartView::LiveBarDate() const {
  const IssueEntry* e = ChartIssueEntry(m_issueIndex);
  if (m_pSettings->ChartUseRTDatFlg != 1 || m_layout.m_barKind != 0 || e == nullptr) return 0;
  // The table entry is looked up by index, so it is checked against the brand the bars were read
  // for; a different issue's quote must not end up in this chart.
  if (e->code != m_brand.code || e->Market() != m_brand.market) return 0;
  if (!(e->status & ISSUE_HAS_QUOTE) || (e->status & ISSUE_WEEKLY_TOTAL)) return 0;
  if (e->low == 0 && e->current == 0) return 0;  // nothing traded
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // The quote carries only a day, so year and month come from the clock. Quote day 31 seen on the
  // 1st of January becomes the 31st of December of the year before.
  int year = now.wYear, month = now.wMonth;
  const int day = e->quoteDay;
  // A quote day after today's belongs to the month before (a weekend or month-end snapshot).
  if (day > now.wDay && --month == 0) month = 12, --year;
  // Year, month and day as decimal digits compare in time order as plain numbers, which
  // MergeRealtimeBar relies on.
  return static_cast<DWORD>(year * 10000 + month * 100 + day);
}

// Returns 1 when the live quote went into the series and 0 when the series is unchanged. Repeated
// calls on one day overwrite the same bar.
DWORD CKChartView::MergeRealtimeBar() {
  const DWORD date = LiveBarDate();
  if (date == 0) return 0;
  const IssueEntry* e = ChartIssueEntry(m_issueIndex);
  const int count = SeriesBarCount(m_series);
  // A quote older than the newest bar is stale; merging it would break the date order.
  if (count > 0 && date < m_series.date[count - 1]) return 0;
  // A live quote that no bar can hold is not merged.
  if (e->open < 0 || e->high < 0 || e->low < 0 || e->current < 0 || !std::isfinite(e->volume) || e->volume < 0) return 0;
  // A quote of the newest bar's date replaces that bar; a later one is appended, provided the
  // arrays still have room.
  int bar = count - 1;
  if (count == 0 || date > m_series.date[count - 1]) {
    if (count >= kChartBars) return 0;
    bar = count;
    m_series.count = static_cast<std::int16_t>(count + 1);
    m_layout.m_barCount = m_series.count;
  }
  LONG divisor = 1;
  float volumeFactor = 1.0f;
  UnitsOf(divisor, volumeFactor, true);
  // Until an opening price exists the bar is flat: with open 0 and low 500 all four prices are
  // 500, and with low 0 as well they are the current price. That one is not 0 then, because
  // LiveBarDate has ruled out both being 0.
  LONG open = e->current, high = e->current, low = e->current, close = e->current;
  if (e->open != 0) {
    open = e->open, high = e->high, low = e->low;
  } else if (e->low != 0) {
    open = high = low = close = e->low;
  }
  m_series.date[bar] = date;
  // The division is between integers, so the part below one whole unit is dropped.
  m_series.open[bar] = open / divisor;
  m_series.high[bar] = high / divisor;
  m_series.low[bar] = low / divisor;
  m_series.close[bar] = close / divisor;
  m_series.volume[bar] = static_cast<float>(e->volume * volumeFactor);
  m_series.splitFactor[bar] = 1.0f;
  return 1;
}

// Loading and switching.

DWORD CKChartView::LoadIssue() {
  m_pSettings = &m_dispSettings;
  const WORD result = ReadPriceData(BarKind());
  if (result != 0) {
    ShowDataError(static_cast<SHORT>(result));
    return 0;
  }
  // The stored lines are checked against the bars, so the bars must have been read before.
  LoadTLines(BarKind());
  MergeRealtimeBar();
  m_layout.ScrollToNewest();
  ApplySettings(kApplyPanes | kApplyIndicators);
  // No window has this size, so the next LayOutOnce or OnSize computes the layout; LoadIssue
  // itself does not.
  m_laidOutSize = CSize(-1, -1);
  NotifyFrame(kChartNotifyTLines);
  return 1;
}

void CKChartView::LayOutOnce() {
  CRect client;
  GetClientRect(&client);
  if (client.Size() != m_laidOutSize) Relayout();
}

DWORD CKChartView::ChangeIssue(SHORT issueIndex) {
  // Must come before SetIssue, while the view still stands for the issue the lines belong to.
  SaveTLines(BarKind(), 0);
  const bool found = SetIssue(static_cast<WORD>(issueIndex));
  SetTitle();
  const WORD result = found ? ReadPriceData(BarKind()) : static_cast<WORD>(PBS_ERR_NO_FILE);
  // Mode 2 is the fixed scale. It does not carry over to another issue's prices, so the view falls
  // back to the floating scale and tells the frame.
  if (m_layout.m_scaleMode == 2) {
    m_layout.m_scaleMode = 0;
    NotifyFrame(kChartNotifyScale);
  }
  // A bar index of the old series means nothing in the new one; -1 stands for no cursor bar.
  m_layout.m_cursorBar = -1;
  if (result == 0) {
    LoadTLines(BarKind());
    MergeRealtimeBar();
  } else {
    // No old bars under the new title, and the new issue's lines are neither checked against
    // bars it does not have nor rewritten.
    m_series.count = 0;
    m_layout.m_barCount = 0;
    ClearTLines();
  }
  m_layout.ScrollToNewest();
  ApplySettings(kApplyPanes | kApplyIndicators);
  Relayout();
  NotifyFrame(kChartNotifyTLines);
  Invalidate();
  UpdateWindow();
  // Shown last, so the emptied chart and the new title are already on screen while the message box
  // waits.
  if (result != 0) ShowDataError(static_cast<SHORT>(result));
  return 1;
}

void CKChartView::ChangeBarKind(UINT command) {
  const WORD oldKind = BarKind();
  SaveTLines(oldKind, 0);
  const WORD kind = command == kChartCmdWeek ? 1 : command == kChartCmdMonth ? 2 : 0;
  m_layout.m_barKind = kind;
  const WORD result = ReadPriceData(kind);
  // The new kind was set for the read, so a failure puts the old one back and lets the frame
  // correct its display.
  if (result != 0) {
    ShowDataError(static_cast<SHORT>(result));
    m_layout.m_barKind = oldKind;
    NotifyFrame(kChartNotifyBarKind);
    return;
  }
  LoadTLines(kind);
  if (m_layout.m_scaleMode == 2) {
    m_layout.m_scaleMode = 0;
    NotifyFrame(kChartNotifyScale);
  }
  m_layout.m_cursorBar = -1;
  MergeRealtimeBar();
  m_layout.ScrollToNewest();
  ApplySettings(kApplyPanes | kApplyIndicators);
  Relayout();
  // A list on display shows the same bars, so it is refilled for the new kind.
  if (m_listMode != 0) {
    RefreshList();
    PlaceList();
  }
  NotifyFrame(kChartNotifyBarKind);
  NotifyFrame(kChartNotifyTLines);
  Invalidate();
}

void CKChartView::RefreshRealtime(int reread) {
  if (reread == 1) ReadPriceData(BarKind());
  // The merge runs in either case, since it is evaluated first. Only when nothing was merged and
  // nothing was read again is the repaint skipped.
  if (MergeRealtimeBar() == 0 && reread != 1) return;
  ApplySettings(kApplyPanes | kApplyIndicators);
  Relayout();
  RefreshList();
  Invalidate();
}

void CKChartView::ReloadBars() {
  // Has to be taken before the read, which changes the bar count. A user who had scrolled back
  // keeps the position; one at the newest bar follows it.
  const bool showedNewest = m_layout.m_firstVisible >= m_layout.m_maxFirst;
  const WORD result = ReadPriceData(BarKind());
  if (result != 0) {
    ShowDataError(static_cast<SHORT>(result));
    return;
  }
  MergeRealtimeBar();
  // A full ring moves its bars along by the new ones: a bar index of the cursor no longer holds.
  m_layout.m_cursorBar = -1;
  if (showedNewest) m_layout.ScrollToNewest();
  ApplySettings(kApplyPanes | kApplyIndicators);
  Relayout();
  RefreshList();
  Invalidate();
}

// Settings into the block, the panes and the geometry.

void CKChartView::ApplySettings(std::uint8_t flags) {
  const int kind = BarKind();
  // m_pPeriods is set by the first successful read; before that there is nothing to calculate
  // with.
  if ((flags & kApplyIndicators) && m_pPeriods != nullptr) {
    m_indicators.SetPeriods(*m_pPeriods);
    m_indicators.CalcAll(kind, m_series);
    if (m_pSpecial != nullptr) {
      m_pSpecial->m_RevWatch = m_pPeriods->RevWatch;
      m_pSpecial->m_Weight = m_pPeriods->Weight;
    }
  }
  if (flags & kApplyPanes) {
    // Moves option bits 5 to 7 down by one place: 0xA0 becomes 0x50.
    m_layout.m_priceOptions = static_cast<std::uint16_t>((m_pSettings->ChartDispPrice & 0xE0) >> 1);
    m_layout.m_volumeOptions = static_cast<std::uint16_t>((m_pSettings->ChartDispVolume & 0xE0) >> 1);
    // Rebuilds the pane table that CKChartScale walks, so a changed oscillator word shows only
    // after this and a Relayout.
    FillOscPaneTable(m_layout, m_pSettings->ChartDispAnalys, kind);
    if (m_pList != nullptr) m_pList->SetDisplayWords(*m_pSettings);
  }
}

void CKChartView::Relayout() {
  const ChartSettingsRec& s = *m_pSettings;
  const bool spans = (s.ChartDispPrice & kPriceIchimoku) && (s.ChartDispPrice & kDispLeadingSpans);
  // Both bits are needed for the wide margin of BalPrece bars; otherwise two empty bars stay to
  // the right of the newest.
  m_layout.m_futureBars = static_cast<std::int16_t>(spans ? m_indicators.ichimoku.BalPrece : 2);
  // These are the two bits that the reverse watch and volume profile commands toggle.
  m_layout.m_specialShown = (s.ChartDispEtc & 0x11) != 0 ? 1 : 0;
  CRect client;
  GetClientRect(&client);
  m_layout.Compute(client, m_ratioMode);
  // Remembers the size this layout was made for, so LayOutOnce and OnSize can skip a repeat.
  m_laidOutSize = client.Size();
  ++m_layoutCount;
  if (m_listMode == 0 && m_hScroll.GetSafeHwnd() != 0) {
    m_hScroll.MoveWindow(&m_layout.m_hScrollRect);
    m_hScroll.SetScrollRange(0, m_layout.m_maxFirst > 0 ? m_layout.m_maxFirst : 0);
    m_hScroll.SetScrollPos(m_layout.m_firstVisible);
    m_hScroll.EnableWindow(m_layout.m_visibleCount <= m_layout.m_totalBars);
  }
  // OnCreate makes the price part first and the others right after it, so this one test covers a
  // layout asked for before they exist.
  if (m_pPrice == nullptr) return;
  m_pPrice->SetData(&m_layout, m_pSettings, &m_series, &m_indicators, m_issueIndex);
  m_pVolume->SetData(&m_layout, m_pSettings, &m_series, &m_indicators, m_issueIndex);
  m_pScale->SetData(&m_layout, m_pSettings, &m_series, &m_indicators);
  m_pReadout->SetData(&m_layout, m_pSettings, &m_series, &m_indicators);
  m_pSpecial->SetData(&m_layout, m_pSettings, &m_series, &m_indicators);
  m_pPrice->SetMode(7);
  m_pVolume->SetMode(7);
  if (m_layout.m_scaleMode == 2) {
    const RECT& pane = m_layout.m_pricePane;
    m_vScroll.MoveWindow(pane.right, pane.top, m_layout.m_vScrollWidth, pane.bottom - pane.top);
    // Sets the range and position read just below, and needs the data handed over above.
    m_pPrice->CalcScrollRange();
    m_vScroll.SetScrollRange(0, m_pPrice->m_scrollMax);
    m_vScroll.SetScrollPos(m_pPrice->m_scrollPos);
    m_vScroll.ShowScrollBar(TRUE);
  } else if (m_vScroll.GetSafeHwnd() != 0) {
    m_vScroll.ShowScrollBar(FALSE);
  }
}

void CKChartView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_gripPressed = 0;
  // The first place of a loaded chart, or a size it was laid out at already, needs no new layout.
  if (cx != 0 && cy != 0 && CSize(cx, cy) != m_laidOutSize) Relayout();
  PlaceList();
}

void CKChartView::SetMaximised(bool maximised) {
  const std::uint32_t state = maximised ? 1 : 0;
  // The maximised state affects the layout even at an unchanged size, so the remembered size is
  // made invalid to force a new one.
  if (state != m_layout.m_maximised) m_laidOutSize = CSize(-1, -1);
  m_layout.m_maximised = state;
}

// Title and messages.

void CKChartView::SetTitle() {
  const IssueEntry* e = ChartIssueEntry(m_issueIndex);
  // 0xFF lies outside the name table, so a missing entry gets the blank market name.
  const BYTE market = e != nullptr ? e->Market() : 0xFF;
  std::snprintf(m_marketName, sizeof m_marketName, "%s", market < 6 ? kMarketNames[market] : " ");
  std::snprintf(m_title, sizeof m_title, "%s %4d %s", m_marketName, e != nullptr ? e->code : 0,
                e != nullptr ? e->name : "");
  if (CWnd* frame = Frame()) frame->SetWindowText(m_title);
}

void CKChartView::ToggleRealtimeData() {
  m_dispSettings.ChartUseRTDatFlg = UsesRealtimeData() ? 0 : 1;
  // Reads the file again because a live bar already merged can only be removed by rebuilding the
  // series.
  RefreshRealtime(1);
}

void CKChartView::ShowDataError(int code) {
  // During automatic advance a modal message would halt the run until someone answered it.
  if (m_autoAdvance != 0) return;
  char text[128];
  std::snprintf(text, sizeof text, "%s\n\n< ｴﾗｰNo. %d >",
                code == PBS_ERR_UNUSUAL ? "株価データに異常があります。" : "株価データがありません。", code);
  MessageBox(text, "株価チャート", MB_OK | MB_ICONEXCLAMATION);
}

// The view's own commands.

void CKChartView::OnBarKindCommand(UINT id) { ChangeBarKind(id); }

void CKChartView::OnChartWidthCommand(UINT id) {
  // The width is the command's distance from the first width command, so those ids must stay
  // consecutive.
  m_layout.m_widthSize = static_cast<std::uint16_t>(id - kChartCmdFirstWidth);
  Relayout();
  Invalidate();
}

void CKChartView::OnScaleCommand(UINT id) {
  // 変動 (0), 全体固定 (1), 固定 (2).
  m_layout.m_scaleMode = static_cast<std::uint16_t>(id - kChartCmdScaleFloat);
  Relayout();
  NotifyFrame(kChartNotifyScale);
  Invalidate();
}

void CKChartView::OnToggleCommand(UINT id) {
  // Indexed by the command's distance from kChartCmdCandles, so the order must match the command
  // ids. The sixth entry is kPriceIchimoku.
  static constexpr DWORD kPriceBits[] = {0x1, 0x2, 0x10, 0x200, 0x400, 0x10000, 0x400000, 0x800000};
  ChartSettingsRec& s = *m_pSettings;
  if (id >= kChartCmdCandles && id <= kChartCmdSwingLabels) {
    s.ChartDispPrice ^= kPriceBits[id - kChartCmdCandles];
  } else if (id == kChartCmdVolume || id == kChartCmdVolumeAverage) {
    s.ChartDispVolume ^= id == kChartCmdVolume ? 0x1 : 0x10;
  } else if (id >= kChartCmdPsychoLine && id <= kChartCmdMargin) {
    // Each oscillator command owns the lowest bit of its own group of four: the third command, at
    // distance 2, toggles 1 << 8 = 0x100.
    s.ChartDispAnalys ^= 1u << (4 * (id - kChartCmdPsychoLine));
  } else if (id == kChartCmdReverseWatch || id == kChartCmdVolumeProfile) {
    s.ChartDispEtc ^= id == kChartCmdReverseWatch ? 0x1 : 0x10;
  }
  // A toggle changes what is shown and not the calculated values, so the indicators are not
  // recalculated. The layout is, since panes and the room for leading spans may come or go.
  ApplySettings(kApplyPanes);
  Relayout();
  Invalidate();
}
