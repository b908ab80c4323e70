/*
 * Keeps the market overview on the screen and answers its mouse, menu and timer messages. The view
 * flag in the settings decides what is drawn: its List bit picks the grid or one enlarged
 * universe, and the other bits the base, the chart kind and the value kind. Handlers change a bit
 * and draw at once through a client DC instead of waiting for a paint. Painting lays out the cells
 * that the timer, the toggles and the hit test then rely on. Paint, timer and mouse handlers stop
 * the timer first and start it again at their end, so the next recount is a full interval away.
 */
#include "realtime/market_overview_wnd.h"

#include "platform/afx/menu.h"
#include "platform/afx/message_map.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

CMarketOverviewWnd* g_pMarketView = nullptr;

namespace {

using SysEnv::MarketConditions::MktViewFlag;

bool ListView() { return (MktViewFlag & MarketView::List) != 0; }

// An item's text: the word and its letter in parentheses after 0x1E, which stands where a
// mnemonic's ampersand would, so that no letter is underlined.
CString ItemText(const char* word, char letter) {
  CString text = word;
  text += "(\x1E";
  text += letter;
  text += ")";
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMarketOverviewWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_DESTROY()
  ON_COMMAND(ID_OVERVIEW_TOGGLE_VIEW, OnToggleView)
  ON_COMMAND(ID_OVERVIEW_TOGGLE_BASE, OnToggleBase)
  ON_COMMAND(ID_OVERVIEW_TOGGLE_CHART_KIND, OnToggleChartKind)
  ON_COMMAND(ID_OVERVIEW_TOGGLE_VALUE_KIND, OnToggleValueKind)
  ON_COMMAND(ID_OVERVIEW_PRINT, OnPrint)
END_MESSAGE_MAP()

CMarketOverviewWnd::CMarketOverviewWnd(CWnd* frame) {
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
  CopyColors();
  for (int i = 0; i < kMarketUniverseCount; ++i) m_universes[i].key = kMarketUniverseKeys[i];
  // Only this bit is set; the other choices stay as the settings hold them.
  MktViewFlag |= MarketView::List;
}

// Destroyed here, while the object is still of this class, so that OnDestroy is still reached and
// stops the timer.
CMarketOverviewWnd::~CMarketOverviewWnd() { DestroyWindow(); }

int CMarketOverviewWnd::CountUniverse(MarketUniverseKey key, MarketCounts* counts, BYTE viewFlags) const {
  return CountMarketUniverse(key, counts, viewFlags);
}

void CMarketOverviewWnd::CopyColors() {
  using namespace SysEnv::MarketConditions;
  // This order must match the counts passed to the chart and the category names in the legend.
  m_colors[0] = MktUpColor;
  m_colors[1] = MktDownColor;
  m_colors[2] = MktSameColor;
  m_colors[3] = MktIdleColor;
}

void CMarketOverviewWnd::StartTimer() {
  // Seconds to milliseconds. The setting is read at each start, so a changed interval takes effect
  // from the next one.
  SetTimer(kMarketTimer, static_cast<UINT>(SysEnv::MarketConditions::MktUpdateTime) * 1000u);
}

void CMarketOverviewWnd::DrawView(CDC* dc, bool legend) {
  if (ListView()) {
    DrawAllUniverses(dc, m_universes, m_universeCount, MktViewFlag, kMarketScreen, 0);
    if (legend) DrawLegend(dc, m_universes[kScreenCells - 1].cell, kMarketScreen);
  } else {
    CRect client;
    GetClientRect(&client);
    DrawEnlarged(dc, client, m_enlargedKey, kMarketScreen, false, 0);
  }
}

void CMarketOverviewWnd::OnPaint() {
  KillTimer(kMarketTimer);
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  CopyColors();
  // Kept for printing, which scales its fonts and pen by the screen's resolution.
  m_logPixelsX = dc.GetDeviceCaps(LOGPIXELSX);
  m_logPixelsY = dc.GetDeviceCaps(LOGPIXELSY);
  // Done in the enlarged view too, because going back to the list draws into these cells without
  // laying them out again.
  LayoutCells(client, m_universes, kScreenCells, 4);
  DrawView(&dc, true);
  StartTimer();
}

void CMarketOverviewWnd::OnTimer(UINT_PTR id) {
  if (id == kMarketTimer) {
    KillTimer(kMarketTimer);
    CClientDC dc(this);
    // The charts fill their own cells; the background and the legend stay as painted.
    DrawView(&dc, false);
    StartTimer();
  }
  Default();
}

void CMarketOverviewWnd::OnLButtonDblClk(UINT, CPoint point) {
  KillTimer(kMarketTimer);
  ToggleViewAt(point);
  StartTimer();
  Default();
}

void CMarketOverviewWnd::OnRButtonDown(UINT, CPoint point) {
  KillTimer(kMarketTimer);
  // The menu command arrives without a position, so the click is kept for OnToggleView to find the
  // cell.
  m_rightClick = point;
  const BYTE f = MktViewFlag;
  CMenu menu;
  menu.CreatePopupMenu();
  // Each toggle item names the state it switches to, not the current one.
  menu.AppendMenu(MF_STRING, ID_OVERVIEW_TOGGLE_VIEW, ItemText(ListView() ? "拡大表示" : "一覧表示", 'L'));
  menu.AppendMenu(MF_SEPARATOR);
  if (ListView()) {
    const bool today = (f & MarketView::Today) != 0;
    menu.AppendMenu(MF_STRING, ID_OVERVIEW_TOGGLE_BASE, ItemText(today ? "前日比ｸﾞﾗﾌ" : "当日比ｸﾞﾗﾌ", today ? 'Z' : 'T'));
    menu.AppendMenu(MF_SEPARATOR);
  }
  const bool pie = (f & MarketView::Pie) != 0;
  menu.AppendMenu(MF_STRING, ID_OVERVIEW_TOGGLE_CHART_KIND, ItemText(pie ? "棒ｸﾞﾗﾌ" : "円ｸﾞﾗﾌ", pie ? 'B' : 'C'));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_OVERVIEW_TOGGLE_VALUE_KIND,
                  ItemText((f & MarketView::Count) == 0 ? "銘柄数表示" : "ﾊﾟｰｾﾝﾄ表示", 'P'));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_OVERVIEW_PRINT, ItemText("印刷", 'P'));
  CPoint screen = point;
  // The menu is placed in screen coordinates, while the click came in client coordinates.
  ClientToScreen(&screen);
  menu.TrackPopupMenu(TPM_LEFTALIGN, screen.x, screen.y, this);
  menu.DestroyMenu();
  StartTimer();
  Default();
}

void CMarketOverviewWnd::OnDestroy() { KillTimer(kMarketTimer); }

// Draws the other view first and changes the flag afterwards, so it calls the drawing methods
// directly; DrawView would still pick the old view.
void CMarketOverviewWnd::ToggleViewAt(CPoint point) {
  CClientDC dc(this);
  if (!ListView()) {
    DrawAllUniverses(&dc, m_universes, m_universeCount, MktViewFlag, kMarketScreen, 0);
    DrawLegend(&dc, m_universes[kScreenCells - 1].cell, kMarketScreen);
    MktViewFlag |= MarketView::List;
    return;
  }
  for (int i = 0; i < m_universeCount; ++i) {
    const RECT& c = m_universes[i].cell;
    // Right and bottom edges are excluded, so a point on a shared border belongs to one cell only.
    // The legend's cell lies outside the loop and is not hit.
    if (point.x >= c.left && point.x < c.right && point.y >= c.top && point.y < c.bottom) {
      CRect client;
      GetClientRect(&client);
      DrawEnlarged(&dc, client, m_universes[i].key, kMarketScreen, false, 0);
      m_enlargedKey = m_universes[i].key;
      MktViewFlag &= static_cast<BYTE>(~MarketView::List);
      return;
    }
  }
}

void CMarketOverviewWnd::OnToggleView() { ToggleViewAt(m_rightClick); }

void CMarketOverviewWnd::OnToggleBase() {
  // The enlarged view always shows both bases.
  if (!ListView()) return;
  MktViewFlag ^= MarketView::Today;
  CClientDC dc(this);
  // The legend is redrawn as well, since it names the current base.
  DrawView(&dc, true);
}

void CMarketOverviewWnd::OnToggleChartKind() {
  MktViewFlag ^= MarketView::Pie;
  CClientDC dc(this);
  DrawView(&dc, true);
}

void CMarketOverviewWnd::OnToggleValueKind() {
  MktViewFlag ^= MarketView::Count;
  CClientDC dc(this);
  // The legend's unit row changes together with the labels.
  DrawView(&dc, true);
}

// Print chooses by the List bit in the flags and uses the key only for the enlarged view.
void CMarketOverviewWnd::OnPrint() { Print(MktViewFlag, m_enlargedKey); }
