// CBDAQSearchPge: the page "検索" (template 2120) that builds the search condition of one bar kind.
// Only the items the list shows can be chosen; showing the page disables the others in its copy
// of the condition. The caller reads m_condition after the sheet's OK.
#pragma once

#include "analysis/engine/bda_condition.h"
#include "analysis/engine/bda_list_items.h"
#include "platform/afx/controls.h"
#include "platform/afx/message_map.h"
#include "platform/afx/property_page.h"
#include "widgets/engine/num_text.h"

class CBDAQSearchPge : public CPropertyPage {
 public:
  // Copies the condition; the list table is the caller's (not owned).
  CBDAQSearchPge(const BDACondition& condition, BDAListItems* listItems, WORD barKind);
  ~CBDAQSearchPge() override;

  BDACondition m_condition;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnItemSelChange();
  void OnAdd();
  void OnDelete();
  void OnLowerChange();
  void OnUpperChange();
  void OnConditionClick(NMHDR* nm, LRESULT* result);
  void OnRangeMouseDown(NMHDR* nm, LRESULT* result);
  void OnRangeMouseMove(NMHDR* nm, LRESULT* result);
  void OnRangeMouseUp(NMHDR* nm, LRESULT* result);

  // The selected item's range, its controls, its bounds in the edits and the delete button.
  void ShowItem(int item);
  // Shows item k's limit edits or cross buttons with their unit labels, emptied.
  void ShowItemControls(int item);
  void SetUpRange(int item);
  // The row of item k in the condition list, replaced or appended.
  void PutConditionRow(int item);
  int ConditionRowOf(int item) const;
  // An edit's text as the slider's value: only while a slider item is selected and text is typed.
  bool SliderValue(int edit, int* value) const;

  CNumText numText_;
  BDAListItems* listItems_;
  short listRowItem_[26];
  short condRowItem_[26];
  short listCount_ = 0;
  short condCount_ = 0;
  short selected_ = -1;
  CListBox itemList_;
  CListCtrl condList_;
  CRangeCtrl range_;
  bool dragging_ = false;
  WORD barKind_;
};
