// The maintenance dialog "銘柄メンテナンス" (3600): the list of the issues with a code, one line
// per live edit record of the running maintenance (row i is record i), with jumps to a market,
// look-ups, adding, changing and deleting issues and the error issues. Closing it applies the
// records (CBrandMaint::Finish).
#pragma once

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

class CListBox;
struct BrandEditRecord;

class CBrandMaintDlg : public CDialog {
 public:
  explicit CBrandMaintDlg(CWnd* parent);

  // Lists every live record with a code and counts the rows per market and in all.
  void FillList();

  SHORT marketRowCount[6] = {};  // rows of markets 0, 1, 2, 3, 4 (never counted) and 5
  DWORD listFocused = 0;
  DWORD errorListPending = 0;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  // Enter: with the list focused, changes the selected row's issue (none selected: closes);
  // elsewhere, and from "終了", closes.
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id);
  void OnJump(UINT id);
  void OnCodeCall();
  void OnNameCall();
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnErrors();
  void OnHistory();
  LRESULT OnHistoryClosed(WPARAM, LPARAM);
  void OnListDoubleClick();
  void OnListSetFocus();
  void OnListKillFocus();

 private:
  CListBox& List();
  // The selected row's record, or null after telling that no row is selected or that the row is
  // a pseudo-issue (its refusal).
  BrandEditRecord* SelectedRecord(const char* noRowCaption, const char* averageText, const char* topixText);
  // Jump and look-up buttons need rows of their market or any rows; the others are always on.
  void UpdateButtons();
  void EnableAllButtons(BOOL enable);
  // Moves the column captions over the list font's columns.
  void PlaceColumnHeads();
  // Sorts the records, lists them again and selects the record's row (-1: none).
  void Refill(const void* keepRecord);
  void SelectRow(int row);
  void LookUp(BYTE nameSearch);
  // The error-issue list (modal) and the error history (modeless).
  void RunErrorList();
  void ShowErrorHistory();
  void CloseErrorHistory();
  void Close();

  CFont m_listFont;
};
