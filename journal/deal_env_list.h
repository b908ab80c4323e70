// The options pages "総合リスト" (CDealEnvListM) and "個別リスト" (CDealEnvListS): which columns a
// journal list shows and in which order. Entry 0 of the order is the fixed first column; the page
// shows and edits the entries after it. Columns are chosen from the combo box, removed, dragged
// into place in the list box (taken when the list box loses the focus or the page is left), or put
// back to the list's defaults.
#pragma once

#include "journal/engine/deal_book.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/property_page.h"

class CDealEnvList : public CPropertyPage {
 public:
  // listMode 0 the overall list, 1 the individual list; the controls' ids follow templateId.
  CDealEnvList(UINT templateId, int listMode);
  ~CDealEnvList() override;

  WORD m_order[CDealBook::kMaxColumns] = {};  // column-table indices
  SHORT m_count = 0;
  LONG m_spare = -1;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int ControlId(int offset) const { return static_cast<int>(m_templateId) + offset; }
  void FillList();
  void OnChoose();
  void OnRemove();
  void OnDefaults();
  // The order becomes entry 0 and the list box's names, in its order.
  void TakeListOrder();

  UINT m_templateId;
  int m_listMode;
  CComboBox m_combo;
  CDragListBox m_list;
};

class CDealEnvListM : public CDealEnvList {
 public:
  CDealEnvListM();
};

class CDealEnvListS : public CDealEnvList {
 public:
  CDealEnvListS();
};
