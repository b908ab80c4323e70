/*
 * Edits a column order as an array of table indices with a count, shown in a list box by column
 * name. Choosing and removing change the array and the list box together, while dragging changes
 * only the list box. TakeListOrder therefore rebuilds the array from the names when the list loses
 * the focus or the page is left.
 */
#include "journal/deal_env_list.h"

#include <algorithm>

#include "platform/afx/ddx.h"
#include "platform/win/messages.h"
#include "resources/journal_option_resources.h"

namespace {

constexpr int kMax = CDealBook::kMaxColumns;

// The defined columns after the fixed first one.
int ColumnCount() { return std::min(g_dealBook.dealListLen, kMax); }

}  // namespace

CDealEnvList::CDealEnvList(UINT templateId, int listMode)
    : CPropertyPage(templateId), m_templateId(templateId), m_listMode(listMode) {}

CDealEnvList::~CDealEnvList() = default;

CDealEnvListM::CDealEnvListM() : CDealEnvList(IDD_DEAL_ENV_LIST_M, 0) {}

CDealEnvListS::CDealEnvListS() : CDealEnvList(IDD_DEAL_ENV_LIST_S, 1) {}

void CDealEnvList::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, ControlId(kDealListCombo), m_combo);
  DDX_Control(dx, ControlId(kDealListBox), m_list);
}

BOOL CDealEnvList::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  m_combo.ResetContent();
  // Starts at column 1, so combo position 0 stands for column 1; OnChoose adds the 1 back.
  for (int c = 1; c < ColumnCount(); ++c) m_combo.AddString(g_dealBook.columns[c].name);
  FillList();
  return result;
}

void CDealEnvList::FillList() {
  m_list.ResetContent();
  for (int k = 1; k < m_count && k < kMax; ++k) {
    if (m_order[k] < kMax) m_list.AddString(g_dealBook.columns[m_order[k]].name);
  }
}

void CDealEnvList::OnChoose() {
  const int s = m_combo.GetCurSel();
  if (s < 0 || m_count >= kMax) return;
  const WORD c = static_cast<WORD>(s + 1);
  // A column already in the order isn't added a second time.
  if (std::find(m_order, m_order + m_count, c) != m_order + m_count) return;
  m_order[m_count++] = c;
  m_list.AddString(g_dealBook.columns[c].name);
}

void CDealEnvList::OnRemove() {
  const int s = m_list.GetCurSel();
  if (s < 0 || s + 1 >= kMax) return;
  // List row s is entry s + 1, as entry 0 isn't listed. Removing row 1 drops entry 2: entries from
  // 3 on move down by one and the freed last entry becomes 0.
  std::copy(m_order + s + 2, m_order + kMax, m_order + s + 1);
  m_order[kMax - 1] = 0;
  if (s + 1 < m_count) --m_count;
  // The scroll position is read before the deletion and set again after it, so the view stays
  // where it was.
  const int top = m_list.GetTopIndex();
  m_list.DeleteString(static_cast<UINT>(s));
  m_list.SetTopIndex(top);
}

void CDealEnvList::OnDefaults() {
  int defaults[kMax];
  int count = 0;
  g_dealBook.GetColumnFlags(defaults, count, m_listMode);
  std::fill(std::begin(m_order), std::end(m_order), WORD{0});
  m_count = 0;
  // A default column the table no longer defines is left out.
  for (int k = 0; k < count && k < kMax; ++k) {
    // Negative defaults are skipped without leaving a gap, so m_count can end up below count.
    if (defaults[k] >= 0) m_order[m_count++] = static_cast<WORD>(defaults[k]);
  }
  FillList();
}

void CDealEnvList::TakeListOrder() {
  // The list box going away with the sheet also loses the focus: there is nothing to take then.
  const int items = m_list.GetCount();
  if (items < 0) return;
  // Entry 0 is kept as it is and the list box's names are written from entry 1 on.
  m_count = 1;
  for (int i = 0; i < items && m_count < kMax; ++i) {
    CString name;
    m_list.GetText(i, name);
    // The list box holds only names, so each one is looked up in the column table; the first match
    // counts, and a name without a match is dropped.
    for (int c = 1; c < ColumnCount(); ++c) {
      if (name == g_dealBook.columns[c].name) {
        m_order[m_count++] = static_cast<WORD>(c);
        break;
      }
    }
  }
}

BOOL CDealEnvList::OnKillActive() {
  // OK pressed by Enter while the list box has the focus never takes the focus from it.
  TakeListOrder();
  return CPropertyPage::OnKillActive();
}

BOOL CDealEnvList::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Both pages share this handler: subtracting the template id turns their different control ids
  // into the same offsets.
  const int offset = LOWORD(wParam) - static_cast<int>(m_templateId);
  const UINT code = HIWORD(wParam);
  if (offset == kDealListBox && code == LBN_KILLFOCUS) {
    TakeListOrder();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (offset) {
      case kDealListChoose: OnChoose(); return TRUE;
      case kDealListRemove: OnRemove(); return TRUE;
      case kDealListDefaults: OnDefaults(); return TRUE;
      default: break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
