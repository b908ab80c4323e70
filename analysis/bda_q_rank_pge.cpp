/*
 * Offers the shown items plus four fixed orders in a combo and translates the chosen text back to
 * a number. OnSetActive rebuilds the combo from the shared table at each activation, since another
 * page may have changed it, and OnKillActive stores the choice in m_rankItem; the radio buttons
 * pass through DoDataExchange.
 */
#include "analysis/bda_q_rank_pge.h"

#include "analysis/bda_item_texts.h"
#include "platform/afx/ddx.h"

namespace {

constexpr int kRankCombo = 2991;
constexpr int kAscending = 2978;

// The orders that need no item, with their values.
struct ExtraOrder {
  const char* name;
  LONG item;
};
constexpr ExtraOrder kExtraOrders[] = {
    {"市場・コード順", 0}, {"コード順", -1}, {"ハイエリア数", -2}, {"ローエリア数", -3}};

}  // namespace

CBDAQRankPge::CBDAQRankPge(const LONG* rankItem, const SHORT* rankOrder, BDAListItems* listItems)
    : CPropertyPage(2130), listItems_(listItems) {
  if (rankItem != nullptr) m_rankItem = *rankItem;
  if (rankOrder != nullptr) m_order = *rankOrder;
}

CBDAQRankPge::~CBDAQRankPge() = default;

void CBDAQRankPge::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kRankCombo, combo_);
  DDX_Radio(dx, kAscending, m_order);
}

BOOL CBDAQRankPge::OnSetActive() {
  combo_.ResetContent();
  for (int j = 0; j < 26 && listItems_->order[j] != 0; ++j) combo_.AddString(BDAItemName(listItems_->order[j]));
  for (const ExtraOrder& extra : kExtraOrders) combo_.AddString(extra.name);
  // An item the list no longer offers falls back to the market and code order.
  const char* chosen = kExtraOrders[0].name;
  // chosen may point into this string, so it has to live until SetCurSel below.
  CString name;
  if (m_rankItem >= 1 && m_rankItem <= 26) {
    name = BDAItemName(m_rankItem);
    if (combo_.FindStringExact(-1, name) >= 0) chosen = name;
  }
  for (const ExtraOrder& extra : kExtraOrders) {
    if (extra.item == m_rankItem) chosen = extra.name;
  }
  combo_.SetCurSel(combo_.FindStringExact(-1, chosen));
  return CPropertyPage::OnSetActive();
}

BOOL CBDAQRankPge::OnKillActive() {
  // The base call runs the data exchange that fills m_order; if it fails, the page stays active
  // and m_rankItem is untouched.
  if (!CPropertyPage::OnKillActive()) return FALSE;
  CString text;
  combo_.GetLBText(combo_.GetCurSel(), text);
  // The combo index is no item number: with five items shown, index 5 is the first fixed order.
  // Hence the lookup by name.
  for (int k = 1; k <= 26; ++k) {
    if (text == BDAItemName(k)) {
      m_rankItem = k;
      return TRUE;
    }
  }
  for (const ExtraOrder& extra : kExtraOrders) {
    if (text == extra.name) m_rankItem = extra.item;
  }
  return TRUE;
}
