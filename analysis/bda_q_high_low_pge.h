// CBDAQHighLowPge: the page "ﾊｲ＆ﾛｰ" (template 2140). For each item the list shows it edits the
// high-area threshold (second bound) and the low-area threshold (first bound) of one bar kind's
// high-and-low condition, and the item's two colours, which all bar kinds share. The caller copies
// the query's rows into m_rows before the sheet runs and takes m_rows and m_condition after OK.
#pragma once

#include "analysis/engine/bda_condition.h"
#include "analysis/engine/bda_list_items.h"
#include "analysis/engine/bda_query.h"
#include "platform/afx/controls.h"
#include "platform/afx/message_map.h"
#include "platform/afx/property_page.h"
#include "widgets/color_box.h"
#include "widgets/engine/num_text.h"

class CBDAQHighLowPge : public CPropertyPage {
 public:
  // condition may be null: the page then starts from conditions that never hit.
  CBDAQHighLowPge(BDAListItems* listItems, const BDACondition* condition, WORD barKind);
  ~CBDAQHighLowPge() override;

  BDACondition m_condition;
  BDAItemRow m_rows[26];

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnRowChanged(NMHDR* nm, LRESULT* result);
  void OnHighChange();
  void OnLowChange();
  void OnHighKillFocus();
  void OnLowKillFocus();
  void OnHighMouseDown(NMHDR* nm, LRESULT* result);
  void OnLowMouseDown(NMHDR* nm, LRESULT* result);
  void OnRangeMouseMove(NMHDR* nm, LRESULT* result);
  void OnHighMouseUp(NMHDR* nm, LRESULT* result);
  void OnLowMouseUp(NMHDR* nm, LRESULT* result);
  void OnClearOrRestore();
  void OnHighColor();
  void OnLowColor();
  void OnAllColors();

  // The selected row's item in the controls: name, colours, slider ranges, threshold edits.
  void ShowItem();
  // The two threshold cells of a row from the condition.
  void FillCells(int row);
  // Moves a slider after its edit's text changed: the high slider's lower thumb, or the low
  // slider's upper thumb. A value out of the slider's range is refused with the page's message.
  void FollowEdit(bool high);
  // Takes an edit's text as its bound: a number sets it (enabling the item), an empty text clears
  // the item; anything else is refused with the page's message and stores nothing.
  void TakeEdit(bool high);
  void ClearItem();
  void ChooseColor(bool high);
  BDAItemRow* SelectedRow();

  CColorBox highBox_;
  CColorBox lowBox_;
  CNumText numText_;
  BDAListItems* listItems_;
  short selRow_ = -1;
  WORD selItem_ = 0;
  short rowItem_[26];
  CListCtrl list_;
  CRangeCtrl highRange_;
  CRangeCtrl lowRange_;
  bool highDragging_ = false;
  bool lowDragging_ = false;
  bool clearShown_ = true;  // button 2986 reads "クリア(&C)"
  WORD barKind_;
};
