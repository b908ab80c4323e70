// CBDAQListPge: the page "リスト項目" (template 2150) that chooses which items the list shows and
// in which order (dragged in the list box). It edits the caller's table in place, written back
// whenever the page is left or destroyed.
#pragma once

#include "analysis/engine/bda_list_items.h"
#include "platform/afx/controls.h"
#include "platform/afx/message_map.h"
#include "platform/afx/property_page.h"

class CBDAQListPge : public CPropertyPage {
 public:
  explicit CBDAQListPge(BDAListItems* listItems);
  ~CBDAQListPge() override;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnDestroy();
  void OnShownSelChange();
  void OnChoose();
  void OnRemove();
  void OnDefaults();
  // The list box's rows, in their order, become the table's columns.
  void WriteBack();
  void FillShown();

  BDAListItems* listItems_;
  short shownCount_ = 0;
  short comboCount_ = 0;
  short selected_ = -1;
  CComboBox combo_;
  CDragListBox shown_;
};
