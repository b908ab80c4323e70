/*
 * Runs the asset view over the one shared journal book, g_dealBook, and keeps three child windows
 * in step with it. The constructor loads the settings, starts the journal and makes the font
 * before the window, since creation measures that font and hands it to the lists. Sizes flow from
 * MeasureFont through RecalcLayout to the children; figures flow from the book through Refresh or
 * the timer to the lists. The cursor goes the other way, from the main list back into the book.
 * Destruction saves the commission master, perhaps the journal, then the settings.
 */
#include "journal/asset_wnd.h"

#include <algorithm>

#include "journal/deal_filter_bar.h"
#include "journal/deal_list_font.h"
#include "journal/deal_lists.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_messages.h"
#include "issuedata/engine/start_mode.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/dc.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/error.h"
#include "platform/win/profile.h"
#include "platform/win/registry_store.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"
#include "resources/journal_commands.h"
#include "settings/deferred_settings_failures.h"
#include "settings/sys_env.h"

CAssetWnd* g_pAssetView = nullptr;

namespace {

// A given profile wins, then the application's; the static one serves when no application object
// exists, so the reference has an object behind it in every case.
ApplicationProfile& ProfileOr(ApplicationProfile* profile) {
  static ApplicationProfile none;
  if (profile != nullptr) return *profile;
  return AfxGetApp() != nullptr ? AfxGetApp()->Profile() : none;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAssetWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_COMMAND(ID_ASSET_FILTER_CHANGED, OnFilterChanged)
ON_COMMAND(ID_ASSET_TOTALS_WIDTH_CHANGED, OnTotalsWidthChanged)
END_MESSAGE_MAP()

CAssetWnd::CAssetWnd(CWnd* frame, ApplicationProfile* profile) : m_profile(&ProfileOr(profile)) {
  g_dealBook.filePath[0] = '\0';
  g_dealBook.LoadSettings(*m_profile);
  g_dealBook.Startup(g_szJournalFolder);
  MakeDealListFont();
  // Creation runs OnCreate before it returns, so the font must exist by now; the empty rectangle
  // keeps OnSize from laying out until the frame places the view.
  Create(kAfxWndClass, nullptr, WS_CHILD | WS_VISIBLE, CRect(), frame, 0);
  SetTimer(kAssetTimer, 1000);
  m_ticks = 0;
}

CAssetWnd::~CAssetWnd() {
  // The window goes first: OnDestroy may still save and refresh through the child objects, which
  // are deleted only after it, and the font they draw with goes last.
  DestroyWindow();
  delete m_list;
  delete m_totals;
  delete m_bar;
  DealListFont().DeleteObject();
}

int CAssetWnd::TradeRecordCount() const { return g_dealBook.RecordCount(); }
int CAssetWnd::CursorIssue() const { return g_dealBook.CursorIssue(); }
WORD CAssetWnd::GetListMode() const { return g_dealBook.listMode; }
CWnd* CAssetWnd::ListWindow() { return m_list; }

int CAssetWnd::ShowMessage(int code) { return ShowDealMessage(code); }

int CAssetWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  MeasureFont();
  CFont* font = &DealListFont();
  // A child that cannot be made stays missing; the layout and the commands pass it over.
  m_list = new CDealListWnd;
  if (!m_list->Setup(this, font)) {
    delete m_list;
    m_list = nullptr;
  }
  m_totals = new CDealTotalWnd;
  if (!m_totals->Setup(this, font)) {
    delete m_totals;
    m_totals = nullptr;
  }
  m_bar = new CDealFilterBar;
  if (!m_bar->Create(this)) {
    delete m_bar;
    m_bar = nullptr;
  }
  return 0;
}

void CAssetWnd::MeasureFont() {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(&DealListFont());
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  g_dealBook.listCharWidth = tm.tmMaxCharWidth;
  // One and a half text heights, so 16 pixels give a row of 24; the floor of 1 keeps the height
  // usable as a divisor.
  g_dealBook.listRowHeight = std::max<LONG>(tm.tmHeight + tm.tmHeight / 2, 1);
}

void CAssetWnd::RecalcLayout() {
  MeasureFont();
  const int w = m_client.right - m_client.left;
  const int h = m_client.bottom - m_client.top;
  const int r = g_dealBook.listRowHeight;
  // With rows of 20 the bar ends at 26 and the totals at 26 + 80 + 1 = 107, so the list starts at
  // 109; in list mode 1 the bar ends at 50 and the totals at 131.
  const RECT bar{0, 0, w, g_dealBook.listMode == 1 ? 2 * r + 10 : r + 6};
  m_totalsBottom = bar.bottom + 4 * r + 1;
  if (!TotalsFit(g_dealBook.totalWidths, w)) m_totalsBottom += GetSystemMetrics(SM_CYHSCROLL);
  const RECT totals{0, bar.bottom, w, m_totalsBottom};
  const RECT list{0, m_totalsBottom + 2, w, h};
  if (m_bar != nullptr) {
    m_bar->SetListFont(&DealListFont(), r);
    m_bar->MoveWindow(&bar, TRUE);
  }
  if (m_totals != nullptr) {
    m_totals->m_rowHeight = r;
    m_totals->MoveWindow(&totals, TRUE);
  }
  if (m_list != nullptr) {
    m_list->m_rowHeight = r;
    m_list->MoveWindow(&list, TRUE);
  }
}

void CAssetWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  GetClientRect(&m_client);
  if (cx <= 0 || cy <= 0) return;
  RecalcLayout();
  if (m_placed || m_list == nullptr) return;
  m_placed = true;
  m_list->ScrollToEnd();
  g_dealBook.SetCursorRow(m_list->m_current.row - 1);
}

void CAssetWnd::OnPaint() {
  CPaintDC dc(this);
  GD_Draw3DBox(&dc, m_client.left, m_totalsBottom, m_client.right, m_totalsBottom + 2, GD_SUNKEN, kGdDefault,
               kGdDefault, kGdDefault, kGdDefault);
}

void CAssetWnd::Refresh() {
  g_dealBook.RevalueOpenPositions();
  g_dealBook.ComputeTotals();
  if (m_list != nullptr) m_list->Relayout();
  if (m_list != nullptr) m_list->ApplyLineColor();
  if (m_totals != nullptr) m_totals->ApplyLineColor();
  if (m_bar != nullptr) {
    m_bar->Invalidate(TRUE);
    m_bar->UpdateWindow();
  }
  if (m_list != nullptr) g_dealBook.SetCursorRow(m_list->m_current.row - 1);
}

void CAssetWnd::OnTimer(UINT_PTR id) {
  if (id != kAssetTimer) {
    CWnd::OnTimer(id);
    return;
  }
  // With renewTimer at 5, five ticks return here and the sixth revalues; 0 revalues on every tick.
  if (++m_ticks <= g_dealBook.renewTimer) return;
  m_ticks = 0;
  if (m_client.right - m_client.left == 0 || m_client.bottom - m_client.top == 0) return;
  if (g_dealBook.RecordCount() < 1) return;
  g_dealBook.RevalueOpenPositions();
  g_dealBook.ComputeTotals();
  if (m_list != nullptr) m_list->ApplyLineColor();
  if (m_totals != nullptr) m_totals->ApplyLineColor();
  g_dealBook.modified = true;
}

void CAssetWnd::OnKeyCommand(UINT id) {
  if (m_list == nullptr || id < ID_KEY_DOWN || id > ID_KEY_UP) return;
  // Indexed by id - ID_KEY_DOWN, so the order must follow the command ids: 1702 gives VK_NEXT.
  static constexpr UINT kKeys[] = {VK_DOWN, VK_LEFT, VK_NEXT, VK_PRIOR, 0, VK_RIGHT, VK_UP};
  if (const UINT key = kKeys[id - ID_KEY_DOWN]; key != 0) m_list->OnKeyMove(key);
  g_dealBook.SetCursorRow(m_list->m_current.row - 1);
}

void CAssetWnd::OnFilterChanged() { Rebuild(false); }

void CAssetWnd::OnTotalsWidthChanged() {
  RecalcLayout();
  Refresh();
}

void CAssetWnd::OfferSaveAtClose() {
  // Set even when the start mode skips the question, so OnDestroy does not raise it later.
  m_closeAsked = true;
  if ((g_nStartMode & 3) != 0) return;
  AskToSave();
}

void CAssetWnd::OnDestroy() {
  // No tick may revalue the journal while the boxes below wait for an answer.
  KillTimer(kAssetTimer);
  if (g_dealBook.SaveMaster() != 0) ShowMessage(20);
  if (!m_closeAsked && (g_nStartMode & 3) == 0) AskToSave();
  // At the program's end the frame's save comes after this one and tells both in one box.
  if (const LONG error = g_dealBook.SaveSettings(*m_profile);
      error != ERROR_SUCCESS && !DeferSettingsFailure(RegistryFilePath(), static_cast<DWORD>(error))) {
    ShowMessage(23);
  }
  CWnd::OnDestroy();
}
