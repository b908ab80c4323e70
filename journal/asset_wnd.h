// CAssetWnd: the asset-management view (F5). It stacks the journal's filter bar, the totals list
// and the main list, carries every journal command of the frame's menu, and once a second counts
// towards the revaluation of the open positions at the latest prices. The frame creates it at its
// start whether the view shows or not and routes the commands to it while the view is shown.
//
// It works on the one journal engine, g_dealBook: the constructor loads the Dealing settings and
// starts the journal in the journal folder; the end saves the commission master and the settings.
#pragma once

#include "platform/afx/wnd.h"

class CDealListWnd;
class CDealTotalWnd;
class CDealFilterBar;
class ApplicationProfile;

constexpr UINT_PTR kAssetTimer = 1;

class CAssetWnd : public CWnd {
 public:
  // Loads the settings of profile (the application's when nullptr), starts the journal and
  // creates the view as a visible child of the frame; the frame's layout places it.
  explicit CAssetWnd(CWnd* frame, ApplicationProfile* profile = nullptr);
  ~CAssetWnd() override;

  // What the frame reads: the journal's record count, the cursor row's issue (-1 none), the list
  // mode, the list that the mouse wheel scrolls.
  int TradeRecordCount() const;
  int CursorIssue() const;
  WORD GetListMode() const;
  CWnd* ListWindow();
  CDealListWnd* MainList() { return m_list; }
  CDealTotalWnd* TotalsList() { return m_totals; }
  CDealFilterBar* FilterBar() { return m_bar; }

  // The commands of the frame's menu, 5201-5216.
  void OnNewFile();
  void OnOpenFile();
  // true when the journal was written (also offered before new, open and closing).
  bool OnSaveAs();
  void OnArrange();
  void OnPrint();
  void OnBookkeeping();
  void OnDeleteRecord();
  void OnUndoDelete();
  void OnPassword();
  void OnCommissionMaint();
  void OnTaxRates();
  void SetListMode(WORD mode, int onlyIfChanged);
  void OnOptions();
  void OnCsvExport();
  // The frame's keys 1700-1706: moves of the main list's cursor (1704, Enter, moves nothing).
  void OnKeyCommand(UINT id);

  // The frame's close, while the main window stands: message 50 for a changed journal in a
  // normal start, and Yes saves. The destroy then asks no more.
  void OfferSaveAtClose();

  // Recomputes the revaluation and totals, relays out the main list and repaints everything.
  void Refresh();
  void RecalcLayout();
  // The bottom of the totals list, where the separator is drawn.
  int TotalsBottom() const { return m_totalsBottom; }
  int Ticks() const { return m_ticks; }

  // The journal's messages, under the caption "株式資産管理"; the button pressed.
  static int ShowMessage(int code);

 protected:
  DECLARE_MESSAGE_MAP()

  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnFilterChanged();
  void OnTotalsWidthChanged();

 private:
  void MeasureFont();
  // After new, open and a list-mode change: rows, the mode's columns, layout, the empty last row.
  void ShowFreshList();
  // Rows rebuilt and refresh, after a command that changed the records.
  void Rebuild(bool modifies);
  // Message 50 for a changed journal with records; Yes saves. false when the journal is unsaved.
  bool AskToSave();

  CDealListWnd* m_list = nullptr;
  CDealTotalWnd* m_totals = nullptr;
  CDealFilterBar* m_bar = nullptr;
  RECT m_client{};
  int m_ticks = 0;
  int m_totalsBottom = 0;
  ApplicationProfile* m_profile;
  bool m_closeAsked = false;
  bool m_placed = false;  // the first layout puts the cursor on the empty last row
};

extern CAssetWnd* g_pAssetView;
