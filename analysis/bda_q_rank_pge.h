// CBDAQRankPge: the page "ﾗﾝｷﾝｸﾞ" (template 2130) that chooses the ranking item among the items
// the list shows, or one of the four orders that need no item, and the order. The caller reads
// m_rankItem and m_order after OK.
#pragma once

#include "analysis/engine/bda_list_items.h"
#include "platform/afx/controls.h"
#include "platform/afx/property_page.h"

class CBDAQRankPge : public CPropertyPage {
 public:
  // With rankItem null the page starts on item 0 and no order.
  CBDAQRankPge(const LONG* rankItem, const SHORT* rankOrder, BDAListItems* listItems);
  ~CBDAQRankPge() override;

  LONG m_rankItem = 0;  // 1..26, or 0, -1, -2, -3 as the query keeps it
  int m_order = -1;     // 0 ascending, 1 descending, -1 none

 protected:
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CComboBox combo_;
  BDAListItems* listItems_;
};
