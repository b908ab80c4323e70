// CIssueSelectDlg: the issue selection "銘柄選択" (3070): the issues for a save, delete, period
// delete or past-data download of price or margin data, picked from the left list into the right
// one by buttons, double clicks or dragging. "選択終了" closes it and starts the operation.
#pragma once

#include <vector>

#include "issuedata/drag_outline_wnd.h"
#include "issuedata/engine/issue_selection.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CIssueSelectDlg : public CDialog {
 public:
  // mode: the purpose (SCOPE_SAVE ... SCOPE_FETCH), with SCOPE_MARGIN for margin data.
  CIssueSelectDlg(WORD mode, CWnd* parent);

  WORD mode;
  IssueSelection selection;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // 選択終了: asks before ending with nothing chosen; else closes and starts the operation.
  void OnOK() override;
  void OnAdd();
  void OnRemove();
  void OnClear();
  void OnSearchByReading();
  void OnSearchByCode();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLeftDoubleClick(NMHDR* header, LRESULT* result);
  void OnRightDoubleClick(NMHDR* header, LRESULT* result);
  void OnLeftClick(NMHDR* header, LRESULT* result);
  void OnRightClick(NMHDR* header, LRESULT* result);
  void OnBeginDrag(NMHDR* header, LRESULT* result);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnDestroy();

 private:
  CListCtrl& Left();
  CListCtrl& Right();
  void AddRow(CListCtrl& list, int row, WORD issue);
  // Rebuilds the right list from the selection and shows the counts.
  void ShowSelection();
  void FocusList(bool left);
  void Search(BYTE byName);
  // The left rows of a market, grouped by market in the table's order: first row and count.
  int FirstRowOf(BYTE market) const;
  void EndDrag();
  // Where the point (dialog client coordinates) lies: over the right list, or inside the dialog.
  bool OverRightList(CPoint point);
  void StartOperation();

  std::vector<WORD> rows_;  // the left list's issue of each row
  CFont font_;
  CDragOutlineWnd outline_;
  bool dragging_ = false;
  bool dragFromLeft_ = true;
  std::vector<WORD> dragged_;
};
